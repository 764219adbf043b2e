#pragma once

#include "platform/ui/View.hpp"

// The view animation that moves with the keyboard: its curve number (0 ease-in-out, 1 ease-in,
// 2 ease-out, 3 linear) as animation options; any other number gives the default options.
class UIViewAnimationOptionsForCurve {
 public:
  static ui::AnimationOptions js_animationOptionsForCurve(int curve);
};
