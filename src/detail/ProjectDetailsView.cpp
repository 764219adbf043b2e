/*
 * Shows a growing list of sections in two places: a banner carousel inside the grid's header view,
 * and the tiled grid below it. Both widgets pull their content through the callbacks here, so
 * array_sections_ is the state they share, and setData only appends to it and asks both to reload.
 * gridSection shifts grid section numbers to list positions and itemAt checks the bounds, so an
 * index out of range ends as null or a zero count. setUp must run before setData, which uses both
 * widgets without a check.
 */
#include "src/detail/ProjectDetailsView.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/channel/ZEVO_Theater_Title_View.hpp"
#include "src/detail/ProjectDetailsCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"

// kv_view_ is null if setUp never ran, and the carousel may have no timer, so both are tested
// before the timer is stopped.
ProjectDetailsView::~ProjectDetailsView() {
  if (kv_view_ && kv_view_->selectTimer()) kv_view_->selectTimer()->invalidate();
}

void ProjectDetailsView::setUp() {
  TWView::setUp();
  const ui::Rect b = bounds();
  // shared_from_this needs a shared_ptr that already owns the view, so this work cannot move into
  // the constructor.
  auto self = std::static_pointer_cast<ProjectDetailsView>(shared_from_this());
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, b.width(), kHeaderHeight});
  header->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
  // Margins of 8 at the sides and 6 above; 6 + 132 leaves another 6 below within the header's
  // height of 144.
  kv_view_ = ui::make<LoopBannerView>(ui::Rect{8, 6, b.width() - 16, 132});
  kv_view_->setDelegate(std::static_pointer_cast<LoopBannerViewDelegate>(self));
  kv_view_->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(self));
  kv_view_->setCurrentPage(0);
  header->addSubview(kv_view_);

  gv_theater_ = ui::make<ui::GridView>(b);
  gv_theater_->setCellPadding({7.2, 5.9});
  gv_theater_->setCellSize({150, 150});
  gv_theater_->setGridHeaderView(header);
  gv_theater_->setDelegate(std::static_pointer_cast<ui::GridViewDelegate>(self));
  gv_theater_->setDataSource(std::static_pointer_cast<ui::GridViewDataSource>(self));
  addSubview(gv_theater_);
}

void ProjectDetailsView::setData(const std::any& data) {
  // The any must hold exactly a shared_ptr<MediaSectionInfo>; another type gives a null pointer
  // here. Null sections are refused too, so the entries of array_sections_ can be used without a
  // null test.
  const auto* section = std::any_cast<std::shared_ptr<MediaSectionInfo>>(&data);
  if (!section || !*section) return;
  array_sections_.push_back(*section);
  kv_view_->reloadData();
  gv_theater_->reloadData();
}

std::shared_ptr<MediaInfo> ProjectDetailsView::itemAt(const std::shared_ptr<MediaSectionInfo>& section,
                                                      long index) const {
  // The sign is tested before the cast to size_t, which would turn -1 into a huge position.
  if (!section || index < 0 || index >= static_cast<long>(section->mediaList().size())) return nullptr;
  return section->mediaList()[static_cast<std::size_t>(index)];
}

long ProjectDetailsView::numberOfPages() {
  return array_sections_.empty() ? 0 : static_cast<long>(array_sections_.front()->mediaList().size());
}

ui::ViewRef ProjectDetailsView::pageAtIndex(long index) {
  const ui::Size size = kv_view_->bounds().size;
  auto page = std::make_shared<ui::View>(ui::Rect{0, 0, size.width, size.height});
  auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, size.width, size.height});
  auto item = itemAt(array_sections_.empty() ? nullptr : array_sections_.front(), index);
  // An index without an item, or an item without a picture address, passes an empty string along
  // with the placeholder.
  picture->setImageWithURL(item ? item->pic_url().value_or("") : std::string(),
                           ui::Image::named(kBannerPlaceholder));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> ProjectDetailsView::titleAtIndex(long index) {
  auto item = itemAt(array_sections_.empty() ? nullptr : array_sections_.front(), index);
  return item ? item->title() : std::nullopt;
}

void ProjectDetailsView::didClickPage(LoopBannerView&, long index) {
  // The block receives null when the index has no item, so whoever sets it must accept that.
  if (selectCellBlock_) selectCellBlock_(itemAt(array_sections_.empty() ? nullptr : array_sections_.front(), index));
}

// Grid section 0 is array_sections_[1], because entry 0 belongs to the carousel. With three
// sections stored, grid sections 0 and 1 exist and 2 gives null.
std::shared_ptr<MediaSectionInfo> ProjectDetailsView::gridSection(int section) const {
  const auto at = static_cast<std::size_t>(section) + 1;
  return section >= 0 && at < array_sections_.size() ? array_sections_[at] : nullptr;
}

int ProjectDetailsView::numberOfSectionsInGridView(ui::GridView&) {
  // The empty case is separate because 0 - 1 would report -1 sections.
  return array_sections_.empty() ? 0 : static_cast<int>(array_sections_.size()) - 1;
}

int ProjectDetailsView::numberOfItemsInSection(ui::GridView&, int section) {
  auto info = gridSection(section);
  return info ? static_cast<int>(info->mediaList().size()) : 0;
}

std::shared_ptr<ui::GridViewCell> ProjectDetailsView::cellForItemAtIndexPath(ui::GridView& grid,
                                                                            const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ProjectDetailsCell>(
      grid.dequeueReusableCellWithIdentifier(ProjectDetailsCell::kClassName));
  if (!cell) cell = TWGridCell::cellForGridView<ProjectDetailsCell>(grid, ProjectDetailsCell::kClassName);
  // The any holds a shared_ptr<MediaInfo>, possibly null, and the reader has to cast to that same
  // type.
  cell->configureCellWithCellDatas(std::any(itemAt(gridSection(path.section), path.row)));
  return cell;
}

ui::ViewRef ProjectDetailsView::viewForHeaderInSection(ui::GridView&, int section) {
  auto info = gridSection(section);
  auto title = ui::make<ZEVO_Theater_Title_View>(ui::Rect{0, 0, 320, 30});
  title->prepareForLeftLabel(info ? info->sectionName().value_or("") : std::string());
  title->configureWithLeftLabel(title->leftLabel(), nullptr);
  title->setSection(static_cast<std::uint32_t>(section));
  // The title view keeps this block and the grid is held by this view, so a strong capture could
  // keep the view alive through its own subviews.
  std::weak_ptr<ProjectDetailsView> weak = std::static_pointer_cast<ProjectDetailsView>(shared_from_this());
  title->setClickMoreBlock([weak, info] {
    auto self = weak.lock();
    if (self && self->clickMore_) self->clickMore_(info);
  });
  return title;
}

void ProjectDetailsView::didSelectItemAtIndexPath(ui::GridView& grid, const ui::IndexPath& path) {
  grid.deselectAllItems(true);
  if (selectCellBlock_) selectCellBlock_(itemAt(gridSection(path.section), path.row));
}
