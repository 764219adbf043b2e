// Navigation bars and tab bars.
#include <algorithm>

#include "platform/render/Painters.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/TabBar.hpp"

namespace render {
namespace {

const ui::Color kBar = ui::Color::fromWhite(0.97);
const ui::Color kBarEdge = ui::Color::fromWhite(0, 0.3);

// A bar's background: its picture, else its tint, else the standard light grey; a
// translucent bar lets a little of what is under it through.
void barBackground(Canvas& canvas, const ui::Rect& b, const ui::ImageRef& image,
                   const std::optional<ui::Color>& tint, bool translucent) {
  if (image) {
    canvas.drawImage(image, b);
    return;
  }
  ui::Color color = tint.value_or(kBar);
  if (translucent) color.a *= 0.92;
  canvas.fill(b, color);
}

}  // namespace

void paintNavigationBar(Canvas& canvas, const ui::NavigationBar& bar) {
  ui::Rect b = bar.bounds();
  barBackground(canvas, b, bar.backgroundImage(), bar.barTintColor(), bar.isTranslucent());
  if (const auto& shadow = bar.shadowImage())
    canvas.drawImage(shadow, {b.x(), b.maxY(), b.width(), shadow->size().height});
  else
    canvas.fill({b.x(), b.maxY() - canvas.hairline(), b.width(), canvas.hairline()}, kBarEdge);

  // The back button's chevron, in the margin left of it.
  const auto& back = bar.backButton();
  if (back && back->superview().get() == &bar && !back->isHidden()) {
    ui::Rect f = back->frame();
    double h = 6.5, x = f.x() - 1;
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x, f.midY() - h);
    cairo_line_to(cr, x - h, f.midY());
    cairo_line_to(cr, x, f.midY() + h);
    canvas.setColor(back->titleColorForState(back->state()));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void paintTabBar(Canvas& canvas, const ui::TabBar& bar) {
  ui::Rect b = bar.bounds();
  barBackground(canvas, b, bar.backgroundImage(), bar.barTintColor(), bar.isTranslucent());
  canvas.fill({b.x(), b.y(), b.width(), canvas.hairline()}, kBarEdge);
}

void paintTabBarBadges(Canvas& canvas, const ui::TabBar& bar) {
  const auto& items = bar.items();
  TextStyle style{ui::Font::system(13), ui::TextAlignment::Center, 1, ui::LineBreakMode::TruncateTail};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& badge = items[i]->badgeValue();
    auto button = bar.buttonAt(static_cast<int>(i));
    if (badge.empty() || !button || button->isHidden()) continue;
    // At the top right of the tab's picture, or of its middle when it has none.
    ui::Rect f = button->frame();
    ui::Point corner{f.midX() + 12, f.y() + 2};
    if (auto image = button->currentImage()) {
      ui::Rect picture = button->imageView()->frame();
      corner = {f.x() + picture.maxX(), f.y() + picture.y()};
    }
    PangoLayout* layout = canvas.layout(badge, style, 0);
    ui::Size text = canvas.layoutSize(layout);
    double h = 18, w = std::max(h, text.width + 10);
    ui::Rect pill{corner.x - w / 2, std::max(f.y(), corner.y - h / 3), w, h};
    canvas.fill(pill, ui::Color::red(), h / 2);
    canvas.showLayout(layout, {pill.midX() - text.width / 2, pill.midY() - text.height / 2},
                      ui::Color::white());
  }
}

}  // namespace render
