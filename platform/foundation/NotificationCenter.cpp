/*
 * Keeps a list of observers and calls those whose name and sender fit when a notification is
 * posted. post() copies the matching entries under the mutex and calls them with it released, so a
 * block may itself add, remove or post. An observer added during a delivery hears only later ones.
 */
#include "platform/foundation/NotificationCenter.hpp"

#include <algorithm>

namespace fnd {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

ObserverToken NotificationCenter::addObserver(const std::string& name,
                                              std::function<void(const Notification&)> block) {
  return addObserver(name, nullptr, std::move(block));
}

ObserverToken NotificationCenter::addObserver(const std::string& name, const void* sender,
                                              std::function<void(const Notification&)> block) {
  std::lock_guard lock(mutex_);
  // Tokens count up and are not reused, so an old token cannot remove a newer observer.
  ObserverToken token = next_++;
  entries_.push_back({token, name, std::move(block), sender});
  return token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeAll() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void NotificationCenter::post(const Notification& n) {
  std::vector<Entry> targets;
  {
    std::lock_guard lock(mutex_);
    // The copies keep each block alive through its call, even when its observer is removed
    // meanwhile.
    for (const auto& e : entries_)
      if (e.name == n.name && (!e.sender || e.sender == n.sender)) targets.push_back(e);
  }
  for (const auto& e : targets) {
    // An observer removed by an earlier one in this delivery is no longer called.
    bool still = false;
    {
      // The lock covers the check alone. A removal on another thread right after it does not stop
      // the call, so a block may still be running when removeObserver returns.
      std::lock_guard lock(mutex_);
      still =
          std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.token == e.token; });
    }
    if (still && e.block) e.block(n);
  }
}

void NotificationCenter::post(const std::string& name, std::any object, Json userInfo) {
  post(Notification{name, std::move(object), std::move(userInfo)});
}

void NotificationCenter::postFrom(const void* sender, const std::string& name, std::any object,
                                  Json userInfo) {
  post(Notification{name, std::move(object), std::move(userInfo), sender});
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  // Observers bound to one sender count along with the rest.
  return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace fnd
