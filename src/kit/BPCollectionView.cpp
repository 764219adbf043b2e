/*
 * Passes the events of both controls on to the refresh delegate. Each setter gives
 * replaceListControl the slot, the new control and a handler, and the handlers lead to didRefresh
 * and didLoadingMore.
 */
#include "src/kit/BPCollectionView.hpp"

#include "src/kit/ListControlSlot.hpp"

void BPCollectionView::setRefreshControl(std::shared_ptr<ui::RefreshControl> control) {
  replaceListControl(refreshControl_, std::move(control), *this,
                     [](BPCollectionView& view, ui::Control& sender) { view.didRefresh(sender); });
}

void BPCollectionView::setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control) {
  replaceListControl(loadingMoreControl_, std::move(control), *this,
                     [](BPCollectionView& view, ui::Control& sender) { view.didLoadingMore(sender); });
}

void BPCollectionView::layoutSubviews() {
  ui::CollectionView::layoutSubviews();
  // Added again on every pass, which keeps them above the cells.
  if (refreshControl_) addSubview(refreshControl_);
  // Added last, so it lies over the refresh control where they overlap. BPLoadingMoreControl
  // notices the same scroll view and keeps its observers.
  if (loadingMoreControl_) addSubview(loadingMoreControl_);
}

void BPCollectionView::didRefresh(ui::Control& control) {
  // The delegate is held weakly; once it is gone the event is dropped.
  if (auto d = refreshDelegate()) d->collectionViewDidRefresh(*this, control);
}

void BPCollectionView::didLoadingMore(ui::Control& control) {
  if (auto d = refreshDelegate()) d->collectionViewDidLoadingMore(*this, control);
}
