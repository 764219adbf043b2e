/*
 * Fills four list cells, of which two page through a section's items in a LoopBannerViewTuiJian
 * and two only place fixed views. In the banner cells configureCellWithData copies the items into
 * mediaList_, and the banner then asks the cell for its page count and page views, so a new list
 * needs a banner reload. The advert cell reloads at once, the recommendation cell at its next
 * layout. Taps come back from the banner or from its page views and go on to itemHandler.
 */
#include "src/kit/GuangGaoCell.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

GuangGaoCell::~GuangGaoCell() {
  if (scrollv_) scrollv_->dellocTimer();
}

void GuangGaoCell::configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section) {
  if (section == itemData_) return;
  // Remembered even when empty, while mediaList_ keeps the earlier items. Handing back the earlier
  // section after an empty one therefore counts as a change and loads it again from page 0.
  itemData_ = section;
  if (!section || section->data().empty()) return;
  mediaList_ = section->data();
  setData();
}

void GuangGaoCell::setData() {
  auto self = std::static_pointer_cast<GuangGaoCell>(shared_from_this());
  if (!scrollv_) {
    // The banner takes the cell's bounds as they are at the first section with items, so the cell
    // needs its size by then.
    scrollv_ = ui::make<LoopBannerViewTuiJian>(ui::Rect{{0, 0}, bounds().size});
    // The cell owns the banner, so it hands itself over weakly; strong pointers both ways would
    // keep the two alive for good.
    scrollv_->setDelegate(std::weak_ptr<LoopBannerViewDelegateTuiJian>(self));
    scrollv_->setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian>(self));
    scrollv_->bottomViewHide(true);
    scrollv_->bottomTextHide(true);
  } else {
    // Setting the source again reloads and restarts the timer that a single page stopped.
    scrollv_->setCurrentPage(0);
    // Must follow the page reset, because this call builds the views around the current page at
    // once.
    scrollv_->setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian>(self));
  }
  addSubview(scrollv_);
}

ui::ViewRef GuangGaoCell::pageAtIndex(long index) {
  auto page = std::make_shared<ui::ImageView>(ui::Rect{{0, 0}, bounds().size});
  page->setContentMode(ui::ContentMode::ScaleAspectFill);
  page->setClipsToBounds(true);
  // Not range-checked: the banner asks for 0 to numberOfPages() - 1 as counted at its last reload,
  // so mediaList_ must not change without one. A null item, or one with no cover, passes an empty
  // URL.
  const auto& item = mediaList_[static_cast<std::size_t>(index)];
  page->setImageWithURL(item ? item->cover().value_or("") : "",
                        ui::Image::named(ScrollCellView::kPlaceholder));
  return page;
}

void GuangGaoCell::didClickPage(LoopBannerViewTuiJian&, long index) {
  if (index < 0 || index >= static_cast<long>(mediaList_.size())) return;
  // A null entry of the list is passed on as it is, so the handler has to expect one.
  if (itemHandler) itemHandler(mediaList_[static_cast<std::size_t>(index)]);
}

void GuangGaoCell::deallocTimer() {
  std::fprintf(stderr, "----取消广告轮循-------\n");
  if (scrollv_) scrollv_->dellocTimer();
}

// A null superview means the cell is leaving its list. On the way back the page is not reset, so
// the strip goes on from the page it last showed, unlike setData, which starts at page 0.
void GuangGaoCell::willMoveToSuperview(ui::View* newSuperview) {
  ui::CollectionViewCell::willMoveToSuperview(newSuperview);
  if (!newSuperview) {
    deallocTimer();
  } else if (scrollv_) {
    // The list puts a cell it took out back in: the adverts move on again.
    scrollv_->setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian>(
        std::static_pointer_cast<GuangGaoCell>(shared_from_this())));
  }
}

