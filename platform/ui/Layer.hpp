#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

namespace ui {

// A layer animation or transition as data: what it animates and how. Nothing moves here;
// the record tells the renderer and the tests what was asked for.
struct LayerAnimation {
  std::string keyPath;  // "transform.rotation.z", "opacity", ... (empty for a transition)
  std::string type;     // "basic", "group", "keyframe", or a transition: "fade", "push", "pageCurl", ...
  std::string subtype;  // a transition's direction: "fromTop", "fromLeft", ...
  double duration = 0.25;
  std::string timing;   // "easeIn", "easeOut", "easeInEaseOut", "linear" (empty: the default)
  fnd::Json fromValue;  // null when not given
  fnd::Json toValue;
  double repeatCount = 0;  // infinity repeats without end
  bool autoreverses = false;
  bool cumulative = false;
  bool removedOnCompletion = true;
  std::string fillMode;                    // "forwards", "backwards", "both" (empty: removed)
  std::vector<LayerAnimation> animations;  // the members of a group
};

// The drawing side of a view: rounding, border, shadow, depth, contents, and the animations
// added to it.
class Layer {
 public:
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  double zPosition = 0;
  bool masksToBounds = false;
  Color shadowColor = Color::black();
  double shadowOpacity = 0;
  Size shadowOffset{0, -3};
  double shadowRadius = 3;
  ImageRef contents;
  bool shouldRasterize = false;
  double rasterizationScale = 1;

  // Time: a layer's own time is (now - beginTime) * speed + timeOffset, in seconds of the
  // clock. A speed of 0 freezes its animations.
  double speed = 1;
  double timeOffset = 0;
  double beginTime = 0;
  double localTime() const;
  static double mediaTime();

  // An animation under a key replaces the one under the same key; an empty key adds.
  void addAnimation(LayerAnimation animation, const std::string& key = "");
  void removeAnimation(const std::string& key);
  void removeAllAnimations() { animations_.clear(); }
  const LayerAnimation* animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;  // the non-empty keys, in order
  const std::vector<std::pair<std::string, LayerAnimation>>& animations() const { return animations_; }

 private:
  std::vector<std::pair<std::string, LayerAnimation>> animations_;
};

}  // namespace ui
