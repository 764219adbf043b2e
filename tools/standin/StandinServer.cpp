#include "tools/standin/StandinServer.hpp"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <utility>

#include "platform/foundation/Files.hpp"
#include "tools/standin/ByteRange.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/QueryItems.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/SafePath.hpp"
#include "tools/standin/SampleMedia.hpp"
#include "tools/standin/SampleVideo.hpp"
#include "tools/standin/Signature.hpp"

namespace standin {
namespace {

constexpr const char* kJsonType = "application/json;charset=UTF-8";

// Set on a serving thread once its request is in the request journal, until it is answered.
thread_local bool tWrittenDown = false;

// "/cpms/Internet" -> "/Internet": the service's group is the last segment of the URL path.
std::string groupOf(const std::string& path) {
  // A path without a slash gets one in front, so the result begins with "/"; "/cpms/" gives just
  // "/".
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "/" + path : path.substr(slash);
}

bool hasKey(const std::vector<QueryItem>& items, const char* key) {
  for (const auto& item : items) {
    if (item.key == key) return true;
  }
  return false;
}

std::string dumpReply(const fnd::Json& reply) {
  // Replies can echo text from the request. Bytes that are not UTF-8 are replaced, because the
  // strict mode of dump() would throw, and the callers run it outside their try blocks.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string mimeType(const std::string& path) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".png", "image/png"},  {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},  {".json", kJsonType},   {".avi", "video/x-msvideo"},
      {".mp4", "video/mp4"},  {".ts", "video/mp2t"},  {".m3u8", "application/vnd.apple.mpegurl"},
      {".html", "text/html"}, {".txt", "text/plain"},  {".jsp", "text/html; charset=utf-8"}, {".shtml", "text/html; charset=utf-8"},
  };
  // The comparison minds case: clip.MP4 falls through to the default type.
  std::string ext = std::filesystem::path(path).extension().string();
  for (auto [suffix, type] : kTypes) {
    if (ext == suffix) return type;
  }
  return "application/octet-stream";
}

// Announces the whole body but sends only its first `keep` bytes, then the connection closes.
void cutAfter(httplib::Response& res, std::size_t keep) {
  // Shared with the provider, which the library calls after this function has returned.
  auto body = std::make_shared<std::string>(std::move(res.body));
  res.body.clear();
  std::string type = res.get_header_value("Content-Type");
  // set_content_provider() adds the type again, and the header map would keep both.
  res.headers.erase("Content-Type");
  std::size_t sent = std::min(keep, body->size());
  // The announced length has to exceed what is sent. A body of 10 bytes with keep 4 announces 10
  // and sends 4; with keep 50 it announces 51 and sends all 10.
  res.set_content_provider(std::max(body->size(), keep + 1), type,
                           [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             // Reached once the kept bytes are out: false ends the transfer short
                             // of the announced length.
                             if (offset >= sent) return false;
                             sink.write(body->data() + offset, sent - offset);
                             return true;
                           });
}

// A regular file opened for serving, with what stat said of it when it was opened.
class DiskFile {
 public:
  static std::shared_ptr<const DiskFile> open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Owned from here on, so the early return below closes the descriptor too.
    auto file = std::shared_ptr<DiskFile>(new DiskFile(fd));
    // Asks the open descriptor, not the path, so size and times belong to the very file that will
    // be read, even if its name is given to another one meanwhile. Directories are refused here.
    if (::fstat(fd, &file->info_) != 0 || !S_ISREG(file->info_.st_mode)) return nullptr;
    return file;
  }
  ~DiskFile() { ::close(fd_); }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  const struct stat& info() const { return info_; }
  // Up to `length` bytes from `offset`; fewer only at the end of the file or on an error.
  std::size_t read(char* into, std::size_t offset, std::size_t length) const {
    std::size_t done = 0;
    while (done < length) {
      // The offset is passed along, so the descriptor keeps no position that readers could
      // disturb; a short read simply goes round again.
      const ssize_t n = ::pread(fd_, into + done, length - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }
  std::optional<std::string> readAll() const {
    std::string bytes(static_cast<std::size_t>(info_.st_size), '\0');
    // A file that shrank since it was opened yields less than its recorded size and counts as
    // failed.
    if (read(bytes.data(), 0, bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
  }

 private:
  explicit DiskFile(int fd) : fd_(fd) {}
  int fd_;
  struct stat info_ {};
};

// Sends `length` bytes of the file from `first`, read in large pieces as the socket takes them.
void streamFrom(httplib::Response& res, std::shared_ptr<const DiskFile> file, std::size_t first,
                std::size_t length, const std::string& type) {
  static constexpr std::size_t kPiece = 1 << 20;
  // An empty body has nothing for a provider to deliver.
  if (length == 0) {
    res.set_content(std::string(), type);
    return;
  }
  // The lambda holds a reference to the file, so the descriptor stays open until the library drops
  // the provider.
  res.set_content_provider(length, type,
                           [file, first, length](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                             if (offset >= length) return false;
                             // One buffer per serving thread, reused across pieces and replies,
                             // keeps memory near 1 MiB per thread however long the file is.
                             thread_local std::string buffer;
                             buffer.resize(std::min(kPiece, length - offset));
                             // offset counts from the start of the reply, not of the file: for a
                             // range that starts at 1000, offset 0 reads byte 1000.
                             const std::size_t got = file->read(buffer.data(), first + offset, buffer.size());
                             if (got == 0) return false;  // the file shrank under the reply
                             return sink.write(buffer.data(), got);
                           });
}

}  // namespace

StandinServer::StandinServer(Settings settings, std::filesystem::path dataDir)
    : state_(std::move(settings), std::move(dataDir)) {
  // Thirty frames at ten per second make a clip of 3 seconds. Both steps run before start(), so
  // the files are there for the first request.
  addGeneratedFile(kSampleVideoPath, makeSampleVideo(160, 90, 30, 10));
  addSampleMedia(*this);
}

StandinServer::~StandinServer() {
  // Destroying thread_ while it is still joinable would end the process.
  stop();
}

fnd::Status StandinServer::start(int port) {
  if (running_) return fnd::failure(1, "the stand-in is already running");
  auto requestJournal = RequestJournal::fromEnvironment();
  // A journal that cannot be opened fails the start before a port is taken. With the variable
  // unset the pointer is null, and the server runs without a journal.
  if (!requestJournal) return requestJournal.error();
  requestJournal_ = std::move(*requestJournal);
  // Lets a new run report its first failed write again.
  requestJournalFailed_ = false;
  server_ = std::make_unique<httplib::Server>();
  // Plain address reuse: a second server on a taken port must fail, not share it.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // One request per connection: an idle kept-alive connection would hold a worker thread and
  // make stop() wait for the library's keep-alive time-out.
  server_->set_keep_alive_max_count(1);
  auto route = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
  server_->Get(".*", route);
  server_->Post(".*", route);
  if (requestJournal_) {
    // A request the HTTP library answers by itself (a form over its size limit, a request it
    // cannot parse) never reaches handle(): it is written down once answered.
    server_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
      // The thread may have served another request before this one.
      tWrittenDown = false;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
      // The flag is read and cleared in one step. A request that could not be parsed does not pass
      // the handler above, so a value left over from an earlier request would hide it.
      if (!std::exchange(tWrittenDown, false)) writeDown(req, req.target.find('?'));
    });
  }
  // Port 0 lets the system choose. Either way the result is the port in use, or a value not above
  // 0 on failure.
  int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                        : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    // Undoes the set-up, so the object is as good as stopped and start() may be tried again.
    server_.reset();
    requestJournal_.reset();
    return fnd::failure(1, "cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  {
    std::lock_guard lock(mutex_);
    // An earlier stop() left this true, which would end pauses and stalls at once.
    stopping_ = false;
  }
  port_ = bound;
  // Set before the thread exists, so no handler of this run sees an empty or old address.
  state_.setBaseUrl("http://127.0.0.1:" + std::to_string(bound));
  // Must come before the first request is served: a stalled reply gives up when this is false.
  running_ = true;
  // Shared with the thread, because it is written after start() has returned in the normal case.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, ended] {
    server_->listen_after_bind();
    *ended = true;
  });
  // The library's stop() does nothing until its loop runs: a stop() right after start() would
  // otherwise leave the thread in accept() for good.
  while (!server_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return fnd::success();
}

