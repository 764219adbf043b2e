#include "tools/standin/RequestJournal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"

namespace standin {
namespace {

bool isUtf8(const std::string& text) {
  try {
    (void)fnd::Json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

fnd::Result<std::unique_ptr<RequestJournal>> RequestJournal::fromEnvironment() {
  const char* file = std::getenv(kVariable);
  if (file == nullptr || *file == '\0') return std::unique_ptr<RequestJournal>();
  return open(file);
}

fnd::Result<std::unique_ptr<RequestJournal>> RequestJournal::open(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return fnd::failure(errno, "cannot open the request journal " + file.string() + ": " + std::strerror(errno));
  return std::unique_ptr<RequestJournal>(new RequestJournal(fd));
}

RequestJournal::~RequestJournal() {
  ::close(fd_);
}

std::string RequestJournal::lineOf(const JournalRequest& request, double at) {
  fnd::Json line = fnd::Json::object();
  line["at"] = at;
  line["method"] = request.method;
  line["path"] = request.path;
  line["query"] = request.query;
  if (isUtf8(request.body)) {
    line["body"] = request.body;
  } else {
    line["body64"] = fnd::base64Encode(request.body);
  }
  fnd::Json headers = fnd::Json::object();
  for (const char* name : kHeaders) {
    if (auto it = request.headers.find(name); it != request.headers.end()) headers[name] = it->second;
  }
  line["headers"] = std::move(headers);
  // A path, query or header that is not UTF-8 has its bad bytes replaced; only the body is kept
  // byte for byte.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

fnd::Status RequestJournal::append(const JournalRequest& request) {
  const double at = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string line = lineOf(request, at);
  // One write() for the whole line; it is only continued after an interrupted or short write
  // (a full disk), where the rest is all that can still be saved.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fnd::failure(errno, std::string("cannot write the request journal: ") + std::strerror(errno));
    done += static_cast<std::size_t>(n);
  }
  return fnd::success();
}

}  // namespace standin