void TuiJianCollectionCell::configureCellWithData(const std::shared_ptr<MediaSectionItemData>& section) {
  if (section != itemData_) {
    itemData_ = section;
    // A null section gives an empty list, hence 0 pages, and the next layout clears the strip.
    mediaList_ = section ? section->data() : std::vector<std::shared_ptr<MediaItem>>{};
    sectionChanged_ = true;
  }
  setNeedsLayout();
}

void TuiJianCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  if (!scView_) {
    auto self = std::static_pointer_cast<TuiJianCollectionCell>(shared_from_this());
    scView_ = ui::make<LoopBannerViewTuiJian>(contentView()->bounds());
    scView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    scView_->setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian>(self));
    scView_->bottomViewHide(true);
    scView_->bottomTextHide(true);
    addSubview(scView_);
    scView_->setCurrentPage(0);
    // setDataource has already loaded the new section, so a flag left set would make the next
    // layout load it again.
    sectionChanged_ = false;
  } else if (sectionChanged_) {
    sectionChanged_ = false;
    scView_->setCurrentPage(0);
    scView_->reloadData();
  }
}

ui::ViewRef TuiJianCollectionCell::pageAtIndex(long page) {
  // The ring moves the page it gets sideways, so the item view sits at the origin of a container
  // and only the container is shifted.
  auto container = std::make_shared<ui::View>(ui::Rect{{0, 0}, bounds().size});
  auto view = ui::make<ScrollCellView>(container->frame());
  view->setBackgroundColor(ui::Color::fromWhite(0.886));
  view->fillWithObject(&mediaList_, static_cast<unsigned>(page));
  // The banner has no delegate here; taps on single items come through this one, to mcellIsClick.
  view->delegate = std::static_pointer_cast<TuiJianCollectionCell>(shared_from_this());
  container->addSubview(view);
  return container;
}

void TuiJianCollectionCell::mcellIsClick(unsigned index) {
  // The last page can have more slots than items: with 6 items on pages of four, indexes 6 and 7
  // are dropped here.
  if (index >= mediaList_.size()) return;
  if (itemHandler) itemHandler(mediaList_[index]);
}

void TuiJianCollectionCell::deallocTimer() {
  if (scView_) scView_->dellocTimer();
}

void TuiJianCollectionCell::willMoveToSuperview(ui::View* newSuperview) {
  ui::CollectionViewCell::willMoveToSuperview(newSuperview);
  // Nothing is restarted on the way back in: IntervalTime is 0, so setDataource starts no timer
  // for this strip.
  if (!newSuperview) deallocTimer();
}

void HeadViewCell::setUp() {
  ui::TableViewCell::setUp();
  picture_ = std::make_shared<ui::ImageView>();
  picture_->setImage(ui::Image::named(ScrollCellView::kPlaceholder));
  refreshButton_ = ui::make<ui::Button>();
  refreshButton_->setTitle("刷新");
  refreshButton_->setTitleColor(ui::Color::red());
  refreshButton_->titleLabel()->setFont(ui::Font::system(14));
  contentView()->addSubview(picture_);
  contentView()->addSubview(refreshButton_);
}

void HeadViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect b = contentView()->bounds();
  picture_->setFrame({12, (b.height() - 28) / 2, 28, 28});
  // The button's right margin equals the picture's left one: in a row 375 wide it runs from 303 to
  // 363, leaving 12.
  refreshButton_->setFrame({b.width() - 72, (b.height() - 30) / 2, 60, 30});
}

void ZhouBianCell::setUp() {
  ui::CollectionViewCell::setUp();
  const ui::Rect b = bounds();
  picture_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, b.width(), b.width()});
  picture_->setImage(ui::Image::named(ScrollCellView::kPlaceholder));
  picture_->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture_->setClipsToBounds(true);
  contentView()->addSubview(picture_);
  setBackgroundColor(ui::Color::white());
}

void ZhouBianCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect b = contentView()->bounds();
  // Square unless the cell is lower than it is wide: 100 × 140 gives a 100 × 100 picture, 100 × 80
  // gives 100 × 80.
  picture_->setFrame({0, 0, b.width(), std::min(b.width(), b.height())});
}
