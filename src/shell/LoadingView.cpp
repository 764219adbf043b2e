/*
 * Builds the veil and its logo in setUp; the other methods pass straight on to the image view made
 * there, so setUp has to run before them.
 */
#include "src/shell/LoadingView.hpp"

#include <string>

#include "platform/ui/Image.hpp"

namespace {

// The logo's frames ship as "Icon@2x.png1", "Icon@2x.png2", ...; they are read in order
// until the first missing one.
std::vector<ui::ImageRef> logoFrames() {
  std::vector<ui::ImageRef> frames;
  // There is no upper limit: the first number without a picture ends the loop, so a gap in the
  // numbering hides the frames after it.
  for (int i = 1;; ++i) {
    auto frame = ui::Image::named("Icon@2x.png" + std::to_string(i));
    if (!frame) break;
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace

LoadingView::LoadingView(const ui::Rect& frame) : ui::View(frame) {}

void LoadingView::setUp() {
  setBackgroundColor(ui::Color::black().withAlpha(0.3));
  setUserInteractionEnabled(true);
  // In a view 320 wide, x is (320 - 72) / 2 = 124 and the top is 160 - 35 = 125.
  double x = (bounds().width() - kImageWidth) / 2;
  imageView_ = std::make_shared<ui::ImageView>(
      ui::Rect{x, kImageCentreY - kImageHeight / 2, kImageWidth, kImageHeight});
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  imageView_->animationImages = logoFrames();
  imageView_->animationDuration = kCycleSeconds;
  // The first frame doubles as the still picture.
  if (!imageView_->animationImages.empty()) imageView_->setImage(imageView_->animationImages.front());
  addSubview(imageView_);
}

void LoadingView::startAnimating() {
  imageView_->startAnimating();
}

void LoadingView::stopAnimating() {
  imageView_->stopAnimating();
}

void LoadingView::setImage(ui::ImageRef image) {
  imageView_->setImage(std::move(image));
}
