#include "src/download/DownloadOperation.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace {

std::string escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

std::string formOf(const std::map<std::string, std::string>& params) {
  std::string form;
  for (const auto& [key, value] : params) {
    if (!form.empty()) form += '&';
    form += escape(key) + "=" + escape(value);
  }
  return form;
}

// N of "bytes=N-"; 0 for any other form.
std::uint64_t startOfRange(const std::map<std::string, std::string>& headers) {
  for (const auto& [name, value] : headers) {
    if (strcasecmp(name.c_str(), "Range") != 0) continue;
    const std::string prefix = "bytes=";
    if (value.size() <= prefix.size() + 1 || value.compare(0, prefix.size(), prefix) != 0 ||
        value.back() != '-')
      return 0;
    std::string digits = value.substr(prefix.size(), value.size() - prefix.size() - 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtoull(digits.c_str(), nullptr, 10);
  }
  return 0;
}

std::optional<std::uint64_t> digitsOf(std::string_view text) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::strtoull(std::string(text).c_str(), nullptr, 10);
}

// The first position of "bytes FIRST-LAST/TOTAL".
std::optional<std::uint64_t> firstOfContentRange(std::string_view value) {
  if (value.rfind("bytes ", 0) != 0) return std::nullopt;
  value.remove_prefix(6);
  return digitsOf(value.substr(0, value.find('-')));
}

// LAST of "bytes FIRST-LAST/TOTAL".
std::optional<std::uint64_t> lastOfContentRange(std::string_view value) {
  if (value.rfind("bytes ", 0) != 0) return std::nullopt;
  auto dash = value.find('-');
  auto slash = value.rfind('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return std::nullopt;
  return digitsOf(value.substr(dash + 1, slash - dash - 1));
}

// TOTAL of "bytes */TOTAL" or "bytes FIRST-LAST/TOTAL".
std::optional<std::uint64_t> totalOfContentRange(std::string_view value) {
  if (value.rfind("bytes ", 0) != 0) return std::nullopt;
  auto slash = value.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return digitsOf(value.substr(slash + 1));
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

std::optional<std::uint64_t> sizeOfFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

ServiceError fileError(const std::filesystem::path& path, int error) {
  std::string description = "cannot write " + path.string() + ": " + std::strerror(error);
  return ServiceError{"ZEVOFileErrorDomain", error, description, nullptr};
}

// Writes the text to a file beside `path` and renames it over `path`.
bool replaceValidatorFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::path staged = path;
  staged += ".new";
  int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool written = ::close(fd) == 0 && done == text.size();
  if (written && ::rename(staged.c_str(), path.c_str()) == 0) return true;
  ::unlink(staged.c_str());
  return false;
}

ServiceError statusError(long status) {
  std::string description = "the server answered with status " + std::to_string(status);
  return ServiceError{"ZEVOHTTPErrorDomain", status, description, nullptr};
}

}  // namespace

DownloadOperation::DownloadOperation(std::string urlString, std::map<std::string, std::string> params,
                                     std::string httpMethod)
    : url_(std::move(urlString)), method_(std::move(httpMethod)) {
  if (method_.empty()) method_ = "GET";
  std::string form = formOf(params);
  if (form.empty()) return;
  if (strcasecmp(method_.c_str(), "GET") == 0) {
    url_ += (url_.find('?') == std::string::npos ? "?" : "&") + form;
  } else {
    body_ = std::move(form);
  }
}

DownloadOperation::~DownloadOperation() {
  if (fd_ >= 0) ::close(fd_);
}

void DownloadOperation::addHeaders(const std::map<std::string, std::string>& headers) {
  for (const auto& [name, value] : headers) headers_[name] = value;
}

void DownloadOperation::onDownloadProgressChanged(ProgressHandler handler) {
  if (handler) progressHandlers_.push_back(std::move(handler));
}

void DownloadOperation::onTotalSizeChanged(ProgressHandler handler) {
  if (handler) sizeHandlers_.push_back(std::move(handler));
}

void DownloadOperation::addCompletionHandler(CompletionHandler handler) {
  if (handler) completionHandlers_.push_back(std::move(handler));
}

