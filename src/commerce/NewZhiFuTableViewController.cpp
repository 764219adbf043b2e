/*
 * Runs the checkout of one order: it lays out the table and the pay bar, keeps the total in step
 * with the coupon, and hands the order to its payment. The ZhiFuModel is the shared state:
 * address, coupon and total are written into it, the rows are drawn from it, and the payment is
 * made with the same object. viewDidLoad has to run first, because it creates the table, label and
 * payment that other methods use without a check. Callbacks hold the screen weakly, and row taps
 * and coupons are ignored while the payment is busy or confirming, or once the order is paid.
 */
#include "src/commerce/NewZhiFuTableViewController.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/commerce/MyAddressViewController.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/commerce/ZhiFuCells.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"

namespace {

using commerce_request::hud;

// Used for both the table's height and the bar's position, so the table ends exactly where the bar
// begins: in a view 667 high, at 617.
constexpr double kBarHeight = 50;

// The screen must already be owned by a shared_ptr, so this cannot be used in the constructor.
std::weak_ptr<NewZhiFuTableViewController> weakOf(NewZhiFuTableViewController& screen) {
  return std::static_pointer_cast<NewZhiFuTableViewController>(screen.shared_from_this());
}

// A fee in fen as a whole number of at least 1 fen, written in decimal digits only.
std::optional<long long> wholeFen(const std::string& fee) {
  // The limit of 12 digits keeps std::stoll within range. "0500" passes as 500, while "12.5", "-5"
  // and an empty text are refused here and "0" just below.
  if (fee.empty() || fee.size() > 12 || !std::all_of(fee.begin(), fee.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const long long fen = std::stoll(fee);
  if (fen < 1) return std::nullopt;
  return fen;
}

}  // namespace

ui::ViewControllerRef NewZhiFuTableViewController::zhiFuViewController() {
  return ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName);
}

void NewZhiFuTableViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  view()->setBackgroundColor(order_rows::background());
  // A model set before the view loads is kept; otherwise an empty one stands in, since everything
  // below reads myModel_ without a null check.
  if (!myModel_) myModel_ = std::make_shared<ZhiFuModel>();
  const ui::Rect bounds = view()->bounds();

  myTableView_ = ui::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - kBarHeight});
  myTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  myTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  myTableView_->setBackgroundColor(order_rows::background());
  myTableView_->setTableFooterView(std::make_shared<ui::View>());
  view()->addSubview(myTableView_);

  auto bar = std::make_shared<ui::View>(ui::Rect{0, bounds.height() - kBarHeight, bounds.width(), kBarHeight});
  bar->setBackgroundColor(ui::Color::white());
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  view()->addSubview(bar);
  totalMoneyLabel_ = std::make_shared<ui::Label>(ui::Rect{15, 0, bounds.width() - 145, kBarHeight});
  totalMoneyLabel_->setFont(ui::Font::boldSystem(16));
  totalMoneyLabel_->setTextColor(order_rows::rgb(236, 53, 107));
  bar->addSubview(totalMoneyLabel_);
  zhifuButton_ = std::make_shared<ui::Button>(ui::Rect{bounds.width() - 120, 0, 120, kBarHeight});
  zhifuButton_->setTitle(kPayTitle);
  zhifuButton_->setTitleColor(ui::Color::white());
  zhifuButton_->titleLabel()->setFont(ui::Font::boldSystem(17));
  zhifuButton_->setBackgroundColor(order_rows::rgb(236, 53, 107));
  zhifuButton_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  auto weak = weakOf(*this);
  zhifuButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->zhifuButtonClick();
  });
  bar->addSubview(zhifuButton_);

  // The total is what the payment will charge: the order's amount less a coupon it already
  // holds, never below 1 fen.
  myModel_->totalPrice = static_cast<double>(myModel_->payableAmount());
  // The value is a row number of the method section: cellForRowAtIndexPath marks the row that
  // equals it.
  zhifuType_ = 1;
  // Taking off 0 only draws the label, and lifts a total of 0 or less to 1 fen.
  changeLastMoney(0);

  auto self = std::static_pointer_cast<NewZhiFuTableViewController>(shared_from_this());
  myTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  myTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));

  // The payment gets the model as it is now; a model set later would not reach it, so setMyModel
  // belongs before this point.
  payment_ = OrderPayment::make(myModel_);
  payment_->onPaid = [weak] {
    if (auto screen = weak.lock()) screen->paySuccessNext();
  };
  loadAddresses();
}

