#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Control.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"

// A control laid out from its parts by its owner: while pressed it dims itself and its image
// views show their highlighted pictures.
class BPUpdownButton : public ui::Control {
 public:
  static constexpr double kPressedAlpha = 0.75;
  static constexpr double kFadeDuration = 0.1;

  explicit BPUpdownButton(const ui::Rect& frame = {}) : ui::Control(frame) {}
  void setHighlighted(bool highlighted) override;

  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::ImageView> imageView;
  std::weak_ptr<ui::ImageView> backgroundImageView;
  // The image views that follow the pressed state.
  std::vector<std::shared_ptr<ui::ImageView>> imageViews;
};
