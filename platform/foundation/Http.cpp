/*
 * Runs HTTP transfers on one worker thread and answers them on the main queue. Http::send() checks
 * the request and hands a Task to the Engine, whose loop turns it into a Transfer, drives it
 * through libcurl and posts the outcome back. Callers and worker share the Engine's inbox, under
 * its mutex, and the Task's atomic settled flag, which lets either a delivery or a cancel answer,
 * not both. The curl handles and the active map are touched by the worker alone until it has been
 * joined.
 */
#include "platform/foundation/Http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.hpp"

namespace fnd {
namespace {

constexpr const char* kTimedOutText = "The request timed out.";
constexpr const char* kCannotConnectText = "Could not connect to the server.";
constexpr const char* kHostNotFoundText = "A server with the specified hostname could not be found.";
constexpr const char* kCancelledText = "cancelled";
constexpr const char* kBadURLText = "unsupported URL";
constexpr const char* kConnectionLostText = "The network connection was lost.";
constexpr const char* kSecureConnectionText =
    "An SSL error has occurred and a secure connection to the server cannot be made.";
constexpr const char* kBadHeaderText = "The request has an invalid header.";
constexpr const char* kTooManyRedirectsText = "too many HTTP redirects";
constexpr const char* kOtherText = "The operation couldn't be completed.";

// Seconds; used when a request's own timeout is zero, negative or not finite.
constexpr double kDefaultTimeout = 60;

// Lets cancelAll() find out whether the engine exists without creating it and its thread.
std::atomic<bool> g_engineMade{false};

HttpError makeError(HttpErrorCode code, const char* text) {
  return HttpError{code, text};
}

// Several curl codes fold into one HttpErrorCode, and the text keeps the finer difference: an
// unknown host and a refused connection are both CannotConnect but read differently. TLS failures
// and lost connections have no code of their own and come out as Other.
HttpError errorFor(CURLcode rc) {
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
      return makeError(HttpErrorCode::TimedOut, kTimedOutText);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return makeError(HttpErrorCode::CannotConnect, kHostNotFoundText);
    case CURLE_COULDNT_CONNECT:
      return makeError(HttpErrorCode::CannotConnect, kCannotConnectText);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return makeError(HttpErrorCode::BadURL, kBadURLText);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return makeError(HttpErrorCode::Other, kSecureConnectionText);
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return makeError(HttpErrorCode::Other, kConnectionLostText);
    case CURLE_TOO_MANY_REDIRECTS:
      return makeError(HttpErrorCode::Other, kTooManyRedirectsText);
    default:
      return makeError(HttpErrorCode::Other, kOtherText);
  }
}

std::string lower(std::string s) {
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Only absolute http and https URLs with a host are sent; anything else fails before a transfer.
bool isSendableURL(const std::string& url) {
  if (url.empty()) return false;
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  char* host = nullptr;
  if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme;
  if (ok) {
    const std::string s = lower(scheme);
    ok = s == "http" || s == "https";
  }
  if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  // Both strings are allocated by curl and are freed on every path; a pointer that was never
  // filled is still null, which curl_free accepts.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
}

// A line break or NUL in a header would let its text add headers of its own.
bool isSafeHeaderText(const std::string& s) {
  // The explicit length 3 keeps the NUL in the set; without it the string would end after the line
  // feed.
  return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool hasSafeHeaders(const HttpRequest& r) {
  if (!isSafeHeaderText(r.userAgent)) return false;
  for (const auto& [name, value] : r.headers) {
    // A colon inside a name would move the point where the header splits into name and value.
    if (name.empty() || name.find(':') != std::string::npos) return false;
    if (!isSafeHeaderText(name) || !isSafeHeaderText(value)) return false;
  }
  return true;
}

// One request and its completion, held by shared_ptr because the caller, the engine and the queued
// closures may each need it last. The request does not change after construction, so the worker
// reads it without a lock. The completion is used on the main queue only.
class Task final : public HttpTask, public std::enable_shared_from_this<Task> {
 public:
  Task(HttpRequest request, Http::Completion completion)
      : request_(std::move(request)), completion_(std::move(completion)) {}

  void cancel() override;
  bool finished() const override { return settled_.load(); }

  const HttpRequest& request() const { return request_; }

  // Hands the outcome to the main queue. Whichever comes first, this delivery or cancel(),
  // decides what the completion sees; the other is dropped.
  void deliver(HttpResponse response, HttpError error) {
    RunLoop::main().post(
        [self = shared_from_this(), response = std::move(response), error = std::move(error)] {
          // The flag is tested when the closure runs, not when it is posted, so a cancel() made
          // while the delivery waits in the queue still wins.
          if (self->settle()) self->call(response, error);
        });
  }

 private:
  // The exchange returns the old value, so exactly one caller gets true, even when two threads
  // race.
  bool settle() { return !settled_.exchange(true); }
  // Runs once, on the main queue, by the one that settled the task.
  void call(const HttpResponse& response, const HttpError& error) {
    // Moving the completion out frees whatever it captured once the call returns, which also
    // breaks a cycle if it holds its own task.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(response, error);
  }

  HttpRequest request_;
  Http::Completion completion_;
  std::atomic<bool> settled_{false};
};

// One transfer on the worker: the easy handle and what it collects.
struct Transfer {
  std::shared_ptr<Task> task;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first, because it still refers to the header list and the error buffer.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Called by curl for each piece of the body as it arrives. Returning a number other than the bytes
// offered would make curl abort the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->response.body.append(data, size * count);
  return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response (after a redirect or an interim answer): only the last one counts.
    t->response.headers.clear();
    return size * count;
  }
  auto colon = line.find(':');
  // Skips the blank line that ends the headers and lines with no name.
  if (colon == std::string::npos || colon == 0) return size * count;
  std::string name = lower(line.substr(0, colon));
  std::string value = line.substr(colon + 1);
  const auto first = value.find_first_not_of(" \t");
  value = first == std::string::npos ? std::string() : value.substr(first);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  auto [it, inserted] = t->response.headers.emplace(name, value);
  // Repeated headers are joined in order of arrival: "Vary: a" and then "vary: b" give "a, b"
  // under "vary".
  if (!inserted) it->second += ", " + value;
  return size * count;
}

// The one worker thread: a curl multi handle that runs every transfer, fed through a locked
// inbox and woken with curl_multi_wakeup. It stops and joins at process exit.
class Engine {
 public:
  static Engine& shared() {
    // The run loop is made first so that it outlives the worker, which posts to it.
    RunLoop::main();
    static Engine engine;
    return engine;
  }

  // Callable from any thread: the task goes into the inbox, and the worker does the curl work.
  // Dead and finished entries are pruned here, so the live list does not grow with every request
  // sent.
  void start(std::shared_ptr<Task> task) {
    {
      std::lock_guard lock(mutex_);
      std::erase_if(live_, [](const std::weak_ptr<Task>& w) {
        auto t = w.lock();
        return !t || t->finished();
      });
      live_.push_back(task);
      incoming_.push_back(std::move(task));
    }
    // A wakeup sent while the worker is not polling is kept by curl and ends its next poll at
    // once, so a task added just before the poll does not wait.
    curl_multi_wakeup(multi_);
  }

  // Returns strong references gathered under the lock, so that the caller can cancel them after it
  // is released; cancel() takes the same mutex through abort().
  std::vector<std::shared_ptr<Task>> liveTasks() {
    std::vector<std::shared_ptr<Task>> out;
    std::lock_guard lock(mutex_);
    for (const auto& w : live_)
      if (auto t = w.lock()) out.push_back(std::move(t));
    return out;
  }

  void abort(std::shared_ptr<Task> task) {
    {
      std::lock_guard lock(mutex_);
      aborts_.push_back(std::move(task));
    }
    curl_multi_wakeup(multi_);
  }

  ~Engine() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // After the join no other thread uses the curl handles. Transfers must then leave the multi
    // handle before their easy handles are freed, and the multi handle goes before curl's global
    // cleanup.
    if (worker_.joinable()) worker_.join();
    for (auto& [easy, transfer] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

 private:
  Engine() {
    g_engineMade = true;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Started last, since run() uses the multi handle at once.
    worker_ = std::thread([this] { run(); });
  }

  void run() {
    for (;;) {
      std::vector<std::shared_ptr<Task>> incoming, aborts;
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // The swaps empty the inbox in a moment, so callers are not blocked while transfers are
        // set up.
        incoming.swap(incoming_);
        aborts.swap(aborts_);
      }
      // Aborts come before new tasks. A task sent and cancelled within one round has nothing to
      // drop yet, and the finished() test below then keeps it from starting. If it is cancelled
      // after that test, its abort is handled in the next round.
      for (const auto& task : aborts) drop(task.get());
      for (auto& task : incoming)
        if (!task->finished()) begin(std::move(task));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      // Curl's message becomes invalid once its handle is removed, so end() receives the handle
      // and the result as copies.
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
        if (msg->msg == CURLMSG_DONE) end(msg->easy_handle, msg->data.result);
      // Sleeps until there is socket activity, a curl timer, a wakeup or one second has passed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  // Builds the transfer on the worker and registers it. A setup failure is delivered like any
  // other outcome, and the unique_ptr then frees the handle and the list.
  void begin(std::shared_ptr<Task> task) {
    auto t = std::make_unique<Transfer>();
    t->task = std::move(task);
    t->easy = curl_easy_init();
    if (!t->easy) {
      t->task->deliver({}, makeError(HttpErrorCode::Other, kOtherText));
      return;
    }
    const HttpRequest& r = t->task->request();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    const double timeout = std::isfinite(r.timeout) && r.timeout > 0 ? r.timeout : kDefaultTimeout;
    // Curl reads 0 as no limit, so very short timeouts are raised to 1 ms: 0.0004 s gives 0 and
    // becomes 1, while 1.5 s gives 1500.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout * 1000)));

    const std::string method = r.method.empty() ? std::string("GET") : r.method;
    // The upper-case copy only chooses the branch; a custom method goes out as the caller spelled
    // it.
    const std::string upper = [&] {
      std::string s = method;
      std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
      return s;
    }();
    if (upper == "HEAD") {
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (upper == "POST" || !r.body.empty()) {
      // The size must be set before the copy. Curl then copies that many bytes, where it would
      // otherwise stop at the first NUL in the body.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
      // The body options make the request a POST, so a PUT with a body needs its method put back.
      if (upper != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (upper != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    if (!r.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, r.userAgent.c_str());
    for (const auto& [name, value] : r.headers) {
      if (!r.userAgent.empty() && lower(name) == "user-agent") continue;  // one User-Agent only
      // "Name;" is curl's form for a header with an empty value.
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      t->task->deliver({}, makeError(HttpErrorCode::Other, kOtherText));
      return;
    }
    // From here the map owns the transfer, until end() or drop() takes it out.
    active_.emplace(e, std::move(t));
  }

  // Takes the transfer out of the map first; the local owner then frees it on return, after the
  // handle has left the multi handle.
  void end(CURL* easy, CURLcode rc) {
    auto it = active_.find(easy);
    if (it == active_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    active_.erase(it);
    curl_multi_remove_handle(multi_, easy);
    if (rc == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      t->response.status = status;
      t->task->deliver(std::move(t->response), HttpError{});
    } else {
      t->task->deliver({}, errorFor(rc));
    }
  }

  // A cancelled task's transfer stops at once; its completion was answered by cancel().
  void drop(const Task* task) {
    for (auto it = active_.begin(); it != active_.end(); ++it) {
      if (it->second->task.get() != task) continue;
      curl_multi_remove_handle(multi_, it->first);
      active_.erase(it);
      // The erase invalidates the iterator, and a task has at most one transfer, so the search
      // ends here.
      return;
    }
  }

  std::mutex mutex_;
  std::vector<std::shared_ptr<Task>> incoming_;
  std::vector<std::shared_ptr<Task>> aborts_;
  std::vector<std::weak_ptr<Task>> live_;  // sent and maybe not answered yet
  bool stopping_ = false;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> active_;  // the worker's own
  std::thread worker_;
};

// Settling comes before the abort, so the worker already sees the task as finished and a late
// delivery is ignored. The Cancelled answer is posted, so the completion does not run inside
// cancel(). A second call, or one after the answer, does nothing.
void Task::cancel() {
  if (!settle()) return;
  Engine::shared().abort(shared_from_this());
  RunLoop::main().post(
      [self = shared_from_this()] { self->call({}, makeError(HttpErrorCode::Cancelled, kCancelledText)); });
}

}  // namespace

// A rejected request also gets a task and its error through the main queue, so callers handle one
// path for all failures. Such a task never enters the engine's live list, and cancelAll() does not
// reach it.
HttpTaskRef Http::send(HttpRequest request, Completion completion) {
  Engine& engine = Engine::shared();  // also sets libcurl up before the URL is looked at
  auto task = std::make_shared<Task>(std::move(request), std::move(completion));
  if (!isSendableURL(task->request().url)) {
    task->deliver({}, makeError(HttpErrorCode::BadURL, kBadURLText));
    return task;
  }
  if (!hasSafeHeaders(task->request())) {
    task->deliver({}, makeError(HttpErrorCode::Other, kBadHeaderText));
    return task;
  }
  engine.start(task);
  return task;
}

void Http::cancelAll() {
  if (!g_engineMade.load()) return;  // nothing was ever sent
  for (const auto& task : Engine::shared().liveTasks()) task->cancel();
}

}  // namespace fnd