void StandinServer::stop() {
  if (!running_) return;
  {
    // The flag changes under the mutex that waiters hold while testing it, so none can miss both
    // the new value and the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Sleeping workers have to wake before the join, which would otherwise last as long as their
  // pauses.
  wake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  // Only after the join: until then the thread runs inside server_, and its handlers write to
  // requestJournal_.
  server_.reset();
  requestJournal_.reset();
  running_ = false;
}

void StandinServer::addGeneratedFile(const std::string& urlPath, std::string bytes) {
  std::lock_guard lock(mutex_);
  // Replacing a file swaps the pointer; a reply under way keeps the old bytes through its own
  // reference.
  generated_[urlPath] = std::make_shared<const std::string>(std::move(bytes));
  // The number grows with each call, even for equal bytes, so an ETag handed out earlier stops
  // matching.
  generatedVersions_[urlPath] = ++generatedCount_;
}

void StandinServer::setLog(std::function<void(const std::string&)> log) {
  std::lock_guard lock(mutex_);
  log_ = std::move(log);
}

void StandinServer::log(const std::string& line) {
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock but called without it, so a sink may call setLog() or
    // addGeneratedFile() without a deadlock. Serving threads can run the sink at the same time.
    sink = log_;
  }
  if (sink) sink(line);
}

