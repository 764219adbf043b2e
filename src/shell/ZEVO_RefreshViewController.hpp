#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/RefreshControl.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/kit/TableDataSource.hpp"
#include "src/kit/TableDelegate.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

class MediaSectionInfo;

// The base of the list screens that load their content page by page: one pull-to-refresh table
// in the base view with a generic data source and delegate. Pulling down reloads from page 1,
// pulling up past the footer asks for the next page. A subclass requests page currentPage in
// loadData and, when it is in, calls uploadPageInit, appends the items and calls
// doneLoadingTableViewData; a failure ends with refreshView (or failedBlock).
//
// The counter only stays risen when the page arrives: a load that fails (refreshView while a
// load runs) puts it back to the last page that arrived, so the next pull-up asks for the same
// page again. While a page loads, further pulls are ignored.
//
// A reload (reloadTableViewDataSource) replaces a load still running: the screen drops the
// loads it started itself; the answer of a load the subclass started (its opening load) still
// comes, ahead of the reload's own in the service queue, and only fills the list until the
// reload's answer replaces it.
class ZEVO_RefreshViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kCellIdentifier = "heihei";

  ZEVO_RefreshViewController() = default;
  explicit ZEVO_RefreshViewController(FromNib nib) : UserCenterRootViewController(nib) {}

  void viewDidLoad() override;

  // Page 1 with the loading HUD, for the opening load; the subclass then calls loadData.
  virtual void reloadTableViewDataSource();
  // The pull-down control's action.
  void dropViewDidBeginRefreshing(ui::RefreshControl& control);
  // Reloads from page 1.
  void upPage();
  // Asks for the page after the current one.
  void loadNextPage();
  // Requests page currentPage: the subclass's work; the base only logs.
  virtual void loadData();
  // Before the items of an answer are appended: a reload empties the lists first.
  void uploadPageInit();
  // The page is in: HUD hidden, flags cleared, pull states ended, table reloaded.
  virtual void doneLoadingTableViewData();
  // Ends the spinners; a load still running has failed and the counter goes back.
  void refreshView() override;

  bool reloading() const { return reloading_; }
  // Reload mode: the next uploadPageInit empties the lists.
  void setReloading(bool flag) { reloading_ = flag; }
  bool nextloading() const { return nextloading_; }
  bool pageEnable() const { return pageEnable_; }
  void setPageEnable(bool flag) { pageEnable_ = flag; }
  bool refreshEnable() const { return refreshEnable_; }
  void setRefreshEnable(bool flag) { refreshEnable_ = flag; }
  int pageCount() const { return pageCount_; }
  void setPageCount(int count) { pageCount_ = count; }
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page) { currentPage_ = page; }

  const std::shared_ptr<TableDataSource>& tableDataSource() const { return tableDataSource_; }
  void setTableDataSource(std::shared_ptr<TableDataSource> source) { tableDataSource_ = std::move(source); }
  const std::shared_ptr<TableDelegate>& tableDelegate() const { return tableDelegate_; }
  void setTableDelegate(std::shared_ptr<TableDelegate> delegate) { tableDelegate_ = std::move(delegate); }
  const std::shared_ptr<PullTableView>& refreshTableView() const { return refreshTableView_; }
  void setRefreshTableView(std::shared_ptr<PullTableView> table) { refreshTableView_ = std::move(table); }
  const std::shared_ptr<ui::RefreshControl>& refreshControl() const { return refreshControl_; }

  // Blocks a loader may call in place of doneLoadingTableViewData and refreshView; they hold
  // the screen weakly.
  std::function<void()> finishBlock();
  void setFinishBlock(std::function<void()> block) { finishBlock_ = std::move(block); }
  std::function<void()> failedBlock();
  void setFailedBlock(std::function<void()> block) { failedBlock_ = std::move(block); }

  const std::vector<std::shared_ptr<MediaSectionInfo>>& mediaSectionList() const { return mediaSectionList_; }
  void setMediaSectionList(std::vector<std::shared_ptr<MediaSectionInfo>> list) {
    mediaSectionList_ = std::move(list);
  }

 private:
  bool loadRunning() const { return reloading_ || nextloading_; }
  // Runs loadData with the screen's requests tagged as its own, so that a reload can drop them.
  void startLoad();
  // True, once, for the end of a load that a later reload replaced.
  bool takeSupersededAnswer();

  bool reloading_ = false;
  bool nextloading_ = false;
  std::shared_ptr<ui::RefreshControl> refreshControl_;
  bool pageEnable_ = false;
  bool refreshEnable_ = false;
  int pageCount_ = 0;
  int currentPage_ = 0;
  // The last page that arrived: what a failed load puts the counter back to.
  int loadedPage_ = 0;
  std::shared_ptr<TableDataSource> tableDataSource_;
  std::shared_ptr<TableDelegate> tableDelegate_;
  std::shared_ptr<PullTableView> refreshTableView_;
  std::function<void()> finishBlock_;
  std::function<void()> failedBlock_;
  std::vector<std::shared_ptr<MediaSectionInfo>> mediaSectionList_;
  DataCenter::RequestOwner pageRequests_ = DataCenter::newRequestOwner();
  // The load running was started by the screen (a pull), under pageRequests_.
  bool loadTagged_ = false;
  // Answers still to come of loads the subclass started that a later reload replaced.
  int supersededLoads_ = 0;
};
