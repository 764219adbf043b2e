/*
 * Turns pointer, wheel and key events into touches and text edits for the application's key
 * window. Button and wheel each keep a drag: a weak reference to the window it began in and the
 * last point, so later touches go to that window even if another becomes key. A press ends a wheel
 * drag, and wheel turns are ignored while the button is down. A wheel drag left alone ends only
 * through tick.
 */
#include "platform/render/DesktopInput.hpp"

#include "platform/foundation/Clock.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextView.hpp"

namespace render {
namespace {

std::shared_ptr<ui::Window> keyWindow() {
  return ui::Application::shared().keyWindow();
}

}  // namespace

void DesktopInput::pointerDown(ui::Point p, int clicks) {
  endWheel();
  // A press while one is still held means its release never came; cancelling the old touch first
  // keeps every Began paired with an end.
  if (finger_) pointerCancelled();
  auto window = keyWindow();
  if (!window) return;
  finger_ = std::make_unique<Drag>(Drag{window, p});
  window->sendTouch(ui::TouchPhase::Began, p, clicks > 0 ? clicks : 1);
}

void DesktopInput::pointerMoved(ui::Point p) {
  if (!finger_ || p == finger_->at) return;
  finger_->at = p;
  if (auto window = finger_->window.lock()) window->sendTouch(ui::TouchPhase::Moved, p);
}

void DesktopInput::pointerUp(ui::Point p) {
  if (!finger_) return;
  auto window = finger_->window.lock();
  // Cleared before the touch is sent, so code run by the window already sees the button as up and
  // may start anew.
  finger_.reset();
  if (window) window->sendTouch(ui::TouchPhase::Ended, p);
}

void DesktopInput::pointerCancelled() {
  if (!finger_) return;
  auto drag = std::move(finger_);
  if (auto window = drag->window.lock()) window->sendTouch(ui::TouchPhase::Cancelled, drag->at);
}

void DesktopInput::wheel(ui::Point p, double dx, double dy) {
  if (finger_ || (dx == 0 && dy == 0)) return;
  // Taken from fnd::Clock, so the time given to tick must come from the same clock.
  lastWheel_ = fnd::Clock::nowSeconds();
  if (wheel_) {
    wheelStep(dx, dy);
    return;
  }
  auto window = keyWindow();
  if (!window) return;
  wheel_ = std::make_unique<Drag>(Drag{window, p});
  window->sendTouch(ui::TouchPhase::Began, p, 1, true);
  // The first step comes in two halves, so that a drag recognizer begins with the first
  // and sees a change with the second.
  wheelStep(dx / 2, dy / 2);
  wheelStep(dx / 2, dy / 2);
}

void DesktopInput::wheelStep(double dx, double dy) {
  // The touch just sent may have run code that ended the drag, so each step checks again.
  if (!wheel_) return;
  wheel_->at = {wheel_->at.x + dx, wheel_->at.y + dy};
  if (auto window = wheel_->window.lock()) window->sendTouch(ui::TouchPhase::Moved, wheel_->at);
}

void DesktopInput::tick(double now) {
  // With the last turn at 10.00, the first tick at 10.15 or later ends the drag.
  if (wheel_ && now - lastWheel_ >= kWheelPause) endWheel();
}

void DesktopInput::endWheel() {
  if (!wheel_) return;
  auto drag = std::move(wheel_);
  if (auto window = drag->window.lock()) window->sendTouch(ui::TouchPhase::Cancelled, drag->at);
}

bool DesktopInput::text(const std::string& utf8) {
  auto window = keyWindow();
  auto responder = window ? window->firstResponder() : nullptr;
  // Without a window or responder the casts give null, and the answer is false.
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) return field->insertText(utf8);
  if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) return view->insertText(utf8);
  return false;
}

bool DesktopInput::backspace() {
  auto window = keyWindow();
  auto responder = window ? window->firstResponder() : nullptr;
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) return field->deleteBackward();
  if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) return view->deleteBackward();
  return false;
}

bool DesktopInput::enter() {
  auto window = keyWindow();
  auto responder = window ? window->firstResponder() : nullptr;
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) {
    // A field counts as having taken the key whatever returnKey does, while a text view answers
    // for itself.
    field->returnKey();
    return true;
  }
  if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) return view->returnKey();
  return false;
}

}  // namespace render
