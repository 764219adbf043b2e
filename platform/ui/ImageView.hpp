#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// Shows a picture, or a sequence of pictures while animating. A picture can come from a
// URL through the image loader, with a placeholder until it arrives.
class ImageView : public View {
 public:
  explicit ImageView(const Rect& frame = {});
  // Sized to the picture.
  explicit ImageView(ImageRef image);

  const ImageRef& image() const { return image_; }
  void setImage(ImageRef image);
  const ImageRef& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImageRef image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  std::vector<ImageRef> animationImages;
  double animationDuration = 0;
  int animationRepeatCount = 0;  // 0: without end
  void startAnimating() { animating_ = !animationImages.empty(); }
  void stopAnimating() { animating_ = false; }
  bool isAnimating() const { return animating_; }

  Size sizeThatFits(Size size) const override;

  // Shows `placeholder` now and the picture at `url` once it loaded; a URL that cannot be
  // loaded leaves the placeholder. `completion` gets the picture (null on failure); a newer
  // request on the same view supersedes this one, and its completion is then not called.
  void setImageWithURL(const std::string& url, ImageRef placeholder = nullptr,
                       std::function<void(ImageRef)> completion = {});
  const std::string& imageURL() const { return url_; }
  void cancelImageLoad() { ++loadSeq_; }

 private:
  ImageRef image_;
  ImageRef highlightedImage_;
  std::string url_;
  std::uint64_t loadSeq_ = 0;
  bool highlighted_ = false;
  bool animating_ = false;
};

}  // namespace ui
