#pragma once

#include <optional>

#include "platform/ui/View.hpp"

namespace ui {

class GestureRecognizer;
class ViewController;

// The root of a view tree on screen. It keeps the first responder, runs the layout pass on
// the run loop, and delivers touches: to the gesture recognizers of the touched view and
// its superviews first, then to the view itself.
class Window : public View {
 public:
  // A new window is hidden until it is made visible.
  explicit Window(const Rect& frame);
  Window();
  ~Window() override;

  void makeKeyAndVisible();
  void makeKey();
  bool isKeyWindow() const;
  double windowLevel = 0;

  ViewRef firstResponder() const { return firstResponder_.lock(); }

  // The controller whose view fills the window. A new one's view goes in at the back; while
  // the window is visible the old one disappears and the new one appears (no animation),
  // otherwise it appears when the window is made visible.
  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);
  // The screen on top: the root's last presented controller, else the root.
  std::shared_ptr<ViewController> topViewController() const;

  // Turns the interface when the screen on top does not allow the present orientation, or
  // allows the way the device is held and the interface is not so yet: to the device's
  // orientation when allowed, else the screen's preferred one, else the first it allows
  // (landscape right before left). The window's bounds take the turned size (the screen's
  // bounds stay upright), the status bar the orientation, and the controllers hear the
  // rotation calls. The key window tries this on each layout pass.
  void attemptRotation();
  static constexpr double kRotationDuration = 0.4;

  // One finger, in window coordinates. A Began touch goes to the view hit under it; the
  // later phases follow that view wherever the finger goes.
  void sendTouch(TouchPhase phase, Point location, int tapCount = 1, bool wheel = false);
  // Two or more fingers together (a pinch), in window coordinates. They go to the gesture
  // recognizers of the view under their centre and its superviews; a finger already down
  // is cancelled first.
  void sendTouches(TouchPhase phase, const std::vector<Point>& locations);

 protected:
  // Alerts and action sheets stay the last subviews, whatever comes in after them.
  void didReorderSubviews() override;
  // A window shown joins the application's windows, key or not.
  void didChangeHidden() override;

 private:
  friend class View;
  bool makeFirstResponder(const ViewRef& view);
  bool resignFirstResponder(View* view, bool force);
  void scheduleLayout();

  struct Tracking {
    ViewRef view;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    Touch touch;
    bool viewCancelled = false;
  };
  std::optional<Tracking> tracking_;
  std::optional<Tracking> fingers_;
  std::weak_ptr<View> firstResponder_;
  std::shared_ptr<ViewController> root_;
  bool layoutScheduled_ = false;
};

}  // namespace ui
