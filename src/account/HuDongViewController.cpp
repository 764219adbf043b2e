/*
 * Loads the user's interaction records and lists them. viewDidLoad builds the table and itself
 * starts the first load through viewWillAppear; a successful answer goes to refreshTable, whose
 * reload makes the table ask for row counts, cells and heights from dataSource_. isaBool_ is true
 * while a load is out and keeps the empty-list label back until then. type_ picks the base class
 * set-up, the segment bar and how the order list opens, so it has to be set before the view loads.
 */
#include "src/account/HuDongViewController.hpp"

#include <any>

#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/account/HuDongTableViewCell.hpp"
#include "src/account/LingJiangTableViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace {

// The maker lives in a function-local static, built at first use, so it exists however early
// setManageModelMaker is called. It comes back by reference because the setter assigns through it.
HuDongViewController::ManageModelMaker& maker() {
  static HuDongViewController::ManageModelMaker made;
  return made;
}

constexpr const char* kOrderStoryboard = "MyOrder";
constexpr const char* kOrderScene = "MyOrderContainterViewController";

}  // namespace

void HuDongViewController::setManageModelMaker(ManageModelMaker made) {
  maker() = std::move(made);
}

std::shared_ptr<HuDongViewController> HuDongViewController::myHuDongRecordControll(int type) {
  auto screen = ui::make<HuDongViewController>();
  screen->setType(type);
  return screen;
}

HuDongViewController::HuDongViewController() {
  auto window = ui::Application::shared().keyWindow();
  if (window && window->bounds().width() > 320) setNeedShowMenu(true);
}

void HuDongViewController::viewDidLoad() {
  // Type 0 gets the set-up of PersonCenterBaseViewController; other types step past that base to
  // the plain view controller's.
  if (type_ == 0)
    PersonCenterBaseViewController::viewDidLoad();
  else
    ui::ViewController::viewDidLoad();
  if (auto navigation = navigationController()) navigation->setTitle(title());
  const ui::Rect bounds = view()->bounds();
  myTableView_ = ui::make<ui::TableView>(ui::Rect{0, 2, bounds.width(), bounds.height() - 2});
  myTableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  myTableView_->setBackgroundColor(listColour());
  myTableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  auto window = ui::Application::shared().keyWindow();
  auto header = std::make_shared<ui::View>(ui::Rect{0, 0, window ? window->bounds().width() : bounds.width(), 4});
  header->setBackgroundColor(headerColour());
  myTableView_->setTableHeaderView(header);
  myTableView_->registerClassNamed(HuDongTableViewCell::kClassName, kCellIdentifier);
  // shared_from_this needs the screen to be held by a shared_ptr already, which is not yet so in
  // the constructor.
  auto self = std::static_pointer_cast<HuDongViewController>(shared_from_this());
  myTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  myTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  view()->addSubview(myTableView_);
  if (type_ == 1) {
    segment_ = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, bounds.width(), BPTabSegmentControl::defaultHeight()},
                                            std::vector<std::string>{kPageTitle});
    segment_->layer().zPosition = 100;
    segment_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    view()->addSubview(segment_);
    // The bar lies over the top of the table, so the content is pushed down by the bar's height
    // and the first row starts clear of it.
    auto inset = myTableView_->contentInset();
    inset.top = BPTabSegmentControl::defaultHeight();
    myTableView_->setContentInset(inset);
  }
  // The first display asks for the records here and again when it appears.
  viewWillAppear(false);
}

