#pragma once

#include <string>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/BezierPath.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace ui {

// Colours along a gradient at locations from 0 to 1; without locations the colours are
// spread evenly.
struct Gradient {
  std::vector<Color> colors;
  std::vector<double> locations;
};

// How a picture is laid over what is already drawn, numbered as the phone platform numbers its
// blend modes (the numbers are what callers pass on).
enum class BlendMode {
  Normal = 0,
  Multiply = 1,
  Screen = 2,
  Overlay = 3,
  Darken = 4,
  Lighten = 5,
  ColorDodge = 6,
  ColorBurn = 7,
  SoftLight = 8,
  HardLight = 9,
  Difference = 10,
  Exclusion = 11,
  Hue = 12,
  Saturation = 13,
  Color = 14,
  Luminosity = 15,
  Clear = 16,
  Copy = 17,
  SourceIn = 18,
  SourceOut = 19,
  SourceAtop = 20,
  DestinationOver = 21,
  DestinationIn = 22,
  DestinationOut = 23,
  DestinationAtop = 24,
  Xor = 25,
  PlusLighter = 27,
};

// Where a view draws its own content: paths stroked and filled, clipping, gradients,
// pictures and text, in points of the view's bounds. State (colours, line style, clip,
// transform) is kept until restore() undoes the matching save().
class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double dx, double dy) = 0;
  virtual void scale(double sx, double sy) = 0;
  virtual void rotate(double radians) = 0;
  // Device pixels per point: 1 / scale() is a hairline.
  virtual double pixelScale() const = 0;

  virtual void setFillColor(const Color& color) = 0;
  virtual void setStrokeColor(const Color& color) = 0;
  virtual void setLineWidth(double width) = 0;
  // On and off lengths from `phase` into the pattern; an empty pattern draws solid lines.
  virtual void setLineDash(const std::vector<double>& lengths, double phase = 0) = 0;
  virtual void setLineCap(LineCap cap) = 0;
  virtual void setLineJoin(LineJoin join) = 0;
  virtual void setAntialias(bool on) = 0;
  // Multiplies the alpha of everything drawn after it.
  virtual void setAlpha(double alpha) = 0;
  // Paths filled or stroked after it cast a shadow: their shape blurred by `blur` points, in
  // `color`, moved by `offset`. A zero colour alpha (or clearShadow) casts none. Kept by save().
  virtual void setShadow(Size offset, double blur, const Color& color) = 0;
  void clearShadow() { setShadow({}, 0, Color::clear()); }

  virtual void fillPath(const BezierPath& path, bool evenOdd = false) = 0;
  virtual void strokePath(const BezierPath& path) = 0;
  // Narrows the clip to the inside of the path.
  virtual void clip(const BezierPath& path, bool evenOdd = false) = 0;

  // Paints the clip area with a gradient from `start` to `end`; beyond its ends the end
  // colours go on when `extend` is set, else nothing is painted there.
  virtual void drawLinearGradient(const Gradient& gradient, Point start, Point end, bool extend = false) = 0;
  virtual void drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
                                  Point endCenter, double endRadius, bool extend = false) = 0;

  // The picture stretched over `rect`.
  virtual void drawImage(const ImageRef& image, const Rect& rect, double alpha = 1) = 0;
  // The same, laid over what is drawn with `mode` (DestinationIn keeps what is drawn only where
  // the picture is opaque).
  virtual void drawImage(const ImageRef& image, const Rect& rect, BlendMode mode, double alpha = 1) = 0;
  // Narrows where later fills and pictures paint to the picture's opaque parts, the picture
  // stretched over `rect` (upright in the current coordinates); a partly transparent pixel lets
  // that much through. Kept by save().
  virtual void clipToImageMask(const ImageRef& image, const Rect& rect) = 0;
  // Text set from the top-left of `rect`, broken at its width, as measureText measures it;
  // answers the size it took.
  virtual Size drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                        TextAlignment alignment = TextAlignment::Left, int lines = 0,
                        LineBreakMode mode = LineBreakMode::WordWrap) = 0;
  virtual Size drawText(const AttributedString& text, const Rect& rect,
                        TextAlignment alignment = TextAlignment::Left, int lines = 0,
                        LineBreakMode mode = LineBreakMode::WordWrap) = 0;

  // Shorthands over the calls above.
  void fillRect(const Rect& rect) { fillPath(BezierPath::rect(rect)); }
  void strokeRect(const Rect& rect) { strokePath(BezierPath::rect(rect)); }
  void fillEllipse(const Rect& rect) { fillPath(BezierPath::oval(rect)); }
  void strokeLine(Point from, Point to) {
    BezierPath p;
    p.moveTo(from);
    p.lineTo(to);
    strokePath(p);
  }
  void clipToRect(const Rect& rect) { clip(BezierPath::rect(rect)); }
};

}  // namespace ui
