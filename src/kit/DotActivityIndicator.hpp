/*
 * Declares a dot row whose settings can change at any time: colour reaches the dots at once,
 * radius at the next layout.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.hpp"

// A row of round dots, centred in the view, that pulse in turn while animating.
class DotActivityIndicator : public ui::View {
 public:
  static constexpr double kAnimationDuration = 4.0;

  explicit DotActivityIndicator(const ui::Rect& frame = {}) : ui::View(frame) {}

  ui::Color dotColor() const { return color_; }
  void setDotColor(const ui::Color& color);
  double dotRadius() const { return radius_; }
  void setDotRadius(double radius);
  unsigned numberOfDots() const { return count_; }
  void setNumberOfDots(unsigned count);
  // Read only when the pulse is started, so a change during the animation waits for the next start
  // or rebuild.
  double animationDuration = kAnimationDuration;

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  const std::vector<ui::ViewRef>& dots() const { return dots_; }

  void layoutSubviews() override;

 private:
  void rebuild();

  // Empty until the first rebuild, even though count_ already says 3.
  std::vector<ui::ViewRef> dots_;
  ui::Color color_ = ui::Color::white();
  double radius_ = 2.5;
  unsigned count_ = 3;
  bool animating_ = false;
};
