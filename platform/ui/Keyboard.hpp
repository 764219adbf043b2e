#pragma once

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Geometry.hpp"

namespace ui {

enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad
};
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// The on-screen keyboard. It comes up when a text input becomes first responder and goes
// down when the last one resigns. Each move posts a will- and a did- notification (the
// did- one on a later turn of the run loop) whose user information carries the frames in
// screen coordinates, the animation's duration and its curve (0 ease-in-out, 1 ease-in,
// 2 ease-out, 3 linear); read them with the helpers below.
class Keyboard {
 public:
  static constexpr const char* WillShowNotification = "ui.keyboard.willShow";
  static constexpr const char* DidShowNotification = "ui.keyboard.didShow";
  static constexpr const char* WillHideNotification = "ui.keyboard.willHide";
  static constexpr const char* DidHideNotification = "ui.keyboard.didHide";
  static constexpr double kHeight = 216;
  static constexpr double kDuration = 0.25;

  static bool isVisible();
  // The keyboard's frame on screen while it is up.
  static Rect frame();

  static Rect beginFrame(const fnd::Notification& n);
  static Rect endFrame(const fnd::Notification& n);
  static double duration(const fnd::Notification& n);
  // The curve number as sent; 0 when the notification carries none.
  static int curve(const fnd::Notification& n);
  // The curve the next moves announce (0 at start and after reset).
  static void setAnimationCurve(int curve);

  // Called by the first-responder machinery.
  static void show();
  static void hide();
  // Tests: down, without notifications.
  static void reset();
};

}  // namespace ui
