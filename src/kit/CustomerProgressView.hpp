#pragma once

#include <memory>

#include "platform/ui/View.hpp"

// A thin rounded bar: the track is the view's own background, the filled part a plain view
// at its left edge.
class CustomerProgressView : public ui::View {
 public:
  static constexpr double kCornerRadius = 2.0;

  explicit CustomerProgressView(const ui::Rect& frame = {});
  void setUp() override;

  // A new frame empties the fill until the next setProgress.
  void setMyFrame(const ui::Rect& frame);
  const ui::Color& progressColor() const { return progressColor_; }
  void setProgressColor(const ui::Color& color);
  const ui::Color& trackColor() const { return trackColor_; }
  void setTrackColor(const ui::Color& color);
  double progress() const { return progress_; }
  // The fill is the fraction of the width.
  void setProgress(double progress);
  const std::shared_ptr<ui::View>& progressView() const { return progressView_; }

 private:
  void round();

  ui::Color progressColor_ = ui::Color::clear();
  ui::Color trackColor_ = ui::Color::clear();
  std::shared_ptr<ui::View> progressView_;
  double progress_ = 0;
};
