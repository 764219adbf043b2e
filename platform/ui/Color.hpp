#pragma once

namespace ui {

// A colour with components from 0 to 1. A grey made from a white level has two components
// (white, alpha); every other colour has four (red, green, blue, alpha).
struct Color {
  double r = 0, g = 0, b = 0, a = 0;  // red, green, blue, alpha
  bool grey = false;

  static Color rgba(double red, double green, double blue, double alpha = 1) {
    return {red, green, blue, alpha, false};
  }
  static Color fromWhite(double white, double alpha = 1) { return {white, white, white, alpha, true}; }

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
