#include "src/channel/ZXCustomeTableview.hpp"

namespace {

// The control's value-changed event calls `action` on the table, while the table lives.
template <typename Action>
void reportTo(ui::Control& control, ZXCustomeTableview& table, Action action) {
  std::weak_ptr<ui::View> weak = table.weak_from_this();
  control.addTarget(ui::ControlEvent::ValueChanged, [weak, action](ui::Control& sender) {
    if (auto self = std::static_pointer_cast<ZXCustomeTableview>(weak.lock())) ((*self).*action)(sender);
  });
}

}  // namespace

void ZXCustomeTableview::setRefreshControl(std::shared_ptr<ui::RefreshControl> control) {
  if (control == refreshControl_) return;
  if (refreshControl_) refreshControl_->removeFromSuperview();
  refreshControl_ = std::move(control);
  if (refreshControl_) reportTo(*refreshControl_, *this, &ZXCustomeTableview::didRefresh);
  setNeedsLayout();
}

void ZXCustomeTableview::setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control) {
  if (control == loadingMoreControl_) return;
  if (loadingMoreControl_) loadingMoreControl_->removeFromSuperview();
  loadingMoreControl_ = std::move(control);
  if (loadingMoreControl_) reportTo(*loadingMoreControl_, *this, &ZXCustomeTableview::didLoadingMore);
  setNeedsLayout();
}

void ZXCustomeTableview::didRefresh(ui::Control& sender) {
  if (auto delegate = refreshDelegate()) delegate->tableViewDidRefresh(*this, sender);
}

void ZXCustomeTableview::didLoadingMore(ui::Control& sender) {
  if (auto delegate = refreshDelegate()) delegate->tableViewDidLoadingMore(*this, sender);
}

void ZXCustomeTableview::layoutSubviews() {
  ui::TableView::layoutSubviews();
  for (const ui::ViewRef control : {ui::ViewRef(refreshControl_), ui::ViewRef(loadingMoreControl_)}) {
    if (!control) continue;
    if (control->superview().get() == this)
      bringSubviewToFront(control.get());
    else
      addSubview(control);
  }
}
