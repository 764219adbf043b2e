/*
 * Builds a sheet of buttons with an optional title and lays it out at the bottom of its own
 * bounds. The title is kept as a string and reaches its label only in layoutSubviews, so changing
 * it asks for a layout.
 */
#include "platform/ui/ActionSheet.hpp"

namespace ui {

std::shared_ptr<ActionSheet> ActionSheet::make(const std::string& title, const std::string& cancelTitle,
                                               const std::string& destructiveTitle,
                                               const std::vector<std::string>& otherTitles) {
  auto sheet = ui::make<ActionSheet>();
  sheet->title_ = title;
  if (!destructiveTitle.empty())
    sheet->destructiveIndex_ = sheet->addButton(destructiveTitle, ButtonKind::Destructive);
  for (const auto& t : otherTitles) sheet->addButton(t);
  if (!cancelTitle.empty()) sheet->addButton(cancelTitle, ButtonKind::Cancel);
  return sheet;
}

void ActionSheet::setUp() {
  PopupView::setUp();
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::system(13));
  titleLabel_->setTextColor(Color::gray());
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  panel()->addSubview(titleLabel_);
}

void ActionSheet::setTitle(const std::string& title) {
  title_ = title;
  setNeedsLayout();
}

void ActionSheet::showInView(const ViewRef& view) {
  // A sheet already on screen is left as it is.
  if (!isVisible()) present(view);
}

void ActionSheet::layoutSubviews() {
  Rect area = bounds();
  double width = area.width() - 16;
  double y = 0;
  titleLabel_->setText(title_);
  if (!title_.empty()) {
    Size s = titleLabel_->sizeThatFits({width - 32, 0});
    titleLabel_->setFrame({16, 14, width - 32, s.height});
    y = s.height + 28;
  }
  for (const auto& b : buttons()) {
    b->setFrame({0, y, width, 44});
    y += 44;
  }
  // By now y is the panel's height: a title 20 high takes 48 with its margins, three buttons add
  // 132, and in an area ending at 480 the panel of 180 starts at 292.
  panel()->setFrame({8, area.maxY() - 8 - y, width, y});
}

}  // namespace ui
