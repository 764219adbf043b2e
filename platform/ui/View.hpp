#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/Touch.hpp"

namespace ui {

class GestureRecognizer;
class GraphicsContext;
class View;
struct ViewAnimationGroup;
class Window;
using ViewRef = std::shared_ptr<View>;

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// Which edges and sizes follow the superview when its size changes.
struct Autoresize {
  static constexpr unsigned None = 0;
  static constexpr unsigned FlexibleLeftMargin = 1u << 0;
  static constexpr unsigned FlexibleWidth = 1u << 1;
  static constexpr unsigned FlexibleRightMargin = 1u << 2;
  static constexpr unsigned FlexibleTopMargin = 1u << 3;
  static constexpr unsigned FlexibleHeight = 1u << 4;
  static constexpr unsigned FlexibleBottomMargin = 1u << 5;
};

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
  double delay = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool allowUserInteraction = false;
  bool beginFromCurrentState = false;
  bool repeat = false;
  bool autoreverse = false;
};

// The numbers are those the view transitions have always had (4 is the curl down).
enum class ViewTransition {
  None = 0,
  FlipFromLeft = 1,
  FlipFromRight = 2,
  CurlUp = 3,
  CurlDown = 4,
  CrossDissolve = 5,
  FlipFromTop = 6,
  FlipFromBottom = 7
};

