#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

// Image operations on real pixels. A canvas is made at scale 1: its pixels are its points.
// Every operation answers a new image and nothing (null) when there is no image to make.
class UIImageAddition {
 public:
  // An opaque picture of the key window at `scale` pixels per point (black where nothing is
  // drawn); null without a key window.
  static ui::ImageRef grabScreenWithScale(double scale);
  // An opaque picture of the view at its bounds size and `scale`.
  static ui::ImageRef grabImageWithView(const ui::ViewRef& view, double scale);
  // The view drawn at scale 1, then cut to the rectangle (in the view's points).
  static ui::ImageRef captureView(const ui::ViewRef& view, const ui::Rect& frame);

  // Both images on one canvas with the luminosity blend: the first opaque, the second at 0.2.
  static ui::ImageRef mergeWithImage1(const ui::ImageRef& image1, const ui::ImageRef& image2,
                                      const ui::Rect& frame1, const ui::Rect& frame2, const ui::Size& size);
  // The image shown through the mask: black in the mask shows the image, white hides it, grey
  // lets part of it through. The mask is stretched over the image.
  static ui::ImageRef maskImage(const ui::ImageRef& image, const ui::ImageRef& mask);
  // The image stretched into a canvas of the size.
  static ui::ImageRef scaleImage(const ui::ImageRef& image, const ui::Size& size);
  // The image's shape filled with the colour and multiplied with the image.
  static ui::ImageRef colorizeImage(const ui::ImageRef& image, const ui::Color& color);

  // The pixels of the receiver inside the rectangle (in pixels), cut to the image.
  static ui::ImageRef imageAtRect(const ui::ImageRef& image, const ui::Rect& rect);
  // Scaled to fit inside the size (aspect fit) or to cover it (aspect fill), centred.
  static ui::ImageRef imageByScalingProportionallyToSize(const ui::ImageRef& image, const ui::Size& size);
  static ui::ImageRef imageByScalingProportionallyToMinimumSize(const ui::ImageRef& image,
                                                                const ui::Size& size);
  static ui::ImageRef imageByScalingToSize(const ui::ImageRef& image, const ui::Size& size);
  // Turned clockwise on a canvas just large enough for it.
  static ui::ImageRef imageRotatedByDegrees(const ui::ImageRef& image, double degrees);
  static ui::ImageRef imageRotatedByRadians(const ui::ImageRef& image, double radians);

  static std::optional<std::string> contentTypeForImageData(std::string_view data);
};
