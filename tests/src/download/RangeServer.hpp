#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace dl_test {

// A loopback HTTP server of one file (any path) with byte ranges, an ETag per version of the file
// and If-Range, and the faults the download tests need: answering a range request with the
// whole file or with another part, closing the connection midway, an error status, and
// holding an answer at a byte position until the test lets it go.
class RangeServer {
 public:
  struct Answer {
    std::string target;  // path and query as requested
    std::string userAgent;
    std::string range;  // the request's Range header, empty without one
    std::string ifRange;
    int status = 0;
    std::uint64_t sent = 0;  // body bytes handed to the connection, counted before they leave
  };

  explicit RangeServer(std::string body);
  ~RangeServer();

  std::string url(const std::string& path = "/video.3gp") const;
  std::string body() const;
  // A new version of the file, with a new ETag.
  void setBody(std::string body);
  std::string etag() const;

  void setIgnoreRange(bool ignore);
  // Range requests are answered with the part from this position on.
  void setPartFrom(std::optional<std::uint64_t> position);
  // Range requests are answered with a part that ends before this position, the total the file's.
  void setPartEnd(std::optional<std::uint64_t> position);
  // A range of another version than If-Range names is sent all the same.
  void setIgnoreIfRange(bool ignore);
  void setStatus(std::optional<int> status);
  // Sends this many body bytes of the next answer, then closes the connection.
  void setDropAfter(std::optional<std::uint64_t> bytes);
  // The next answers stop once the file position reaches `position` (counted in the file,
  // whatever their range) and wait there until abortHeld(), which ends them without a byte more,
  // or releaseHeld(), which lets them go on to their end.
  void holdAt(std::uint64_t position);
  void abortHeld();
  void releaseHeld();
  // Waits (real time) until `count` answers are held.
  bool waitHeld(std::size_t count, double seconds = 10);

  std::vector<Answer> answers() const;
  std::uint64_t bytesSent() const;

 private:
  std::shared_ptr<const std::string> body_;
  int version_ = 1;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool ignoreRange_ = false;
  std::optional<std::uint64_t> partFrom_;
  std::optional<std::uint64_t> partEnd_;
  bool ignoreIfRange_ = false;
  std::optional<int> status_;
  std::optional<std::uint64_t> dropAfter_;
  std::optional<std::uint64_t> holdAt_;
  std::size_t held_ = 0;
  std::uint64_t holdGeneration_ = 0;
  bool released_ = false;
  bool stopping_ = false;
  std::vector<Answer> answers_;
};

}  // namespace dl_test
