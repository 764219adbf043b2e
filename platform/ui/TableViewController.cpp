/*
 * Builds the table as the controller's view and hands itself over as data source and delegate
 * through weak pointers, so table and controller don't keep each other alive.
 */
#include "platform/ui/TableViewController.hpp"

#include "platform/ui/Screen.hpp"

namespace ui {

void TableViewController::loadView() {
  tableView_ = make<TableView>(Screen::bounds(), style_);
  tableView_->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  auto self = std::static_pointer_cast<TableViewController>(shared_from_this());
  tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
  setView(tableView_);
}

void TableViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!clearsSelectionOnViewWillAppear) return;
  // tableView() makes the table if needed, so tableView_ is set in the loop. The paths are a copy,
  // so deselecting can't disturb the iteration.
  for (const auto& path : tableView()->indexPathsForSelectedRows())
    tableView_->deselectRowAtIndexPath(path, animated);
}

const std::shared_ptr<TableView>& TableViewController::tableView() {
  if (!tableView_) view();
  return tableView_;
}

}  // namespace ui
