#include "src/download/DownloadOperation.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

ServiceError fileError(const std::filesystem::path& path, int error) {
  std::string description = "cannot write " + path.string() + ": " + std::strerror(error);
  return ServiceError{"ZEVOFileErrorDomain", error, description, nullptr};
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

// Called with the mutex held, at the first block (or at the end of a reply without a body).
bool DownloadOperation::begin(long status, long long announcedLength) {
  begun_ = true;
  status_ = status;
  length_ = announcedLength;
  start_ = startOfRange(headers_);
  if (status < 200 || status > 299) return true;
  int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
  if (status == 200 && start_ > 0) {
    // The server sent the whole file instead of the rest: start over from byte 0.
    flags |= O_TRUNC;
    start_ = 0;
  }
  count_ = start_;
  fd_ = ::open(outputFile_.c_str(), flags, 0644);
  if (fd_ < 0) {
    writeError_ = fileError(outputFile_, errno);
    return false;
  }
  return true;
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

void DownloadOperation::finish(std::optional<ServiceError> error, long status) {
  std::optional<ServiceError> outcome;
  {
    std::lock_guard lock(mutex_);
    if (!cancelled_ && !error && !writeError_ && !begun_) begin(status, -1);
    if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
    finished_ = true;
    if (cancelled_) return;
    if (writeError_) {
      outcome = writeError_;
    } else if (error) {
      outcome = std::move(error);
    } else if (status_ < 200 || status_ > 299) {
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
}
