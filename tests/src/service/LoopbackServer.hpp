#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace st {

// One request as the loopback server saw it.
struct SeenRequest {
  std::string method;
  std::string path;
  std::string target;  // path and raw query, as sent
  std::string body;
  std::string userAgent;
  std::multimap<std::string, std::string> params;  // query and form fields, decoded

  bool has(const std::string& key) const { return params.count(key) > 0; }
  std::string param(const std::string& key) const {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
  }
};

// A small HTTP server on 127.0.0.1 for the service client's tests. Every request is recorded;
// a path answers with its handler (by default 200 and {"code":0}); a held path keeps its
// requests waiting until released. It counts how many requests were inside at once.
class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer();
  ~LoopbackServer();

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

  void on(const std::string& path, Handler handler);
  void hold(const std::string& path);
  void release(const std::string& path);

  std::vector<SeenRequest> seen() const;
  std::vector<SeenRequest> seen(const std::string& path) const;
  int maxInside() const;
  // Waits (real time) until `count` requests to the path have arrived.
  bool waitFor(const std::string& path, std::size_t count, double seconds = 5.0) const;

 private:
  void serve(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Handler> handlers_;
  std::set<std::string> held_;
  std::vector<SeenRequest> seen_;
  int inside_ = 0;
  int maxInside_ = 0;
  bool stopping_ = false;
};

}  // namespace st
