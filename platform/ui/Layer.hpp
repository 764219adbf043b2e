#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/BezierPath.hpp"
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

class Layer;
using LayerRef = std::shared_ptr<Layer>;

// The drawing side of a view: rounding, border, shadow, depth, contents, and the animations
// added to it. A view's layer may hold sublayers, drawn over the view's own content and under
// its subviews, each placed by its frame in its superlayer's coordinates; and a mask, whose
// alpha cuts the view (or the layer) it masks. Main thread only.
class Layer {
 public:
  Layer() = default;
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  template <typename T = Layer>
  static std::shared_ptr<T> make() {
    return std::make_shared<T>();
  }

  // Where a sublayer or a mask sits (a view's own layer follows the view instead).
  Rect frame;
  Rect bounds() const { return {{0, 0}, frame.size}; }
  std::optional<Color> backgroundColor;
  double opacity = 1;
  bool hidden = false;
  // Turns the layer about its centre.
  Transform affineTransform;
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor = Color::black();
  double zPosition = 0;
  bool masksToBounds = false;
  // The shadow: a blurred copy of the layer's shape (the shadow path when set, else what the
  // layer draws) in the shadow colour, moved by the offset, under the layer. None while the
  // opacity is 0 or the layer clips to its bounds.
  Color shadowColor = Color::black();
  double shadowOpacity = 0;
  Size shadowOffset{0, -3};
  double shadowRadius = 3;
  std::optional<BezierPath> shadowPath;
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

  // Sublayers, back to front. A layer added elsewhere first leaves its old superlayer.
  void addSublayer(const LayerRef& layer);
  void insertSublayer(const LayerRef& layer, std::size_t index);
  void removeFromSuperlayer();
  const std::vector<LayerRef>& sublayers() const { return sublayers_; }
  Layer* superlayer() const { return superlayer_; }
  // Only the alpha of the mask counts; a mask is not a sublayer.
  LayerRef mask;

 private:
  std::vector<std::pair<std::string, LayerAnimation>> animations_;
  std::vector<LayerRef> sublayers_;
  Layer* superlayer_ = nullptr;
};

// Fills its bounds with a gradient from startPoint to endPoint, given in unit coordinates
// of the bounds ((0, 0) top-left, (1, 1) bottom-right); the end colours go on beyond them.
class GradientLayer : public Layer {
 public:
  std::vector<Color> colors;
  std::vector<double> locations;  // empty: spread evenly
  Point startPoint{0.5, 0};
  Point endPoint{0.5, 1};
};

enum class FillRule { NonZero, EvenOdd };

// Draws a path in its own coordinates: filled, then stroked.
class ShapeLayer : public Layer {
 public:
  BezierPath path;
  std::optional<Color> fillColor = Color::black();
  std::optional<Color> strokeColor;
  FillRule fillRule = FillRule::NonZero;
  double lineWidth = 1;
  std::vector<double> lineDashPattern;
  double lineDashPhase = 0;
  LineCap lineCap = LineCap::Butt;
  LineJoin lineJoin = LineJoin::Miter;
};

}  // namespace ui
