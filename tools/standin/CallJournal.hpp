#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

// One request as the stand-in saw it. `group` is empty for a file request.
struct JournalEntry {
  std::string method;
  std::string path;
  std::string group;
  std::string ac;
  std::string f;
  std::map<std::string, std::string> params;
  int refusal = 0;  // the refusal code when the signature was refused, else 0
  std::string refusalMessage;
};

// The latest requests in order of arrival, for tests that assert on what the client sent.
// Safe from any thread; keeps at most `capacity` entries.
class CallJournal {
 public:
  explicit CallJournal(std::size_t capacity = 1000) : capacity_(capacity) {}

  void record(JournalEntry entry);
  std::vector<JournalEntry> entries() const;
  void clear();

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<JournalEntry> entries_;
};

}  // namespace standin
