/*
 * Keeps a row of dot views in step with the wanted count, centres them and pulses their opacity. A
 * changed count rebuilds the dots at once, while the starting count gets its dots at the first
 * layout. The animating flag outlives a rebuild, so new dots take up the pulse.
 */
#include "src/kit/DotActivityIndicator.hpp"

#include <limits>

void DotActivityIndicator::setDotColor(const ui::Color& color) {
  color_ = color;
  for (auto& dot : dots_) dot->setBackgroundColor(color_);
}

void DotActivityIndicator::setDotRadius(double radius) {
  radius_ = radius;
  setNeedsLayout();
}

void DotActivityIndicator::setNumberOfDots(unsigned count) {
  if (count == count_ && dots_.size() == count) return;
  count_ = count;
  rebuild();
}

void DotActivityIndicator::rebuild() {
  for (auto& dot : dots_) dot->removeFromSuperview();
  dots_.clear();
  for (unsigned i = 0; i < count_; ++i) {
    auto dot = std::make_shared<ui::View>();
    dot->setBackgroundColor(color_);
    addSubview(dot);
    dots_.push_back(dot);
  }
  if (animating_) startAnimating();
  setNeedsLayout();
}

void DotActivityIndicator::layoutSubviews() {
  if (dots_.size() != count_) rebuild();
  const double d = radius_ * 2, gap = radius_ * 2;
  // Three dots of radius 2.5 take 3 * 5 + 2 * 5 = 25, so in a width of 100 they start at 37.5,
  // 47.5 and 57.5. The test for zero keeps the unsigned count_ - 1 from wrapping.
  const double total = count_ * d + (count_ > 0 ? (count_ - 1) * gap : 0);
  double x = (bounds().width() - total) / 2;
  for (auto& dot : dots_) {
    dot->setFrame({x, (bounds().height() - d) / 2, d, d});
    dot->layer().cornerRadius = radius_;
    x += d + gap;
  }
}

void DotActivityIndicator::startAnimating() {
  // Set even when there are no dots yet; rebuild then starts the pulse.
  animating_ = true;
  // Each dot fades out and back, a little after the one before it.
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    ui::LayerAnimation pulse;
    pulse.keyPath = "opacity";
    pulse.type = "basic";
    pulse.duration = animationDuration / 2;
    pulse.fromValue = 1.0;
    pulse.toValue = 0.2;
    pulse.autoreverses = true;
    pulse.repeatCount = std::numeric_limits<double>::infinity();
    // With a duration of 4 and three dots the offsets are 0, -0.67 and -1.33, spread over one fade
    // of 2.
    dots_[i]->layer().timeOffset = -animationDuration * static_cast<double>(i) / (2.0 * dots_.size());
    dots_[i]->layer().addAnimation(pulse, "pulse");
  }
}

void DotActivityIndicator::stopAnimating() {
  animating_ = false;
  for (auto& dot : dots_) dot->layer().removeAnimation("pulse");
}
