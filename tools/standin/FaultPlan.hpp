#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/HandlerRegistry.hpp"

namespace standin {

// A planned misbehaviour of the stand-in, for tests of the client's failure paths.
struct Fault {
  // Which calls it answers. A service function: `group` ("/Internet"; empty matches any), `ac`
  // and `f` (each empty matches any). A file: `file`, its URL path ("/media/sample.avi"). A
  // fault that names none of these answers every call.
  std::string group{};
  std::string ac{};
  std::string f{};
  std::string file{};
  // How many matching calls it answers before it is spent; 0 answers until removed.
  int times = 1;

  // What it does, in this order. A call whose signature is refused gets the refusal instead.
  double delaySeconds = 0;                       // wait before answering (releaseStalls() ends it)
  std::optional<int> status{};                   // HTTP status of the answer
  std::optional<std::string> body{};             // the answer's body in place of the normal one
  Handler handler{};                             // a service function in place of the registered one
  std::optional<std::size_t> closeAfterBytes{};  // announce the whole answer, send this many bytes
                                                 // of its body, then close the connection
  // A slow peer: send this many bytes of the body, hold the rest back for `stallSeconds`
  // (or until releaseStalls() or the server stops), then send it.
  std::optional<std::size_t> stallAfterBytes{};
  double stallSeconds = 0;
  // Set by FaultPlan::add: the releases of stalls before it was planned.
  std::uint64_t plannedAtRelease = 0;
};

// The faults in force, first added first matched. Safe from any thread.
class FaultPlan {
 public:
  // Returns an id for remove().
  int add(Fault fault);
  void remove(int id);
  void clear();
  std::size_t size() const;
  // Lets go of every stall planned so far, those of calls still to come too.
  void release();
  std::uint64_t releases() const;

  // The first fault that matches, counted as used (and dropped when spent).
  std::optional<Fault> takeForCall(const std::string& group, const std::string& ac, const std::string& f);
  std::optional<Fault> takeForFile(const std::string& urlPath);

 private:
  struct Entry {
    int id;
    Fault fault;
  };
  template <typename Match>
  std::optional<Fault> take(Match&& match);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
  std::uint64_t releases_ = 0;
};

}  // namespace standin
