#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/channel/ZXCustomeTableview.hpp"
#include "src/home/MasterCategoryModel.hpp"
#include "src/home/UIReloadViewController.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;

// The news list: the programmes a category's filter finds, laid over the category screen. A
// pull-down reloads the first page, scrolling past the end loads the next; a strip above the
// list names the filter and offers "清除筛选", which takes the list away again.
class ZXZiXunViewController : public ZEVO_BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public ZXRefreshDelegate,
                              public UIReloadViewController {
 public:
  static constexpr const char* kClassName = "ZXZiXunViewController";
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kLoadingMoreText = "正在加载更多";
  static constexpr const char* kClearTitle = "清除筛选";
  static constexpr const char* kClearNotification = "com.mx7r.clear.screen.parameters.notification.name";
  static constexpr const char* kIdentifier = "qqq";
  static constexpr double kStripHeight = 30;
  static constexpr double kRowHeight = 70;
  static constexpr double kLoadMoreDelay = 0.1;

  ZXZiXunViewController() = default;
  ~ZXZiXunViewController() override;

  void viewDidLoad() override;

  // UIReloadViewController: page 1 of the current request path and description.
  void reloadData() override;
  void clearScreenParameter() override;
  std::optional<std::string> screenDescriptionText() const override { return screenDescriptionText_; }
  void setScreenDescriptionText(const std::optional<std::string>& text) override { screenDescriptionText_ = text; }

  // The model's current page.
  void requestData();
  void endLoading();
  void createTableView();

  void tableViewDidRefresh(ZXCustomeTableview& table, ui::Control& control) override;
  void tableViewDidLoadingMore(ZXCustomeTableview& table, ui::Control& control) override;

  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  // The request model; made on loading when none was given.
  std::shared_ptr<MasterCategoryModel> cenModel;

  const std::vector<std::shared_ptr<MediaInfo>>& dataArr() const { return dataArr_; }
  bool isLoading() const { return isLoading_; }
  const std::shared_ptr<ZXCustomeTableview>& AnotherTableView() const { return AnotherTableView_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::Label>& scLabel() const { return scLabel_; }
  const std::shared_ptr<ui::Button>& clearBtn() const { return clearBtn_; }

 private:
  std::weak_ptr<ZXZiXunViewController> weakSelf();
  void showReply(const fnd::Json& reply, int page);
  void dropRows();

  std::vector<std::shared_ptr<MediaInfo>> dataArr_;
  // The request path whose first page the rows came from.
  std::optional<std::string> rowsPath_;
  std::optional<std::string> screenDescriptionText_;
  std::shared_ptr<ui::Label> scLabel_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::Button> clearBtn_;
  bool isLoading_ = false;
  std::shared_ptr<ZXCustomeTableview> AnotherTableView_;
  fnd::TimerRef loadMoreTimer_;
};
