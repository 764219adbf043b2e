#include "platform/ui/Layer.hpp"

#include <algorithm>

#include "platform/foundation/Clock.hpp"

namespace ui {

double Layer::mediaTime() {
  return fnd::Clock::nowSeconds();
}

double Layer::localTime() const {
  return (mediaTime() - beginTime) * speed + timeOffset;
}

void Layer::addAnimation(LayerAnimation animation, const std::string& key) {
  if (!key.empty()) {
    for (auto& entry : animations_) {
      if (entry.first == key) {
        entry.second = std::move(animation);
        return;
      }
    }
  }
  animations_.emplace_back(key, std::move(animation));
}

void Layer::removeAnimation(const std::string& key) {
  std::erase_if(animations_, [&](const auto& e) { return e.first == key; });
}

const LayerAnimation* Layer::animationForKey(const std::string& key) const {
  for (const auto& e : animations_)
    if (e.first == key) return &e.second;
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& e : animations_)
    if (!e.first.empty()) keys.push_back(e.first);
  return keys;
}

}  // namespace ui
