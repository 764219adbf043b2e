/*
 * Lays out channel buttons in a scroll view and serves programme rows to a table supplied by the
 * owner. setData and tableData work independently: the first rebuilds the buttons, the second
 * replaces the records behind the rows. Taps leave through selectBT and videocl, either of which
 * may be unset. A table given through setMytableview joins the strip at the next setData.
 */
#include "src/channel/ChannelView.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

namespace {

const ui::Color kStripGrey = ui::Color::rgba(0.94, 0.94, 0.94, 1);

}  // namespace

void ChannelView::setData(const std::any& data) {
  const auto* dictionary = std::any_cast<fnd::Json>(&data);
  if (!dictionary || !dictionary->is_object()) return;
  tabBarInfo_ = *dictionary;
  blockWidth = 50;
  blockHeight = 90;

  // The strip of the last call goes: every appearance of the page builds a new one.
  if (strip_) strip_->removeFromSuperview();
  strip_ = ui::make<ui::ScrollView>();
  strip_->setBackgroundColor(ui::Color::white());
  strip_->showsHorizontalScrollIndicator = false;
  strip_->showsVerticalScrollIndicator = false;
  // A "data" that is not an array counts as no channels: the strip is still rebuilt, but without
  // buttons.
  const auto& entries = record::at(*dictionary, "data");
  const std::size_t count = entries.is_array() ? entries.size() : 0;
  // The top left corner of the next button; the loop moves it on after placing each one.
  double x = 0, y = 10;
  for (std::size_t i = 0; i < count; ++i) {
    const int tag = static_cast<int>(i) + 1;
    auto button = std::dynamic_pointer_cast<ui::Button>(strip_->viewWithTag(tag));
    if (!button) button = ui::make<ui::Button>();
    button->setTag(tag);
    button->setFrame({x, y, kButtonWidth, blockHeight});
    // Only a picture of the bundle: Image::named takes plain names and nothing else.
    button->setBackgroundImage(ui::Image::named(replyText(entries[i], "title").value_or("") + ".png"));
    button->titleLabel()->setFont(ui::Font::named("DBLCDTempBlack", 15));
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::CharWrap);
    // The view owns the strip, which owns the button and this action, so a strong capture would
    // keep the view alive for good.
    std::weak_ptr<ui::View> weak = weak_from_this();
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
      if (auto self = std::static_pointer_cast<ChannelView>(weak.lock())) self->select(sender);
    });
    x += button->frame().size.width + kGap;
    // In a view 320 wide the limit is 265: x goes 0, 103.5, 207 and then 310.5, which starts a new
    // row. With blockHeight 90 the second row begins at y = 10 + 90 + 8.5 = 108.5.
    if (x > frame().size.width - 55) {
      y = button->frame().origin.y + button->frame().size.height + kGap;
      x = 0;
    }
    strip_->addSubview(button);
  }
  strip_->setFrame({kGap, 0, 300, bounds().size.height});
  // After a full row of three, y already stands at the row that would follow, so less is added.
  // Three channels leave y at 108.5 and put the line at 118.5; a fourth sits in that row and puts
  // it at 108.5 + 90 + 10 = 208.5.
  const double lineY = count % 3 == 0 ? y + blockHeight - 80 : y + blockHeight + 10;
  imgLine_ = std::make_shared<ui::ImageView>(ui::Rect{0, lineY, 80, 26});
  imgLine_->setImage(ui::Image::named(""));
  strip_->addSubview(imgLine_);
  // The field keeps the table alive when its old strip is dropped, so it has to be added again to
  // each new one.
  if (mytableview_) strip_->addSubview(mytableview_);
  strip_->setBackgroundColor(kStripGrey);
  setBackgroundColor(kStripGrey);
  strip_->setContentSize({300, strip_->frame().size.height + imgLine_->frame().size.height - 37});
  addSubview(strip_);
}

// Replaces the rows rather than adding to them; a list that is not an array leaves the table
// empty. Records keep the order of the entries, so a row number is also an index into tabledata.
void ChannelView::tableData(const fnd::Json& list) {
  tabledata.clear();
  if (list.is_array()) {
    for (const auto& entry : list) {
      auto media = std::make_shared<MediaInfo>();
      media->setName(replyText(entry, "title"));
      media->setPic_url(MediaItem::imagePath(record::string(entry, "cover").value_or("")));
      media->setClickType(record::integer(entry, "clickType"));
      tabledata.push_back(std::move(media));
    }
  }
  if (mytableview_) mytableview_->reloadData();
}

void ChannelView::select(const ui::View& button) {
  if (selectBT) selectBT(static_cast<unsigned long>(button.tag()));
}

std::shared_ptr<ui::TableViewCell> ChannelView::cellForRowAtIndexPath(ui::TableView& table,
                                                                      const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ChannelCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::make<ChannelCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // A row outside the records still gets a cell, only not a filled one.
  if (path.row < 0 || static_cast<std::size_t>(path.row) >= tabledata.size()) return cell;
  const auto& item = tabledata[static_cast<std::size_t>(path.row)];
  // The views are set directly because tableData stores the text as the record's name, while
  // configureCellWithCellDatas reads its title.
  cell->lblName()->setText(item->name().value_or(""));
  cell->imageViewMediaImg()->setImageWithURL(item->pic_url().value_or(""), ui::Image::named(ChannelCell::kPlaceholder));
  return cell;
}

// The row is deselected even when there is no record or no block to call.
void ChannelView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row >= 0 && static_cast<std::size_t>(path.row) < tabledata.size() && videocl)
    videocl(tabledata[static_cast<std::size_t>(path.row)]);
  table.deselectRowAtIndexPath(path, true);
}
