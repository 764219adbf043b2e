/*
 * Declares a page that its owner sets up, with a request path, a title, perhaps a filter
 * description, and then puts on screen, where its first appearance starts the loading. To change
 * the filter of a page already made, the owner sets the new path and description and calls
 * reloadData, as the setters themselves neither load nor redraw. Pulls come in through the two
 * refresh callbacks and replies through the two take methods, which end in one of the updateViews
 * methods.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionViewFlowLayout.hpp"
#include "platform/ui/Label.hpp"
#include "src/home/MasterCategoryModel.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/MasterDelegate.hpp"
#include "src/home/UIReloadViewController.hpp"
#include "src/kit/BPCollectionView.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// These types appear here only behind shared_ptr, so the header needs no full definitions of them.
class LiveViewModel;
class MediaAreaItem;
class MediaSectionInfo;
class MediaSectionItemData;

// The content of one area as a paged collection: an area page of the content index (a ".json"
// path) or a programme search (a query path), with pull to refresh, load more, the "无数据"
// label, and as a filtered list a header with the filter's description and "清除筛选".
//
// Each load carries a generation number and only the reply of the latest load is taken, so the
// reply of a previous filter or page can never land over the current one.
class MasterAreaViewController : public ZEVO_BaseViewController,
                                 public BPRefreshDelegate,
                                 public UIReloadViewController,
                                 public AirPortPageScreen {
 public:
  static constexpr const char* kLoadingText = "正在加载中..";
  static constexpr const char* kLoadingMoreText = "正在努力加载中..";
  static constexpr const char* kEmptyText = "无数据";
  static constexpr const char* kClearText = "清除筛选";
  static constexpr const char* kClearNotification = "com.mx7r.clear.screen.parameters.notification.name";
  // Age in seconds beyond which an appearing page loads again: at 600 the list is kept, at 601 it
  // is reloaded.
  static constexpr double kStaleSeconds = 600;
  // Seconds between a pull and the work it starts.
  static constexpr double kPullDelay = 0.1;
  static constexpr double kHeaderHeight = 30;
  static constexpr int kEmptyTag = 10;

  MasterAreaViewController() = default;
  ~MasterAreaViewController() override;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Loads the page the model's currentPage names, without resetting it; use reloadData to begin
  // again at page 1.
  void getDataFromServer();
  void reloadData() override;
  // Takes the page off its parent and posts kClearNotification with the page as its object;
  // resetting the filter is left to whoever observes it.
  void clearScreenParameter() override;
  std::optional<std::string> screenDescriptionText() const override { return screenDescriptionText_; }
  // Only stores the text; the header shows it when the view loads or at the next reloadData.
  void setScreenDescriptionText(const std::optional<std::string>& text) override {
    screenDescriptionText_ = text;
  }

  void collectionViewDidRefresh(BPCollectionView&, ui::Control&) override;
  void collectionViewDidLoadingMore(BPCollectionView&, ui::Control&) override;

  void updateViewsWithSectionItemData(const std::shared_ptr<MediaSectionItemData>& data);
  void updateViewsWithAreaItem(const std::shared_ptr<MediaAreaItem>& area);
  // Stops the refresh controls and the spinners and allows new pulls; it does not cancel a request
  // under way.
  void endLoading();
  void pushAreaWithSectionInfo(const std::shared_ptr<MediaSectionInfo>& section);

  // Taking the index reply and the search reply (the reply as the data centre delivers it).
  void takeIndexReply(const fnd::Json& reply);
  void takeSearchReply(const fnd::Json& reply);

  void setProductID(long productID) override { productID_ = productID; }
  long productID() const { return productID_; }
  const std::shared_ptr<MediaSectionInfo>& previousSectionInfo() const { return previousSectionInfo_; }
  void setPreviousSectionInfo(std::shared_ptr<MediaSectionInfo> s) { previousSectionInfo_ = std::move(s); }

  // Null until the view has loaded, as are the collection, its data source and its delegate.
  const std::shared_ptr<MasterCategoryModel>& cateModel() const { return cateModel_; }
  const std::shared_ptr<BPCollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<MasterDataSource>& collectionViewDataSource() const { return dataSource_; }
  const std::shared_ptr<MasterDelegate>& collectionViewDelegate() const { return delegate_; }
  const std::shared_ptr<MediaSectionItemData>& sectionItemData() const { return sectionItemData_; }
  const std::shared_ptr<MediaAreaItem>& areaItem() const { return areaItem_; }
  bool isLoading() const { return isLoading_; }
  bool isSearchType() const { return isSearchType_; }
  const std::optional<fnd::TimePoint>& lastUpdateTime() const { return lastUpdateTime_; }
  const std::shared_ptr<ui::Label>& emptyView() const { return emptyView_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::Label>& scLabel() const { return scLabel_; }
  const std::shared_ptr<ui::Button>& clearBtn() const { return clearBtn_; }
  unsigned long generation() const { return generation_; }

 private:
  std::weak_ptr<MasterAreaViewController> weakSelf();
  void buildHeaderIfNeeded();
  void showEmptyLabel(bool show);
  void mergeLiveProgrammes(unsigned long generation);
  void later(std::function<void(MasterAreaViewController&)> action);

  long productID_ = 0;
  std::optional<std::string> screenDescriptionText_;
  std::shared_ptr<MediaSectionInfo> previousSectionInfo_;

  std::shared_ptr<MasterCategoryModel> cateModel_;
  std::shared_ptr<LiveViewModel> liveModel_;
  std::shared_ptr<BPCollectionView> collectionView_;
  std::shared_ptr<ui::CollectionViewFlowLayout> flowLayout_;
  std::shared_ptr<MasterDataSource> dataSource_;
  std::shared_ptr<MasterDelegate> delegate_;
  std::shared_ptr<MediaSectionItemData> sectionItemData_;
  std::shared_ptr<MediaAreaItem> areaItem_;
  // True from the start of a load, or from a load-more pull already, until endLoading; pulls are
  // ignored meanwhile.
  bool isLoading_ = false;
  // Set anew from the path at each load; only a search can report more pages.
  bool isSearchType_ = false;
  // Empty until content has first been shown, which makes the first appearance load.
  std::optional<fnd::TimePoint> lastUpdateTime_;
  std::shared_ptr<ui::Label> emptyView_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::Label> scLabel_;
  std::shared_ptr<ui::Button> clearBtn_;
  // Goes up by one per load: once load 4 has started, a reply captured with 3 is dropped.
  unsigned long generation_ = 0;
  std::vector<fnd::TimerRef> timers_;
};
