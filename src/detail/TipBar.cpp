/*
 * Assembles the tip strip and hands back its three views, the label and icon already inside the
 * bar.
 */
#include "src/detail/TipBar.hpp"

#include "platform/ui/Image.hpp"

TipBar TipBar::make(double width, const ui::Font& font, const std::string& iconPicture) {
  TipBar tip;
  tip.bar = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, 20});
  tip.bar->setImage(ui::Image::named(kPicture));
  // The icon ends at 68 + 15 = 83, 7 points before the text; these positions do not depend on
  // width.
  tip.label = ui::make<ui::Label>(ui::Rect{90, 0, 300, 20});
  tip.label->setText(kText);
  tip.label->setTextColor(ui::Color::white());
  tip.label->setFont(font);
  tip.label->setTextAlignment(ui::TextAlignment::Left);
  tip.label->setBackgroundColor(ui::Color::clear());
  tip.bar->addSubview(tip.label);
  tip.icon = std::make_shared<ui::ImageView>(ui::Rect{68, 3, 15, 16});
  tip.icon->setImage(ui::Image::named(iconPicture));
  tip.bar->addSubview(tip.icon);
  return tip;
}