void StandinServer::pause(double seconds, std::uint64_t released) {
  if (seconds <= 0) return;
  std::unique_lock lock(mutex_);
  // Ends when the time is up, the server stops or a release has happened since `released` was
  // noted. Comparing counts instead of waiting for a signal means that a release made before this
  // wait began ends it too.
  wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                 [this, released] { return stopping_ || faults_.releases() != released; });
}

void StandinServer::handle(const httplib::Request& req, httplib::Response& res) {
  // Byte ranges are answered here, for files only; the library must not cut the answer again.
  // The request object is the server's own, made for this call.
  const_cast<httplib::Request&>(req).ranges.clear();
  std::size_t mark = req.target.find('?');
  std::string query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
  if (requestJournal_) {
    // Done before the answer is made, so a request whose reply is delayed or cut is still on
    // record.
    writeDown(req, mark);
    tWrittenDown = true;
  }
  std::string group = groupOf(req.path);
  // Open paths are looked up first, by the whole path; only then does the last segment decide
  // between a service call and a file.
  if (Handler open = HandlerRegistry::findOpenPath(req.path)) {
    serveOpenPath(req, query, open, res);
  } else if (HandlerRegistry::isServiceGroup(group)) {
    serveCall(req, query, group, res);
  } else {
    serveFile(req, query, res);
  }
}

void StandinServer::writeDown(const httplib::Request& req, std::size_t queryMark) {
  // Uses the target because the library has already decoded req.path. Without a "?" queryMark is
  // npos, so substr() takes the whole target and the query stays empty.
  JournalRequest entry{req.method, req.target.substr(0, queryMark), {}, req.body, {}};
  if (queryMark != std::string::npos) entry.query = req.target.substr(queryMark + 1);
  for (const char* name : RequestJournal::kHeaders) {
    // Tells a header that was not sent from one sent empty; only the latter gets an entry.
    if (req.has_header(name)) entry.headers[name] = req.get_header_value(name);
  }
  auto written = requestJournal_->append(entry);
  // exchange() lets a single thread report the first failure; later ones in the same run stay
  // silent.
  if (!written && !requestJournalFailed_.exchange(true)) log(written.error().message);
}

