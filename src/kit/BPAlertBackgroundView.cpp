/*
 * Fades the background between clear and black at kDimAlpha, with the step time of
 * BPAlertContainer so that dimming and panel keep the same pace; without animation that time is
 * zero.
 */
#include "src/kit/BPAlertBackgroundView.hpp"

#include "src/kit/BPAlertContainer.hpp"

BPAlertBackgroundView::BPAlertBackgroundView(const ui::Rect& frame) : ui::Control(frame) {
  setBackgroundColor(ui::Color::clear());
  setOpaque(false);
}

void BPAlertBackgroundView::showAnimated(bool animated) {
  ui::View::animate(BPAlertContainer::stepTime(animated),
                    [this] { setBackgroundColor(ui::Color::fromWhite(0, kDimAlpha)); });
}

void BPAlertBackgroundView::dismissAnimated(bool animated) {
  ui::View::animate(BPAlertContainer::stepTime(animated),
                    [this] { setBackgroundColor(ui::Color::fromWhite(0, 0)); });
}
