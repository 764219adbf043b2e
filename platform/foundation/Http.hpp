#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fnd {

// Transport errors only: an HTTP status, 404 or 500 included, is an answer, not an error.
enum class HttpErrorCode {
  None = 0,
  CannotConnect,   // refused, unreachable, DNS
  TimedOut,
  Cancelled,
  BadURL,          // empty, malformed, or a scheme other than http and https
  Other,
};

struct HttpError {
  HttpErrorCode code = HttpErrorCode::None;
  std::string description;  // for the user: "The request timed out.", ...
  explicit operator bool() const { return code != HttpErrorCode::None; }
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;                              // sent when not empty (and always for POST)
  std::map<std::string, std::string> headers;    // besides the User-Agent
  std::string userAgent;
  double timeout = 60;                           // seconds for the whole transfer
};

struct HttpResponse {
  long status = 0;
  std::map<std::string, std::string> headers;    // names in lower case
  std::string body;
};

class HttpTask;
using HttpTaskRef = std::shared_ptr<HttpTask>;

// Asynchronous HTTP over libcurl. Transfers run on one worker thread; each completion is called
// exactly once, on the main queue, with the response or a transport error. No caching; TLS
// verification on.
class Http {
 public:
  using Completion = std::function<void(const HttpResponse&, const HttpError&)>;
  static HttpTaskRef send(HttpRequest request, Completion completion);
  // Cancels every transfer not yet answered (tests, between cases: their Cancelled answers
  // are then dropped with the run loop's queue).
  static void cancelAll();
};

// A transfer in progress. cancel() answers the completion with HttpErrorCode::Cancelled unless
// it already completed.
class HttpTask {
 public:
  virtual ~HttpTask() = default;
  virtual void cancel() = 0;
  // True once the outcome is settled: answered, or cancelled (its Cancelled answer queued).
  virtual bool finished() const = 0;
};

}  // namespace fnd
