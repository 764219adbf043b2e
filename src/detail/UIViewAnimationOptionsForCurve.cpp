/*
 * Turns a keyboard notification's curve number into view animation options and runs the caller's
 * changes with them and the notification's duration.
 */
#include "src/detail/UIViewAnimationOptionsForCurve.hpp"

#include "platform/ui/Keyboard.hpp"

ui::AnimationOptions UIViewAnimationOptionsForCurve::js_animationOptionsForCurve(int curve) {
  ui::AnimationOptions options;
  switch (curve) {
    case 1:
      options.curve = ui::AnimationCurve::EaseIn;
      break;
    case 2:
      options.curve = ui::AnimationCurve::EaseOut;
      break;
    case 3:
      options.curve = ui::AnimationCurve::Linear;
      break;
    // Curve 0 lands here together with the numbers outside 1 to 3, so an unknown curve still
    // animates, as ease-in-out.
    default:
      options.curve = ui::AnimationCurve::EaseInOut;
      break;
  }
  return options;
}

void UIViewAnimationOptionsForCurve::animateAlongKeyboard(const fnd::Notification& notification,
                                                          std::function<void()> changes) {
  ui::View::animate(ui::Keyboard::duration(notification),
                    js_animationOptionsForCurve(ui::Keyboard::curve(notification)), std::move(changes));
}
