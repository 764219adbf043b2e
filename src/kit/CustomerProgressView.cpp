#include "src/kit/CustomerProgressView.hpp"

#include <cmath>

CustomerProgressView::CustomerProgressView(const ui::Rect& frame) : ui::View(frame) {
  round();
}

void CustomerProgressView::setUp() {
  progressView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 0, bounds().height()});
  addSubview(progressView_);
}

void CustomerProgressView::round() {
  layer().cornerRadius = kCornerRadius;
  setClipsToBounds(true);
}

void CustomerProgressView::setMyFrame(const ui::Rect& frame) {
  setFrame(frame);
  round();
  progressView_->setFrame({0, 0, 0, frame.height()});
}

void CustomerProgressView::setProgressColor(const ui::Color& color) {
  progressColor_ = color;
  progressView_->setBackgroundColor(color);
}

void CustomerProgressView::setTrackColor(const ui::Color& color) {
  trackColor_ = color;
  setBackgroundColor(color);
}

void CustomerProgressView::setProgress(double progress) {
  // A value that is not a number (an unknown total) changes nothing; an endless one would put
  // the fill out of reach of every later value.
  if (!std::isfinite(progress)) return;
  progress_ = progress;
  const ui::Rect f = progressView_->frame();
  progressView_->setFrame({f.x(), f.y(), progress_ * bounds().width(), f.height()});
}
