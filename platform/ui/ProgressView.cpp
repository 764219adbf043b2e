/*
 * Keeps the bar's fraction and asks for a redraw only when it changes.
 */
#include "platform/ui/ProgressView.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

ProgressView::ProgressView(Style style) : View({0, 0, 150, 2}), style_(style) {}

void ProgressView::setProgress(double progress, bool) {
  // std::clamp would let NaN through, as its comparisons are all false.
  if (std::isnan(progress)) return;
  progress = std::clamp(progress, 0.0, 1.0);
  if (progress == progress_) return;
  progress_ = progress;
  setNeedsDisplay();
}

}  // namespace ui
