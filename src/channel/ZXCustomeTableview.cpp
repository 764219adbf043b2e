#include "src/channel/ZXCustomeTableview.hpp"

namespace {

// A new control reports to the table through `act`; nil takes the old one off the table.
template <typename C, typename Act>
void replaceControl(std::shared_ptr<C>& current, std::shared_ptr<C> control, ZXCustomeTableview& owner, Act act) {
  if (control != current) {
    if (control) {
      std::weak_ptr<ui::View> weak = owner.weak_from_this();
      control->addTarget(ui::ControlEvent::ValueChanged, [weak, act](ui::Control& sender) {
        if (auto self = weak.lock()) act(static_cast<ZXCustomeTableview&>(*self), sender);
      });
    } else if (current) {
      current->removeFromSuperview();
    }
    current = std::move(control);
  }
  owner.setNeedsLayout();
}

}  // namespace

void ZXCustomeTableview::setRefreshControl(std::shared_ptr<ui::RefreshControl> control) {
  replaceControl(refreshControl_, std::move(control), *this,
                 [](ZXCustomeTableview& table, ui::Control& sender) { table.didRefresh(sender); });
}

void ZXCustomeTableview::setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control) {
  replaceControl(loadingMoreControl_, std::move(control), *this,
                 [](ZXCustomeTableview& table, ui::Control& sender) { table.didLoadingMore(sender); });
}

void ZXCustomeTableview::layoutSubviews() {
  ui::TableView::layoutSubviews();
  // Added again on every pass, which keeps them above the rows.
  if (refreshControl_) addSubview(refreshControl_);
  if (loadingMoreControl_) addSubview(loadingMoreControl_);
}

void ZXCustomeTableview::didRefresh(ui::Control& sender) {
  if (auto delegate = refreshDelegate()) delegate->tableViewDidRefresh(*this, sender);
}

void ZXCustomeTableview::didLoadingMore(ui::Control& sender) {
  if (auto delegate = refreshDelegate()) delegate->tableViewDidLoadingMore(*this, sender);
}
