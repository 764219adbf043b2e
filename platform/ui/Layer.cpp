/*
 * Maintains the tree of layers and the list of keyed animations. A parent shares ownership of its
 * sublayers, while a sublayer points back with a raw pointer, so insertion, removal and
 * destruction update both sides together.
 */
#include "platform/ui/Layer.hpp"

#include <algorithm>

#include "platform/foundation/Clock.hpp"

namespace ui {

Layer::~Layer() {
  // Other references can keep a sublayer alive after this layer, and its raw back pointer would
  // then dangle.
  for (const LayerRef& sub : sublayers_) sub->superlayer_ = nullptr;
}

void Layer::addSublayer(const LayerRef& layer) {
  insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const LayerRef& layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  // The argument may refer to an element of sublayers_ that the removal below erases, so the copy
  // is what gets inserted.
  LayerRef keep = layer;
  if (layer->superlayer_ == this) {
    // Moving within this layer: the index counts the others.
    auto at =
        static_cast<std::size_t>(std::find(sublayers_.begin(), sublayers_.end(), layer) - sublayers_.begin());
    // Moving A in [A, B, C] to index 2 becomes index 1 once A is out, which gives [B, A, C].
    if (at < index) --index;
  }
  layer->removeFromSuperlayer();
  index = std::min(index, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->superlayer_ = this;
}

void Layer::removeFromSuperlayer() {
  Layer* parent = superlayer_;
  if (!parent) return;
  superlayer_ = nullptr;
  std::erase_if(parent->sublayers_, [&](const LayerRef& l) { return l.get() == this; });
}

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
        // A replacement keeps the old entry's place in the order.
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
  // The result points into animations_, so adding or removing animations can invalidate it.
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
