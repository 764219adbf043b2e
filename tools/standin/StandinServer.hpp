#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/foundation/Result.hpp"
#include "tools/standin/CallJournal.hpp"
#include "tools/standin/FaultPlan.hpp"
#include "tools/standin/RequestJournal.hpp"
#include "tools/standin/ServerState.hpp"
#include "tools/standin/Settings.hpp"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

// The loopback stand-in of the service. Listens on 127.0.0.1 and serves on threads of its own:
// service calls (any URL whose last path segment is a service group such as "Internet" or
// "Live") have their signature checked and go to the registered handler of their `ac` and `f`;
// a few whole paths are another peer's functions, unsigned (see HandlerRegistry::addOpenPath);
// every other GET is a file of the data folder (or a generated one), with byte ranges.
// When ZEVO_STANDIN_JOURNAL names a file, every request is appended to it as it arrives (see
// RequestJournal).
class StandinServer {
 public:
  // The generated video every server offers.
  static constexpr const char* kSampleVideoPath = "/media/sample.avi";

  StandinServer(Settings settings, std::filesystem::path dataDir);
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and starts serving. Fails when the request
  // journal that ZEVO_STANDIN_JOURNAL names cannot be opened.
  fnd::Status start(int port = 0);
  // Stops serving and waits for the serving thread; delayed answers give up at once.
  void stop();
  bool running() const { return running_; }

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string baseUrl() const { return state_.baseUrl(); }

  ServerState& state() { return state_; }
  FaultPlan& faults() { return faults_; }
  CallJournal& journal() { return journal_; }

  // Serves `bytes` at the URL path, ahead of the data folder.
  void addGeneratedFile(const std::string& urlPath, std::string bytes);
  // Answers held back by a stall or a delay fault go on now.
  void releaseStalls();
  // One line per request (method, path, ac, f, outcome; never a parameter's value).
  void setLog(std::function<void(const std::string&)> log);

 private:
  void handle(const httplib::Request& req, httplib::Response& res);
  // Appends the request to the request journal; `queryMark` is where its target's "?" stands.
  void writeDown(const httplib::Request& req, std::size_t queryMark);
  void serveCall(const httplib::Request& req, const std::string& query, const std::string& group,
                 httplib::Response& res);
  void serveFile(const httplib::Request& req, const std::string& query, httplib::Response& res);
  // Another peer's function at its own path: unsigned, answered as the handler's object is.
  void serveOpenPath(const httplib::Request& req, const std::string& query, const Handler& handler,
                     httplib::Response& res);
  // Waits, unless the server stops first or the stalls of the fault's plan (`released`, the
  // releases before it was planned) are let go.
  void pause(double seconds, std::uint64_t released);
  bool stopping();
  // Sends the first `keep` bytes of the answer, waits, then sends the rest.
  void stallAfter(httplib::Response& res, std::size_t keep, double seconds, std::uint64_t released);
  void log(const std::string& line);

  ServerState state_;
  FaultPlan faults_;
  CallJournal journal_;
  std::unique_ptr<RequestJournal> requestJournal_;  // set while running, when asked for
  std::atomic<bool> requestJournalFailed_{false};
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  int port_ = 0;

  std::mutex mutex_;  // guards generated_ (and its versions), log_ and stopping_
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, std::shared_ptr<const std::string>> generated_;
  std::map<std::string, std::uint64_t> generatedVersions_;  // a new number for each new content
  std::uint64_t generatedCount_ = 0;
  std::function<void(const std::string&)> log_;
};

}  // namespace standin
