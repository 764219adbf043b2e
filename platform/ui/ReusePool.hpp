#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Views that left a list, kept by reuse identifier until the list hands them out again.
template <typename T>
class ReusePool {
 public:
  void put(const std::string& identifier, std::shared_ptr<T> view) {
    if (!identifier.empty() && view) pool_[identifier].push_back(std::move(view));
  }
  std::shared_ptr<T> take(const std::string& identifier) {
    auto it = pool_.find(identifier);
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto view = std::move(it->second.back());
    it->second.pop_back();
    return view;
  }
  std::size_t size(const std::string& identifier) const {
    auto it = pool_.find(identifier);
    return it == pool_.end() ? 0 : it->second.size();
  }

 private:
  std::map<std::string, std::vector<std::shared_ptr<T>>> pool_;
};

}  // namespace ui