// A rectangle of the screen and the base of every visible object. Views are made with
// std::make_shared; a view owns its subviews and holds its superview weakly.
class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(const Rect& frame = {});
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Runs once after ui::make made the view: where a view builds its subviews, which its
  // constructor cannot do (the view has no owner yet).
  virtual void setUp() {}

  // Geometry: the frame is where the view sits in its superview, the bounds its own
  // coordinates (a bounds origin scrolls the content), the centre and transform place it.
  Rect frame() const;
  // Virtual so that a view can follow its own size; autoresizing comes through here too.
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const Transform& transform() const { return transform_; }
  void setTransform(const Transform& transform);

  // The tree.
  ViewRef superview() const { return superview_.lock(); }
  const std::vector<ViewRef>& subviews() const { return subviews_; }
  void addSubview(const ViewRef& view);
  void insertSubview(const ViewRef& view, std::size_t index);
  void insertSubviewAbove(const ViewRef& view, const View* sibling);
  void insertSubviewBelow(const ViewRef& view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  // The subviews from back to front as they are drawn and hit: by the layer's zPosition,
  // subview order among equals.
  std::vector<ViewRef> subviewsInDrawingOrder() const;
  // The view itself counts as its own descendant.
  bool isDescendantOf(const View* ancestor) const;
  std::shared_ptr<Window> window() const;
  // This view or the first descendant with the tag, depth first in subview order.
  ViewRef viewWithTag(int tag);

  // Look.
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> color);
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const { return layer_.masksToBounds; }
  void setClipsToBounds(bool clips) { layer_.masksToBounds = clips; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  // The tint set here, else the superview's, else the platform's blue.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);
  // The tint set on this view itself, if any.
  const std::optional<Color>& ownTintColor() const { return tintColor_; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }

  bool isUserInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // Layout: setNeedsLayout asks for a layout pass, which the run loop runs on its next turn
  // for views in a window; layoutIfNeeded runs it now for this view and its subviews.
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // Drawing is the renderer's; views only say that their picture changed, and the renderer
  // draws it again on its next frame.
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  void markDisplayed() { needsDisplay_ = false; }
  // A view's own drawing, over its background and what its kind draws, under its sublayers
  // and subviews, in its bounds' coordinates; `rect` is the part that needs drawing.
  virtual void draw(GraphicsContext& /*context*/, const Rect& /*rect*/) {}

  // Coordinates between views; a null view stands for the window (the root of the tree).
  Point convertPoint(Point p, const View* to) const;
  Point convertPointFrom(Point p, const View* from) const;
  Rect convertRect(const Rect& r, const View* to) const;
  Rect convertRectFrom(const Rect& r, const View* from) const;

  // Touches: hitTest finds the frontmost visible, interactive view under a point (in this
  // view's coordinates); the touch methods forward to the superview unless overridden.
  virtual bool pointInside(Point p) const;
  virtual ViewRef hitTest(Point p);
  virtual void touchesBegan(const std::vector<Touch>& touches);
  virtual void touchesMoved(const std::vector<Touch>& touches);
  virtual void touchesEnded(const std::vector<Touch>& touches);
  virtual void touchesCancelled(const std::vector<Touch>& touches);
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // First responder: the view that receives typed text. A text input brings up the keyboard.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() { return true; }
  virtual bool isTextInput() const { return false; }
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder if it is this view or inside it; `force` skips its consent.
  bool endEditing(bool force);

  // Animations run on the run loop's clock. The changes made inside `changes` take effect at
  // once in the model (frame(), alpha() ... answer the new values), while what is on screen
  // (presentation()) moves there over `duration`: the centre, bounds, transform, alpha and
  // background colour. A change of a property that is already moving takes over from where
  // it is on screen, and the earlier animation ends unfinished. The completion runs when the
  // last of its properties arrived, with finished = true unless one was taken over; when
  // nothing moved it runs on a later turn with true. A repeating animation never completes.
  static void animate(double duration, const std::function<void()>& changes,
                      std::function<void(bool)> completion = {});
  static void animate(double duration, const AnimationOptions& options, const std::function<void()>& changes,
                      std::function<void(bool)> completion = {});
  // What is on screen now: the model values, or where the running animations have them.
  struct Presentation {
    Point center;
    Rect bounds;
    Transform transform;
    double alpha = 1;
    std::optional<Color> backgroundColor;
    Rect frame() const;
  };
  Presentation presentation() const;
  bool hasAnimations() const { return !tracks_.empty(); }
  // How many animations (of all views) still run: the desktop host draws while some do.
  static int runningAnimationCount();
  // A transition of the whole view; recorded on its layer under the key "transition".
  static void transition(const ViewRef& view, double duration, ViewTransition kind,
                         const std::function<void()>& changes, std::function<void(bool)> completion = {});

 protected:
  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}
  // After a subview was added or moved within the subviews.
  virtual void didReorderSubviews() {}
  virtual void didChangeHidden() {}
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
  // The tint this view draws with changed: its own, or the one it takes from above.
  virtual void tintColorDidChange() {}

 private:
  friend class Window;
  Point toSuperview(Point p) const;
  // Tells this view and the views under it that take their tint from it.
  void notifyTint();
  Point fromSuperview(Point p) const;
  Point toRoot(Point p) const;
  Point fromRoot(Point p) const;
  void attach(const ViewRef& view, std::size_t index);
  void resizeSubviews(Size oldSize);
  void notifyWindow(Window* window, bool will);
  // Animated properties: a setter calls willChange before it stores a different value.
  enum class Animated { Center, Bounds, Transform, Alpha, BackgroundColor };
  struct Track {
    Animated what;
    Presentation from;  // only the member of `what` counts
    std::shared_ptr<ViewAnimationGroup> group;
  };
  void willChange(Animated what);
  friend struct ViewAnimationGroup;

  Rect bounds_;
  Point center_;
  Transform transform_;
  std::weak_ptr<View> superview_;
  std::vector<ViewRef> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::vector<Track> tracks_;
  Layer layer_;
  std::optional<Color> backgroundColor_;
  std::optional<Color> tintColor_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  unsigned autoresizingMask_ = Autoresize::None;
  double alpha_ = 1;
  int tag_ = 0;
  bool hidden_ = false;
  bool opaque_ = true;
  bool userInteraction_ = true;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
};

// Makes a view that builds subviews: std::make_shared, then setUp().
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  view->setUp();
  return view;
}

}  // namespace ui