void StandinServer::serveCall(const httplib::Request& req, const std::string& query, const std::string& group,
                              httplib::Response& res) {
  std::vector<QueryItem> queryItems = parseQuery(query, false);
  std::vector<QueryItem> bodyItems;
  // Comparing with 0 asks whether the type begins with "multipart/"; such a body is not a list of
  // key=value items.
  if (req.method == "POST" && req.get_header_value("Content-Type").find("multipart/") != 0)
    bodyItems = parseQuery(req.body, true);
  // The signature normally closes the URL; a POST may carry all of it in its form body instead.
  bool signedInBody = !hasKey(queryItems, "time") && !hasKey(queryItems, "sign") &&
                      (hasKey(bodyItems, "time") || hasKey(bodyItems, "sign"));
  // One of the two names in the URL is enough to make the URL the signed part. A URL with only
  // "time" is thus refused for its missing "sign", even if the body has one.
  const auto& signedItems = signedInBody ? bodyItems : queryItems;
  const auto& otherItems = signedInBody ? queryItems : bodyItems;
  SignatureCheck check = Signature::check(signedItems, state_.settings().appSecret);

  ServiceCall call;
  call.method = req.method;
  call.path = req.path;
  call.group = group;
  call.time = check.time;
  call.body = req.body;
  // The signed items go first and emplace() keeps the first value, so an unsigned item cannot
  // replace a signed parameter of the same name.
  for (const auto* items : {&signedItems, &otherItems}) {
    for (const auto& item : *items) {
      if (items == &signedItems && (item.key == "time" || item.key == "sign")) continue;
      call.params.emplace(item.key, item.value);
    }
  }
  for (const auto& item : queryItems) call.queryKeys.insert(item.key);
  call.ac = call.param("ac");
  call.f = call.param("f");
  // Recorded before the refusal below, so refused calls appear as well, with their code.
  journal_.record({call.method, call.path, group, call.ac, call.f, call.params, check.code, check.message});
  std::string what = req.method + " " + req.path + " ac=" + call.ac + " f=" + call.f;

  if (!check.ok()) {
    log(what + " refused: " + check.message);
    res.set_content(dumpReply(errorReply(check.code, check.message)), kJsonType);
    return;
  }

  // Asked for only once the signature holds, so a refused call does not take a fault meant for a
  // good one.
  std::optional<Fault> fault = faults_.takeForCall(group, call.ac, call.f);
  if (fault) pause(fault->delaySeconds, fault->plannedAtRelease);
  if (fault && fault->body) {
    log(what + " answered by a fault");
    res.set_content(*fault->body, kJsonType);
  } else {
    // A fault's own handler takes precedence, and it runs even where no function is registered.
    Handler handler =
        fault && fault->handler ? fault->handler : HandlerRegistry::find(group, call.ac, call.f);
    fnd::Json reply;
    if (!handler) {
      reply = errorReply(code::kUnknownFunction,
                         "未知接口：" + group + " ac=" + call.ac + " f=" + call.f);
    } else {
      // A standard exception becomes an ordinary error reply instead of leaving through the
      // library.
      try {
        reply = handler(call, state_);
      } catch (const std::exception& e) {
        reply = errorReply(code::kHandlerFailed, std::string("服务器内部错误：") + e.what());
      }
    }
    res.set_content(dumpReply(reply), kJsonType);
    log(what + " code " + (reply.contains("code") ? reply["code"].dump() : std::string("none")));
  }
  // Applied last, because cutAfter() and stallAfter() take over the body and type that were just
  // set.
  if (fault && fault->status) res.status = *fault->status;
  if (fault && fault->closeAfterBytes) cutAfter(res, *fault->closeAfterBytes);
  if (fault && fault->stallAfterBytes)
    stallAfter(res, *fault->stallAfterBytes, fault->stallSeconds, fault->plannedAtRelease);
}

