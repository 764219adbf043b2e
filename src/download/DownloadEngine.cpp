/*
 * Drives many HTTP transfers at once through a single libcurl multi handle on one worker thread.
 * enqueueOperation puts an operation in a list under the Core's mutex and wakes the worker, which
 * takes the list, builds an easy handle for each entry and lets curl feed headers and data back to
 * the operation. When a transfer ends, the operation's finish decides whether it is sent once
 * more. Only the waiting list and the stop flag are shared under that mutex; the map of running
 * transfers belongs to the worker alone.
 */
#include "src/download/DownloadEngine.hpp"

#include <curl/curl.h>
#include <strings.h>

#include <map>
#include <mutex>
#include <type_traits>
#include <vector>

#include "src/download/DownloadOperation.hpp"

namespace {

constexpr long kReceiveBufferSize = 512 * 1024;

// Curl holds this object's address for its callbacks, so it lives behind a unique_ptr and does not
// move when the map changes. It frees neither handle nor headers itself; drop in run() does.
struct Transfer {
  std::shared_ptr<DownloadOperation> operation;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
};

// Codes without a case keep -1 and curl's own text. A reset connection, CURLE_RECV_ERROR, becomes
// -1005.
ServiceError transportError(CURLcode code) {
  long long number = -1;
  std::string description = curl_easy_strerror(code);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      number = -1001;
      description = "The request timed out.";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      number = -1004;
      description = "Could not connect to the server.";
      break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      number = -1000;
      description = "unsupported URL";
      break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      number = -1005;
      description = "The network connection was lost.";
      break;
    default:
      break;
  }
  return ServiceError{"ZEVOURLErrorDomain", number, description, nullptr};
}

}  // namespace

// Status and length are passed with each block, though the operation uses them only at the first;
// the length is -1 when the server announced none. A return smaller than the block, such as 0
// after a cancel or a failed write, makes curl end the transfer.
std::size_t DownloadEngine::onData(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  long status = 0;
  curl_off_t length = -1;
  curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return transfer->operation->receive(data, size * count, status, static_cast<long long>(length));
}

std::size_t DownloadEngine::onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Transfer*>(user)->operation->receiveHeader(std::string_view(data, size * count));
  return size * count;
}

// Returning 1 aborts the transfer. Curl also calls this while no data arrives, so a cancel is
// noticed on a stalled connection. The assertion matters because curl_easy_setopt is variadic and
// would not check the callback's parameter types.
int DownloadEngine::onProgress(void* user, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
  static_assert(std::is_same_v<std::int64_t, curl_off_t>);
  return static_cast<Transfer*>(user)->operation->keepGoing() ? 0 : 1;
}

// Held by shared_ptr so that an operation can keep a weak reference: cancelling it after the
// engine has gone then wakes nothing. wake() needs no lock, as curl allows curl_multi_wakeup from
// another thread.
struct DownloadEngine::Core {
  std::mutex mutex;
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<DownloadOperation>> incoming;
  bool stopping = false;

  Core() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
    multi = curl_multi_init();
  }
  ~Core() { curl_multi_cleanup(multi); }
  void wake() { curl_multi_wakeup(multi); }
};

DownloadEngine::DownloadEngine() : core_(std::make_shared<Core>()) {
  worker_ = std::thread([this] { run(); });
}

