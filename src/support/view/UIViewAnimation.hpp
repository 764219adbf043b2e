#pragma once

#include <string>

#include "platform/ui/View.hpp"

// One-call transitions and small animations of a view. A direction is a transition subtype:
// "fromTop", "fromBottom", "fromLeft" or "fromRight".
class UIViewAnimation {
 public:
  static void animationReveal(const ui::ViewRef& view, const std::string& direction);
  static void animationFade(const ui::ViewRef& view);
  static void animationPush(const ui::ViewRef& view, const std::string& direction);
  static void animationMove(const ui::ViewRef& view, const std::string& direction);
  static void animationFlip(const ui::ViewRef& view, const std::string& direction);
  static void animationCurl(const ui::ViewRef& view, const std::string& direction);
  static void animationUnCurl(const ui::ViewRef& view, const std::string& direction);
  static void animationCube(const ui::ViewRef& view, const std::string& direction);
  static void animationRippleEffect(const ui::ViewRef& view);
  static void animationSuckEffect(const ui::ViewRef& view);
  static void animationCameraEffect(const ui::ViewRef& view, const std::string& type);

  // Spins four turns while shrinking to nothing, then back.
  static void animationRotateAndScaleDownUp(const ui::ViewRef& view);
  // Shrinks while turning over, then grows back.
  static void animationRotateAndScaleEffects(const ui::ViewRef& view);
  static void animationBounceIn(const ui::ViewRef& view);
  static void animationBounceOut(const ui::ViewRef& view);
  // Grows from nothing to its place.
  static void animationBounce(const ui::ViewRef& view);
};
