#pragma once

#include <optional>

#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// A bar that shows a fraction from 0 to 1.
class ProgressView : public View {
 public:
  enum class Style { Default, Bar };
  explicit ProgressView(Style style = Style::Default);

  Style style() const { return style_; }
  double progress() const { return progress_; }
  // Clamped to 0..1; shown at once (the animation is the renderer's).
  virtual void setProgress(double progress, bool animated = false);
  std::optional<Color> progressTintColor, trackTintColor;
  ImageRef progressImage, trackImage;

  Size sizeThatFits(Size size) const override { return {size.width, 2}; }

 private:
  Style style_;
  double progress_ = 0;
};

}  // namespace ui
