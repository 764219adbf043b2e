#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "src/account/ActivityListScreen.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/model/DataModelSetup.hpp"

class Activitymodel;
class NewZhuanTiModel;

// "精彩活动": the service's current activities (or, in the second mode, its special topics) as
// large picture tiles, one under the other. A tap opens the tile through the router.
class JIngCaiHuodongViewController : public PersonCenterBaseViewController,
                                     public ActivityListScreen,
                                     public ui::CollectionViewDataSource,
                                     public ui::CollectionViewDelegate {
 public:
  static constexpr const char* kClassName = "JIngCaiHuodongViewController";
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kTitle = "精彩活动";
  static constexpr const char* kCellIdentifier = "Cell";
  // A tile's height to width, and the grey behind the tiles.
  static constexpr double kTileAspect = 454.0 / 1020.0;
  static constexpr double kBackgroundGrey = 0.886;
  static constexpr double kTopicBottomDistance = 20;

  // The screen of the storyboard "MyOrder": activities when `isActivity`, else special topics.
  static std::shared_ptr<JIngCaiHuodongViewController> jingcaiOrZhuantiVc(bool isActivity);

  void viewDidLoad() override;
  // The tiles shown become the list, and the collection reloads.
  void refreshTable(std::vector<std::shared_ptr<DataModelSetup>> list);
  void setNavTitle(const std::optional<std::string>& title) { PersonCenterBaseViewController::setNavTitle(title); }

  bool isActivity() const { return isActivity_; }
  void setIsActivity(bool isActivity) override { isActivity_ = isActivity; }
  const std::vector<std::shared_ptr<DataModelSetup>>& dataArr() const { return dataArr_; }
  const std::shared_ptr<ui::CollectionView>& collectView() const { return collectView_; }
  // The collection view's distance from the bottom of the screen's view.
  double bottomConstraint() const { return bottomConstraint_; }

  // The collection's questions.
  int numberOfItemsInSection(ui::CollectionView&, int section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& path) override;
  ui::Size sizeForItemAtIndexPath(ui::CollectionView&, ui::CollectionViewFlowLayout&, const ui::IndexPath&) override;
  ui::Size referenceSizeForHeaderInSection(ui::CollectionView&, ui::CollectionViewFlowLayout&, int) override;
  void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) override;

 private:
  void loadActivities();
  void loadTopics();
  // The key window's width (the screen's when there is none).
  static double windowWidth();

  std::shared_ptr<ui::CollectionView> collectView_;
  double bottomConstraint_ = 0;
  std::vector<std::shared_ptr<DataModelSetup>> dataArr_;
  bool isActivity_ = true;
  std::shared_ptr<Activitymodel> activityModel_;
  std::shared_ptr<NewZhuanTiModel> topicModel_;
};
