/*
 * Holds the pictures a view shows and asks for a redraw when a setter really changes something.
 * URL loads go through the shared loader, and a per-view counter decides whether an answer is
 * still wanted.
 */
#include "platform/ui/ImageView.hpp"

#include "platform/ui/ImageLoader.hpp"

namespace ui {

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(ImageRef image) : ImageView(Rect{{0, 0}, image ? image->size() : Size{}}) {
  image_ = std::move(image);
}

void ImageView::setImage(ImageRef image) {
  if (image == image_) return;
  image_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImageRef image) {
  if (image == highlightedImage_) return;
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

Size ImageView::sizeThatFits(Size) const {
  return image_ ? image_->size() : Size{};
}

void ImageView::setImageWithURL(const std::string& url, ImageRef placeholder,
                                std::function<void(ImageRef)> completion) {
  // If A is requested as 1 and B as 2, A's answer finds the counter at 2 and is dropped.
  // cancelImageLoad works by the same step.
  auto seq = ++loadSeq_;
  url_ = url;
  // This must precede load, which may answer inside the call; set afterwards, the placeholder
  // would replace the picture.
  setImage(std::move(placeholder));
  // The weak reference lets the view be destroyed while its picture is still loading.
  std::weak_ptr<View> weak = weak_from_this();
  ImageLoader::shared().load(url,
                             [weak, seq, completion = std::move(completion)](const fnd::Result<ImageRef>& r) {
                               auto self = std::static_pointer_cast<ImageView>(weak.lock());
                               if (!self || self->loadSeq_ != seq) return;
                               if (r) self->setImage(*r);
                               if (completion) completion(r ? *r : nullptr);
                             });
}

}  // namespace ui
