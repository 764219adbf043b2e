/*
 * Builds the two labels of a help row and keeps the lower one as tall as its text. getHeight holds
 * the one height rule: it gives the row height, and the label takes the same value less
 * kExtraHeight, so the two agree. setUp adds the text listener and the destructor removes it.
 */
#include "src/library/HelpCenterTableCell.hpp"

#include <algorithm>

#include "platform/ui/TextMeasure.hpp"

HelpCenterTableCell::~HelpCenterTableCell() {
  // Without setUp there is neither label nor token, so both are tested; a token of 0 means that no
  // listener was added.
  if (detailTextView_ && textToken_) detailTextView_->textChanges().remove(textToken_);
}

void HelpCenterTableCell::setUp() {
  TWCell::setUp();
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect{15, 5, kTextWidth, 30});
  titleLabel_->setFont(ui::Font::boldSystem(18));
  titleLabel_->setTextColor(ui::Color::black());
  titleLabel_->setBackgroundColor(ui::Color::clear());
  contentView()->addSubview(titleLabel_);
  detailTextView_ = std::make_shared<ui::Label>(ui::Rect{15, 5 + 30 + 5, kTextWidth, kTextMaxHeight});
  detailTextView_->setFont(ui::Font::system(14));
  detailTextView_->setTextColor(ui::Color::black());
  detailTextView_->setBackgroundColor(ui::Color::clear());
  detailTextView_->setTextAlignment(ui::TextAlignment::Left);
  detailTextView_->setNumberOfLines(0);
  detailTextView_->setLineBreakMode(ui::LineBreakMode::WordWrap);
  contentView()->addSubview(detailTextView_);
  // A raw pointer suffices, as the listener belongs to this label's own text; a shared one would
  // make the label hold itself.
  ui::Label* detail = detailTextView_.get();
  textToken_ = detailTextView_->textChanges().add([detail](const std::string&, const std::string& now) {
    ui::Rect frame = detail->frame();
    frame.size.height = getHeight(std::optional<std::string>(now)) - kExtraHeight;
    detail->setFrame(frame);
  });
  selectionStyle = ui::TableViewCellSelectionStyle::None;
}

double HelpCenterTableCell::getHeight(const std::optional<std::string>& text) {
  if (!text) return 0;
  const ui::Size size = ui::measureText(*text, ui::Font::system(14), kTextWidth);
  // A text measured at 34 gives 34 + 45 = 79, one measured at 180 is cut to 100 and gives 145.
  return std::min(size.height, kTextMaxHeight) + kExtraHeight;
}

double HelpCenterTableCell::getHeight(const fnd::Json& text) {
  if (!text.is_string()) return 0;
  return getHeight(std::optional<std::string>(text.get<std::string>()));
}