void DownloadOperation::addErrorHandler(ErrorHandler handler) {
  if (handler) errorHandlers_.push_back(std::move(handler));
}

void DownloadOperation::cancel() {
  {
    std::lock_guard lock(mutex_);
    if (cancelled_) return;
    cancelled_ = true;
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (wake_) wake_();
}

bool DownloadOperation::isCancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

bool DownloadOperation::isFinished() const {
  std::lock_guard lock(mutex_);
  return finished_ || cancelled_;
}

std::uint64_t DownloadOperation::requestedStart() const {
  std::lock_guard lock(mutex_);
  return startOfRange(headers_);
}

long DownloadOperation::responseStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::uint64_t DownloadOperation::receivedBytes() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool DownloadOperation::keepGoing() const {
  std::lock_guard lock(mutex_);
  return !cancelled_;
}

void DownloadOperation::receiveHeader(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (line.rfind("HTTP/", 0) == 0) {
    reply_ = {};  // a new reply (after a redirect or an interim one): only its headers count
    return;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string name(trimmed(line.substr(0, colon)));
  const std::string value(trimmed(line.substr(colon + 1)));
  if (strcasecmp(name.c_str(), "Content-Range") == 0) {
    reply_.contentRange = value;
  } else if (strcasecmp(name.c_str(), "ETag") == 0) {
    reply_.etag = value;
  } else if (strcasecmp(name.c_str(), "Last-Modified") == 0) {
    reply_.lastModified = value;
  }
}

// Called with the mutex held, at the first block (or at the end of a reply without a body).
bool DownloadOperation::begin(long status, long long announcedLength) {
  begun_ = true;
  status_ = status;
  length_ = announcedLength;
  start_ = startOfRange(headers_);
  if (status == 416) return beginUnsatisfiable();
  if (status < 200 || status > 299) return true;
  if (status != 206) start_ = 0;  // the whole file, whatever was asked
  fd_ = ::open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    writeError_ = fileError(outputFile_, errno);
    return false;
  }
  if (status == 206) {
    // The part is appended only where it belongs: right after the bytes the file still holds.
    auto first = firstOfContentRange(reply_.contentRange);
    if (!first || *first != start_) return startOver("the reply does not start where the file ends");
    if (sizeOfFile(fd_) != start_)
      return startOver("the temporary file no longer holds the bytes asked past");
    // The part must run to the end of the file, and be of the version the file holds.
    if (auto total = totalOfContentRange(reply_.contentRange)) {
      auto last = lastOfContentRange(reply_.contentRange);
      if (!last || *last + 1 != *total) return startOver("the reply ends before the file does");
    }
    if (!validatorFile_.empty()) {
      auto kept = fnd::readFile(validatorFile_);
      std::string validator = replyValidator();
      if (kept && !kept->empty() && !validator.empty() && *kept != validator)
        return startOver("the reply is of another version of the file");
    }
  }
  // Only a file that holds bytes is emptied: truncating a file makes its filesystem flush the
  // whole file when it is closed, which the end of the transfer would wait for.
  if (start_ == 0 && sizeOfFile(fd_).value_or(1) != 0 && ::ftruncate(fd_, 0) != 0) {
    writeError_ = fileError(outputFile_, errno);
    return false;
  }
  count_ = start_;
  keepValidator();
  return true;
}

// A 416 whose total is the size of the file asked past: the file is whole.
bool DownloadOperation::beginUnsatisfiable() {
  auto total = totalOfContentRange(reply_.contentRange);
  std::error_code ec;
  auto size = std::filesystem::file_size(outputFile_, ec);
  if (total && !ec && *total == start_ && size == start_) {
    complete_ = true;
    return true;
  }
  return startOver("the server cannot continue the file");
}

// Ends this reply so that the operation is sent again from byte 0; a second time, it fails.
bool DownloadOperation::startOver(const std::string& reason) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (restarted_) {
    writeError_ = ServiceError{"ZEVOHTTPErrorDomain", status_, reason, nullptr};
  } else {
    restart_ = true;
  }
  return false;
}

