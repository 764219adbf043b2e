#include "src/kit/BPCollectionView.hpp"

namespace {

template <typename C, typename Act>
void replaceControl(std::shared_ptr<C>& current, std::shared_ptr<C> control, BPCollectionView& owner,
                    Act act) {
  if (control != current) {
    if (control) {
      std::weak_ptr<ui::View> weak = owner.weak_from_this();
      control->addTarget(ui::ControlEvent::ValueChanged, [weak, act](ui::Control& sender) {
        if (auto self = weak.lock()) act(static_cast<BPCollectionView&>(*self), sender);
      });
    } else if (current) {
      current->removeFromSuperview();
    }
    current = std::move(control);
  }
  owner.setNeedsLayout();
}

}  // namespace

void BPCollectionView::setRefreshControl(std::shared_ptr<ui::RefreshControl> control) {
  replaceControl(refreshControl_, std::move(control), *this,
                 [](BPCollectionView& view, ui::Control& sender) { view.didRefresh(sender); });
}

void BPCollectionView::setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control) {
  replaceControl(loadingMoreControl_, std::move(control), *this,
                 [](BPCollectionView& view, ui::Control& sender) { view.didLoadingMore(sender); });
}

void BPCollectionView::layoutSubviews() {
  ui::CollectionView::layoutSubviews();
  // Added again on every pass, which keeps them above the cells.
  if (refreshControl_) addSubview(refreshControl_);
  if (loadingMoreControl_) addSubview(loadingMoreControl_);
}

void BPCollectionView::didRefresh(ui::Control& control) {
  if (auto d = refreshDelegate()) d->collectionViewDidRefresh(*this, control);
}

void BPCollectionView::didLoadingMore(ui::Control& control) {
  if (auto d = refreshDelegate()) d->collectionViewDidLoadingMore(*this, control);
}
