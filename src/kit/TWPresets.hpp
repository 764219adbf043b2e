#pragma once

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

// Presets of the kit's labels, pictures and buttons.

// Clear background, system font 15, black centred text truncated at the tail.
class TWLabel : public ui::Label {
 public:
  explicit TWLabel(const ui::Rect& frame = {});
};

// Clear background.
class TWImageView : public ui::ImageView {
 public:
  explicit TWImageView(const ui::Rect& frame = {});
};

// White background.
class TWButton : public ui::Button {
 public:
  explicit TWButton(const ui::Rect& frame = {});
};
