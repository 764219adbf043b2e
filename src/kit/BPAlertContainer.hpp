#pragma once

#include "platform/ui/View.hpp"
#include "src/kit/BPViewPresention.hpp"

// The rounded frame of one presentation: the presented view inside at its own size.
class BPAlertContainer : public ui::View, public BPViewPresention {
 public:
  static constexpr double kStepTime = 0.2;
  static constexpr double kCornerRadius = 5.0;
  static constexpr double kPopScale = 1.12;
  static constexpr double kPopAlpha = 0.8;
  // The time of one show or dismiss step.
  static double stepTime(bool animated) { return animated ? kStepTime : 0; }

  // A container with the view's bounds as frame, holding the view.
  static std::shared_ptr<BPAlertContainer> initWithView(const ui::ViewRef& view);
  explicit BPAlertContainer(const ui::Rect& frame) : ui::View(frame) {}

  // The pop-in: from a little larger and faded to its natural size and full opacity.
  void showAnimated(bool animated) override;
  // The container goes with the base view; its own step changes nothing.
  void dismissAnimated(bool animated) override;
};
