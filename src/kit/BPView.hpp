#pragma once

#include "platform/ui/View.hpp"

// A view with one set-up hook: commonInit runs once the view is made, whichever way it was made.
class BPView : public ui::View {
 public:
  explicit BPView(const ui::Rect& frame = {}) : ui::View(frame) {}
  void setUp() override { commonInit(); }
  // Nothing here; subclasses build themselves in it.
  virtual void commonInit() {}
};

// The hairline between rows and columns: one device pixel of light grey through the middle
// of its rectangle, across the longer side.
class BPLine : public BPView {
 public:
  static ui::Color lineColor() { return ui::Color::fromWhite(200.0 / 255); }

  explicit BPLine(const ui::Rect& frame = {}) : BPView(frame) {}
  void commonInit() override;
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;
};
