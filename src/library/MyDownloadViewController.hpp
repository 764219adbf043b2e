#pragma once

#include <memory>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/TableView.hpp"
#include "src/library/MyDownloadTableDataSource.hpp"
#include "src/library/MyDownloadTableDelegate.hpp"
#include "src/shell/BPEmptyAlertLabel.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

class DownLoadInfo;

// "我的下载": the downloads manager's records with cover, name, progress and sizes. While it is
// shown with an unfinished record the visible rows refresh every 0.4 s; the cover pauses and
// resumes, a finished record plays from its file, a swipe deletes one record and the bottom
// bar all of them. The transfers, files and stored records are the manager's.
class MyDownloadViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "MyDownloadViewController";
  static constexpr const char* kTitle = "我的下载";
  static constexpr const char* kEmptyText = "暂无下载内容";
  static constexpr const char* kClearAllMessage = "确定删除全部下载记录?";
  static constexpr const char* kStillLoadingText = "正在下载,请稍候...";
  static constexpr const char* kNoNetworkText = "无网络连接2";
  static constexpr double kRefreshInterval = 0.4;

  MyDownloadViewController();
  ~MyDownloadViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void leftBarAction() override;
  void rightBarAction() {}
  void clearAllItems() override;
  // The timer's tick: the visible rows show their records again; the list is not reloaded.
  void updateCells();

  const std::shared_ptr<ui::TableView>& listView() const { return listView_; }
  const std::shared_ptr<ui::View>& controlViews() const { return controlViews_; }
  const std::shared_ptr<BPEmptyAlertLabel>& emptyLabel() const { return emptyLabel_; }
  const std::shared_ptr<MyDownloadTableDelegate>& tableDelegate() const { return tableDelegate_; }
  const std::shared_ptr<MyDownloadTableDataSource>& tableDatasource() const { return tableDatasource_; }
  const fnd::TimerRef& updaterTimer() const { return updaterTimer_; }

 private:
  // Both lists take the manager's records as they are now.
  void takeRecords();
  // The empty note as the list's header and no clear bar, or the other way round.
  void showEmptyState(bool empty);
  void open(const std::shared_ptr<DownLoadInfo>& record);
  void stopTimer();

  std::shared_ptr<ui::TableView> listView_;
  std::shared_ptr<ui::View> controlViews_;
  std::shared_ptr<BPEmptyAlertLabel> emptyLabel_;
  std::shared_ptr<MyDownloadTableDelegate> tableDelegate_;
  std::shared_ptr<MyDownloadTableDataSource> tableDatasource_;
  fnd::TimerRef updaterTimer_;
};
