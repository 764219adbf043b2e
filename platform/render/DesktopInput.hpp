#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Window.hpp"

namespace render {

// A desktop's pointer and keyboard as a phone's screen feels them, delivered to the key
// window: the left button is one finger (press, drag, release), a turn of the wheel is a
// finger dragging the content under the pointer, and typed text goes to the first
// responder. Positions are in points of the screen.
class DesktopInput {
 public:
  // How far one step of the wheel drags, and the pause that ends a turn of the wheel.
  static constexpr double kWheelStep = 40;
  static constexpr double kWheelPause = 0.15;

  void pointerDown(ui::Point p, int clicks = 1);
  void pointerMoved(ui::Point p);
  void pointerUp(ui::Point p);
  // The pointer was lost (the window lost focus): the finger's touch is cancelled.
  void pointerCancelled();
  bool isPressed() const { return finger_ != nullptr; }

  // The content under `p` moves by (dx, dy) points. A turn of the wheel never taps: its
  // drag ends cancelled, after a pause (see tick) or when the button goes down.
  void wheel(ui::Point p, double dx, double dy);
  bool isWheeling() const { return wheel_ != nullptr; }
  // Ends a turn of the wheel after its pause; called on every frame with the clock's time.
  void tick(double now);

  // Keyboard input for the first responder: text, the delete key and the return key.
  // Each answers whether a text input took it.
  bool text(const std::string& utf8);
  bool backspace();
  bool enter();

 private:
  struct Drag {
    std::weak_ptr<ui::Window> window;
    ui::Point at;
  };
  void wheelStep(double dx, double dy);
  void endWheel();

  std::unique_ptr<Drag> finger_;
  std::unique_ptr<Drag> wheel_;
  double lastWheel_ = 0;
};

}  // namespace render
