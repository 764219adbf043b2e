#pragma once

#include <memory>

namespace ui {

class Image;
using ImageRef = std::shared_ptr<const Image>;

// A colour with components from 0 to 1. A grey made from a white level has two components
// (white, alpha); every other colour has four (red, green, blue, alpha). A pattern colour paints
// its picture tiled from the top left of what it fills; its components are opaque white. The
// pictures of pattern colours are kept for the whole run (there are a few), so that a colour
// stays a plain value.
struct Color {
  double r = 0, g = 0, b = 0, a = 0;  // red, green, blue, alpha
  bool grey = false;
  int pattern = 0;  // 0: none, else the picture's number among the pattern pictures

  static constexpr Color rgba(double red, double green, double blue, double alpha = 1) {
    return {red, green, blue, alpha, false, 0};
  }
  static constexpr Color fromWhite(double white, double alpha = 1) { return {white, white, white, alpha, true, 0}; }

  // Without a picture: a colour that paints nothing.
  static Color patternImage(const ImageRef& image);
  // The picture of a pattern colour; null for any other colour.
  ImageRef patternPicture() const;

  static Color clear() { return fromWhite(0, 0); }
  static Color black() { return fromWhite(0); }
  static Color white() { return fromWhite(1); }
  static Color gray() { return fromWhite(0.5); }
  static Color lightGray() { return fromWhite(2.0 / 3); }
  static Color darkGray() { return fromWhite(1.0 / 3); }
  static Color red() { return rgba(1, 0, 0); }
  static Color green() { return rgba(0, 1, 0); }
  static Color blue() { return rgba(0, 0, 1); }
  static Color orange() { return rgba(1, 0.5, 0); }
  static Color yellow() { return rgba(1, 1, 0); }

  int componentCount() const { return grey ? 2 : 4; }
  Color withAlpha(double alpha) const {
    Color c = *this;
    c.a = alpha;
    return c;
  }

  bool operator==(const Color&) const = default;
};

}  // namespace ui
