#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

// Avatar pictures of the comment rows: the picture set in a circle or a square with a light grey
// border and a soft shadow, on a transparent canvas a little larger than the diameter.
class UIImageJSMessagesAvatar {
 public:
  static ui::ImageRef js_circleImageWithSize(const ui::ImageRef& image, double diameter);
  static ui::ImageRef js_squareImageWithSize(const ui::ImageRef& image, double diameter);
  // On a canvas of 1.15 x the diameter at the screen's scale, the shape fills the square at
  // 0.15 x the diameter from the corner, 0.85 x the diameter wide: filled and stroked in the
  // border colour, with a shadow (blur 3, black at 0.45) when the offset is not zero; then
  // the picture drawn into it, clipped to the circle for a circle. Null without a picture or
  // for a diameter that is not a positive number.
  static ui::ImageRef js_imageAsCircle(const ui::ImageRef& image, bool clipToCircle, double diameter,
                                       const ui::Color& borderColor, double borderWidth, ui::Size shadowOffset);
};
