#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/View.hpp"

// The full-screen loading view of a base screen: a dim veil that takes every touch, so the
// screen below cannot be used while data loads, with the animated logo near the top.
class LoadingView : public ui::View {
 public:
  static constexpr double kImageWidth = 72;
  static constexpr double kImageHeight = 70;
  static constexpr double kImageCentreY = 160;
  // One cycle through the logo's frames.
  static constexpr double kCycleSeconds = 1.0;

  explicit LoadingView(const ui::Rect& frame = {});
  void setUp() override;

  void startAnimating();
  void stopAnimating();
  void setImage(ui::ImageRef image);

  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

 private:
  std::shared_ptr<ui::ImageView> imageView_;
};
