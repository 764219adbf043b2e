/*
 * Lists the subscribed packages page by page and loads them anew after a store restore. A load
 * runs from reloadTableViewDataSource through loadData and orderModel_ to showPage, which adds the
 * records to orderDatasource_ and hands the same rows to the table's delegate. A restore sets
 * restoreBL_, and a receipt notification that finds it set clears it and starts a reload. The
 * handlers hold weak pointers, so a reply that comes after the screen is gone does nothing.
 */
#include "src/commerce/MyOrderViewController.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/commerce/CBSingleton.hpp"
#include "src/commerce/CBStoreManager.hpp"
#include "src/commerce/CBiOSStoreManager.hpp"
#include "src/commerce/MyOrderCell.hpp"
#include "src/commerce/StoreAlerts.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

namespace {

// shared_from_this yields a pointer of a base type, hence the cast. The screen must already be
// owned by a shared_ptr, so this cannot be used in a constructor.
std::weak_ptr<MyOrderViewController> weakOf(MyOrderViewController& screen) {
  return std::static_pointer_cast<MyOrderViewController>(screen.shared_from_this());
}

}  // namespace

void MyOrderViewController::viewDidLoad() {
  ZEVO_RefreshViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  auto weak = weakOf(*this);

  restoreButton_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 60, 28});
  restoreButton_->setTitle(kRestoreTitle);
  restoreButton_->titleLabel()->setFont(ui::Font::boldSystem(14));
  restoreButton_->setTitleColor(ui::Color::fromWhite(0.2));
  restoreButton_->setBackgroundImage(ui::Image::named("btnF"));
  restoreButton_->setBackgroundImage(ui::Image::named("btn_pressedg"), ui::ControlState::Selected);
  restoreButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->restore();
  });
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(restoreButton_));

  // The receipt comes as a notification rather than as an answer to restore(), so the screen
  // listens from its loading on.
  observers_.add(CBiOSStoreManager::kGotRecipt, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->purchaseGotRecipts(n);
  });
  restoreBL_ = false;

  const auto& table = refreshTableView();
  table->setBackgroundColor(ui::Color::fromWhite(0.94));
  table->separatorStyle = ui::TableViewCellSeparatorStyle::None;

  // The model and the data source must exist before the load at the end of this method: loadData
  // calls the one and showPage fills the other.
  orderModel_ = std::make_shared<MyOrderModel>();
  orderDatasource_ = std::make_shared<MyOrderDataSource>(
      kCellIdentifier, TableDataSource::cellClassNamed("TWCell"),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        if (auto row = std::dynamic_pointer_cast<TWCell>(cell)) row->configureCellWithCellDatas(item);
      });
  setRightBarHide();

  // Taken from the cell's own constant, 80, so that the table's row height and the row's layout
  // stay in step.
  tableDelegate()->cellHeight = [](const ui::IndexPath&) { return static_cast<float>(MyOrderCell::kHeight); };
  tableDelegate()->selectCell = [](const ui::IndexPath&, const std::any&) {};
  table->setDelegate(tableDelegate());
  // The base screen and the table are given the same object, so rows added to it are the rows the
  // table asks for.
  setTableDataSource(orderDatasource_);
  table->setDataSource(orderDatasource_);
  // The list scrolls, so that every package can be seen.
  table->setScrollEnabled(true);

  // Comes last, when the table, its delegate and its data source are connected.
  reloadTableViewDataSource();
}

void MyOrderViewController::reloadTableViewDataSource() {
  ZEVO_RefreshViewController::reloadTableViewDataSource();
  loadData();
}

void MyOrderViewController::loadData() {
  auto weak = weakOf(*this);
  orderModel_->getSingeTypeFavoriteListByPage(
      currentPage(), 2,
      [weak](const MyOrderModel::Subscriptions& page) {
        if (auto self = weak.lock()) self->showPage(page);
      },
      [weak](const std::optional<ServiceError>&) {
        if (auto self = weak.lock()) self->pageFailed();
      });
}

void MyOrderViewController::showPage(const MyOrderModel::Subscriptions& page) {
  // The opening load and every reload show the page alone; a further page joins the list.
  if (!nextloading()) setReloading(true);
  // An arriving page also ends the wait for a receipt; purchaseGotRecipts then returns early until
  // the next restore.
  restoreBL_ = false;
  uploadPageInit();
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  // A reference, so the loop extends the data source's own list: ten rows and a further page of
  // four make fourteen.
  auto& items = orderDatasource_->tableItems;
  for (const auto& subscription : page) items.push_back(subscription);
  // Assigned after the loop so that the delegate's list includes the new rows, and before the
  // loading is declared done.
  tableDelegate()->tableItems = items;
  doneLoadingTableViewData();
  if (page.empty())
    if (const auto& footer = refreshTableView()->footerView()) footer->setHidden(true);
}

// Shows no message of its own: the model shows the toast once this handler has returned.
void MyOrderViewController::pageFailed() {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
  // The list stays as it was; a further page is asked for again by the next pull.
  refreshView();
  refreshTableView()->reloadData();
}

void MyOrderViewController::restore() {
  // Set before the store is asked, so that a receipt arriving at once is recognised as belonging
  // to a restore.
  restoreBL_ = true;
  auto store = CBiOSStoreManager::sharedInstance();
  if (!store->CanMakePay()) {
    store_alerts::showCannotPay();
    return;
  }
  store->restoreCompletedTransactions();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(CBiOSStoreManager::kPurchasingKey, true);
  defaults.synchronize();
  RequestProductData();
}

void MyOrderViewController::RequestProductData() { CBSingleton<CBStoreManager>::instance().initialStore(); }

void MyOrderViewController::purchaseGotRecipts(const fnd::Notification&) {
  // A receipt that comes while no restore is awaited leaves the list alone.
  if (!restoreBL_) return;
  // Cleared before the reload, so that a restore bringing three receipts in a row reloads the list
  // once, not three times.
  restoreBL_ = false;
  reloadTableViewDataSource();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(kRestoreKey, true);
  defaults.synchronize();
}

void MyOrderViewController::leftBarAction() {
  ZEVO_RefreshViewController::leftBarAction();
  // A screen shown without a navigation controller has nothing to pop, so the base's action is
  // then the whole effect.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
