#pragma once

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

// Pictures made of one colour: a plain filled picture, and tinted or masked copies of a
// picture. Every operation answers a new picture, or nothing when none can be made.
class UIImageBpColor {
 public:
  // The platform's numbers of the two blend modes the tints name.
  static constexpr int kBlendModeOverlay = 3;
  static constexpr int kBlendModeDestinationIn = 22;
  static constexpr double kPlainSide = 100;

  // A 100 by 100-point picture filled with the colour.
  static ui::ImageRef imageFromColor(const ui::Color& color);
  // A picture of `size` points at scale 1 filled with the colour.
  static ui::ImageRef imageFromColor(const ui::Color& color, const ui::Size& size);

  // The picture's shape in the colour (destination-in): its transparency kept.
  static ui::ImageRef imageWithTintColor(const ui::ImageRef& image, const ui::Color& color);
  // The picture laid over the colour with the overlay mode, its transparency kept.
  static ui::ImageRef imageWithGradientTintColor(const ui::ImageRef& image, const ui::Color& color);
  // The colour, the picture drawn over it with `blendMode` (the platform's numbering), and,
  // for any mode but destination-in, the picture once more with destination-in so that its
  // transparent pixels stay transparent. At the screen's scale.
  static ui::ImageRef imageWithTintColor(const ui::ImageRef& image, const ui::Color& color, int blendMode);
  // The colour wherever the picture is opaque, at scale 1.
  static ui::ImageRef imageWithMaskColor(const ui::ImageRef& image, const ui::Color& color);
};
