// Labels, text fields and text views.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Painters.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/TextView.hpp"

namespace render {
namespace {

constexpr double kCaretWidth = 2;
const ui::Color kPlaceholder = ui::Color::fromWhite(0.7);

// How many lines of `font` fit in `height` (at least one).
int linesThatFit(const ui::Font& font, double height) {
  // Half a point of slack forgives rounding: with lines of 15, a height of 44.6 holds 3 and a
  // height of 40 holds 2.
  double line = font.lineHeight();
  return line > 0 ? std::max(1, static_cast<int>((height + 0.5) / line)) : 1;
}

}  // namespace

// Settles the font, then the line limit, then the text rectangle, each resting on the one before,
// and draws last.
void paintLabel(Canvas& canvas, const ui::Label& label) {
  const std::string& text = label.text();
  ui::Rect bounds = label.bounds();
  if (text.empty() || bounds.isEmpty()) return;
  TextStyle style{label.font(), label.textAlignment(), label.numberOfLines(), label.lineBreakMode()};

  // One line that does not fit shrinks, down to the smallest scale allowed.
  bool shrunk = false;
  const auto& attributed = label.attributedText();
  if (label.adjustsFontSizeToFitWidth && style.lines == 1 && !attributed) {
    double width = ui::measureText(text, style.font).width;
    if (width > bounds.width()) {
      double scale = std::max(label.minimumScaleFactor, bounds.width() / width);
      // Rounded down to half points so that the line does not come out too wide: 17 points with a
      // text of 200 in bounds of 150 scale by 0.75 to 12.75 and become 12.5.
      style.font = style.font.withSize(std::floor(style.font.pointSize() * scale * 2) / 2);
      shrunk = true;
    }
  }
  // Only the lines that fit the height show; the last one is cut as the mode says. Wrapped
  // lines stand closer than a lone line is high: a text whose lines fit whole keeps them all.
  const bool allFit = style.lines != 1 && !attributed &&
                      ui::measureText(text, style.font, bounds.width(), style.lines, style.lineBreak).height <=
                          bounds.height() + 0.5;
  // A limit of 0 means none and takes what fits; a limit of 3 where 2 fit becomes 2. Attributed
  // text comes this way too, as it is not measured above.
  if (!allFit) {
    int fit = linesThatFit(style.font, bounds.height());
    style.lines = style.lines == 0 ? fit : std::min(style.lines, fit);
  }

  ui::Rect rect;
  // The label is not told of the reduced font, so a shrunk line is measured here with style.font
  // and centred vertically, its height cut to the bounds.
  if (shrunk) {
    ui::Size s = ui::measureText(text, style.font, bounds.width(), style.lines, style.lineBreak);
    s.height = std::min(s.height, bounds.height());
    rect = {bounds.x(), bounds.midY() - s.height / 2, s.width, s.height};
  } else {
    rect = label.textRectForBounds(bounds, style.lines);
  }
  // The text rectangle gives the top and the left inset; the alignment takes the width.
  double inset = std::max(0.0, rect.x() - bounds.x());
  // The left inset is repeated on the right: bounds 200 wide with the rectangle 10 in leave 180.
  double width = std::max(1.0, bounds.width() - 2 * inset);
  PangoLayout* layout =
      attributed ? canvas.layout(*attributed, style, width) : canvas.layout(text, style, width);

  ui::Color color = attributed ? attributed->color() : label.textColor();
  // The highlight colour wins over an attributed text's own.
  if (label.isHighlighted() && label.highlightedTextColor()) color = *label.highlightedTextColor();
  ui::Point origin{bounds.x() + inset, rect.y()};
  if (label.shadowColor && !attributed)
    canvas.showLayout(layout, {origin.x + label.shadowOffset.width, origin.y + label.shadowOffset.height},
                      *label.shadowColor);
  canvas.showLayout(layout, origin, color);
}

// Draws from back to front: border and background, clear button, then text and caret clipped to
// the text area.
void paintTextField(Canvas& canvas, const ui::TextField& field) {
  using Border = ui::TextField::BorderStyle;
  ui::Rect b = field.bounds();
  double hair = canvas.hairline();
  switch (field.borderStyle) {
    case Border::None:
      break;
    case Border::Line:
      canvas.strokeInside(b, ui::Color::fromWhite(0.2), 1);
      break;
    case Border::Bezel:
      canvas.fill(b, ui::Color::white());
      canvas.strokeInside(b, ui::Color::fromWhite(0.55), 1);
      break;
    case Border::RoundedRect:
      canvas.fill(b, ui::Color::white(), 5);
      canvas.strokeInside(b, ui::Color::fromWhite(0.8), hair, 5);
      break;
  }
  std::string shown = field.displayedText();
  // An empty field uses the placeholder's rectangle even while it is edited, and the caret follows
  // it there.
  ui::Rect area = shown.empty()       ? field.placeholderRectForBounds(b)
                  : field.isEditing() ? field.editingRectForBounds(b)
                                      : field.textRectForBounds(b);

  // This comes before the return for an empty area, so the button shows even when no room is left
  // for text.
  if (field.clearButtonVisible()) {
    ui::Rect button = field.clearButtonRectForBounds(b);
    ui::Point c{button.midX(), button.midY()};
    double k = button.width() / 2 * 0.45;
    canvas.fillCircle(c, button.width() / 2, ui::Color::fromWhite(0.7));
    canvas.line({c.x - k, c.y - k}, {c.x + k, c.y + k}, ui::Color::white(), 1.5);
    canvas.line({c.x + k, c.y - k}, {c.x - k, c.y + k}, ui::Color::white(), 1.5);
  }
  if (area.isEmpty()) return;

  TextStyle style{field.font(), field.textAlignment, 1, ui::LineBreakMode::TruncateTail};
  double lineHeight = field.font().lineHeight();
  double top = area.midY() - lineHeight / 2;
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
  cairo_clip(cr);

  double textWidth = 0;
  double x = area.x();
  if (shown.empty()) {
    if (!field.placeholder().empty())
      canvas.showLayout(canvas.layout(field.placeholder(), style, area.width()), {area.x(), top},
                        kPlaceholder);
  } else if (field.isEditing()) {
    // While typing the end of the text stays in sight.
    TextStyle whole = style;
    // Without a line limit and aligned left, the layout gives the text's own width and x alone
    // places it. A text of 130 in an area from 10 to 110 starts at -20, and the clip hides its
    // first 30.
    whole.lines = 0;
    whole.alignment = ui::TextAlignment::Left;
    PangoLayout* layout = canvas.layout(shown, whole, 0);
    textWidth = canvas.layoutSize(layout).width;
    if (textWidth > area.width())
      x = area.maxX() - textWidth;
    else if (field.textAlignment == ui::TextAlignment::Center)
      x = area.midX() - textWidth / 2;
    else if (field.textAlignment == ui::TextAlignment::Right)
      x = area.maxX() - textWidth;
    canvas.showLayout(layout, {x, top}, field.textColor);
  } else {
    canvas.showLayout(canvas.layout(shown, style, area.width()), {area.x(), top}, field.textColor);
  }

  if (field.isEditing()) {
    // The caret stands after the last character. Text ending at 110, the right edge of the area,
    // has its caret drawn back to 108, or the clip would hide it. With no text x is the left edge,
    // so the other alignments set their own place.
    double caret = x + textWidth;
    if (shown.empty() && field.textAlignment == ui::TextAlignment::Center) caret = area.midX();
    if (shown.empty() && field.textAlignment == ui::TextAlignment::Right) caret = area.maxX() - kCaretWidth;
    caret = std::min(caret, area.maxX() - kCaretWidth);
    canvas.fill({caret, top, kCaretWidth, lineHeight}, field.tintColor());
  }
  cairo_restore(cr);
}

void paintTextView(Canvas& canvas, const ui::TextView& view) {
  const double padX = ui::TextView::textInsets.left, padY = ui::TextView::textInsets.top;
  ui::Rect b = view.bounds();
  double width = b.width() - 2 * padX;
  if (width <= 0) return;
  TextStyle style{view.font(), view.textAlignment, 0, ui::LineBreakMode::WordWrap};
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
  cairo_clip(cr);
  // Scrolling by 30 starts the text 30 higher, and the clip cuts what leaves the bounds. Only the
  // vertical inset and offset count here.
  ui::Point origin{b.x() + padX, b.y() + padY + view.contentInset().top - view.contentOffset().y};

  if (view.isPlaceholderShown())
    canvas.showLayout(canvas.layout(view.placeholder(), style, width), origin, view.placeholderColor);
  // Laid out even when empty, because the caret takes its place from the layout.
  PangoLayout* layout = canvas.layout(view.text(), style, width);
  if (!view.text().empty()) canvas.showLayout(layout, origin, view.textColor);
  if (view.isEditing()) {
    PangoRectangle pos;
    // Pango counts in bytes, so the length of the layout's own text is the index just past its
    // end. Positions come back in units of 1 / PANGO_SCALE.
    pango_layout_index_to_pos(layout, static_cast<int>(std::strlen(pango_layout_get_text(layout))), &pos);
    double x = origin.x + static_cast<double>(pos.x) / PANGO_SCALE;
    double y = origin.y + static_cast<double>(pos.y) / PANGO_SCALE;
    double h = static_cast<double>(pos.height) / PANGO_SCALE;
    if (h <= 0) h = view.font().lineHeight();
    canvas.fill({std::min(x, b.maxX() - kCaretWidth), y, kCaretWidth, h}, view.tintColor());
  }
  cairo_restore(cr);
}

void paintSearchBarGlass(Canvas& canvas, const ui::SearchBar& bar) {
  const auto& field = bar.textField();
  if (!field || field->isHidden()) return;
  const ui::Rect f = field->frame();
  const double r = 4.5;
  const ui::Point c{f.x() + ui::TextField::kBorderMargin + r + 1, f.midY() - 1};
  const ui::Color grey = ui::Color::fromWhite(0.56);
  // Two discs make the ring: grey of radius 5.25 under white of 3.75 leaves a band 1.5 wide.
  canvas.fillCircle(c, r + 0.75, grey);
  canvas.fillCircle(c, r - 0.75, ui::Color::white());
  // The handle starts on the ring at 45 degrees, where both offsets are r times 0.7071, about
  // 3.18.
  const double k = r * 0.7071;
  canvas.line({c.x + k, c.y + k}, {c.x + k + 3.5, c.y + k + 3.5}, grey, 1.6);
}

}  // namespace render
