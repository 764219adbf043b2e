#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

namespace fnd {

struct Notification {
  std::string name;
  std::any object;  // what the poster hands over (a status number, a content id, ...)
  Json userInfo;    // null when the poster gave none
  // Who posted it, for observers that listen to one sender only (null: no one in particular).
  const void* sender = nullptr;
};

using ObserverToken = std::uint64_t;

// Named notifications, delivered synchronously on the posting thread in the order the
// observers were added. Observers are removed by the token addObserver gave.
class NotificationCenter {
 public:
  static NotificationCenter& defaultCenter();

  ObserverToken addObserver(const std::string& name, std::function<void(const Notification&)> block);
  // Hears `name` only when `sender` posted it (a null sender hears every poster).
  ObserverToken addObserver(const std::string& name, const void* sender,
                            std::function<void(const Notification&)> block);
  void removeObserver(ObserverToken token);
  void removeAll();

  void post(const Notification& n);
  void post(const std::string& name, std::any object = {}, Json userInfo = nullptr);
  void postFrom(const void* sender, const std::string& name, std::any object = {}, Json userInfo = nullptr);

  std::size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    ObserverToken token;
    std::string name;
    std::function<void(const Notification&)> block;
    const void* sender = nullptr;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  ObserverToken next_ = 1;
};

// Removes its observers when it goes away: a screen keeps one for the notifications it watches.
class ObserverBag {
 public:
  ObserverBag() = default;
  ObserverBag(const ObserverBag&) = delete;
  ObserverBag& operator=(const ObserverBag&) = delete;
  ~ObserverBag() { clear(); }
  void add(const std::string& name, std::function<void(const Notification&)> block) {
    tokens_.push_back(NotificationCenter::defaultCenter().addObserver(name, std::move(block)));
  }
  void add(const std::string& name, const void* sender, std::function<void(const Notification&)> block) {
    tokens_.push_back(NotificationCenter::defaultCenter().addObserver(name, sender, std::move(block)));
  }
  void clear() {
    for (auto t : tokens_) NotificationCenter::defaultCenter().removeObserver(t);
    tokens_.clear();
  }

 private:
  std::vector<ObserverToken> tokens_;
};

}  // namespace fnd
