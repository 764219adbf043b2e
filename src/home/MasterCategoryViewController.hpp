/*
 * Declares the category screen and the state its parts share. An opener sets the product, the
 * hidden title and the filter flag before the view loads, because viewDidLoad reads them to decide
 * which requests to send. The replies then fill cateInfo_, tableViewDataArray_ and
 * rightButtonDataArray_, from which the carousel, the drop-down and the filter panel are built on
 * demand. Page screens are kept in areaVCs_ and their containers in pageViews_, both by index,
 * while the filtered list is a separate child screen in scVC_.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"
#include "src/home/MasterCategoryInfo.hpp"
#include "src/home/MasterCategoryModel.hpp"
#include "src/home/UIReloadViewController.hpp"
#include "src/home/screenViewCenter.hpp"
#include "src/kit/RightMenuView.hpp"
#include "src/kit/WYTableview.hpp"
#include "src/kit/XTSegmentControl.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// One category of the service: its pages side by side in a paging carousel with a tab strip
// above, a title drop-down listing the other categories, and a filter button whose panel lays
// a filtered programme list over the pages. Each page is a child screen made for its path.
class MasterCategoryViewController : public ZEVO_BaseViewController,
                                     public XTSegmentControlDelegate,
                                     public ui::ScrollViewDelegate,
                                     public menuViewDelegate,
                                     public WYTableViewDelegate,
                                     public AirPortPageScreen {
 public:
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kAreaScreenClass = "MasterAreaViewController";
  static constexpr const char* kNewsScreenClass = "ZXZiXunViewController";
  static constexpr const char* kSelectImage = "pd_select_icon";
  static constexpr const char* kFilterImage = "select";
  static constexpr double kTabHeight = 30;
  static constexpr double kOverlayAnimation = 0.15;
  // Has to stay longer than kOverlayAnimation, or the overlay would vanish before it has faded.
  static constexpr double kOverlayRemoveDelay = 0.16;
  // A failed request for the filter groups is tried again after these delays, then given up.
  static constexpr double kFilterRetryDelays[] = {2, 4, 8};

  MasterCategoryViewController() = default;
  ~MasterCategoryViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Entry point once the kind of category is known. With hasTab true, cateInfo_ must already hold
  // the tabs.
  void setupForTab(bool hasTab, long areaCode);
  void setupViews();
  ui::ViewControllerRef viewControllerWithPath(const std::optional<std::string>& path);
  // Returns the same screen for an index on each call; the path counts only when the screen is
  // first made.
  ui::ViewControllerRef viewControllerAtIndex(std::size_t index, const std::optional<std::string>& path);
  // Starts a new round of attempts for the filter groups, with the retry count back at 0.
  void requestDataWithsCenter(const std::shared_ptr<screenViewCenter>& center,
                              const std::shared_ptr<ScreenInfo>& info);
  void setRightMenuShown(bool shown);
  void setupRowIndexForProductID();
  void scrollToPath(const std::string& path);
  void allClear() override;

  // The carousel.
  std::size_t numberOfItemsInCarousel() const;
  std::size_t currentItemIndex() const;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  // The tab strip, the filter panel and the drop-down.
  void segmentControlSelectedIndex(XTSegmentControl& control, int index) override;
  void menuViewDidSelectParam(RightMenuView& menu,
                              const std::vector<std::shared_ptr<ScreenSectionInfo>>& groups) override;
  void ZVTableViewDidSelectRowAtIndexPath(WYTableview& list, const ui::IndexPath& path) override;
  // Opening the drop-down, opening the filter panel.
  void openLeftList();
  void openFilterPanel();

  // What an opener sets.
  void setProductID(long productID) override { productID_ = productID; }
  long productID() const { return productID_; }
  void setCategoryItemHidden(bool hidden) override { categoryItemHidden_ = hidden; }
  bool categoryItemHidden() const { return categoryItemHidden_; }
  void setShouldShowShaiXuanMenu(bool show) override { shouldShowShaiXuanMenu_ = show; }
  bool shouldShowShaiXuanMenu() const { return shouldShowShaiXuanMenu_; }
  // Set on a screen pushed from the drop-down. Its first appearance inside a navigation controller
  // clears the flag and removes the category screen below it.
  bool needsRemovePreviousViewControllerAfterViewDidAppear = false;

  const std::shared_ptr<MasterCategoryModel>& cateModel() const { return cateModel_; }
  const std::shared_ptr<MasterCategoryInfo>& cateInfo() const { return cateInfo_; }
  bool hasTab() const { return hasTab_; }
  long subAreaCode() const { return subAreaCode_; }
  const std::shared_ptr<XTSegmentControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<ui::ScrollView>& carousel() const { return carousel_; }
  const std::map<std::string, ui::ViewControllerRef>& areaVCs() const { return areaVCs_; }
  const std::optional<MasterLeftTableModel::List>& tableViewDataArray() const { return tableViewDataArray_; }
  // Call before the view loads to save the list request; viewDidLoad then only looks up the row.
  void setTableViewDataArray(MasterLeftTableModel::List list) { tableViewDataArray_ = std::move(list); }
  long rowIndex() const { return rowIndex_; }
  const std::shared_ptr<WYTableview>& tableView() const { return tableView_; }
  const std::vector<std::shared_ptr<ScreenSectionInfo>>& rightButtonDataArray() const {
    return rightButtonDataArray_;
  }
  const std::shared_ptr<RightMenuView>& menuView() const { return menuView_; }
  // Made on first use, as are middleView, leftLabel and screeView. The title views come back null
  // while the title is hidden.
  const std::shared_ptr<ui::BarButtonItem>& filterItem();
  const ui::ViewControllerRef& scVC() const { return scVC_; }
  const std::shared_ptr<ui::View>& middleView();
  const std::shared_ptr<ui::Label>& leftLabel();
  const std::shared_ptr<ui::View>& screeView();
  const std::shared_ptr<ui::View>& screenViewContentView() const { return screenViewContentView_; }
  int filterGroupTries() const { return filterGroupTries_; }

 private:
  std::weak_ptr<MasterCategoryViewController> weakSelf();
  void loadVisiblePages();
  std::shared_ptr<ui::View> pageViewAtIndex(std::size_t index);
  void requestFilterGroups(const std::shared_ptr<screenViewCenter>& center,
                           const std::shared_ptr<ScreenInfo>& info);
  void closeOverlay();
  double carouselPageWidth() const;

  long productID_ = 0;
  bool categoryItemHidden_ = false;
  // At first the opener's wish for a filter button; later whether the groups were found, as
  // setRightMenuShown overwrites it.
  bool shouldShowShaiXuanMenu_ = false;

  std::shared_ptr<MasterCategoryModel> cateModel_;
  // Set only for a reply with areaCode 32; otherwise null, and the single page uses the screen's
  // own path.
  std::shared_ptr<MasterCategoryInfo> cateInfo_;
  bool hasTab_ = false;
  long subAreaCode_ = 0;
  std::shared_ptr<XTSegmentControl> segmentControl_;
  std::shared_ptr<ui::ScrollView> carousel_;
  // One slot per page, null until the page is first scrolled near. Its size is the page count for
  // all index checks.
  std::vector<std::shared_ptr<ui::View>> pageViews_;
  // Keyed by the page index written as text, such as "0". Holds only screens that were really
  // created.
  std::map<std::string, ui::ViewControllerRef> areaVCs_;
  // Unset means not loaded, which is different from a loaded list with no entries: only the former
  // makes viewDidLoad send the request.
  std::optional<MasterLeftTableModel::List> tableViewDataArray_;
  std::shared_ptr<MasterLeftTableModel> leftModel_;
  // The row of this product in tableViewDataArray_, or -1 while none is found. It is passed to the
  // drop-down when that is first built.
  long rowIndex_ = -1;
  std::shared_ptr<WYTableview> tableView_;
  // The groups from the reply with the ordering group last; its size sets the height of the open
  // panel.
  std::vector<std::shared_ptr<ScreenSectionInfo>> rightButtonDataArray_;
  std::shared_ptr<RightMenuView> menuView_;
  std::shared_ptr<ui::BarButtonItem> filterItem_;
  // The filtered list, made at the first choice that differs from the defaults and reused for
  // later ones.
  ui::ViewControllerRef scVC_;
  std::shared_ptr<ui::View> middleView_;
  std::shared_ptr<ui::Label> leftLabel_;
  // Lives in the navigation controller's view while shown, so the destructor has to remove it.
  std::shared_ptr<ui::View> screeView_;
  std::shared_ptr<ui::View> screenViewContentView_;
  std::shared_ptr<screenViewCenter> filterCenter_;
  // Failed attempts in the present round; it also indexes kFilterRetryDelays.
  int filterGroupTries_ = 0;
  // Retry and overlay timers, kept so that the destructor can cancel them. Entries are added but
  // not taken out while the screen lives.
  std::vector<fnd::TimerRef> timers_;
};
