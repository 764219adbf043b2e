/*
 * Draws link-style buttons by stroking a line under the title label. The two classes have
 * different bases, so they share the static drawUnderline instead of inheriting it. Setting a
 * colour only stores it and asks for a redraw; the pressed state of UIHyperlinksButton works the
 * same way, through a flag that draw reads.
 */
#include "src/kit/HyperlinksButton.hpp"

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Label.hpp"

namespace {
// The descender of the system fonts, as a share of the point size (negative: below the baseline).
constexpr double kDescender = -0.21;
}  // namespace

void HyperlinksButton::drawUnderline(ui::GraphicsContext& context, ui::Button& button,
                                     const std::optional<ui::Color>& color) {
  const auto& label = button.titleLabel();
  const ui::Rect f = label->frame();
  const double d = kDescender * label->font().pointSize();
  // The descender is negative, so this goes up from the label's bottom edge: a 14 point title in a
  // frame from 10 to 27 gets its line at 27 - 2.94 + 1 = 25.06.
  const double y = f.origin.y + f.size.height + d + 1;
  context.save();
  context.setStrokeColor(color.value_or(ui::Color::black()));
  context.setLineWidth(1);
  context.strokeLine({f.origin.x, y}, {f.origin.x + f.size.width, y});
  context.restore();
}

void HyperlinksButton::setColor(const ui::Color& color) {
  lineColor_ = color;
  setNeedsDisplay();
}

void HyperlinksButton::draw(ui::GraphicsContext& context, const ui::Rect&) {
  drawUnderline(context, *this, lineColor_);
}

std::shared_ptr<UIHyperlinksButton> UIHyperlinksButton::hyperlinksButton() {
  return ui::make<UIHyperlinksButton>();
}

void UIHyperlinksButton::setColor(const ui::Color& color) {
  lineColor_ = color;
  setNeedsDisplay();
}

void UIHyperlinksButton::draw(ui::GraphicsContext& context, const ui::Rect&) {
  // The grey comes first so that the underline is drawn over it.
  if (isHighlight_) {
    context.save();
    context.setFillColor(ui::Color::rgba(0.5, 0.5, 0.5, 1.0));
    context.fillRect(titleLabel()->frame());
    context.restore();
  }
  HyperlinksButton::drawUnderline(context, *this, lineColor_);
}

void UIHyperlinksButton::touchesBegan(const std::vector<ui::Touch>& touches) {
  TWButton::touchesBegan(touches);
  isHighlight_ = true;
  setColor(titleLabel()->textColor());
}

void UIHyperlinksButton::touchesEnded(const std::vector<ui::Touch>& touches) {
  TWButton::touchesEnded(touches);
  release();
}

void UIHyperlinksButton::touchesCancelled(const std::vector<ui::Touch>& touches) {
  TWButton::touchesCancelled(touches);
  release();
}

// Shared by ended and cancelled touches, so the grey goes either way. The line colour is taken
// from the label, which replaces one set earlier through setColor.
void UIHyperlinksButton::release() {
  isHighlight_ = false;
  setColor(titleLabel()->highlightedTextColor().value_or(titleLabel()->textColor()));
}
