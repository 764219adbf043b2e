#pragma once

#include "platform/ui/Control.hpp"
#include "src/kit/BPViewPresention.hpp"

// The dimming layer under a modal panel; it covers the whole window and reports taps as a
// touch-up-inside.
class BPAlertBackgroundView : public ui::Control, public BPViewPresention {
 public:
  static constexpr double kDimAlpha = 0.33;
  explicit BPAlertBackgroundView(const ui::Rect& frame = {});

  void showAnimated(bool animated) override;
  void dismissAnimated(bool animated) override;
};
