#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/library/LibraryListViewController.hpp"
#include "src/library/MyFavoriteTableDataSource.hpp"
#include "src/library/MyFavoriteTableDelegate.hpp"

// "我的收藏": the user's favourites (programmes, then live channels), ten of each a page,
// pulled down to reload and up for the next page; a tap opens the entry, a swipe or the edit
// mode deletes one, the bottom bar all of them. The list is not reloaded when the screen
// comes back into view.
class MyFavoriteViewController : public LibraryListViewController {
 public:
  static constexpr const char* kClassName = "MyFavoriteViewController";
  static constexpr const char* kEmptyText = "暂无收藏内容";
  static constexpr const char* kClearAllMessage = "确定删除全部收藏信息?";
  static constexpr const char* kReloadNotification = "shoucangf5";

  MyFavoriteViewController();

  void viewDidLoad() override;
  void loadData() override;
  void reloadTableViewDataSource() override;
  void clearAllItems() override;
  // Reloads the current page (observer of "shoucangf5").
  void F5();

  const std::shared_ptr<FavoriteModel>& favorateModel() const { return favorateModel_; }
  const std::shared_ptr<MyFavoriteTableDataSource>& ftableDatasource() const { return ftableDatasource_; }
  // Declared for the older layout; never set.
  const std::shared_ptr<MyFavoriteTableDelegate>& ftableDelegate() const { return ftableDelegate_; }

 private:
  std::shared_ptr<FavoriteModel> favorateModel_;
  std::shared_ptr<MyFavoriteTableDataSource> ftableDatasource_;
  std::shared_ptr<MyFavoriteTableDelegate> ftableDelegate_;
  fnd::ObserverBag observers_;
};