// Looks for a default address without blocking the screen. When the request fails or no entry is a
// default, the address section keeps its placeholder row and the user has to pick one.
void NewZhiFuTableViewController::loadAddresses() {
  addressModel_ = std::make_shared<MyAddressModel>();
  auto weak = weakOf(*this);
  addressModel_->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        // The pointer form of any_cast gives null for a result of another type instead of
        // throwing.
        const auto* list = std::any_cast<MyAddressModel::AddressList>(&result);
        // An address the user picked before the list came stays.
        if (!self || !list || self->hasDefaultAddress_ || self->myModel_->myAddress) return;
        // The first default in list order wins; null entries are skipped.
        for (const auto& address : *list) {
          if (!address || !address->isDefault) continue;
          self->hasDefaultAddress_ = true;
          self->refreshTableView(address);
          return;
        }
      },
      [](const std::optional<ServiceError>&) {});
}

void NewZhiFuTableViewController::refreshTableView(const std::shared_ptr<MyAddressModel>& address) {
  if (!address) return;
  // The show type is set on a copy, so the object held by the address list is not the one changed
  // here.
  auto chosen = address->copy();
  chosen->setShowType(1);
  myModel_->myAddress = chosen;
  myTableView_->reloadData();
}

// Works on the running total, so each call deducts again. With 5000 fen, taking off 1200 leaves
// 3800 and shows 38.00; with 1000 fen, taking off 1500 gives -500, which becomes 1 fen and shows
// 0.01.
void NewZhiFuTableViewController::changeLastMoney(double fen) {
  myModel_->totalPrice -= fen;
  if (myModel_->totalPrice <= 0) myModel_->totalPrice = 1;
  char text[64];
  std::snprintf(text, sizeof text, "总价:￥%.2f", myModel_->totalPrice / 100.0);
  totalMoneyLabel_->setText(text);
}

bool NewZhiFuTableViewController::choicesLocked() const {
  return payment_->busy() || payment_->confirming() || paySuccess_;
}

// fanhui fills couponAmount, so this turns false after one accepted coupon and a second cannot be
// deducted from the same order.
bool NewZhiFuTableViewController::canChooseCoupon() const {
  return myModel_->shoopingModel && myModel_->shoopingModel->couponAmount.empty();
}

void NewZhiFuTableViewController::fanhui(const std::shared_ptr<DHItemModel>& item) {
  // Checked again although the row tap checked it, because the payment may have started or a
  // coupon been stored by the time the wallet answers.
  if (!item || !canChooseCoupon() || choicesLocked()) return;
  const auto fen = wholeFen(item->infoFreeStr);
  if (!fen || item->infoCodeStr.empty()) {
    hud(kCouponRefused, 2.0);
    return;
  }
  NewOrderModel& order = *myModel_->shoopingModel;
  // Written from the parsed number, so leading zeros are gone: "0500" is stored as "500".
  order.couponAmount = std::to_string(*fen);
  order.couponCode = item->infoCodeStr;
  changeLastMoney(static_cast<double>(*fen));
  // One row is enough: the total label sits in the bar, outside the table, and changeLastMoney has
  // already redrawn it.
  myTableView_->reloadRowsAtIndexPaths({{kCouponSection, 0}});
}

// A paid order is answered first, so it can't be sent again; a missing address then stops the
// payment before anything is created.
void NewZhiFuTableViewController::zhifuButtonClick() {
  if (paySuccess_) {
    hud(OrderPayment::kPaid, 2.0);
    return;
  }
  if (!myModel_->myAddress) {
    hud(kNoAddress, 2.0);
    return;
  }
  payment_->createOrder();
}

void NewZhiFuTableViewController::paySuccessNext() {
  // Set before the delegate is told and before the screen leaves, so a tap or a coupon arriving
  // during the closing finds the choices locked.
  paySuccess_ = true;
  if (auto delegate = payDelegate()) delegate->paySuccess();
  auto navigation = navigationController();
  if (!navigation) return;
  auto self = shared_from_this();
  if (navigation->topViewController() == self) {
    navigation->popViewController(true);
    return;
  }
  // Something was opened over the checkout meanwhile: the paid order's screen still goes.
  auto stack = navigation->viewControllers();
  // A stack of list, checkout, address list becomes list, address list, and the user stays on the
  // screen in front. The local self keeps this screen alive until the method returns.
  stack.erase(std::remove(stack.begin(), stack.end(), self), stack.end());
  navigation->setViewControllers(stack, false);
}

int NewZhiFuTableViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return myModel_->numForSection(section);
}

