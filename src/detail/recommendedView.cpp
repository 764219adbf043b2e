/*
 * Turns a related-programmes reply into records and shows them in a table that fills the view. The
 * parsing is static and stores nothing: the host passes its result to setRecommendedList and then
 * calls setData, which makes the table ask for its rows again. Rows and taps both index the same
 * list, so a row number is also the record's position.
 */
#include "src/detail/recommendedView.hpp"

#include "platform/ui/Image.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/detail/TipBar.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"

void recommendedView::setUp() {
  TWView::setUp();
  const ui::Rect b = bounds();
  // The tip bar lies under the table, which covers it.
  addSubview(TipBar::make(b.width(), ui::Font::boldSystem(13), "message.png").bar);

  recommendedTB_ = ui::make<ui::TableView>(ui::Rect{0, 0, b.width(), b.height()}, ui::TableViewStyle::Plain);
  // shared_from_this needs a shared_ptr that already owns the view, so this cannot run from the
  // constructor.
  auto self = std::static_pointer_cast<recommendedView>(shared_from_this());
  recommendedTB_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  recommendedTB_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  recommendedTB_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  addSubview(recommendedTB_);
}

std::vector<std::shared_ptr<MediaInfo>> recommendedView::recordsOfReply(const fnd::Json& reply) {
  std::vector<std::shared_ptr<MediaInfo>> list;
  const fnd::Json& data = record::at(record::at(reply, "info"), "data");
  // A reply without an array at this place gives an empty list, the same result as an empty array.
  if (!data.is_array()) return list;
  for (const auto& element : data) {
    // Skipped elements leave no gap: an object, a null and an object give two records, at
    // positions 0 and 1.
    if (!element.is_object()) continue;
    auto item = std::make_shared<MediaInfo>();
    item->setName(replyText(element, "title"));
    item->setContentID(replyText(element, "contentId"));
    item->setDiscription(replyText(element, "description"));
    item->setProductID(replyText(element, "productId"));
    const auto picture = replyText(element, "himgM7");
    item->setPic_url(picture ? std::optional<std::string>(MediaItem::imagePath(*picture)) : std::nullopt);
    item->setTitle(replyText(element, "title"));
    list.push_back(std::move(item));
  }
  return list;
}

void recommendedView::setData(const std::any&) {
  // The table exists only once setUp has run, so setData must come after it.
  recommendedTB_->reloadData();
}

int recommendedView::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(recommendedList_.size());
}

std::shared_ptr<ui::TableViewCell> recommendedView::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ChannelCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::make<ChannelCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  // The row is not checked here; it is in range as long as the table is reloaded after the list
  // changes.
  const auto& item = recommendedList_[static_cast<std::size_t>(path.row)];
  // A field the record lacks leaves its place empty, not with the text of the row before.
  cell->lblName()->setText(item->name().value_or(""));
  cell->lblLenth()->setText(item->discription().value_or(""));
  cell->imageViewMediaImg()->setImageWithURL(item->pic_url().value_or(""), ui::Image::named(kPlaceholder));
  // Row 0 is shallow and row 1 deep. Both backgrounds are set on every pass, because a reused cell
  // may come from a row of the other parity.
  const bool odd = path.row % 2 == 1;
  cell->layer().contents = ui::Image::named(odd ? "list_deep.png" : "list_shallow.png");
  cell->setSelectedBackgroundView(
      std::make_shared<ui::ImageView>(ui::Image::named(odd ? "list_deep_pressed.png" : "list_shallow_pressed.png")));
  return cell;
}

void recommendedView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row >= 0 && path.row < static_cast<int>(recommendedList_.size()) && selectCell_)
    selectCell_(recommendedList_[static_cast<std::size_t>(path.row)], path);
  // This also runs when no block is set or the row is out of range, so the highlight does not
  // stay.
  table.deselectRowAtIndexPath(path, true);
}
