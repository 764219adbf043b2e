#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Result.hpp"

namespace standin {

// What the journal keeps of one request, as it came over the wire.
struct JournalRequest {
  std::string method;
  std::string path;   // the target before its "?", undecoded
  std::string query;  // the target after its "?", undecoded; empty without one
  std::string body;
  std::map<std::string, std::string> headers;  // only the ones the journal keeps, when sent
};

// A file that every stand-in of every process may append to at once: one JSON line per request,
// written by a single write() on a descriptor opened with O_APPEND, so lines never mix.
//   {"at": 1700000000.123, "method": "GET", "path": "/cpms/Internet", "query": "ac=..&f=..",
//    "body": "...", "headers": {"User-Agent": "..."}}
// A body that is not UTF-8 is written as base64 under "body64" instead of "body".
class RequestJournal {
 public:
  // The variable that names the journal file.
  static constexpr const char* kVariable = "ZEVO_STANDIN_JOURNAL";
  // The request headers the journal keeps.
  static constexpr const char* kHeaders[] = {"User-Agent", "Content-Type", "Range", "If-Range"};

  // The journal named by the environment: null when the variable is unset or empty, an error
  // when the file cannot be opened for appending.
  static fnd::Result<std::unique_ptr<RequestJournal>> fromEnvironment();
  static fnd::Result<std::unique_ptr<RequestJournal>> open(const std::filesystem::path& file);

  ~RequestJournal();
  RequestJournal(const RequestJournal&) = delete;
  RequestJournal& operator=(const RequestJournal&) = delete;

  // The line of a request received at `at` (seconds since 1970), with its newline.
  static std::string lineOf(const JournalRequest& request, double at);
  // Appends the line of the request, received now. Safe from any thread.
  fnd::Status append(const JournalRequest& request);

 private:
  explicit RequestJournal(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace standin