void HuDongViewController::viewWillAppear(bool animated) {
  if (type_ == 0) PersonCenterBaseViewController::viewWillAppear(animated);
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view(), 0);
  // Set before the request goes out: a reload while it runs must not show the empty-list label.
  isaBool_ = true;
  manageModel_ = maker() ? maker()() : nullptr;
  // The callbacks hold the screen weakly, so a request that outlives it neither keeps it alive nor
  // touches it.
  std::weak_ptr<HuDongViewController> weak = std::static_pointer_cast<HuDongViewController>(shared_from_this());
  auto failed = [weak](const std::optional<ServiceError>&) {
    auto self = weak.lock();
    if (!self) return;
    self->changeBool();
    // The request has shown its error as a toast on the window: only the screen's own
    // spinner goes, so the toast stays to be read.
    ui::ProgressHUD::hideAllHUDsForView(self->view(), true);
  };
  // Without a maker, or when the maker returns null, the load ends on the failure path at once,
  // which takes the spinner off again.
  if (!manageModel_) {
    failed(std::nullopt);
    return;
  }
  manageModel_->requestData(
      [weak](const std::any& result) {
        auto self = weak.lock();
        if (!self) return;
        self->endLoading();
        // The flag has to drop before refreshTable: its reload asks numberOfRowsInSection, which
        // shows the label for an empty list only when no load is out.
        self->changeBool();
        // The pointer form of any_cast gives null for another type instead of throwing, and such a
        // result is shown as an empty list.
        const auto* records = std::any_cast<std::vector<std::shared_ptr<HuDongModel>>>(&result);
        self->refreshTable(records ? *records : std::vector<std::shared_ptr<HuDongModel>>{});
      },
      failed);
}

void HuDongViewController::refreshTable(std::vector<std::shared_ptr<HuDongModel>> records) {
  dataSource_ = std::move(records);
  if (myTableView_) myTableView_->reloadData();
}

void HuDongViewController::endLoading() {
  ZEVOAlertView::hideAllHudViewWithAnimated(true);
  if (isViewLoaded()) ui::ProgressHUD::hideAllHUDsForView(view(), true);
}

// With rows the label is removed; with none and no load out it is made once and shown; with none
// during a load it is left as it is.
int HuDongViewController::numberOfRowsInSection(ui::TableView&, int) {
  if (!dataSource_.empty()) {
    if (emptyLabel_) emptyLabel_->removeFromViewController(this);
  } else if (!isaBool_) {
    if (!emptyLabel_) emptyLabel_ = std::make_shared<BPEmptyAlertLabel>(kEmptyText);
    emptyLabel_->showOnViewController(this);
  }
  return static_cast<int>(dataSource_.size());
}

std::shared_ptr<ui::TableViewCell> HuDongViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                               const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<HuDongTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell || path.row < 0 || path.row >= static_cast<int>(dataSource_.size())) return cell;
  auto self = std::static_pointer_cast<HuDongViewController>(shared_from_this());
  cell->delegate = std::static_pointer_cast<HuDongDelegate>(self);
  cell->fillModel(dataSource_[path.row]);
  std::weak_ptr<HuDongViewController> weak = self;
  // A strong capture would let a cell keep alive the screen that owns its table.
  cell->orderAction = [weak](ui::Button& button) {
    if (auto screen = weak.lock()) screen->viewOrderList(button);
  };
  return cell;
}

double HuDongViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int>(dataSource_.size())) return kRowHeight;
  const auto& record = dataSource_[path.row];
  // A lucky record with status 2 gets 150 points; a null record gets 110, like a row outside the
  // list.
  return record && record->isLucky() && record->status() == 2 ? kWonRowHeight : kRowHeight;
}

void HuDongViewController::viewOrderList(ui::Button&) {
  auto orders = ui::ClassRegistry::makeStoryboardController(kOrderStoryboard, kOrderScene);
  if (!orders) return;
  if (type_ == 0) {
    if (auto navigation = navigationController()) navigation->pushViewController(orders, true);
  } else if (type_ == 1) {
    auto parent = parentViewController();
    ui::ViewController& presenter = parent ? *parent : *this;
    presenter.presentViewController(ui::make<rotateNaviViewController>(orders), true);
  }
}

// Only a record of type 2 opens the claim screen; null and other types are ignored.
void HuDongViewController::hudongModel(const std::shared_ptr<HuDongModel>& model) {
  if (!model || model->type() != 2) return;
  if (auto navigation = navigationController())
    navigation->pushViewController(ui::make<LingJiangTableViewController>(), true);
}
