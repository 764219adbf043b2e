/*
 * Puts two controls into a table and passes their events on to a delegate. Each setter swaps the
 * control in its slot and names the method that handles its event; that method forwards the table
 * and the sender.
 */
#include "src/channel/ZXCustomeTableview.hpp"

#include "src/kit/ListControlSlot.hpp"

void ZXCustomeTableview::setRefreshControl(std::shared_ptr<ui::RefreshControl> control) {
  replaceListControl(refreshControl_, std::move(control), *this,
                     [](ZXCustomeTableview& table, ui::Control& sender) { table.didRefresh(sender); });
}

void ZXCustomeTableview::setLoadingMoreControl(std::shared_ptr<BPLoadingMoreControl> control) {
  replaceListControl(loadingMoreControl_, std::move(control), *this,
                     [](ZXCustomeTableview& table, ui::Control& sender) { table.didLoadingMore(sender); });
}

void ZXCustomeTableview::layoutSubviews() {
  // The base pass comes first, so the controls are added after it has laid out the rows.
  ui::TableView::layoutSubviews();
  // Added again on every pass, which keeps them above the rows.
  if (refreshControl_) addSubview(refreshControl_);
  if (loadingMoreControl_) addSubview(loadingMoreControl_);
}

void ZXCustomeTableview::didRefresh(ui::Control& sender) {
  // The locked pointer keeps the delegate alive during the call; without a delegate the event is
  // dropped.
  if (auto delegate = refreshDelegate()) delegate->tableViewDidRefresh(*this, sender);
}

void ZXCustomeTableview::didLoadingMore(ui::Control& sender) {
  if (auto delegate = refreshDelegate()) delegate->tableViewDidLoadingMore(*this, sender);
}
