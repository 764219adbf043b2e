#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/library/ResultView.hpp"
#include "src/shell/NextLoadingView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;

// The programmes the service finds for one keyword, twenty to a page, under an order bar that
// switches between the service's own order, newest first ("最新更新") and most played first
// ("播放次数"). Scrolling past the end asks for the next page in the order chosen last; a
// tapped programme opens its detail screen through the router.
class ResultViewController : public ZEVO_BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "搜索结果";
  static constexpr const char* kLoadingText = "正在加载中";
  static constexpr const char* kEmptyText = "没有搜到相关的视频";
  static constexpr const char* kAllTitle = "全部内容";
  static constexpr const char* kNewestTitle = "最新更新";
  static constexpr const char* kMostPlayedTitle = "播放次数";
  static constexpr const char* kIdentifier = "TableSampleIdentifier";
  static constexpr double kBarHeight = 41;
  static constexpr double kRowHeight = 86;
  static constexpr double kFooterHeight = 60;
  static constexpr std::size_t kPageRows = 20;

  ResultViewController() = default;

  void viewDidLoad() override;

  const std::optional<std::string>& searchURL() const { return searchURL_; }
  void setSearchURL(std::optional<std::string> keyword) { searchURL_ = std::move(keyword); }

  // The order buttons.
  void createtimes();
  void playcounts();
  // The back action: pops this screen.
  bool respondsToLeftBarAction() const override { return true; }
  void leftBarAction() override;

  // A reply's value: one row per element of an array, appended.
  void configViews(const fnd::Json& data);
  // Whether the list has been scrolled past the end of its content.
  static bool canLoadNext(const ui::ScrollView& list);

  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  const std::vector<std::shared_ptr<MediaInfo>>& searchlist() const { return searchlist_; }
  const fnd::Json& dic() const { return dic_; }
  int currentPage() const { return currentPage_; }
  bool pageEnable() const { return pageEnable_; }
  const std::shared_ptr<ui::Button>& btn1() const { return btn1_; }
  const std::shared_ptr<ui::Button>& btn2() const { return btn2_; }
  const std::shared_ptr<ui::TableView>& list() const { return list_; }
  const std::shared_ptr<NextLoadingView>& loadingFooter() const { return footer_; }
  const std::shared_ptr<ResultView>& resultView() const { return resultView_; }

 private:
  std::weak_ptr<ResultViewController> weakSelf();
  void buildOrderBar();
  void changeOrder(bool newest);
  void hideHuds();
  // The empty-state header while there are no rows, none otherwise.
  void updateEmptyHeader();

  std::optional<std::string> searchURL_;
  std::vector<std::shared_ptr<MediaInfo>> searchlist_;
  fnd::Json dic_ = fnd::Json::object();
  int currentPage_ = 0;
  bool pageEnable_ = false;
  std::shared_ptr<ResultView> resultView_;
  std::shared_ptr<ui::View> orderBar_;
  std::shared_ptr<ui::Button> btn1_, btn2_;
  std::shared_ptr<ui::TableView> list_;
  std::shared_ptr<NextLoadingView> footer_;
};