void StandinServer::serveOpenPath(const httplib::Request& req, const std::string& query, const Handler& handler,
                                  httplib::Response& res) {
  ServiceCall call;
  call.method = req.method;
  call.path = req.path;
  // The whole path serves as the group, while ac and f stay empty.
  call.group = req.path;
  for (const auto& item : parseQuery(query, false)) call.params.emplace(item.key, item.value);
  // A peer's form post carries its fields in the body.
  if (req.method == "POST" && req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
    call.body = req.body;
    // emplace() leaves existing entries alone, so a value from the URL wins over a form field of
    // the same name.
    for (const auto& item : parseQuery(req.body, true)) call.params.emplace(item.key, item.value);
  }
  // No signature is checked on this route, hence the code 0.
  journal_.record({call.method, call.path, call.group, "", "", call.params, 0, ""});
  // A fault for this path is named by its `file`.
  std::optional<Fault> fault = faults_.takeForFile(req.path);
  if (fault) pause(fault->delaySeconds, fault->plannedAtRelease);
  if (fault && fault->body) {
    res.set_content(*fault->body, kJsonType);
  } else {
    fnd::Json reply;
    try {
      reply = fault && fault->handler ? fault->handler(call, state_) : handler(call, state_);
    } catch (const std::exception& e) {
      // Failures here are told with errcode and errmsg, not in the form that errorReply() gives
      // service calls.
      reply = {{"errcode", -1}, {"errmsg", e.what()}};
    }
    res.set_content(dumpReply(reply), kJsonType);
  }
  log(req.method + " " + req.path + (fault ? " answered by a fault" : " answered"));
  if (fault && fault->status) res.status = *fault->status;
  if (fault && fault->closeAfterBytes) cutAfter(res, *fault->closeAfterBytes);
  if (fault && fault->stallAfterBytes)
    stallAfter(res, *fault->stallAfterBytes, fault->stallSeconds, fault->plannedAtRelease);
}

void StandinServer::serveFile(const httplib::Request& req, const std::string& query, httplib::Response& res) {
  std::vector<QueryItem> items = parseQuery(query, false);
  // Files are fetched unsigned; one that comes signed must be signed right.
  SignatureCheck check;
  // Either name alone demands a complete signature: a lone "sign" is refused for the missing time.
  if (hasKey(items, "time") || hasKey(items, "sign"))
    check = Signature::check(items, state_.settings().appSecret);
  journal_.record({req.method, req.path, "", "", "", {}, check.code, check.message});
  if (!check.ok()) {
    log(req.method + " " + req.path + " refused: " + check.message);
    res.status = 403;
    res.set_content(dumpReply(errorReply(check.code, check.message)), kJsonType);
    return;
  }

  std::optional<Fault> fault = faults_.takeForFile(req.path);
  if (fault) pause(fault->delaySeconds, fault->plannedAtRelease);
  if (fault && fault->body) {
    // The lookup is skipped, so the file need not exist, and neither ranges nor validators play a
    // part.
    res.set_content(*fault->body, mimeType(req.path));
  } else {
    std::shared_ptr<const std::string> bytes;
    // A file on disk is streamed from it, unless a fault has to cut or hold back its body.
    std::shared_ptr<const DiskFile> disk;
    // Validators of the file's version, so that a client resuming with If-Range gets the rest
    // of the same version only.
    std::string etag, lastModified;
    {
      // Held just long enough to take a reference; the bytes are constant and are sent without the
      // lock.
      std::lock_guard lock(mutex_);
      if (auto it = generated_.find(req.path); it != generated_.end()) {
        bytes = it->second;
        etag = "\"g" + std::to_string(generatedVersions_[req.path]) + "\"";
      }
    }
    std::size_t size = bytes ? bytes->size() : 0;
    // Generated files come first: one of them hides a file on disk with the same path.
    if (!bytes) {
      auto file = resolveInside(state_.dataDir(), req.path);
      if (!file) {
        log(req.method + " " + req.path + " refused: outside the data folder");
        res.status = 403;
        res.set_content(dumpReply(errorReply(code::kRefusedPath, "路径无效")), kJsonType);
        return;
      }
      auto notFound = [&] {
        log(req.method + " " + req.path + " 404");
        res.status = 404;
        res.set_content(dumpReply(errorReply(code::kNoContent, "文件不存在：" + req.path)), kJsonType);
      };
      disk = DiskFile::open(*file);
      if (!disk) {
        notFound();
        return;
      }
      const struct stat info = disk->info();
      size = static_cast<std::size_t>(info.st_size);
      // cutAfter() and stallAfter() work on res.body, which a streamed reply leaves empty. With a
      // fault the file is therefore read whole, and dropping disk makes send() use the bytes.
      if (fault) {
        auto content = disk->readAll();
        disk.reset();
        if (!content) {
          notFound();
          return;
        }
        bytes = std::make_shared<const std::string>(std::move(*content));
      }
      // Size and modification time identify the version: 5 bytes changed at 1700000000 s and 42 ns
      // give "5-1700000000.42" in quotes.
      etag = "\"" + std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) + "." +
             std::to_string(info.st_mtim.tv_nsec) + "\"";
      char date[64];
      struct tm utc {};
      // If the conversion fails, the date stays empty and no Last-Modified header is sent.
      if (::gmtime_r(&info.st_mtim.tv_sec, &utc) &&
          std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc))
        lastModified = date;
    }
    res.set_header("Accept-Ranges", "bytes");
    if (!etag.empty()) res.set_header("ETag", etag);
    if (!lastModified.empty()) res.set_header("Last-Modified", lastModified);
    // A range of another version than the one the client holds is not sent: the whole file is.
    const std::string ifRange = req.get_header_value("If-Range");
    // Without If-Range a range is honoured. Otherwise the value must equal the ETag or the date as
    // text; a later date does not count as a match.
    const bool sameVersion = ifRange.empty() || (!etag.empty() && ifRange == etag) ||
                             (!lastModified.empty() && ifRange == lastModified);
    // A mismatch passes an empty text, just as if no Range header had come.
    ByteRange range = ByteRange::resolve(sameVersion ? req.get_header_value("Range") : std::string(), size);
    auto send = [&](std::size_t first, std::size_t length) {
      if (disk) {
        streamFrom(res, disk, first, length, mimeType(req.path));
      } else if (first == 0 && length == bytes->size()) {
        res.set_content(*bytes, mimeType(req.path));
      } else {
        res.set_content(bytes->substr(first, length), mimeType(req.path));
      }
    };
    switch (range.kind) {
      case ByteRange::Kind::Whole:
        res.status = 200;
        send(0, size);
        break;
      case ByteRange::Kind::Part:
        res.status = 206;
        res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                            std::to_string(range.last) + "/" + std::to_string(size));
        // The last position is inclusive: bytes 0-99 are 100 bytes.
        send(range.first, range.last - range.first + 1);
        break;
      case ByteRange::Kind::Unsatisfiable:
        res.status = 416;
        // With no range to name, the header tells the client the actual size.
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        break;
    }
    log(req.method + " " + req.path + " " + std::to_string(res.status));
  }
  if (fault && fault->status) res.status = *fault->status;
  if (fault && fault->closeAfterBytes) cutAfter(res, *fault->closeAfterBytes);
  if (fault && fault->stallAfterBytes)
    stallAfter(res, *fault->stallAfterBytes, fault->stallSeconds, fault->plannedAtRelease);
}

