/*
 * Shows the cinema page as one grid whose header holds the banner. setUp builds both and makes
 * this view their data source and delegate; each setData call then appends a section and reloads
 * them. What they show is read from array_sections_, where the front entry feeds the banner and
 * the others feed the grid. Taps on tiles and banner pages both leave through selectCellBlock, and
 * a section's "more" through clickMore.
 */
#include "src/channel/TheaterMasterView.hpp"

#include "platform/ui/Image.hpp"
#include "src/kit/TWPresets.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

namespace {

// Answers null for a missing section or an index outside its programmes, so the callers need no
// range checks of their own.
std::shared_ptr<MediaInfo> itemAt(const std::shared_ptr<MediaSectionInfo>& section, long index) {
  if (!section || index < 0) return nullptr;
  const auto& list = section->mediaList();
  return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void TheaterMasterView::setUp() {
  TWView::setUp();
  const ui::Rect b = bounds();
  // The banner starts 6 below the header's top and is 132 high, which leaves another 6 under it
  // within the 144.
  auto header = ui::make<ui::View>(ui::Rect{0, b.origin.y, b.size.width, kHeaderHeight});
  header->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  kv_view_ = ui::make<LoopBannerView>(ui::Rect{8, b.origin.y + 6, b.size.width - 16, kBannerHeight});
  // shared_from_this needs the view to be held by a shared_ptr already when setUp runs. The banner
  // and the grid get weak pointers because this view owns them, and strong ones would form a
  // cycle.
  auto self = std::static_pointer_cast<TheaterMasterView>(shared_from_this());
  kv_view_->setDelegate(std::weak_ptr<LoopBannerViewDelegate>(self));
  kv_view_->setDataource(std::weak_ptr<LoopBannerViewDatasource>(self));
  kv_view_->setCurrentPage(0);
  header->addSubview(kv_view_);

  gv_theater_ = ui::make<ui::GridView>(b);
  // The page's ground shows between the tiles and below the last row.
  gv_theater_->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  gv_theater_->setCellPadding({7, 7});
  gv_theater_->setCellSize({99, 131});
  gv_theater_->setGridHeaderView(header);
  gv_theater_->setDelegate(std::weak_ptr<ui::GridViewDelegate>(self));
  gv_theater_->setDataSource(std::weak_ptr<ui::GridViewDataSource>(self));
  addSubview(gv_theater_);
}

void TheaterMasterView::setData(const std::any& data) {
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  // Arrival order decides the place: the first section delivered fills the banner, and the grid
  // stays without sections until the second arrives. Sections are only ever added, so one
  // delivered twice appears twice.
  array_sections_.push_back(*section);
  kv_view_->reloadData();
  gv_theater_->reloadData();
}

// Static, so that TheaterMasterDataSource can build the same bar without a view. The number is the
// grid's section number, which is one less than the section's place in the delivered list.
std::shared_ptr<ZEVO_Theater_Title_View> TheaterMasterView::sectionHeader(const MediaSectionInfo& section, int number,
                                                                          std::function<void()> more) {
  auto header = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 30});
  header->prepareForLeftLabel(section.sectionName().value_or(""));
  header->prepareForRightButton(section.morename().value_or(""));
  header->configureWithLeftLabel(header->leftLabel(), header->rightButton());
  header->setSection(static_cast<std::uint32_t>(number));
  header->setClickMoreBlock(std::move(more));
  return header;
}

std::shared_ptr<MediaSectionInfo> TheaterMasterView::gridSection(int section) const {
  // A section of -1 would wrap to index 0 and reach the banner's section, which the sign check
  // rules out.
  const auto index = static_cast<std::size_t>(section) + 1;
  return section >= 0 && index < array_sections_.size() ? array_sections_[index] : nullptr;
}

std::shared_ptr<MediaInfo> TheaterMasterView::gridItem(const ui::IndexPath& path) const {
  return itemAt(gridSection(path.section), path.item());
}

std::shared_ptr<MediaInfo> TheaterMasterView::bannerItem(long index) const {
  return array_sections_.empty() ? nullptr : itemAt(array_sections_.front(), index);
}

int TheaterMasterView::numberOfSectionsInGridView(ui::GridView&) {
  return array_sections_.empty() ? 0 : static_cast<int>(array_sections_.size()) - 1;
}

int TheaterMasterView::numberOfItemsInSection(ui::GridView&, int section) {
  const auto info = gridSection(section);
  return info ? static_cast<int>(info->mediaList().size()) : 0;
}

std::shared_ptr<ui::GridViewCell> TheaterMasterView::cellForItemAtIndexPath(ui::GridView& grid,
                                                                            const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(grid.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = TWGridCell::cellForGridView<ZEVO_Theater_GridView_Cell>(grid, kCellIdentifier);
  // The placeholder goes in before the tile is configured, so a reused tile gives up its former
  // poster first.
  cell->imageView()->setImage(ui::Image::named(kTilePlaceholder));
  cell->configureCellWithCellDatas(gridItem(path));
  return cell;
}

ui::ViewRef TheaterMasterView::viewForHeaderInSection(ui::GridView&, int section) {
  const auto info = gridSection(section);
  if (!info) return nullptr;
  // The view holds the grid and the grid its headers, so the block keeps only a weak pointer to
  // the view. It holds the section itself, so the tap reports the section this bar was built for.
  std::weak_ptr<TheaterMasterView> weak = std::static_pointer_cast<TheaterMasterView>(shared_from_this());
  return sectionHeader(*info, section, [weak, info] {
    if (auto self = weak.lock(); self && self->clickMore) self->clickMore(info);
  });
}

void TheaterMasterView::didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) {
  // The selection is cleared before the drag check, so a tap ignored during a drag leaves no tile
  // marked.
  grid.deselectAllItems(true);
  if (grid.isDragging()) return;
  if (selectCellBlock) selectCellBlock(gridItem(path));
}

void TheaterMasterView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const ui::Point offset = scrollView.contentOffset();
  // Pulling down to y = -30 puts the grid straight back to 0 and leaves x alone. Setting the
  // offset may call this method again, but y is then 0 and it stops there.
  if (offset.y < 0) scrollView.setContentOffset({offset.x, 0}, false);
}

long TheaterMasterView::numberOfPages() {
  return array_sections_.empty() ? 0 : static_cast<long>(array_sections_.front()->mediaList().size());
}

ui::ViewRef TheaterMasterView::pageAtIndex(long index) {
  // A page fills the banner: a taller page would be cut to its top.
  const ui::Rect frame{0, 0, bounds().size.width - 16, kBannerHeight};
  auto page = ui::make<ui::View>(frame);
  auto picture = ui::make<TWImageView>(frame);
  const auto item = bannerItem(index);
  // Without a programme or a picture address, an empty address goes in along with the banner
  // placeholder.
  picture->setImageWithURL(item ? item->pic_url().value_or("") : std::string(), ui::Image::named(kBannerPlaceholder));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> TheaterMasterView::titleAtIndex(long index) {
  const auto item = bannerItem(index);
  return item ? item->title() : std::nullopt;
}

// An index outside the first section's programmes reports a null item, so the block has to accept
// null.
void TheaterMasterView::didClickPage(LoopBannerView&, long index) {
  if (selectCellBlock) selectCellBlock(bannerItem(index));
}
