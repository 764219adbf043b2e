#pragma once

#include <optional>

#include "platform/ui/View.hpp"

namespace ui {

class GestureRecognizer;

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

  // One finger, in window coordinates. A Began touch goes to the view hit under it; the
  // later phases follow that view wherever the finger goes.
  void sendTouch(TouchPhase phase, Point location, int tapCount = 1);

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
  std::weak_ptr<View> firstResponder_;
  bool layoutScheduled_ = false;
};

}  // namespace ui
