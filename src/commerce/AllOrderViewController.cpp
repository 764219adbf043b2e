/*
 * Shows one list of orders, a table section for each, and reloads it whenever the page appears or
 * a pull-up is released. The order manager fetches the list, and the answer replaces orderModels_,
 * from which the table callbacks count and build their rows. A serial number tells the newest
 * request from older ones still under way, and isaBool_ holds back the empty notice while loading.
 * A paid order makes the next reload quiet, so the payment message stays.
 */
#include "src/commerce/AllOrderViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/commerce/MyOrderContainterViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

// The type must be set before the view loads, because viewDidLoad hands it to the order manager
// once. The result is null when the storyboard yields no page of this class.
std::shared_ptr<AllOrderViewController> AllOrderViewController::make(int viewOrderType) {
  auto page = std::dynamic_pointer_cast<AllOrderViewController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
  if (page) page->viewOrderType = viewOrderType;
  return page;
}

void AllOrderViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  orderManager_ = std::make_shared<MyOrderManager>();
  orderManager_->currentType = viewOrderType;
  myTableView_ = ui::make<PullTableView>(view()->bounds());
  myTableView_->setRefreshType(1);
  myTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  myTableView_->setBackgroundColor(order_rows::background());
  myTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->setBackgroundColor(order_rows::background());
  view()->addSubview(myTableView_);
  // The table wants three different interfaces of this one object, so the page is cast to its full
  // type first and then to each base.
  auto self = std::dynamic_pointer_cast<AllOrderViewController>(shared_from_this());
  myTableView_->setPullDelegate(std::static_pointer_cast<PullTableViewDelegate>(self));
  myTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  myTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
}

void AllOrderViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  requestMyOrderList();
}

void AllOrderViewController::requestMyOrderList() {
  // After a payment the checkout's "订单支付成功" is on the window: the reload that follows
  // goes without a spinner, which would take the message away.
  quietLoad_ = quietNextLoad_;
  quietNextLoad_ = false;
  if (!quietLoad_) ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  isaBool_ = true;
  // A pull-up may go out while the appearance's request is still under way. Every answer
  // brings its rows, but only the answer of the last request ends the loading state: the
  // page says "暂无订单" only when nothing more is coming.
  const unsigned serial = ++lastRequest_;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  orderManager_->requestData(
      [weak, serial](const std::any& result) {
        auto self = std::dynamic_pointer_cast<AllOrderViewController>(weak.lock());
        if (!self) return;
        const bool last = serial == self->lastRequest_;
        // Cleared before the reload, because numberOfSectionsInTableView shows the empty notice
        // only when no load is under way.
        if (last) self->isaBool_ = false;
        // A reply without orders empties the page: an order paid meanwhile leaves its tab.
        const auto* orders = std::any_cast<MyOrderManager::OrderList>(&result);
        self->orderModels_ = orders ? *orders : MyOrderManager::OrderList{};
        self->myTableView_->reloadData();
        if (!last) return;
        self->myTableView_->stopPullTableViewRefresh();
        self->endLoading();
      },
      [weak, serial](const std::optional<ServiceError>&) {
        auto self = std::dynamic_pointer_cast<AllOrderViewController>(weak.lock());
        // A failure of an older request is dropped, since a newer one still runs and will end the
        // loading itself. The rows already shown stay.
        if (!self || serial != self->lastRequest_) return;
        self->isaBool_ = false;
        // The footer leaves its loading state too, so that the next pull-up asks again.
        self->myTableView_->stopPullTableViewRefresh();
        self->endLoading();
      });
}

void AllOrderViewController::endLoading() {
  isaBool_ = false;
  if (quietLoad_)
    ui::ProgressHUD::hideAllHUDsForView(view(), true);
  else
    ZEVOAlertView::hideAllHudViewInview(view(), true);
}

// Opens the screen an order row asks for; null means there is none, and a notice appears instead.
// A checkout gets this page as its pay delegate before it is pushed, so that its success reaches
// paySuccess.
void AllOrderViewController::pushToVc(const ui::ViewControllerRef& screen) {
  if (!screen) {
    ZEVOAlertView::showZVHudWithBody(kDoneText, 5, 1.0);
    return;
  }
  if (auto checkout = std::dynamic_pointer_cast<NewZhiFuTableViewController>(screen))
    checkout->setPayDelegate(std::dynamic_pointer_cast<AllOrderViewController>(shared_from_this()));
  if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void AllOrderViewController::paySuccess() {
  // Set before the container is looked up, so the next reload is quiet even when the page has no
  // such parent.
  quietNextLoad_ = true;
  auto container = std::dynamic_pointer_cast<MyOrderContainterViewController>(parentViewController());
  if (!container) return;
  for (auto& page : container->arrViewControllers()) page->refreshTableView();
}

// Besides counting, this puts up or removes the empty notice, so each reload brings it up to date.
// While a load runs with no orders, the notice is left as it is.
int AllOrderViewController::numberOfSectionsInTableView(ui::TableView&) {
  if (!orderModels_.empty()) {
    if (emptyLabel_) emptyLabel_->removeFromViewController(this);
  } else if (!isaBool_) {
    if (!emptyLabel_) emptyLabel_ = ui::make<BPEmptyAlertLabel>(kEmptyText);
    emptyLabel_->showOnViewController(this);
  }
  return static_cast<int>(orderModels_.size());
}

int AllOrderViewController::numberOfRowsInSection(ui::TableView&, int section) {
  if (section < 0 || static_cast<std::size_t>(section) >= orderModels_.size()) return 0;
  // The order decides how many rows it has, so the count may differ from section to section.
  return orderModels_[static_cast<std::size_t>(section)]->cellRowNumFromShowType(0);
}

std::shared_ptr<ui::TableViewCell> AllOrderViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                 const ui::IndexPath& path) {
  if (path.section < 0 || static_cast<std::size_t>(path.section) >= orderModels_.size()) return nullptr;
  return order_rows::cell(orderModels_[static_cast<std::size_t>(path.section)], path,
                          std::dynamic_pointer_cast<AllOrderViewController>(shared_from_this()));
}

double AllOrderViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  if (path.section < 0 || static_cast<std::size_t>(path.section) >= orderModels_.size()) return 0;
  return order_rows::height(*orderModels_[static_cast<std::size_t>(path.section)], path.row);
}

ui::ViewRef AllOrderViewController::viewForHeaderInSection(ui::TableView& table, int) {
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, table.bounds().size.width, 10});
  header->setBackgroundColor(ui::Color::clear());
  return header;
}

// Only the "more" row reacts. Its reload makes the table ask for the row counts and heights again.
void AllOrderViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<OrderBaseTableViewCell>(table.cellForRowAtIndexPath(path));
  if (cell && cell->cellType() == OrderBaseTableViewCell::kMoreRow) table.reloadData();
}

// The page is the table's delegate, so scroll events arrive here and have to be passed back for
// the table to notice a pull.
void AllOrderViewController::scrollViewDidScroll(ui::ScrollView&) {
  myTableView_->pullTableViewDidScroll(*myTableView_);
}

void AllOrderViewController::scrollViewDidEndDragging(ui::ScrollView&, bool) {
  myTableView_->pullTableViewDidEndDragging(*myTableView_);
}

void AllOrderViewController::pullTableViewDidStartPullUpLoadMore(PullTableView& table) {
  // Matches the refresh type set in viewDidLoad; with another value a pull-up would ask for
  // nothing.
  if (table.refreshType() == 1) requestMyOrderList();
}
