/*
 * Feeds a looping banner from one media section, acting as both its data source and its delegate.
 * A new section is copied into mediaList_ and the banner is reloaded; it then asks back for the
 * count, the pages and the titles by index, and reports taps the same way. The cell also ties the
 * banner's timer to its own place in a superview, stopping it on removal and in the destructor.
 */
#include "src/home/MasterKVCollectionViewCell.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/TWPresets.hpp"

MasterKVCollectionViewCell::~MasterKVCollectionViewCell() {
  // Both pointers are tested because the cell may go before setUp has made the banner, or while
  // the banner has no timer.
  if (scroll_ && scroll_->selectTimer()) scroll_->selectTimer()->invalidate();
}

void MasterKVCollectionViewCell::setUp() {
  ui::CollectionViewCell::setUp();
  auto window = ui::Application::shared().keyWindow();
  const double w = window ? window->bounds().size.width : ui::Screen::bounds().size.width;
  // The picture's share of the height is 23/48 of the width, 230 for a width of 480, and the
  // banner's line height comes on top.
  scroll_ = ui::make<LoopBannerView>(ui::Rect{0, 0, w, w * 23 / 48 + LoopBannerView::kLineHeight});
  auto self = std::static_pointer_cast<MasterKVCollectionViewCell>(shared_from_this());
  scroll_->setDelegate(std::static_pointer_cast<LoopBannerViewDelegate>(self));
  scroll_->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(self));
  scroll_->setCurrentPage(0);
  addSubview(scroll_);
}

void MasterKVCollectionViewCell::configureCellWithData(const std::shared_ptr<DataModelSetup>& data) {
  auto section = std::dynamic_pointer_cast<MediaSectionItemData>(data);
  // Sections are compared by pointer, so one altered in place is not shown again. Data of another
  // kind casts to null and, if a section was held, empties the banner.
  if (section == itemData_) return;
  itemData_ = section;
  mediaList_ = section ? section->data() : std::vector<std::shared_ptr<MediaItem>>{};
  scroll_->reloadData();
}

std::shared_ptr<MediaItem> MasterKVCollectionViewCell::itemAt(long index) const {
  // An index out of range gives null, which the callers turn into a placeholder page, no title or
  // an ignored tap.
  return index >= 0 && static_cast<std::size_t>(index) < mediaList_.size()
             ? mediaList_[static_cast<std::size_t>(index)]
             : nullptr;
}

ui::ViewRef MasterKVCollectionViewCell::pageAtIndex(long index) {
  const ui::Size size = scroll_->bounds().size;
  auto page = ui::make<ui::View>(ui::Rect{{0, 0}, size});
  auto picture = ui::make<TWImageView>(ui::Rect{{0, 0}, size});
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  const auto item = itemAt(index);
  picture->setImageWithURL(item ? item->cover().value_or("") : "", ui::Image::named(kPlaceholder));
  page->addSubview(picture);
  return page;
}

std::optional<std::string> MasterKVCollectionViewCell::titleAtIndex(long index) {
  const auto item = itemAt(index);
  // No item means no title at all, while an item without a title gives an empty one.
  if (!item) return std::nullopt;
  return item->title().value_or("");
}

void MasterKVCollectionViewCell::didClickPage(LoopBannerView&, long index) {
  if (auto item = itemAt(index); item && itemHandler_) itemHandler_(item);
}

void MasterKVCollectionViewCell::willMoveToSuperview(ui::View* newSuperview) {
  ui::CollectionViewCell::willMoveToSuperview(newSuperview);
  // Without a banner, before setUp, there is no timer to manage.
  if (!scroll_) return;
  const auto& timer = scroll_->selectTimer();
  if (!newSuperview) {
    if (timer) timer->invalidate();
  } else if (!timer || !timer->isValid()) {
    // Back in a list after a rest in the reuse pool: the carousel turns again.
    scroll_->setDataource(std::static_pointer_cast<LoopBannerViewDatasource>(
        std::static_pointer_cast<MasterKVCollectionViewCell>(shared_from_this())));
  }
}
