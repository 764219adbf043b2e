/*
 * Lays out one fixed-size button on a transparent view and sends its tap through backs() to the
 * block an owner may set.
 */
#include "src/library/ResultView.hpp"

ResultView::ResultView(const ui::Rect& /*frame*/) : TWView(ui::Rect{0, 0, 320, 45}) {}

void ResultView::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::clear());
  clearButton_ = ui::make<ui::Button>(ui::Rect{80, 5, 120, 30});
  clearButton_->setTitle(kClearTitle);
  clearButton_->setTitleColor(ui::Color::fromWhite(0.533));
  clearButton_->titleLabel()->setFont(ui::Font::system(14));
  // A raw this avoids an ownership cycle, since the view owns the button that holds this block.
  clearButton_->addTarget(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { backs(); });
  addSubview(clearButton_);
}

void ResultView::backs() {
  if (searchl) searchl();
}
