/*
 * Shows the address list and keeps it in step with the service. Each load goes through
 * reloadDataa, whether it comes from opening the screen, a pull, or a finished form. Its answer
 * replaces dataArray_ and reloads the table, whose row count call also shows or removes the empty
 * notice. Three members steer this: lastLoad_ tells the newest load from older ones, isaBool_
 * holds back the empty notice during a load, and isLoading_ blocks a second pull.
 */
#include "src/commerce/MyAddressViewController.hpp"

#include <algorithm>

#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/commerce/EditPersonInfoMationController.hpp"
#include "src/commerce/MyAddAddressController.hpp"
#include "src/commerce/MyAddreeCell.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

namespace {

const ui::Color kListBackground = ui::Color::rgba(227 / 255.0, 227 / 255.0, 227 / 255.0);

// The screen must already be owned by a shared_ptr. Blocks hold this weak pointer so that a
// pending answer or a button does not keep a closed screen alive.
std::weak_ptr<MyAddressViewController> weakOf(MyAddressViewController& screen) {
  return std::static_pointer_cast<MyAddressViewController>(screen.shared_from_this());
}

}  // namespace

void MyAddressViewController::viewDidLoad() {
  ZEVO_RefreshViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  reloadDataa();
  view()->addSubview(tableView());
  auto add = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
  add->setImage(ui::Image::named(kAddImage));
  auto weak = weakOf(*this);
  add->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->addAddress();
  });
  navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(add));
}

void MyAddressViewController::leftBarAction() {
  ZEVO_RefreshViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Builds the table on first use and returns the same one afterwards, so callers need not care
// whether viewDidLoad has added it yet.
const std::shared_ptr<ZXCustomeTableview>& MyAddressViewController::tableView() {
  if (tableView_) return tableView_;
  // As tall as the screen's view, so that the last card can be scrolled into sight.
  tableView_ = ui::make<ZXCustomeTableview>(view()->bounds());
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  // Ties the identifier to the cell's layout name; cellForRowAtIndexPath dequeues with the same
  // identifier and expects a MyAddreeCell.
  tableView_->registerClassNamed(MyAddreeCell::kLayoutName, kCellIdentifier);
  tableView_->setBackgroundColor(kListBackground);
  tableView_->setOpaque(true);
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  auto self = std::static_pointer_cast<MyAddressViewController>(shared_from_this());
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tableView_->setRefreshDelegate(std::static_pointer_cast<ZXRefreshDelegate>(self));
  tableView_->setRefreshControl(ui::make<ui::RefreshControl>());
  tableView_->setTableFooterView(std::make_shared<ui::View>());
  return tableView_;
}

void MyAddressViewController::reloadDataa() {
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  // Raised before the request so that a table reload during the load does not announce an empty
  // list.
  isaBool_ = true;
  // A pull may go out while the opening load is under way; answers come in order, and only
  // the answer of the newest load ends the loading state.
  const unsigned serial = ++lastLoad_;
  auto weak = weakOf(*this);
  MyAddressModel().requestData(
      [weak, serial](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        // Counts every successful answer, older loads included; failures are not counted.
        ++self->requestCount_;
        const auto* list = std::any_cast<MyAddressModel::AddressList>(&result);
        // An answer of another type is treated as no addresses.
        self->dataArray_ = list ? *list : MyAddressModel::AddressList{};
        // Suppose load 1 is open and a pull starts load 2. Answer 1 has serial 1 against lastLoad_
        // 2, so it fills the rows but leaves the loading state on; answer 2 replaces the rows and
        // ends it.
        const bool last = serial == self->lastLoad_;
        // Must come before reloadData: the row count call reads isaBool_, and an empty list would
        // otherwise get no notice.
        if (last) self->isaBool_ = false;
        self->tableView()->reloadData();
        if (last) self->endLoading();
      },
      [weak, serial](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        // A failure of an older load is ignored, since the newer one is still running. A failure
        // of the newest ends the loading state and keeps the rows already shown.
        if (!self || serial != self->lastLoad_) return;
        self->isaBool_ = false;
        self->endLoading();
      });
}

void MyAddressViewController::endLoading() {
  // Uses tableView_ itself, because tableView() would build a table just to stop its animation.
  if (tableView_ && tableView_->refreshControl() && tableView_->refreshControl()->isRefreshing())
    tableView_->refreshControl()->endRefreshing();
  // Lets the next pull through.
  isLoading_ = false;
  if (auto window = view()->window()) ZEVOAlertView::hideAllHudViewInview(window, true);
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}

// Only a pull sets isLoading_, so a pull during the opening load still starts its own request,
// while a second pull waits until endLoading.
void MyAddressViewController::tableViewDidRefresh(ZXCustomeTableview&, ui::Control&) {
  if (isLoading_) return;
  isLoading_ = true;
  reloadDataa();
}

// Besides counting, this keeps the empty notice current: rows remove it, an empty list outside a
// load shows it, and an empty list during a load leaves it as it is.
int MyAddressViewController::numberOfRowsInSection(ui::TableView&, int) {
  if (!dataArray_.empty()) {
    if (emptyLabel_) emptyLabel_->removeFromViewController(this);
  } else if (!isaBool_) {
    if (!emptyLabel_) emptyLabel_ = ui::make<BPEmptyAlertLabel>(kEmptyText);
    emptyLabel_->showOnViewController(this);
  }
  return static_cast<int>(dataArray_.size());
}

std::shared_ptr<ui::TableViewCell> MyAddressViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<MyAddreeCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // A row beyond the list returns the cell unfilled, with whatever texts it had.
  if (!cell || path.row < 0 || path.row >= static_cast<int>(dataArray_.size())) return cell;
  const auto& record = *dataArray_[static_cast<std::size_t>(path.row)];
  cell->personName->setText(record.userName);
  cell->addressNumber->setText(record.phone);
  cell->personAddress->setText(record.address);
  // Set both ways, because a reused card may still show the badge of another address.
  cell->changyongAddress->setAlpha(record.isDefault ? 1 : 0);
  return cell;
}

void MyAddressViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int>(dataArray_.size())) return;
  // Holds its own reference, so the record survives if an answer replaces dataArray_ meanwhile.
  const auto record = dataArray_[static_cast<std::size_t>(path.row)];
  auto navigation = navigationController();
  if (selectType == 1) {
    // The block gets the list's own record, not a copy. The screen goes back even when no block is
    // set.
    if (cellBlock) cellBlock(record);
    if (navigation) navigation->popViewController(true);
    return;
  }
  if (auto cell = table.cellForRowAtIndexPath(path)) cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  auto form = EditPersonInfoMationController::make();
  if (!form || !navigation) return;
  form->setModel(record);
  form->setIndex(path.row);
  auto weak = weakOf(*this);
  // std::erase compares pointers, so this removes the very record that was tapped. If a reload has
  // since replaced the list with new records, nothing matches and the list stays whole.
  std::weak_ptr<MyAddressModel> shown = record;
  form->reloadDataMyAddress([weak, shown](const MyAddressModel&, int, bool deleted) {
    auto self = weak.lock();
    if (!self) return;
    // A deleted address leaves the list at once, even before the reload answers.
    if (auto gone = shown.lock(); deleted && gone)
      std::erase(self->dataArray_, gone);
    // Goes before the table reload because it raises isaBool_: deleting the last address then
    // shows no empty notice until the load is over.
    self->reloadDataa();
    self->tableView()->reloadData();
  });
  navigation->pushViewController(form, true);
}

// The new address is not inserted locally; it appears once the load started by the form's block
// answers.
void MyAddressViewController::addAddress() {
  auto form = MyAddAddressController::make();
  auto navigation = navigationController();
  if (!form || !navigation) return;
  auto weak = weakOf(*this);
  form->setHandlerBlock([weak](const MyAddressModel&) {
    if (auto self = weak.lock()) self->reloadDataa();
  });
  navigation->pushViewController(form, true);
}
