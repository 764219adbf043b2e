// Table cells and scroll views.
#include <algorithm>
#include <cmath>

#include "platform/render/Painters.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewCell.hpp"

namespace render {
namespace {

// Used when the table sets no separator colour of its own.
const ui::Color kRowSeparator = ui::Color::rgba(0.78, 0.78, 0.8);
const ui::Color kChevron = ui::Color::fromWhite(0.78);

// Strokes a right-pointing angle whose corner is at `tip`; it is size / 2 wide and twice `size`
// high. The save and restore keep the round caps and joins from later drawing.
void chevron(Canvas& canvas, ui::Point tip, double size, const ui::Color& color) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, tip.x - size / 2, tip.y - size);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_line_to(cr, tip.x - size / 2, tip.y + size);
  canvas.setColor(color);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The strokes reach 6 points to either side of `c`, which callers count on to line the mark up
// with the margin.
void checkmark(Canvas& canvas, ui::Point c, const ui::Color& color) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, c.x - 6, c.y);
  cairo_line_to(cr, c.x - 2, c.y + 4);
  cairo_line_to(cr, c.x + 6, c.y - 5);
  canvas.setColor(color);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// An outlined circle with an "i" built from a dot and a 2 by 8 bar, so no font is needed.
void infoButton(Canvas& canvas, ui::Point c, const ui::Color& color) {
  cairo_t* cr = canvas.cr();
  // Keeps cairo from joining an earlier current point to the circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, c.x, c.y, 10.5, 0, 2 * M_PI);
  canvas.setColor(color);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  canvas.fillCircle({c.x, c.y - 5}, 1.3, color);
  canvas.fill({c.x - 1, c.y - 2, 2, 8}, color);
}

}  // namespace

// Fills the selection colour first, then draws the accessory over it, with its colours chosen to
// suit that fill.
void paintTableViewCell(Canvas& canvas, const ui::TableViewCell& cell) {
  using Accessory = ui::TableViewCellAccessoryType;
  ui::Rect b = cell.bounds();
  // A selected background view of the cell's own takes the place of the fill. Then `marked` is
  // false, and the accessory keeps its normal colours too.
  bool marked = (cell.isSelected() || cell.isHighlighted()) &&
                cell.selectionStyle != ui::TableViewCellSelectionStyle::None &&
                !cell.selectedBackgroundView();
  if (marked)
    canvas.fill(b, cell.selectionStyle == ui::TableViewCellSelectionStyle::Blue ? ui::Color::rgba(0, 0.48, 1)
                                                                                : ui::Color::fromWhite(0.85));

  // The standard accessory, in the room the layout left for it on the right.
  if (cell.accessoryView() || cell.showingDeleteConfirmation()) return;
  // White marks read only on the blue selection, not on the light grey one.
  bool onBlue = marked && cell.selectionStyle == ui::TableViewCellSelectionStyle::Blue;
  ui::Color tint = onBlue ? ui::Color::white() : cell.tintColor();
  // Each accessory is placed back from this edge by its own reach, so all of them end at the same
  // margin.
  double right = b.maxX() - ui::TableViewCell::kMargin;
  switch (cell.accessoryType()) {
    case Accessory::None:
      break;
    case Accessory::DisclosureIndicator:
      // The tip sits one point in because the 2 point line with its round join reaches one point
      // past it.
      chevron(canvas, {right - 1, b.midY()}, 6.5, onBlue ? ui::Color::white() : kChevron);
      break;
    case Accessory::Checkmark:
      checkmark(canvas, {right - 6, b.midY()}, tint);
      break;
    case Accessory::DetailButton:
      infoButton(canvas, {right - 10.5, b.midY()}, tint);
      break;
    case Accessory::DetailDisclosureButton:
      chevron(canvas, {right - 1, b.midY()}, 6.5, onBlue ? ui::Color::white() : kChevron);
      // The circle's path ends at right - 17.5 and the chevron's arms start at right - 4.25, so
      // the two stay apart.
      infoButton(canvas, {right - 28, b.midY()}, tint);
      break;
  }
}

// Draws one device pixel along the cell's bottom edge. The style, insets and colour are the
// table's, so a cell whose direct parent is not a table gets no line.
void paintCellSeparator(Canvas& canvas, const ui::TableViewCell& cell) {
  auto table = std::dynamic_pointer_cast<ui::TableView>(cell.superview());
  if (!table || table->separatorStyle == ui::TableViewCellSeparatorStyle::None) return;
  ui::Rect b = cell.bounds();
  double hair = canvas.hairline();
  double left = b.x() + table->separatorInset.left, right = b.maxX() - table->separatorInset.right;
  // Insets that together take up the whole width leave nothing to draw.
  if (right > left)
    canvas.fill({left, b.maxY() - hair, right - left, hair}, table->separatorColor.value_or(kRowSeparator));
}

// Shows where the visible part lies in the content, and only while the view is dragged or still
// gliding. Both axes are worked out alike and independently.
void paintScrollIndicators(Canvas& canvas, const ui::ScrollView& view) {
  if (!view.isDragging() && !view.isDecelerating()) return;
  ui::Rect b = view.bounds().inset(view.scrollIndicatorInsets);
  ui::Size content = view.contentSize();
  const double thick = 2.5, gap = 2.5, shortest = 7;
  ui::Color color = ui::Color::fromWhite(0, 0.35);
  // Content taller than the visible height keeps `range` above zero for the division below.
  if (view.showsVerticalScrollIndicator && content.height > b.height() && b.height() > 0) {
    // The bar is to the visible height as that height is to the content: 400 of 1600 gives 100,
    // leaving 300 of travel. An offset of 600 out of 1200 then puts it 150 down. Very long content
    // still gets a bar of 7 points.
    double length = std::max(shortest, b.height() * b.height() / content.height);
    double travel = b.height() - length;
    double range = content.height - b.height();
    // Pulling past either end gives a share below 0 or above 1; the clamp holds the bar at that
    // end.
    double at = std::clamp(view.contentOffset().y / range, 0.0, 1.0);
    canvas.fill({b.maxX() - gap - thick, b.y() + travel * at, thick, length}, color, thick / 2);
  }
  if (view.showsHorizontalScrollIndicator && content.width > b.width() && b.width() > 0) {
    double length = std::max(shortest, b.width() * b.width() / content.width);
    double travel = b.width() - length;
    double range = content.width - b.width();
    double at = std::clamp(view.contentOffset().x / range, 0.0, 1.0);
    canvas.fill({b.x() + travel * at, b.maxY() - gap - thick, length, thick}, color, thick / 2);
  }
}

}  // namespace render
