#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Canvas.hpp"
#include "platform/render/Shadow.hpp"
#include "platform/ui/GraphicsContext.hpp"

namespace render {

// The graphics context that views draw their own content into, over a canvas's cairo
// context. Values cairo would refuse (a scale of 0, a length that is not a number) are
// ignored, so that one view's bad numbers cannot stop the rest of the frame.
class CairoContext : public ui::GraphicsContext {
 public:
  explicit CairoContext(Canvas& canvas) : canvas_(canvas) {}

  // Black fill and stroke, 1 point lines, solid, butt caps, mitre joins, antialiased, opaque.
  void reset();
  // Undoes the saves that the drawing left open.
  void unwind();

  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;
  double pixelScale() const override;

  void setFillColor(const ui::Color& color) override { state_.fill = color; }
  void setStrokeColor(const ui::Color& color) override { state_.stroke = color; }
  void setLineWidth(double width) override;
  void setLineDash(const std::vector<double>& lengths, double phase) override;
  void setLineCap(ui::LineCap cap) override;
  void setLineJoin(ui::LineJoin join) override;
  void setAntialias(bool on) override;
  void setAlpha(double alpha) override;
  void setShadow(ui::Size offset, double blur, const ui::Color& color) override;

  void fillPath(const ui::BezierPath& path, bool evenOdd) override;
  void strokePath(const ui::BezierPath& path) override;
  void clip(const ui::BezierPath& path, bool evenOdd) override;
  void drawLinearGradient(const ui::Gradient& gradient, ui::Point start, ui::Point end, bool extend) override;
  void drawRadialGradient(const ui::Gradient& gradient, ui::Point startCenter, double startRadius,
                          ui::Point endCenter, double endRadius, bool extend) override;
  void drawImage(const ui::ImageRef& image, const ui::Rect& rect, double alpha) override;
  void drawImage(const ui::ImageRef& image, const ui::Rect& rect, ui::BlendMode mode, double alpha) override;
  void clipToImageMask(const ui::ImageRef& image, const ui::Rect& rect) override;
  ui::Size drawText(const std::string& text, const ui::Rect& rect, const ui::Font& font,
                    const ui::Color& color, ui::TextAlignment alignment, int lines,
                    ui::LineBreakMode mode) override;
  ui::Size drawText(const ui::AttributedString& text, const ui::Rect& rect, ui::TextAlignment alignment,
                    int lines, ui::LineBreakMode mode) override;

 private:
  struct State {
    ui::Color fill = ui::Color::black();
    ui::Color stroke = ui::Color::black();
    double alpha = 1;
    ui::LineCap cap = ui::LineCap::Butt;
    ui::LineJoin join = ui::LineJoin::Miter;
    std::optional<ShadowStyle> shadow;
    // The picture mask of clipToImageMask, placed in device space; shared by the saved states.
    std::shared_ptr<cairo_pattern_t> mask;
  };
  // Paints what `draw` draws through the picture mask, when one is set.
  template <typename Draw>
  void throughMask(Draw&& draw);
  void paintGradient(cairo_pattern_t* pattern, bool extend);
  // The shadow of the path (filled, or stroked with the current line), under what comes next.
  void castShadow(const ui::BezierPath& path, bool stroke, bool evenOdd);

  Canvas& canvas_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace render
