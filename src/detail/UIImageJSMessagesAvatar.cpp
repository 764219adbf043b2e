/*
 * Draws an avatar into a new picture: a filled and outlined shape with a shadow, then the image
 * over it, cut to a circle or left square. Both short forms go through js_imageAsCircle with the
 * same border and shadow.
 */
#include "src/detail/UIImageJSMessagesAvatar.hpp"

#include <cmath>

#include "platform/render/PictureContext.hpp"
#include "platform/ui/BezierPath.hpp"
#include "platform/ui/Screen.hpp"

namespace {

constexpr double kShadowBlur = 3;
constexpr double kShadowAlpha = 0.45;
constexpr double kInset = 0.15;

// Hue 0, saturation 0, brightness 0.8: a light grey.
ui::Color borderGrey() {
  return ui::Color::fromWhite(0.8);
}

}  // namespace

ui::ImageRef UIImageJSMessagesAvatar::js_circleImageWithSize(const ui::ImageRef& image, double diameter) {
  return js_imageAsCircle(image, true, diameter, borderGrey(), 1, {0, 1});
}

ui::ImageRef UIImageJSMessagesAvatar::js_squareImageWithSize(const ui::ImageRef& image, double diameter) {
  return js_imageAsCircle(image, false, diameter, borderGrey(), 1, {0, 1});
}

ui::ImageRef UIImageJSMessagesAvatar::js_imageAsCircle(const ui::ImageRef& image, bool clipToCircle,
                                                       double diameter, const ui::Color& borderColor,
                                                       double borderWidth, ui::Size shadowOffset) {
  // The form !(diameter > 0) also turns away NaN, which a plain diameter <= 0 would let through.
  if (!image || !(diameter > 0) || !std::isfinite(diameter)) return nullptr;
  const double inset = kInset * diameter;
  // The result is larger than diameter, which leaves room for the shadow. For 40 the canvas is 46
  // and the shape runs from 6 to 40, with 6 free on each side.
  const double side = diameter * (1 + kInset);
  render::PictureContext picture({side, side}, ui::Screen::scale());
  if (!picture.isValid()) return nullptr;
  auto& context = picture.context();
  const ui::Rect frame{inset, inset, diameter * (1 - kInset), diameter * (1 - kInset)};
  const ui::BezierPath shape = clipToCircle ? ui::BezierPath::oval(frame) : ui::BezierPath::rect(frame);

  context.save();
  if (shadowOffset.width != 0 || shadowOffset.height != 0)
    context.setShadow(shadowOffset, kShadowBlur, ui::Color::fromWhite(0, kShadowAlpha));
  context.setFillColor(borderColor);
  context.setStrokeColor(borderColor);
  context.setLineWidth(borderWidth);
  context.fillPath(shape);
  context.strokePath(shape);
  // The shadow belongs to the shape alone, so it goes off before the image is drawn. Clipping
  // comes after the fill, since an earlier clip would cut the shadow off at the shape's edge.
  context.clearShadow();
  if (clipToCircle) context.clip(shape);
  context.drawImage(image, frame);
  context.restore();
  return picture.image();
}