// Builds each row from the model's present state. Sections without a case of their own, such as
// kBalanceSection, get a plain cell, and heightForRowAtIndexPath gives them no height.
std::shared_ptr<ui::TableViewCell> NewZhiFuTableViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                      const ui::IndexPath& path) {
  switch (path.section) {
    case kAddressSection: {
      const auto& address = myModel_->myAddress;
      if (!address) return ZhiFuOtherCell1::zhifuCell1(0);
      const std::size_t row = static_cast<std::size_t>(path.row);
      // The address names its own row classes. A row past the end of that list, or a name that
      // yields no order row, leaves the cell null and ends in a plain cell below.
      auto cell = row < address->cellIdentifier.size() ? OrderBaseTableViewCell::loadFromNib(address->cellIdentifier[row])
                                                        : nullptr;
      // The class of the loaded cell decides what is filled in; the two classes are siblings, so
      // at most one of these casts succeeds.
      if (auto title = std::dynamic_pointer_cast<OrderInfoTableViewCell1>(cell)) title->titleLabel->setText(kAddressTitle);
      if (auto receiver = std::dynamic_pointer_cast<WuLiuInfoTableViewCell1>(cell)) receiver->addMyaddress(*address);
      if (!cell) return ui::make<ui::TableViewCell>();
      cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
      return cell;
    }
    case kGoodsSection:
      return order_rows::cell(myModel_->shoopingModel, path);
    case kCouponSection: {
      auto cell = ZhiFuOtherCell1::zhifuCell1(1);
      cell->fillContent(myModel_);
      return cell;
    }
    case kMethodSection: {
      if (path.row == 0) return YuChunMoneyCell1::yuChunMoney();
      auto cell = ZhiFuMethodTableViewCell::zhifuMethod(1);
      // Row 0 has its own cell above, so the selectable methods count from 1 and compare directly
      // with zhifuType_.
      cell->setBeSelect(path.row == zhifuType_);
      return cell;
    }
    case kInvoiceSection: {
      auto cell = ZhiFuOtherCell2::zhifuCell2(1);
      cell->fillContent(myModel_);
      std::weak_ptr<NewZhiFuTableViewController> weak = weakOf(*this);
      // The cell asks at the moment of use, not when it is drawn, so a payment started later still
      // locks it. Capturing the screen strongly would form a cycle through the table.
      cell->locked = [weak] {
        auto self = weak.lock();
        return self && self->choicesLocked();
      };
      return cell;
    }
    default:
      return ui::make<ui::TableViewCell>();
  }
}

// Has to follow the same cases as cellForRowAtIndexPath, or rows are drawn at the wrong height.
double NewZhiFuTableViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  switch (path.section) {
    case kAddressSection: {
      const auto& address = myModel_->myAddress;
      const std::size_t row = static_cast<std::size_t>(path.row);
      // Covers the placeholder row and any row the address lists no height for.
      if (!address || row >= address->cellHeight.size()) return 44;
      // The heights are kept as text; one that doesn't start with a number reads as 0.
      return std::strtod(address->cellHeight[row].c_str(), nullptr);
    }
    case kGoodsSection:
      return myModel_->shoopingModel ? order_rows::height(*myModel_->shoopingModel, path.row) : 0;
    case kMethodSection:
      return path.row == 0 ? 44 : 69;
    case kCouponSection:
    case kInvoiceSection:
      return 44;
    default:
      return 0;
  }
}

double NewZhiFuTableViewController::heightForHeaderInSection(ui::TableView&, int section) {
  switch (section) {
    case kAddressSection: return myModel_->myAddress ? 1 : 10;
    case kCouponSection: case kMethodSection: case kInvoiceSection: return 10;
    default: return 0;
  }
}

// A clear view of the header's own height lets the table's background show as the gap between
// sections.
ui::ViewRef NewZhiFuTableViewController::viewForHeaderInSection(ui::TableView& table, int section) {
  auto space = std::make_shared<ui::View>(ui::Rect{0, 0, table.bounds().width(), heightForHeaderInSection(table, section)});
  space->setBackgroundColor(ui::Color::clear());
  return space;
}

void NewZhiFuTableViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
  // Comes before the lock check, so a tap that is ignored leaves no row highlighted.
  table.deselectRowAtIndexPath(path, false);
  if (choicesLocked()) return;
  // Without an address any row of the section opens the list; with one, only row 1 does.
  if (path.section == kAddressSection && (!myModel_->myAddress || path.row == 1))
    openAddressList();
  else if (path.section == kCouponSection && canChooseCoupon())
    openWallet();
}

void NewZhiFuTableViewController::openAddressList() {
  auto navigation = navigationController();
  // A quick second tap finds the list already on top and pushes nothing.
  if (!navigation || navigation->topViewController() != shared_from_this()) return;
  auto list = ui::make<MyAddressViewController>();
  list->selectType = 1;
  auto weak = weakOf(*this);
  list->cellBlock = [weak](const std::shared_ptr<MyAddressModel>& address) {
    if (auto self = weak.lock(); self && address) self->refreshTableView(address);
  };
  navigation->pushViewController(list, true);
}

void NewZhiFuTableViewController::openWallet() {
  // Only one screen is presented at a time, so a repeated tap does nothing.
  if (presentedViewController()) return;
  auto router = VCAirPort::make();
  router->setPasVC(shared_from_this());
  auto wallet = std::dynamic_pointer_cast<DHPushViewController>(router->presentVCWithTag(kWalletTag));
  // The wallet exists only once the router has presented it, so the delegate is set afterwards. It
  // is how the chosen coupon gets back to fanhui.
  if (wallet) wallet->setFaiDelegate(weakOf(*this));
}
