#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TableViewDataSource.hpp"
#include "platform/ui/TableViewDelegate.hpp"
#include "src/channel/TheaterSearchCenter.hpp"
#include "src/channel/screenView.hpp"
#include "src/kit/pmdView.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/NextLoadingView.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

class MediaInfo;

// The cinema list: the programmes the service's programme search finds for the query its
// opener gives, under a strip naming the filter with two orderings ("最新更新", "播放次数").
// The "筛选" button drops the filter panel over the window; a filter chosen there reloads the
// list in place. Scrolling past the end asks for the next page; a tapped row opens the
// programme through the router. The search parameters accumulate in `dic` for the screen's
// whole life.
class TheaterMoreViewController : public ZEVO_BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public AirPortPanelScreen {
 public:
  static constexpr const char* kLoadingText = "正在加载中";
  static constexpr const char* kEmptyText = "没有更多相关的视频";
  static constexpr const char* kNewestTitle = "最新更新";
  static constexpr const char* kMostPlayedTitle = "播放次数";
  static constexpr const char* kFilterTitle = "筛选";
  static constexpr const char* kBackTitle = "  返回";
  static constexpr const char* kIdentifier = "TableSampleIdentifier";
  static constexpr double kStripHeight = 40;
  static constexpr double kRowHeight = 86;
  static constexpr double kFooterHeight = 60;
  static constexpr double kPanelTop = 120;
  static constexpr double kBlankHeight = 180;
  static constexpr double kPanelInSeconds = 0.4;
  static constexpr double kPanelOutSeconds = 0.4;
  static constexpr double kRestoreSeconds = 0.5;
  static constexpr std::size_t kPageRows = 20;

  TheaterMoreViewController() = default;
  ~TheaterMoreViewController() override;

  void viewDidLoad() override;

  // What an opener sets before the screen loads.
  std::optional<std::string> searchsxs, searchURL, channelURL, titles, titlename, screen;

  // The orderings.
  void createtimes();
  void playcounts();
  // The filter button and the panel.
  void setUpRightBar();
  void rightBars();
  void send();
  void hideWithBlock(std::function<void(bool)> done);
  void dismissViewFromWindow(std::function<void()> done) override;
  // A query chosen on the panel, applied to this list.
  void searchSX(const std::string& query);
  // The panel's confirm hook: a new list for the query, pushed.
  void closeEditTextViewController(const std::string& query);
  // One reply's entries appended (an empty answer shows kEmptyText above the rows).
  void configViews(const fnd::Json& data);
  static bool canLoadNext(const ui::ScrollView& scrollView);
  bool respondsToLeftBarAction() const override { return true; }
  void leftBarAction() override;

  int numberOfRowsInSection(ui::TableView& table, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  // The loading footer every cinema list shares: the one the latest list made.
  static std::shared_ptr<NextLoadingView>& sharedFooter();

  const fnd::Json& dic() const { return dic_; }
  const std::vector<std::shared_ptr<MediaInfo>>& sections() const { return sections_; }
  int currentPage() const { return currentPage_; }
  bool pageEnable() const { return pageEnable_; }
  const std::shared_ptr<ui::TableView>& listView() const { return listView_; }
  const std::shared_ptr<ui::Button>& btn1() const { return btn1_; }
  const std::shared_ptr<ui::Button>& btn2() const { return btn2_; }
  const std::shared_ptr<pmdView>& pCycleLabel() const { return pCycleLabel_; }
  const std::shared_ptr<screenView>& screenviews() const { return screenviews_; }
  const std::shared_ptr<ui::Button>& blank() const { return blank_; }

 private:
  std::weak_ptr<TheaterMoreViewController> weakSelf();
  void buildStrip();
  void buildList();
  void buildPanel();
  void sendFirst(const std::string& query, bool plain);
  void changeOrder(bool newest);
  void loadNextPage();
  void hideHuds();
  void showEmptyHeader();
  // A request of the list: `firstPage` replies replace the rows. A failure keeps the rows and
  // lets the next scroll ask the same page again.
  std::shared_ptr<TheaterSearchCenter> makeCenter(bool replaceRows, bool firstPage, int pageBefore);
  void setCaption(const std::string& text);
  std::shared_ptr<ui::Window> panelWindow();

  fnd::Json dic_ = fnd::Json::object();
  std::vector<std::shared_ptr<MediaInfo>> sections_;
  int currentPage_ = 0;
  bool pageEnable_ = false;
  // The first page of the current listing failed: the next scroll asks for it again.
  bool firstPageOwed_ = false;
  std::shared_ptr<ui::View> strip_;
  std::shared_ptr<ui::TableView> listView_;
  std::shared_ptr<ui::Button> btn1_, btn2_;
  std::shared_ptr<pmdView> pCycleLabel_;
  std::shared_ptr<screenView> screenviews_;
  std::shared_ptr<ui::Button> blank_;
  std::weak_ptr<ui::Window> panelWindow_;
};
