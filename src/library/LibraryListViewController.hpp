#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/library/LibraryListDataSource.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"
#include "src/shell/ZEVO_RefreshViewController.hpp"

// What the favourites and the play history have in common: a paged list of 80-point rows on
// a light grey ground, an edit button while there are rows and an empty note while there are
// none (not while a load is out), deletes that take a row away only once the service deleted
// it, and the "全部清空" bar.
class LibraryListViewController : public ZEVO_RefreshViewController {
 public:
  static constexpr double kRowHeight = 80;

  // The base step, then the edit button (rows) or the empty note (none, no load out).
  void doneLoadingTableViewData() override;
  // Also puts the list into (or out of) editing.
  void setEditing(bool editing, bool animated) override;
  // The base back action, then off the navigation stack.
  void leftBarAction() override;
  void rightBarAction() {}
  // Clears the loading flag.
  void changeBool() { loading_ = false; }

  bool isLoadingList() const { return loading_; }
  // The empty note, made on first need.
  const std::shared_ptr<BPEmptyAlertLabel>& emptyLabel();
  const std::shared_ptr<LibraryListDataSource>& listDataSource() const { return listDataSource_; }

 protected:
  LibraryListViewController(std::string emptyText, std::string clearAllMessage);

  // Run once the service has deleted (or cleared) what was asked.
  using Done = std::function<void()>;
  // Asks the service to delete the entry of a row's item.
  using DeleteEntry = std::function<void(const std::any& item, Done deleted)>;
  using OpenEntry = std::function<void(const std::any& item)>;

  // The data source of a screen: rows of Source::kCellIdentifier, each cell shown through
  // TWCell::configureCellWithCellDatas with its row's item.
  template <typename Source>
  static std::shared_ptr<Source> makeListSource() {
    return std::make_shared<Source>(Source::kCellIdentifier, TableDataSource::cellClassNamed("TWCell"),
                                    &configureRow);
  }
  // After the base set-up: the list's ground, the data source `source` (registered for its
  // identifier with the cell class), the rows' height and the clear-all bar. A delete goes to
  // `deleteEntry` and takes the row away once the service deleted the entry; a tap hands the
  // row's item to `open`.
  void setUpList(std::shared_ptr<LibraryListDataSource> source, ui::TableView::CellFactory cellClass,
                 DeleteEntry deleteEntry, OpenEntry open);
  void setLoading(bool flag) { loading_ = flag; }
  // The answer of the load that was out: both lists become the current items followed by
  // `items`, less what was deleted while it was out.
  void appendItems(const std::vector<std::any>& items);
  // The load that was out failed: HUDs hidden, no load flag. A next page that did not come
  // keeps the rows (the next pull asks for it again); a reload leaves the empty note.
  void loadFailed();
  // Asks before clearing; "确定" runs `clear`, which asks the service to clear everything.
  void askClearAll(std::function<void(Done cleared)> clear);
  void showClearBar(bool show);
  void hideHuds();
  int rowCount() const { return static_cast<int>(listDataSource_ ? listDataSource_->tableItems.size() : 0); }

  template <typename Screen>
  std::weak_ptr<Screen> weakSelf() {
    return std::static_pointer_cast<Screen>(shared_from_this());
  }

 private:
  static void configureRow(const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item);
  // A deleted row's item leaves the delegate's list (the data source's completion took it
  // from its own); with no rows left the edit button goes.
  void itemDeleted(const std::any& item);
  // After the service cleared everything: no rows, no edit button, the empty note.
  void clearedAll();

  std::string emptyText_;
  std::string clearAllMessage_;
  std::shared_ptr<LibraryListDataSource> listDataSource_;
  std::shared_ptr<BPEmptyAlertLabel> emptyLabel_;
  bool loading_ = false;
  // Entries deleted while a load was out: its answer does not bring them back.
  std::vector<std::any> deletedWhileLoading_;
};
