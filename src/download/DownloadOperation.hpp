#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/service/ServiceError.hpp"

class DownloadEngine;

// One HTTP transfer of the download engine, written block by block to an output file. It
// resumes: when its own request carries "Range: bytes=N-", the bytes it receives count on from
// N, and progress is reported over N plus the announced length. A partial reply is appended
// only when the output file holds exactly N bytes, the reply's Content-Range starts at N and
// runs to the file's end, and its validator is the one kept;
// otherwise the file is emptied and the operation is sent once more without Range, from byte 0.
// A 416 whose Content-Range total is N completes the operation (the file is whole already).
// Handlers run on the main thread; a cancelled operation calls none of them.
class DownloadOperation : public std::enable_shared_from_this<DownloadOperation> {
 public:
  using ProgressHandler = std::function<void(double)>;
  using CompletionHandler = std::function<void()>;
  using ErrorHandler = std::function<void(const ServiceError&)>;

  // Parameters go into the query of a GET and into the form body of any other method.
  DownloadOperation(std::string urlString, std::map<std::string, std::string> params, std::string httpMethod);
  ~DownloadOperation();
  DownloadOperation(const DownloadOperation&) = delete;
  DownloadOperation& operator=(const DownloadOperation&) = delete;

  // Before the operation is enqueued.
  void addHeaders(const std::map<std::string, std::string>& headers);
  const std::map<std::string, std::string>& headers() const { return headers_; }
  // The body is appended to this file.
  void addDownloadStream(const std::filesystem::path& outputFile) { outputFile_ = outputFile; }
  // When a body starts, the reply's validator (a strong ETag, else Last-Modified) is written
  // to this file, before any byte of the body reaches the output file, so that a later
  // resume can send it as If-Range.
  void keepValidatorIn(const std::filesystem::path& file) { validatorFile_ = file; }
  // Each may be given several times; all run, in the order given.
  void onDownloadProgressChanged(ProgressHandler handler);
  void onTotalSizeChanged(ProgressHandler handler);
  void addCompletionHandler(CompletionHandler handler);
  void addErrorHandler(ErrorHandler handler);

  // From the main thread. Once it returns, the output file receives nothing more from this
  // operation and none of its handlers runs.
  void cancel();
  bool isCancelled() const;
  // Completed, failed or cancelled.
  bool isFinished() const;

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  // The start position its own Range header asks for (0 without one).
  std::uint64_t requestedStart() const;
  // What came in: the reply's status and the body bytes written by this transfer.
  long responseStatus() const;
  std::uint64_t receivedBytes() const;

 private:
  friend class DownloadEngine;

  // What the reply's headers say that the body is judged by.
  struct ReplyHeaders {
    std::string contentRange;
    std::string etag;
    std::string lastModified;
  };

  // Worker thread.
  void receiveHeader(std::string_view line);
  std::size_t receive(const char* data, std::size_t size, long status, long long announcedLength);
  bool keepGoing() const;
  // True when the operation must be sent again (from byte 0) instead of ending.
  bool finish(std::optional<ServiceError> error, long status);
  void scheduleReport();
  // Main thread.
  void deliverReport();

  // With the mutex held.
  bool begin(long status, long long announcedLength);
  bool beginUnsatisfiable();
  bool startOver(const std::string& reason);
  void prepareRestart();
  void keepValidator();
  std::string replyValidator() const;

  std::string url_;
  std::string method_;
  std::string body_;
  std::map<std::string, std::string> headers_;
  std::filesystem::path outputFile_;
  std::filesystem::path validatorFile_;
  std::vector<ProgressHandler> progressHandlers_;
  std::vector<ProgressHandler> sizeHandlers_;
  std::vector<CompletionHandler> completionHandlers_;
  std::vector<ErrorHandler> errorHandlers_;
  std::function<void()> wake_;  // tells the engine's worker to look again

  mutable std::mutex mutex_;  // guards what follows; held while a block is written
  bool cancelled_ = false;
  bool finished_ = false;
  bool begun_ = false;
  bool reportPending_ = false;
  bool restart_ = false;    // the reply does not continue the file: send again from byte 0
  bool restarted_ = false;  // sent again once already
  bool complete_ = false;   // a 416 that says the file is whole already
  ReplyHeaders reply_;
  int fd_ = -1;
  long status_ = 0;
  std::uint64_t start_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t received_ = 0;
  long long length_ = -1;
  std::optional<ServiceError> writeError_;
};
