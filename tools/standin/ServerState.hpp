#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/Settings.hpp"

namespace standin {

// What handlers share: the settings, the server's own address, the data folder and a small
// in-memory store (a Json object, empty at start) for accounts, orders and the like. Handlers
// run on the server's threads, so the store is reached only through with().
class ServerState {
 public:
  ServerState(Settings settings, std::filesystem::path dataDir)
      : settings_(std::move(settings)), dataDir_(std::move(dataDir)) {}

  const Settings& settings() const { return settings_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // "http://127.0.0.1:PORT", set once the server listens.
  std::string baseUrl() const {
    std::lock_guard lock(mutex_);
    return baseUrl_;
  }
  void setBaseUrl(std::string url) {
    std::lock_guard lock(mutex_);
    baseUrl_ = std::move(url);
  }

  // Runs fn(store) under the store's lock and returns what fn returns.
  template <typename Fn>
  auto with(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return fn(store_);
  }

  // A fresh random token (32 hexadecimal digits), remembered under store["tokens"].
  std::string issueToken();

 private:
  Settings settings_;
  std::filesystem::path dataDir_;
  mutable std::mutex mutex_;
  std::string baseUrl_;
  fnd::Json store_ = fnd::Json::object();
};

}  // namespace standin
