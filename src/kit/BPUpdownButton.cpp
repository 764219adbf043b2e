/*
 * Hands the pressed state to the listed image views and fades the whole control to match.
 */
#include "src/kit/BPUpdownButton.hpp"

void BPUpdownButton::setHighlighted(bool highlighted) {
  ui::Control::setHighlighted(highlighted);
  for (const auto& view : imageViews)
    if (view) view->setHighlighted(highlighted);
  ui::View::animate(kFadeDuration, [this, highlighted] { setAlpha(highlighted ? kPressedAlpha : 1.0); });
}
