/*
 * Draws each picture off screen: a canvas is made, filled with one colour and, for the tints,
 * shaped by drawing the source image over that fill. The short overloads only supply a default
 * size or blend mode to the fuller ones. A missing source image or an invalid canvas gives null
 * before anything is drawn.
 */
#include "src/support/view/UIImageBpColor.hpp"

#include "platform/render/PictureContext.hpp"
#include "platform/ui/Screen.hpp"

namespace {

// The range is checked before the cast, so a number outside Normal to PlusLighter, and 26 as well,
// draws as Normal instead of becoming an invalid enum value.
ui::BlendMode blendModeOf(int number) {
  if (number < static_cast<int>(ui::BlendMode::Normal) || number > static_cast<int>(ui::BlendMode::PlusLighter) ||
      number == 26)
    return ui::BlendMode::Normal;
  return static_cast<ui::BlendMode>(number);
}

}  // namespace

ui::ImageRef UIImageBpColor::imageFromColor(const ui::Color& color) {
  return imageFromColor(color, {kPlainSide, kPlainSide});
}

ui::ImageRef UIImageBpColor::imageFromColor(const ui::Color& color, const ui::Size& size) {
  render::PictureContext picture(size, 1.0);
  if (!picture.isValid()) return nullptr;
  auto& context = picture.context();
  context.setFillColor(color);
  context.fillRect({0, 0, size.width, size.height});
  return picture.image();
}

ui::ImageRef UIImageBpColor::imageWithTintColor(const ui::ImageRef& image, const ui::Color& color) {
  return imageWithTintColor(image, color, kBlendModeDestinationIn);
}

ui::ImageRef UIImageBpColor::imageWithGradientTintColor(const ui::ImageRef& image, const ui::Color& color) {
  return imageWithTintColor(image, color, kBlendModeOverlay);
}

ui::ImageRef UIImageBpColor::imageWithTintColor(const ui::ImageRef& image, const ui::Color& color, int blendMode) {
  if (!image) return nullptr;
  const ui::Size size = image->size();
  render::PictureContext picture(size, ui::Screen::scale());
  if (!picture.isValid()) return nullptr;
  auto& context = picture.context();
  const ui::Rect bounds{0, 0, size.width, size.height};
  context.setFillColor(color);
  context.fillRect(bounds);
  const ui::BlendMode mode = blendModeOf(blendMode);
  context.drawImage(image, bounds, mode, 1.0);
  // The opaque fill leaves the canvas opaque after a mode such as overlay, so this pass brings
  // back the image's alpha. Destination-in has already done so; a second pass would multiply
  // again, turning alpha 0.5 into 0.25.
  if (mode != ui::BlendMode::DestinationIn) context.drawImage(image, bounds, ui::BlendMode::DestinationIn, 1.0);
  return picture.image();
}

ui::ImageRef UIImageBpColor::imageWithMaskColor(const ui::ImageRef& image, const ui::Color& color) {
  if (!image) return nullptr;
  const ui::Size size = image->size();
  render::PictureContext picture(size, 1.0);
  if (!picture.isValid()) return nullptr;
  auto& context = picture.context();
  const ui::Rect bounds{0, 0, size.width, size.height};
  // The picture context draws pictures upright in its own top-down coordinates, so the mask
  // needs no flip.
  context.clipToImageMask(image, bounds);
  // The clip must be in place before the fill, as it alone limits the colour to the image's shape.
  context.setFillColor(color);
  context.fillRect(bounds);
  return picture.image();
}
