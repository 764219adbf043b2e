/*
 * Adds an image with a fading mirror image beneath it, and controls a view's endless spin. Pausing
 * and resuming work on the layer's clock (speed, timeOffset, beginTime), so they affect the
 * layer's animations together and leave them attached.
 */
#include "src/support/view/UIViewLayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/ui/Screen.hpp"

namespace {

// The image upside down, fading from its top edge to clear at 40% of its height: what the
// image shows turned about its horizontal axis under a clear-to-white gradient from 0.6 to 1.0.
ui::ImageRef reflectionOf(const ui::Image& image) {
  const int width = image.pixelWidth(), height = image.pixelHeight();
  std::vector<std::uint8_t> rgba(image.rgba().size());
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // For a height of 10, row 0 copies source row 9, where y = 0.95 and visible = 0.875; row 4
    // copies source row 5, where y = 0.55 clamps to 0.
    const int source = height - 1 - row;
    std::copy_n(image.rgba().begin() + source * rowBytes, rowBytes, rgba.begin() + row * rowBytes);
    // Gradient position of this row before the turn, at the row's centre.
    const double y = (source + 0.5) / height;
    const double visible = std::clamp((y - 0.6) / 0.4, 0.0, 1.0);
    for (int x = 0; x < width; ++x) {
      std::uint8_t& alpha = rgba[row * rowBytes + x * 4 + 3];
      alpha = static_cast<std::uint8_t>(std::lround(alpha * visible));
    }
  }
  return ui::Image::fromPixels(width, height, std::move(rgba), image.scale());
}

}  // namespace

ui::ViewRef UIViewLayer::reflectImage(const ui::ImageRef& image, const ui::Rect& frame, double opacity,
                                      const ui::ViewRef& view) {
  if (!view || !image) return view;
  auto picture = std::make_shared<ui::View>(frame);
  picture->setBackgroundColor(std::nullopt);
  picture->setOpaque(false);
  picture->layer().contents = image;
  view->addSubview(picture);

  ui::Rect below = frame;
  // The reflection starts at the picture's bottom edge, with the same size; opacity further dims
  // its built-in fade.
  below.origin.y = frame.y() + frame.height();
  auto reflection = std::make_shared<ui::View>(below);
  reflection->setBackgroundColor(std::nullopt);
  reflection->setOpaque(false);
  reflection->setAlpha(opacity);
  reflection->layer().contents = reflectionOf(*image);
  view->addSubview(reflection);
  return view;
}

void UIViewLayer::startRotationAnimatingWithDuration(ui::View& view, double duration) {
  ui::Layer& layer = view.layer();
  ui::LayerAnimation spin;
  spin.keyPath = "transform";
  spin.type = "basic";
  spin.fromValue = {{"angle", 0.0}, {"axis", {0, 0, 1}}};
  spin.toValue = {{"angle", std::numbers::pi}, {"axis", {0, 0, 1}}};
  spin.duration = duration;
  // One cycle is only a half turn. Accumulating lets each repeat start where the last ended
  // instead of snapping back from π to 0.
  spin.cumulative = true;
  spin.removedOnCompletion = false;
  spin.repeatCount = std::numeric_limits<double>::infinity();
  layer.shouldRasterize = true;
  // The cached bitmap needs the screen's scale to stay sharp on dense displays.
  layer.rasterizationScale = ui::Screen::scale();
  layer.addAnimation(std::move(spin));
  // A paused layer would hold the new spin still. A running one is left alone, since resuming
  // resets its clock.
  if (layer.speed == 0) resumeAnimating(view);
}

void UIViewLayer::stopRotationAnimating(ui::View& view) {
  // Removes whatever else animates on the layer too, not just the spin.
  view.layer().removeAllAnimations();
}

void UIViewLayer::pauseAnimating(ui::View& view) {
  ui::Layer& layer = view.layer();
  // Must be read before speed becomes 0; as timeOffset it then holds the layer at that moment.
  const double pausedTime = layer.localTime();
  layer.speed = 0;
  layer.timeOffset = pausedTime;
}

void UIViewLayer::resumeAnimating(ui::View& view) {
  ui::Layer& layer = view.layer();
  const double pausedTime = layer.timeOffset;
  layer.speed = 1;
  layer.timeOffset = 0;
  layer.beginTime = 0;
  // The resets above must come first, so localTime gives the unshifted clock. Paused at 10 and
  // resumed at 15, beginTime becomes 5 and the animation carries on from 10.
  layer.beginTime = layer.localTime() - pausedTime;
}
