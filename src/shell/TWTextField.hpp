#pragma once

#include "platform/ui/TextField.hpp"

// A text field with inner margins: 5 pt at the sides, 2.5 pt above and below.
class TWTextField : public ui::TextField {
 public:
  explicit TWTextField(const ui::Rect& frame = {});

  ui::Rect textRectForBounds(const ui::Rect& bounds) const override { return inset(bounds); }
  ui::Rect editingRectForBounds(const ui::Rect& bounds) const override { return inset(bounds); }
  ui::Rect placeholderRectForBounds(const ui::Rect& bounds) const override { return inset(bounds); }

 private:
  static ui::Rect inset(const ui::Rect& bounds) { return bounds.inset({2.5, 5, 2.5, 5}); }
};
