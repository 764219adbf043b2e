/*
 * Shows one page of goods as a two-column grid and opens the tapped one. setUp makes the page its
 * own data source and delegate and starts the model's request; the answer picks the list at index_
 * and goes through setDataArray, which reloads the grid. Cells and taps then both read dataArray_
 * by item number.
 */
#include "src/live/ShangpinView.hpp"

#include "src/live/ShangpinViewCell.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

std::shared_ptr<ui::CollectionViewFlowLayout> gridLayout(const ui::Rect& frame) {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->scrollDirection = ui::CollectionViewScrollDirection::Vertical;
  layout->minimumInteritemSpacing = 0;
  layout->minimumLineSpacing = 0;
  const double inset = ShangpinView::kInset;
  layout->sectionInset = {inset, inset, inset, inset};
  // Two columns share what the side insets leave: a frame 320 wide gives (320 - 20) / 2 = 150, so
  // items are 150 by 180.
  const double width = (frame.width() - 2 * inset) / 2;
  layout->itemSize = {width, width * ShangpinView::kHeightRatio};
  return layout;
}

}  // namespace

ShangpinView::ShangpinView(const ui::Rect& frame, int index) : ui::CollectionView(frame, gridLayout(frame)), index_(index) {}

void ShangpinView::setUp() {
  ui::CollectionView::setUp();
  registerClassNamed(ShangpinViewCell::kClassName, kCellIdentifier);
  alwaysBounceVertical = true;
  setUserInteractionEnabled(true);
  setBackgroundColor(ui::Color::clear());
  // shared_from_this needs a shared owner, which does not exist yet during construction, so this
  // wiring cannot move into the constructor.
  auto self = std::static_pointer_cast<ShangpinView>(shared_from_this());
  setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
  setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));

  model_ = std::make_shared<ShangpinModel>();
  std::weak_ptr<ShangpinView> weak = self;
  // model_ keeps the model alive while its requests run, as the model's own callbacks hold it
  // weakly.
  model_->requestData(
      [weak](const std::any& result) {
        auto page = weak.lock();
        const auto* lists = std::any_cast<std::vector<ShangpinModel::Goods>>(&result);
        if (!page || !lists) return;
        // A negative index becomes a huge unsigned number here and fails the range check below.
        const auto at = static_cast<std::size_t>(page->index_);
        if (at < lists->size()) page->setDataArray((*lists)[at]);
      },
      {});
}

void ShangpinView::setDataArray(ShangpinModel::Goods goods) {
  dataArray_ = std::move(goods);
  reloadData();
}

std::shared_ptr<ui::CollectionViewCell> ShangpinView::cellForItemAtIndexPath(ui::CollectionView& view,
                                                                             const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ShangpinViewCell>(view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
  // An item outside the list gets its cell back without being configured.
  if (!cell || path.item() < 0 || path.item() >= static_cast<int>(dataArray_.size())) return cell;
  cell->configure(dataArray_[static_cast<std::size_t>(path.item())], path.item(), static_cast<int>(dataArray_.size()));
  return cell;
}

void ShangpinView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) {
  if (path.item() < 0 || path.item() >= static_cast<int>(dataArray_.size())) return;
  const auto& good = dataArray_[static_cast<std::size_t>(path.item())];
  auto router = VCAirPort::make();
  router->setupAirPortForMediaInfo(good);
  // The hosting screen is held weakly, so this passes null once it has gone.
  router->setPasVC(VC());
  router->startFly();
  ZEVO_API_Log::info("goods", good->title().value_or(""));
}
