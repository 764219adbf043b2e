#pragma once

#include <memory>

#include "src/library/HistoryModel.hpp"
#include "src/library/LibraryListViewController.hpp"
#include "src/library/PlayHistoryTableDataSource.hpp"
#include "src/library/PlayHistoryTableDelegate.hpp"

class PullTableView;

// "播放历史": what the user watched, programmes first and live channels after, loaded anew
// each time the screen comes into view (one page only). A tap reopens the entry where it was
// left, a swipe or the edit mode deletes one, the bottom bar all of them.
class PlayHistoryViewController : public LibraryListViewController {
 public:
  static constexpr const char* kClassName = "PlayHistoryViewController";
  static constexpr const char* kEmptyText = "暂无播放历史";
  static constexpr const char* kClearAllMessage = "确定删除全部播放历史?";
  static constexpr const char* kLocalClearMessage = "确定要清空吗";
  static constexpr const char* kOpeningText = "正在加载中";

  PlayHistoryViewController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void reloadTableViewDataSource() override;
  void loadData() override;
  void clearAllItems() override;
  // Clears isLoading and hides the screen's HUDs.
  void endLoading();
  // Empties the list on the device only, after asking (nothing calls it).
  void deleteAllAction();
  // The local clear's answer: index 0 ("确定") empties the list.
  void alertViewClickedButtonAtIndex(int index);
  // Puts the list into edit mode (nothing calls it).
  void anotherEditAction();

  const std::shared_ptr<HistoryModel>& historyModel() const { return historyModel_; }
  const std::shared_ptr<PlayHistoryTableDataSource>& ctableDatasource() const { return ctableDatasource_; }
  bool isLoading() const { return isLoading_; }
  // Declared for the older layout; never set.
  const std::shared_ptr<PlayHistoryTableDelegate>& ctableDelegate() const { return ctableDelegate_; }
  const std::shared_ptr<PullTableView>& listView() const { return listView_; }

 private:
  void open(const std::shared_ptr<MediaInfo>& record);

  std::shared_ptr<HistoryModel> historyModel_;
  std::shared_ptr<PlayHistoryTableDataSource> ctableDatasource_;
  std::shared_ptr<PlayHistoryTableDelegate> ctableDelegate_;
  std::shared_ptr<PullTableView> listView_;
  bool isLoading_ = false;
};
