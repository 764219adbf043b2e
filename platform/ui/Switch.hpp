#pragma once

#include <optional>

#include "platform/ui/Control.hpp"

namespace ui {

// An on/off control; a tap flips it and sends ValueChanged.
class Switch : public Control {
 public:
  static constexpr Size kSize{51, 31};
  explicit Switch(const Rect& frame = {});

  bool isOn() const { return on_; }
  // Sets the value without sending an event.
  void setOn(bool on, bool animated = false);
  std::optional<Color> onTintColor;
  std::optional<Color> thumbTintColor;

  Size sizeThatFits(Size) const override { return kSize; }

 protected:
  void endTracking(const Touch& touch) override;

 private:
  bool on_ = false;
};

}  // namespace ui
