/*
 * Runs an HTTP server on its own thread, records what arrives and keeps replies back on request.
 * httplib calls serve() from its worker threads while the test uses the other methods, so mutex_
 * guards the state they share. changed_ wakes both a test waiting for arrivals and requests
 * waiting for their release.
 */
#include "tests/src/service/LoopbackServer.hpp"

#include <chrono>

namespace st {

LoopbackServer::LoopbackServer() {
  auto serve = [this](const httplib::Request& req, httplib::Response& res) { this->serve(req, res); };
  server_.Get(".*", serve);
  server_.Post(".*", serve);
  // One request per connection, so that stopping never waits on an idle kept-alive one.
  server_.set_keep_alive_max_count(1);
  // Binding happens before the thread starts, so port_ is fixed by the time base() can be called.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // stopping_ ends every hold. Without it a held request would keep its worker waiting and the
    // server could not finish stopping.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::on(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

void LoopbackServer::hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_.insert(path);
}

void LoopbackServer::release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    held_.erase(path);
  }
  changed_.notify_all();
}

std::vector<SeenRequest> LoopbackServer::seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<SeenRequest> LoopbackServer::seen(const std::string& path) const {
  std::vector<SeenRequest> out;
  // seen() returns a copy made under the lock, so the filter runs without holding it.
  for (auto& r : seen())
    if (r.path == path) out.push_back(r);
  return out;
}

int LoopbackServer::maxInside() const {
  std::lock_guard lock(mutex_);
  return maxInside_;
}

bool LoopbackServer::waitFor(const std::string& path, std::size_t count, double seconds) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
    std::size_t n = 0;
    for (auto& r : seen_) n += r.path == path;
    return n >= count;
  });
}

void LoopbackServer::serve(const httplib::Request& req, httplib::Response& res) {
  Handler handler;
  {
    std::unique_lock lock(mutex_);
    SeenRequest r{req.method, req.path, req.target, req.body, req.get_header_value("User-Agent"), {}};
    for (auto& [k, v] : req.params) r.params.emplace(k, v);
    seen_.push_back(std::move(r));
    maxInside_ = std::max(maxInside_, ++inside_);
    changed_.notify_all();
    // The request is recorded and counted before it waits, so waitFor() and maxInside() include
    // held ones. The wait gives the mutex up meanwhile.
    changed_.wait(lock, [&] { return stopping_ || !held_.count(req.path); });
    // The handler is copied so that it can run outside the lock.
    if (auto it = handlers_.find(req.path); it != handlers_.end()) handler = it->second;
  }
  if (handler)
    handler(req, res);
  else
    res.set_content("{\"code\":0}", "application/json");
  std::lock_guard lock(mutex_);
  --inside_;
}

}  // namespace st