// The wake ends a poll that could otherwise last another second. The join must come before the
// members go, since the worker uses them until run() returns.
DownloadEngine::~DownloadEngine() {
  {
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  core_->wake();
  worker_.join();
}

void DownloadEngine::enqueueOperation(const std::shared_ptr<DownloadOperation>& operation) {
  if (!operation) return;
  std::weak_ptr<Core> core = core_;
  // Set before the push, so the worker cannot meet an operation that has no wake function yet.
  operation->wake_ = [core] {
    if (auto c = core.lock()) c->wake();
  };
  {
    std::lock_guard lock(core_->mutex);
    core_->incoming.push_back(operation);
  }
  core_->wake();
}

void DownloadEngine::run() {
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;
  // The handle must leave the multi before its cleanup, and the header list is freed last because
  // curl uses it without copying. Returns the next iterator, so loops can drop as they go.
  auto drop = [&](std::map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
    curl_multi_remove_handle(core_->multi, it->first);
    curl_easy_cleanup(it->first);
    curl_slist_free_all(it->second->headers);
    return transfers.erase(it);
  };

  // Starts a transfer of the operation (again, when it is sent once more from byte 0).
  auto add = [&](const std::shared_ptr<DownloadOperation>& operation) {
    // Cancelled while waiting: finish marks it ended and calls no handler.
    if (!operation->keepGoing()) {
      operation->finish(std::nullopt, 0);
      return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->operation = operation;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    for (const auto& [name, value] : operation->headers_) {
      transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, operation->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Covers the first address and redirects alike; another scheme fails and is reported as -1000.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that stalls for a minute fails instead of waiting for ever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // Large reads: fewer writes to the file and fewer turns of the operation's lock per megabyte.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferSize);
    if (strcasecmp(operation->method_.c_str(), "GET") == 0) {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (strcasecmp(operation->method_.c_str(), "POST") == 0) {
      // The size goes first because COPYPOSTFIELDS copies that many bytes at the moment it is set.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(operation->body_.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, operation->body_.c_str());
    } else {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, operation->method_.c_str());
      if (!operation->body_.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(operation->body_.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, operation->body_.c_str());
      }
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DownloadEngine::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &DownloadEngine::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Curl leaves the progress callback uncalled unless this is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &DownloadEngine::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_multi_add_handle(core_->multi, easy);
    transfers.emplace(easy, std::move(transfer));
  };

  for (;;) {
    std::vector<std::shared_ptr<DownloadOperation>> incoming;
    {
      std::lock_guard lock(core_->mutex);
      if (core_->stopping) break;
      // Swapping keeps the lock short: the transfers are set up after it is released.
      incoming.swap(core_->incoming);
    }
    for (auto& operation : incoming) add(operation);
    for (auto it = transfers.begin(); it != transfers.end();) {
      if (it->second->operation->keepGoing()) {
        ++it;
      } else {
        it->second->operation->finish(std::nullopt, 0);
        it = drop(it);
      }
    }

    int running = 0;
    curl_multi_perform(core_->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(core_->multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = transfers.find(message->easy_handle);
      if (it == transfers.end()) continue;
      long status = 0;
      curl_easy_getinfo(it->first, CURLINFO_RESPONSE_CODE, &status);
      // Copied now, because removing the handle in drop invalidates the message.
      CURLcode result = message->data.result;
      std::optional<ServiceError> error;
      if (result != CURLE_OK) error = transportError(result);
      auto operation = it->second->operation;
      // True asks for another try. If a request for "bytes=1000-" gets a part starting elsewhere,
      // receive returns 0 and curl reports a write error, but finish puts the restart first and
      // removes the Range header, so add sends a request for the whole file.
      bool again = operation->finish(error, status);
      drop(it);
      if (again) add(operation);
    }
    // Sleeps until a socket is ready, a curl timer is due, wake() is called or 1000 ms have
    // passed.
    curl_multi_poll(core_->multi, nullptr, 0, 1000, nullptr);
  }

  // Stopping: what is still running or waiting is dropped without a word to its handlers.
  {
    std::lock_guard lock(core_->mutex);
    // cancel() calls wake_ while this mutex is held, which works only because wake() does not lock
    // it.
    for (auto& operation : core_->incoming) operation->cancel();
    core_->incoming.clear();
  }
  for (auto it = transfers.begin(); it != transfers.end();) {
    // Cancelling closes the file but leaves its bytes on disk, and silences reports already posted
    // to the main thread.
    it->second->operation->cancel();
    it = drop(it);
  }
}