// With the mutex held: empties the file and forgets the reply, the range and its validator.
void DownloadOperation::prepareRestart() {
  restart_ = false;
  restarted_ = true;
  begun_ = false;
  complete_ = false;
  status_ = 0;
  start_ = count_ = received_ = 0;
  length_ = -1;
  reply_ = {};
  std::erase_if(headers_, [](const auto& header) {
    return strcasecmp(header.first.c_str(), "Range") == 0 ||
           strcasecmp(header.first.c_str(), "If-Range") == 0;
  });
  if (::truncate(outputFile_.c_str(), 0) != 0 && errno != ENOENT) writeError_ = fileError(outputFile_, errno);
}

// A strong ETag, else Last-Modified; empty when the reply has neither.
std::string DownloadOperation::replyValidator() const {
  return reply_.etag.rfind('"', 0) == 0 ? reply_.etag : reply_.lastModified;
}

// Keeps the validator of the body now starting beside the file. It is written before the
// body's first byte, so the bytes in the file never belong to another version than the one kept.
// It replaces the kept one by a rename, which a killed process cannot leave half done; it is not
// forced to disk, as the body's bytes are not either: a sync here waited for the writeback of
// every file being written (a journal commit) before the first byte.
void DownloadOperation::keepValidator() {
  if (validatorFile_.empty()) return;
  std::string validator = replyValidator();
  std::error_code ec;
  if (validator.empty()) {
    std::filesystem::remove(validatorFile_, ec);
    return;
  }
  auto known = fnd::readFile(validatorFile_);
  if (known && *known == validator) return;
  if (!replaceValidatorFile(validatorFile_, validator)) std::filesystem::remove(validatorFile_, ec);
}

std::size_t DownloadOperation::receive(const char* data, std::size_t size, long status,
                                       long long announcedLength) {
  std::lock_guard lock(mutex_);
  if (cancelled_ || writeError_) return 0;  // ends the transfer
  if (!begun_ && !begin(status, announcedLength)) return 0;
  if (status_ < 200 || status_ > 299) return size;  // an error page is no part of the file
  std::size_t written = 0;
  while (written < size) {
    ssize_t n = ::write(fd_, data + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      writeError_ = fileError(outputFile_, n < 0 ? errno : ENOSPC);
      return 0;
    }
    written += static_cast<std::size_t>(n);
  }
  count_ += size;
  received_ += size;
  if (length_ > 0) scheduleReport();
  return size;
}

// Reports are merged while one is waiting for the main thread: it reads the latest count.
void DownloadOperation::scheduleReport() {
  if (reportPending_) return;
  reportPending_ = true;
  auto self = shared_from_this();
  fnd::RunLoop::main().post([self] { self->deliverReport(); });
}

void DownloadOperation::deliverReport() {
  double total = 0;
  double count = 0;
  {
    std::lock_guard lock(mutex_);
    reportPending_ = false;
    if (cancelled_ || length_ <= 0) return;
    total = static_cast<double>(length_) + static_cast<double>(start_);
    count = static_cast<double>(count_);
  }
  for (const auto& handler : progressHandlers_) {
    if (isCancelled()) return;
    handler(count / total);
  }
  for (const auto& handler : sizeHandlers_) {
    if (isCancelled()) return;
    handler(total);
  }
}

bool DownloadOperation::finish(std::optional<ServiceError> error, long status) {
  std::optional<ServiceError> outcome;
  {
    std::lock_guard lock(mutex_);
    if (!cancelled_ && !error && !writeError_ && !begun_) begin(status, -1);
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    if (restart_ && !cancelled_) {
      prepareRestart();
      if (!writeError_) return true;
    }
    finished_ = true;
    if (cancelled_) return false;
    if (writeError_) {
      outcome = writeError_;
    } else if (error) {
      outcome = std::move(error);
    } else if (!complete_ && (status_ < 200 || status_ > 299)) {
      outcome = statusError(status_);
    }
  }
  auto self = shared_from_this();
  fnd::RunLoop::main().post([self, outcome] {
    if (outcome) {
      for (const auto& handler : self->errorHandlers_) {
        if (self->isCancelled()) return;
        handler(*outcome);
      }
    } else {
      for (const auto& handler : self->completionHandlers_) {
        if (self->isCancelled()) return;
        handler();
      }
    }
  });
  return false;
}
