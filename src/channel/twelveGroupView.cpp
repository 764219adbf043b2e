/*
 * Gathers sections as they arrive and shows them twice: all of them in the table, the first one's
 * programmes in the banner. setUp has to run before setData, which uses the table unchecked. The
 * banner pulls its pages back from this view, and a tapped page leaves through didDA.
 */
#include "src/channel/twelveGroupView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/channelDataSource.hpp"
#include "src/channel/channelDelegate.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

void twelveGroupView::setUp() {
  TWView::setUp();
  const ui::Rect bounds = this->bounds();
  table_ = ui::make<ui::TableView>(ui::Rect{0, 0, 320, bounds.size.height - 37}, ui::TableViewStyle::Plain);
  table_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.size.width, kHeaderHeight});
  // Leaves 8 points at each side and 6 above and below: in a view 320 wide the banner is 304 by
  // 132 inside the 144-point header.
  banner_ = ui::make<LoopBannerView>(ui::Rect{8, 6, bounds.size.width - 16, 132});
  banner_->setTag(kBannerTag);
  auto self = std::dynamic_pointer_cast<twelveGroupView>(shared_from_this());
  // The view owns the banner, so the banner gets weak references back; strong ones would keep both
  // alive for good.
  banner_->setDataource(std::weak_ptr<LoopBannerViewDatasource>(self));
  banner_->setDelegate(std::weak_ptr<LoopBannerViewDelegate>(self));
  banner_->setCurrentPage(0);
  header->addSubview(banner_);
  table_->setTableHeaderView(header);
  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  addSubview(table_);
}

void twelveGroupView::setData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing, so the empty end
  // mark of a page load stops here.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  array_sections_.push_back(*section);
  kvData();
  // Both helpers get the complete list again before reloadData, so rows and taps work from the
  // same sections.
  if (tableDataSource) tableDataSource->tableItems.assign(array_sections_.begin(), array_sections_.end());
  if (tableDelegate) tableDelegate->tableItems = array_sections_;
  table_->setDataSource(tableDataSource);
  table_->setDelegate(tableDelegate);
  table_->reloadData();
}

// Gives null with no section, a negative index or one past the end: with five programmes, index 5
// gives null. The callers rely on that instead of checking the range themselves.
std::shared_ptr<MediaInfo> twelveGroupView::bannerItem(long index) const {
  if (array_sections_.empty() || index < 0) return nullptr;
  const auto& list = array_sections_.front()->mediaList();
  return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

long twelveGroupView::numberOfPages() {
  return array_sections_.empty() ? 0 : static_cast<long>(array_sections_.front()->mediaList().size());
}

ui::ViewRef twelveGroupView::pageAtIndex(long index) {
  const ui::Rect frame{0, 0, banner_->bounds().size.width, banner_->bounds().size.height};
  auto page = std::make_shared<ui::View>(frame);
  auto picture = ui::make<TWImageView>(frame);
  const auto item = bannerItem(index);
  picture->setImageWithURL(item ? item->pic_url().value_or("") : std::string(), ui::Image::named(kBannerPlaceholder));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> twelveGroupView::titleAtIndex(long index) {
  const auto item = bannerItem(index);
  return item ? item->title() : std::nullopt;
}

void twelveGroupView::didClickPage(LoopBannerView&, long index) {
  if (auto item = bannerItem(index)) didData(item);
}
