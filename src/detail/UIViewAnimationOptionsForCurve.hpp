#pragma once

#include <functional>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/View.hpp"

// The view animation that moves with the keyboard: its curve number (0 ease-in-out, 1 ease-in,
// 2 ease-out, 3 linear) as animation options; any other number gives the default options.
class UIViewAnimationOptionsForCurve {
 public:
  static ui::AnimationOptions js_animationOptionsForCurve(int curve);
  // The changes, animated with the duration and the curve a keyboard notification announces.
  static void animateAlongKeyboard(const fnd::Notification& notification, std::function<void()> changes);
};
