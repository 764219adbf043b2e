/*
 * Shows a fixed list of five entries in a table. setUp fills phlist_ and makes this view both
 * delegate and data source, so the table comes back here for its row count and cells, both drawn
 * from that list.
 */
#include "src/live/DianZanPaiHangView.hpp"

#include "src/live/DZPaiHangCell.hpp"

std::shared_ptr<DianZanPaiHangView> DianZanPaiHangView::getViewFromNid(const ui::Rect& frame) {
  // The frame's origin is dropped: 20, 100, 320, 400 gives 0, 0, 320, 400, which fits a view laid
  // over the one whose frame is passed.
  return ui::make<DianZanPaiHangView>(ui::Rect{0, 0, frame.width(), frame.height()});
}

void DianZanPaiHangView::setUp() {
  ui::View::setUp();
  setBackgroundColor(ui::Color::white());
  tableView_ = ui::make<ui::TableView>(bounds(), ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  auto self = std::static_pointer_cast<DianZanPaiHangView>(shared_from_this());
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->registerClass<DZPaiHangCell>(kCellIdentifier);
  addSubview(tableView_);
  phlist_ = {"1", "2", "3", "4", "5"};
}

int DianZanPaiHangView::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(phlist_.size());
}

std::shared_ptr<ui::TableViewCell> DianZanPaiHangView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<DZPaiHangCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // The sign is tested before the cast, as -1 would become a huge index. A row outside the list
  // leaves the cell unfilled.
  if (cell && path.row >= 0 && static_cast<std::size_t>(path.row) < phlist_.size())
    cell->fileWithObject(std::any(phlist_[static_cast<std::size_t>(path.row)]), path.row);
  return cell;
}
