#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fnd {

using ChangeToken = std::uint64_t;

// The callbacks that hear a property change, with its old and new value, in the order they
// were added. A callback removed (or added) while a change is being told is not called for it.
template <typename T>
class ChangeObservers {
 public:
  using Callback = std::function<void(const T& old, const T& now)>;

  ChangeToken add(Callback callback) {
    ChangeToken token = next_++;
    entries_.push_back({token, std::make_shared<Callback>(std::move(callback))});
    return token;
  }
  void remove(ChangeToken token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }
  std::size_t count() const { return entries_.size(); }

  void notify(const T& old, const T& now) const {
    for (auto list = entries_; const auto& e : list) {
      bool still =
          std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.token == e.token; });
      if (still && *e.callback) (*e.callback)(old, now);
    }
  }

 private:
  struct Entry {
    ChangeToken token;
    std::shared_ptr<Callback> callback;
  };
  std::vector<Entry> entries_;
  ChangeToken next_ = 1;
};

// A value whose changes can be watched: set() tells the observers when the value differs.
template <typename T>
class Observable {
 public:
  using Callback = typename ChangeObservers<T>::Callback;

  Observable() = default;
  explicit Observable(T value) : value_(std::move(value)) {}

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // Returns whether the value changed.
  bool set(T value) {
    if (value == value_) return false;
    T old = std::exchange(value_, std::move(value));
    observers_.notify(old, value_);
    return true;
  }

  // `initial` calls the new observer once at once, with the current value as old and new.
  ChangeToken observe(Callback callback, bool initial = false) {
    if (initial && callback) callback(value_, value_);
    return observers_.add(std::move(callback));
  }
  void removeObserver(ChangeToken token) { observers_.remove(token); }
  std::size_t observerCount() const { return observers_.count(); }

 private:
  T value_{};
  ChangeObservers<T> observers_;
};

}  // namespace fnd