// The stall lasts until a release that came after its fault was planned, so that a release the
// test makes while the request is still on its way lets it go too.
void StandinServer::stallAfter(httplib::Response& res, std::size_t keep, double seconds, std::uint64_t released) {
  auto body = std::make_shared<std::string>(std::move(res.body));
  res.body.clear();
  std::string type = res.get_header_value("Content-Type");
  res.headers.erase("Content-Type");
  // The true length is announced, so the client knows that more is to come while the reply stalls.
  res.set_content_provider(
      body->size(), type,
      [this, body, keep, seconds, released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= body->size()) return false;
        // The library calls again with the offset reached so far. For 10 bytes and keep 4, the
        // call at 0 sends four bytes and the call at 4 waits, then sends six. With keep 0 the wait
        // comes first; with keep 10 or more there is none.
        if (offset < keep) {
          sink.write(body->data() + offset, std::min(keep, body->size()) - offset);
          return true;
        }
        {
          std::unique_lock lock(mutex_);
          wake_.wait_for(lock, std::chrono::duration<double>(seconds),
                         [&] { return stopping_ || faults_.releases() != released; });
        }
        // stopping() locks mutex_ itself, so the lock of the wait must be gone by now. A stall cut
        // short by stop() ends without the rest, which spares stop() the wait for a slow client.
        if (!running_ || stopping()) return false;
        sink.write(body->data() + offset, body->size() - offset);
        return true;
      });
}

void StandinServer::releaseStalls() {
  {
    // Waiters read the count under this mutex, so a release cannot slip in between their test and
    // their sleep.
    std::lock_guard lock(mutex_);
    faults_.release();
  }
  wake_.notify_all();
}

bool StandinServer::stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

}  // namespace standin
