#pragma once

#include <cairo.h>

#include <string_view>

#include "platform/render/ImageCache.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/BezierPath.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/View.hpp"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace render {

// How a run of text is set: the label's choices.
struct TextStyle {
  ui::Font font;
  ui::TextAlignment alignment = ui::TextAlignment::Left;
  int lines = 1;  // 0: as many as the text needs
  ui::LineBreakMode lineBreak = ui::LineBreakMode::TruncateTail;
};

// The drawing primitives every painter uses, over one cairo context in points. Text is set
// with the same pango settings the UI layer measures with.
class Canvas {
 public:
  explicit Canvas(ImageCache& images);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void setTarget(cairo_t* cr) { cr_ = cr; }
  ImageCache& images() const { return images_; }
  cairo_t* cr() const { return cr_; }
  // One device pixel, in points.
  double hairline() const;

  void setColor(const ui::Color& color, double alpha = 1);
  void pathRect(const ui::Rect& rect, double radius = 0);
  void fill(const ui::Rect& rect, const ui::Color& color, double radius = 0);
  // A border of `width` inside the rectangle.
  void strokeInside(const ui::Rect& rect, const ui::Color& color, double width, double radius = 0);
  void line(ui::Point from, ui::Point to, const ui::Color& color, double width);
  void fillCircle(ui::Point center, double radius, const ui::Color& color);
  // Multiplies the current matrix by `m` (applied first), unless cairo would refuse `m` or
  // the product (not finite, or flattening to nothing): a refused matrix puts the cairo
  // context in an error state that stops all later drawing. Answers whether it was taken.
  bool transform(const cairo_matrix_t& m);
  bool translate(double dx, double dy);
  // Adds the path to the current cairo path.
  void path(const ui::BezierPath& path);
  // On and off lengths; a pattern cairo would refuse (a negative length, all zero) draws solid.
  void setDash(const std::vector<double>& lengths, double phase);
  void setLineStyle(ui::LineCap cap, ui::LineJoin join);
  // A linear gradient over `colors` at `locations` (spread evenly when they do not match),
  // each colour's alpha times `alpha`; the caller destroys it. Null without colours.
  cairo_pattern_t* linearGradient(const std::vector<ui::Color>& colors, const std::vector<double>& locations,
                                  ui::Point start, ui::Point end, double alpha = 1) const;
  cairo_pattern_t* radialGradient(const std::vector<ui::Color>& colors, const std::vector<double>& locations,
                                  ui::Point c0, double r0, ui::Point c1, double r1, double alpha = 1) const;

  // A picture stretched over `dest`, its caps kept at their size when it is resizable.
  // A picture that cannot be drawn leaves a placeholder box. Answers whether it was drawn.
  bool drawImage(const ui::ImageRef& image, const ui::Rect& dest, double alpha = 1);
  // A picture placed in `bounds` by a content mode; what falls outside the bounds is cut
  // only when `clip` says so.
  bool drawImage(const ui::ImageRef& image, const ui::Rect& bounds, ui::ContentMode mode, bool clip);
  // The picture's surface in the cache (premultiplied); null when it cannot be made.
  cairo_surface_t* imageSurface(const ui::ImageRef& image) { return image ? images_.surface(image) : nullptr; }
  // The box shown where a picture is missing.
  void placeholder(const ui::Rect& rect);

  // Lays `text` out `width` wide (0: no limit); the layout stays valid until the next call.
  PangoLayout* layout(std::string_view text, const TextStyle& style, double width);
  // The same for text with runs of style; the style's font is not used.
  PangoLayout* layout(const ui::AttributedString& text, const TextStyle& style, double width);
  // The laid-out size, as measureText answers it.
  ui::Size layoutSize(PangoLayout* layout) const;
  void showLayout(PangoLayout* layout, ui::Point origin, const ui::Color& color);
  // Text in a rectangle: laid out at its width, centred vertically, cut to `lines`.
  void text(std::string_view text, const TextStyle& style, const ui::Rect& rect, const ui::Color& color);

 private:
  void drawSlice(cairo_surface_t* surface, const ui::Rect& src, const ui::Rect& dest, double alpha);

  cairo_t* cr_ = nullptr;
  ImageCache& images_;
  PangoContext* context_ = nullptr;
  PangoLayout* layout_ = nullptr;
};

}  // namespace render
