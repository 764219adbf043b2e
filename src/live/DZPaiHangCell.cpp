/*
 * Shows a ranking row's place as a coloured number with a suffix, inside a badge view whose width
 * can shrink to nothing. fileWithObject picks text, colour and width from the row's index, and
 * layoutSubviews turns the width into frames. The width member is the link between the two, so a
 * change to it shows only after a layout pass.
 */
#include "src/live/DZPaiHangCell.hpp"

#include <array>
#include <string>

namespace {

struct Place {
  const char* number;
  double red, green, blue;
};

// Indexed from zero, so row index 0 takes the entry "1"; the colour parts run from 0 to 1.
constexpr std::array<Place, 4> kPlaces = {{
    {"1", 0.922, 0.027, 0.282},
    {"2", 0.996, 0.553, 0.004},
    {"3", 0.114, 0.706, 0.733},
    {"4", 0.6, 0.6, 0.6},
}};

}  // namespace

void DZPaiHangCell::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  view_ = std::make_shared<ui::View>();
  label_No_ = std::make_shared<ui::Label>();
  label_No_->setText(kNumberText);
  label_No_->setFont(ui::Font::boldSystem(26));
  label_No_->setTextAlignment(ui::TextAlignment::Right);
  label_No_end_ = std::make_shared<ui::Label>();
  label_No_end_->setText(kNumberEndText);
  label_No_end_->setFont(ui::Font::system(14));
  view_->addSubview(label_No_);
  view_->addSubview(label_No_end_);
  contentView()->addSubview(view_);
}

void DZPaiHangCell::fileWithObject(const std::any& object, long index) {
  if (!object.has_value()) return;
  // Index 3 is the last to get a badge, the grey "4", and index 4 hides it. A negative index
  // matches neither branch and leaves the badge as it was.
  if (index >= 0 && index < static_cast<long>(kPlaces.size())) {
    const Place& place = kPlaces[static_cast<std::size_t>(index)];
    label_No_->setText(place.number);
    const ui::Color colour = ui::Color::rgba(place.red, place.green, place.blue, 1);
    label_No_->setTextColor(colour);
    label_No_end_->setTextColor(colour);
    // A row that showed a later place before it was reused gets its badge's width back.
    con_view_width_ = kBadgeWidth;
    view_->setHidden(false);
  } else if (index >= static_cast<long>(kPlaces.size())) {
    view_->setHidden(true);
    con_view_width_ = 0;
  }
  // Frames are computed only in layoutSubviews, so without this request a reused row could keep
  // the old badge width.
  setNeedsLayout();
}

void DZPaiHangCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect b = contentView()->bounds();
  view_->setFrame({12, 0, con_view_width_, b.height()});
  // At the full width of 64 the number gets 35.2 and the suffix starts at 37.2, after a gap of 2.
  label_No_->setFrame({0, 0, con_view_width_ * 0.55, b.height()});
  label_No_end_->setFrame({con_view_width_ * 0.55 + 2, 0, con_view_width_ * 0.45, b.height()});
}
