/*
 * Shows one list of picture tiles, filled by either of two request models. The mode chosen when
 * the screen is made decides in viewDidLoad which model is asked and how much room stays free at
 * the bottom. Both answers pass through the same block into refreshTable, which replaces the list
 * and reloads the collection. The collection then asks back for count, cells and sizes, all drawn
 * from that list, and a tap hands the tile's model to the router.
 */
#include "src/live/pages/JIngCaiHuodongViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/live/Activitymodel.hpp"
#include "src/live/NewZhuanTiModel.hpp"
#include "src/shell/VCAirPort.hpp"

std::shared_ptr<JIngCaiHuodongViewController> JIngCaiHuodongViewController::jingcaiOrZhuantiVc(
    bool isActivity) {
  auto screen = std::dynamic_pointer_cast<JIngCaiHuodongViewController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
  // Reached when the storyboard gives nothing or a controller of another class, so the caller
  // still gets a screen.
  if (!screen) screen = ui::make<JIngCaiHuodongViewController>();
  // The mode has to be set before the view loads: viewDidLoad reads it once for the layout and the
  // request, and a later change reloads nothing.
  screen->setIsActivity(isActivity);
  return screen;
}

void JIngCaiHuodongViewController::viewDidLoad() {
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  setTitle(kTitle);
  setNavTitle(kTitle);
  dataArr_.clear();

  // Topics only: a view 600 points high gives a collection of 580. Activities keep the initial 0
  // and fill the view.
  if (!isActivity_) bottomConstraint_ = kTopicBottomDistance;
  const ui::Rect bounds = view()->bounds();
  // One tile a line, 6 points in from either side.
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->sectionInset = {0, 6, 8, 6};
  layout->minimumLineSpacing = 8;
  collectView_ = ui::make<ui::CollectionView>(
      ui::Rect{0, 0, bounds.width(), std::max(0.0, bounds.height() - bottomConstraint_)}, layout);
  collectView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  collectView_->setBackgroundColor(ui::Color::rgba(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1));
  // The collection gets weak references to its delegate and data source, so the screen, which owns
  // the collection, is not kept alive by it in return.
  auto self = std::static_pointer_cast<JIngCaiHuodongViewController>(shared_from_this());
  collectView_->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
  collectView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  // Registered under the identifier that cellForItemAtIndexPath dequeues with; the two must stay
  // the same.
  collectView_->registerClass<MediaCollection4Cell>(kCellIdentifier);
  view()->addSubview(collectView_);

  if (isActivity_)
    loadActivities();
  else
    loadTopics();
}

namespace {

// The tiles a request model hands back, shown while the screen is there and when there are any.
template <class Items>
std::function<void(const std::optional<Items>&)> showTiles(std::weak_ptr<ui::ViewController> weak) {
  // The block holds the screen weakly because the screen owns the model that is given the block.
  // The static cast relies on both callers passing a JIngCaiHuodongViewController. A missing or
  // empty answer leaves the present tiles alone.
  return [weak](const std::optional<Items>& items) {
    auto screen = std::static_pointer_cast<JIngCaiHuodongViewController>(weak.lock());
    if (!screen || !items || items->empty()) return;
    screen->refreshTable({items->begin(), items->end()});
  };
}

}  // namespace

void JIngCaiHuodongViewController::loadActivities() {
  // Kept in a member so that the model outlives this call while its request runs.
  activityModel_ = std::make_shared<Activitymodel>();
  activityModel_->requestData(showTiles<Activitymodel::Items>(weak_from_this()),
                              [](const std::optional<ServiceError>&) {});
}

void JIngCaiHuodongViewController::loadTopics() {
  topicModel_ = std::make_shared<NewZhuanTiModel>();
  // The model shows the failure as a toast once a failed block is given.
  topicModel_->requestData(showTiles<NewZhuanTiModel::Items>(weak_from_this()),
                           [](const std::optional<ServiceError>&) {});
}

void JIngCaiHuodongViewController::refreshTable(std::vector<std::shared_ptr<DataModelSetup>> list) {
  dataArr_ = std::move(list);
  // Before viewDidLoad there is no collection to reload, and viewDidLoad starts again from an
  // empty list.
  if (collectView_) collectView_->reloadData();
}

double JIngCaiHuodongViewController::windowWidth() {
  if (auto window = ui::Application::shared().keyWindow()) return window->bounds().width();
  return ui::Screen::bounds().width();
}

int JIngCaiHuodongViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(dataArr_.size());
}

std::shared_ptr<ui::CollectionViewCell> JIngCaiHuodongViewController::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<MediaCollection4Cell>(
      view.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, path));
  // The index is checked before the list is read; a cell outside the list is returned without new
  // content.
  if (cell && path.item() >= 0 && static_cast<std::size_t>(path.item()) < dataArr_.size())
    cell->fillContentWith(dataArr_[static_cast<std::size_t>(path.item())]);
  return cell;
}

ui::Size JIngCaiHuodongViewController::sizeForItemAtIndexPath(ui::CollectionView&,
                                                              ui::CollectionViewFlowLayout&,
                                                              const ui::IndexPath&) {
  // The 12 points are the section's two side insets of 6. A window 320 wide gives a tile 308 wide
  // and about 137 high.
  const double width = windowWidth() - 12;
  return {width, width * kTileAspect};
}

ui::Size JIngCaiHuodongViewController::referenceSizeForHeaderInSection(ui::CollectionView&,
                                                                       ui::CollectionViewFlowLayout&, int) {
  // The section's top inset is 0, so this empty header makes the gap of 8 above the first tile.
  return {windowWidth(), 8};
}

void JIngCaiHuodongViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& path) {
  if (path.item() < 0 || static_cast<std::size_t>(path.item()) >= dataArr_.size()) return;
  auto router = VCAirPort::make();
  router->startFlyWithModel(dataArr_[static_cast<std::size_t>(path.item())], shared_from_this(), nullptr);
}
