/*
 * Lays out a spinner and a label side by side near the lower edge.
 */
#include "src/shell/NextLoadingView.hpp"

NextLoadingView::NextLoadingView(const ui::Rect& frame) : ui::View(frame) {}

void NextLoadingView::setUp() {
  const double side = 20, x = 50, gap = 20;
  double w = bounds().width(), y = bounds().height() - 38;
  spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
  spinner_->setFrame({x, y, side, side});
  spinner_->startAnimating();
  addSubview(spinner_);
  // With a width of 320 the label starts at 90 and is 180 wide, so it ends 50 before the right
  // edge.
  label_ = std::make_shared<ui::Label>(ui::Rect{x + side + gap, y, w - 140, side});
  label_->setTextColor(ui::Color::black());
  label_->setBackgroundColor(ui::Color::clear());
  label_->setText(kText);
  addSubview(label_);
}
