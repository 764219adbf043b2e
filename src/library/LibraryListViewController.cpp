/*
 * Runs a paged, editable list whose rows are held twice, in the data source and in the table
 * delegate, and keeps the two in step. A load ends in appendItems or loadFailed. A delete goes
 * from the data source's deleItem to deleteEntry, and after the service's answer through the
 * completion to itemDeleted. The loading flag links the two paths: an entry deleted while a load
 * is out is remembered, so that the answer cannot bring it back.
 */
#include "src/library/LibraryListViewController.hpp"

#include <algorithm>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/TWCell.hpp"
#include "src/library/ClearAllBar.hpp"
#include "src/library/LibraryRowCell.hpp"

namespace {

const ui::Color kEditTint = ui::Color::rgba(0.929, 0, 0, 1);

}  // namespace

LibraryListViewController::LibraryListViewController(std::string emptyText, std::string clearAllMessage)
    : emptyText_(std::move(emptyText)), clearAllMessage_(std::move(clearAllMessage)) {}

void LibraryListViewController::configureRow(const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
  if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(item);
}

void LibraryListViewController::setUpList(std::shared_ptr<LibraryListDataSource> source,
                                          ui::TableView::CellFactory cellClass, DeleteEntry deleteEntry,
                                          OpenEntry open) {
  listDataSource_ = std::move(source);
  // The screen owns the data source, so a strong capture in deleItem would keep both alive for
  // good. weakSelf needs a shared owner, so this cannot run in a constructor.
  auto weak = weakSelf<LibraryListViewController>();
  listDataSource_->deleItem = [weak, deleteEntry = std::move(deleteEntry)](LibraryListDataSource::Completion completion,
                                                                           const std::any& item) {
    if (!deleteEntry || !weak.lock()) return;
    deleteEntry(item, [weak, completion, item] {
      auto self = weak.lock();
      if (!self) return;
      // The completion goes first because it erases the row from the data source, whose size
      // rowCount() reads. In the other order, deleting the last row would still count 1 in
      // itemDeleted and leave the list in edit mode.
      completion();
      self->itemDeleted(item);
    });
  };
  tableDelegate()->selectCell = [open = std::move(open)](const ui::IndexPath&, const std::any& item) {
    if (open) open(item);
  };
  const auto& table = refreshTableView();
  table->setBackgroundColor(LibraryRowCell::groundColor());
  table->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  table->registerClass(listDataSource_->cellIdentifier, std::move(cellClass));
  setTableDataSource(listDataSource_);
  table->setDataSource(listDataSource_);
  table->setDelegate(tableDelegate());
  tableDelegate()->cellHeight = [](const ui::IndexPath&) { return static_cast<float>(kRowHeight); };
  editButtonItem()->setTintColor(kEditTint);
  ClearAllBar::install(*this);
}

const std::shared_ptr<BPEmptyAlertLabel>& LibraryListViewController::emptyLabel() {
  if (!emptyLabel_) emptyLabel_ = ui::make<BPEmptyAlertLabel>(emptyText_);
  return emptyLabel_;
}

void LibraryListViewController::doneLoadingTableViewData() {
  ZEVO_RefreshViewController::doneLoadingTableViewData();
  if (rowCount() > 0) {
    navigationItem()->setRightBarButtonItem(editButtonItem());
    // Uses the field, not emptyLabel(), which would build a label just to remove it.
    if (emptyLabel_) emptyLabel_->removeFromViewController(this);
    return;
  }
  // The flag has to be cleared before this runs, or an empty answer leaves the screen without its
  // note.
  if (!loading_) emptyLabel()->showOnViewController(this);
  showClearBar(false);
}

void LibraryListViewController::setEditing(bool editing, bool animated) {
  ZEVO_RefreshViewController::setEditing(editing, animated);
  if (refreshTableView()) refreshTableView()->setEditing(editing, animated);
}

void LibraryListViewController::leftBarAction() {
  ZEVO_RefreshViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void LibraryListViewController::appendItems(const std::vector<std::any>& items) {
  // With rows A and B shown, a page of C and D, and D deleted meanwhile, both lists become A, B,
  // C. Rows already listed are not compared with the new ones, so a repeated entry appears twice.
  std::vector<std::any> all = listDataSource_->tableItems;
  // An answer asked for before a delete ended may still hold the deleted entry.
  for (const auto& item : items) {
    const bool deleted = std::any_of(deletedWhileLoading_.begin(), deletedWhileLoading_.end(),
                                     [&](const std::any& gone) { return LibraryListDataSource::sameItem(gone, item); });
    if (!deleted) all.push_back(item);
  }
  // The record serves one answer only; kept longer, it would also hide an entry that was added
  // again later.
  deletedWhileLoading_.clear();
  tableDelegate()->tableItems = all;
  listDataSource_->tableItems = std::move(all);
}

void LibraryListViewController::itemDeleted(const std::any& item) {
  if (loading_) deletedWhileLoading_.push_back(item);
  // A tap takes its item from the delegate's list, so a row left there would shift the items
  // behind the rows below it.
  std::erase_if(tableDelegate()->tableItems,
                [&](const std::any& listed) { return LibraryListDataSource::sameItem(listed, item); });
  refreshTableView()->reloadData();
  if (rowCount() == 0) {
    showClearBar(false);
    setEditing(false, true);
  }
}

void LibraryListViewController::loadFailed() {
  hideHuds();
  loading_ = false;
  // What went while this load was out matters only to its answer.
  deletedWhileLoading_.clear();
  // A next page that did not come keeps the rows, and the next pull asks for it again.
  if (nextloading()) {
    refreshView();
    return;
  }
  // Reached when a first page or reload failed. The flag is already down, so with no rows
  // doneLoadingTableViewData shows the empty note.
  uploadPageInit();
  doneLoadingTableViewData();
}

void LibraryListViewController::askClearAll(std::function<void(Done cleared)> clear) {
  auto weak = weakSelf<LibraryListViewController>();
  ClearAllBar::ask(clearAllMessage_, [weak, clear = std::move(clear)] {
    if (!clear || !weak.lock()) return;
    // The lists are emptied in clearedAll, once the service has confirmed; a screen closed by then
    // is skipped.
    clear([weak] {
      if (auto self = weak.lock()) self->clearedAll();
    });
  });
}

void LibraryListViewController::clearedAll() {
  // Both lists must be empty before doneLoadingTableViewData, which picks the empty note by the
  // row count.
  tableDelegate()->tableItems.clear();
  listDataSource_->tableItems.clear();
  setEditing(false, false);
  showClearBar(false);
  doneLoadingTableViewData();
}

void LibraryListViewController::showClearBar(bool show) {
  ClearAllBar::show(*this, show, refreshTableView().get());
}

void LibraryListViewController::hideHuds() {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}
