#include "platform/render/SceneWatcher.hpp"

#include <cstring>

namespace render {
namespace {

// FNV-1a over the bytes of what a view shows of its geometry and look.
class Hash {
 public:
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
  }
  void add(const ui::Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

// Where the layers over a view sit and how they show; what they draw inside is the view's
// to announce with setNeedsDisplay.
void addLayers(const ui::Layer& layer, Hash& hash) {
  hash.add(layer.sublayers().size());
  hash.add(layer.mask.get());
  auto one = [&](const ui::Layer& l) {
    hash.add(&l);
    hash.add(l.frame.x()), hash.add(l.frame.y()), hash.add(l.frame.width()), hash.add(l.frame.height());
    hash.add(l.opacity), hash.add(l.hidden);
    addLayers(l, hash);
  };
  for (const auto& sub : layer.sublayers()) one(*sub);
  if (layer.mask) one(*layer.mask);
}

// Answers whether a view of the tree asked to be redrawn, clearing the requests.
bool walk(ui::View& v, Hash& hash) {
  bool asked = v.needsDisplay();
  v.markDisplayed();
  hash.add(&v);
  ui::Rect b = v.bounds();
  ui::Point c = v.center();
  const ui::Transform& t = v.transform();
  hash.add(b.x()), hash.add(b.y()), hash.add(b.width()), hash.add(b.height());
  hash.add(c.x), hash.add(c.y);
  hash.add(t.a), hash.add(t.b), hash.add(t.c), hash.add(t.d), hash.add(t.tx), hash.add(t.ty);
  hash.add(v.alpha()), hash.add(v.isHidden()), hash.add(v.clipsToBounds());
  hash.add(v.backgroundColor().has_value());
  if (v.backgroundColor()) hash.add(*v.backgroundColor());
  const ui::Layer& layer = v.layer();
  hash.add(layer.cornerRadius), hash.add(layer.borderWidth), hash.add(layer.borderColor);
  hash.add(layer.zPosition), hash.add(layer.contents.get());
  addLayers(layer, hash);
  hash.add(v.subviews().size());
  for (const auto& sub : v.subviews()) asked = walk(*sub, hash) || asked;
  return asked;
}

}  // namespace

bool SceneWatcher::takeChanges(const std::vector<std::shared_ptr<ui::Window>>& windows) {
  Hash hash;
  bool asked = false;
  hash.add(windows.size());
  for (const auto& w : windows)
    if (w) asked = walk(*w, hash) || asked;
  bool changed = !seen_ || asked || hash.value() != last_;
  seen_ = true;
  last_ = hash.value();
  return changed;
}

}  // namespace render
