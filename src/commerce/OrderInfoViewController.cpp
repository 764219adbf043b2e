/*
 * Shows one order as a table: a header with its state and amount, the rows of its computed layout
 * and, for some states, a delivery section. The screen that opens it hands over the order through
 * setModelInfo, and the table then pulls everything through the data source and delegate methods.
 * Those methods must agree on the sections: showsDelivery decides whether section 1 exists, and
 * the row, height and footer methods treat section 1 as delivery. Without an order there are no
 * sections, so nothing is drawn. The order's own rows and the header frame come from order_rows.
 */
#include "src/commerce/OrderInfoViewController.hpp"

#include <cstdio>

#include "platform/ui/ClassRegistry.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

ui::ViewControllerRef OrderInfoViewController::orderInfoVc() {
  return ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName);
}

// The listed states hide the delivery section and every other value shows it, including states not
// known here. State 2 therefore gives two sections, state 4 only one.
bool OrderInfoViewController::showsDelivery(int status) {
  switch (status) {
    case 1: case 3: case 4: case 9: case 20: case 29: case 30: case 31: return false;
    default: return true;
  }
}

void OrderInfoViewController::viewDidLoad() {
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  setTitle(kTitle);
  UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*this);
  myTableview_ = ui::make<ui::TableView>(view()->bounds());
  myTableview_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  myTableview_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  myTableview_->setBackgroundColor(order_rows::background());
  view()->setBackgroundColor(order_rows::background());
  view()->addSubview(myTableview_);
  // shared_from_this needs the controller to be owned by a shared_ptr already. It yields a base
  // type, so the pointer is cast down to this class first and from there to each table interface.
  auto self = std::dynamic_pointer_cast<OrderInfoViewController>(shared_from_this());
  myTableview_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  myTableview_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
}

// Header, rows and footer are only asked for sections counted here, so hiding delivery also
// removes its footer.
int OrderInfoViewController::numberOfSectionsInTableView(ui::TableView&) {
  if (!modelInfo_) return 0;
  return showsDelivery(modelInfo_->status) ? 2 : 1;
}

int OrderInfoViewController::numberOfRowsInSection(ui::TableView&, int section) {
  if (!modelInfo_) return 0;
  if (section == 1) return 2;
  // The list layout without its action row.
  const int rows = modelInfo_->cellRowNumFromType();
  // The action row is the last of the layout, so dropping one from the count removes it without
  // shifting the other indexes: a layout of 5 rows shows rows 0 to 3. A count of 0 stays 0 instead
  // of turning into -1.
  return rows > 0 ? rows - 1 : 0;
}

std::shared_ptr<ui::TableViewCell> OrderInfoViewController::cellForRowAtIndexPath(ui::TableView&,
                                                                                  const ui::IndexPath& path) {
  // No delegate is passed, so these rows have nothing to push another screen with.
  if (path.section == 0) return order_rows::cell(modelInfo_, path);
  if (path.row == 0) {
    auto title = std::dynamic_pointer_cast<OrderInfoTableViewCell1>(
        OrderBaseTableViewCell::loadFromNib(NewOrderModel::kTitleRow));
    title->titleLabel->setText(kDeliveryTitle);
    return title;
  }
  auto receiver = OrderBaseTableViewCell::loadFromNib("WuLiuInfoTableViewCell1");
  receiver->fillContent(modelInfo_, path);
  return receiver;
}

// Section 1 has fixed heights, 44 for the title and 80 for the receiver. Section 0 uses the same
// row index as cellForRowAtIndexPath, so a height always belongs to the cell drawn at that row.
double OrderInfoViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  if (!modelInfo_) return 0;
  if (path.section == 1) return path.row == 0 ? 44 : 80;
  return order_rows::height(*modelInfo_, path.row);
}

// The 80 has to match the height of the view that order_rows::header builds.
double OrderInfoViewController::heightForHeaderInSection(ui::TableView&, int section) {
  return section == 0 ? 80 : 0;
}

double OrderInfoViewController::heightForFooterInSection(ui::TableView&, int section) {
  return section == 1 ? 17 : 0;
}

ui::ViewRef OrderInfoViewController::viewForHeaderInSection(ui::TableView& table, int section) {
  if (section != 0 || !modelInfo_) return nullptr;
  auto h = order_rows::header(table.bounds().size.width, {35, 16, 35, 47});
  h.image->setImage(ui::Image::named("yfk_icon"));
  // The labels of the newest header replace the earlier ones, so after the table asks again these
  // members refer to the view it was last given.
  toplabel = h.top;
  centerLabel = h.centre;
  bottomLabel = h.bottom;
  toplabel->setText(NewOrderModel::detailStateText(modelInfo_->status));
  char amount[80];
  // The amount is held in hundredths. Dividing by 100.0 rather than 100 keeps the decimals, so
  // 1250 reads as 12.50.
  std::snprintf(amount, sizeof amount, "订单金额(含运费) : ￥%0.2f", modelInfo_->amount / 100.0);
  centerLabel->setText(amount);
  // The order carries no freight of its own; the line stands for the freight in state 4.
  bottomLabel->setText("含运费");
  bottomLabel->setHidden(modelInfo_->status != 4);
  header_ = h.view;
  return header_;
}

ui::ViewRef OrderInfoViewController::viewForFooterInSection(ui::TableView& table, int section) {
  if (section != 1) return nullptr;
  auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, table.bounds().size.width, 17});
  // The white strip is inset by 8 points on both sides: in a table 320 wide it runs from x 8 to x
  // 312. Its height of 17 matches heightForFooterInSection.
  auto strip = std::make_shared<ui::View>(ui::Rect{8, 0, table.bounds().size.width - 16, 17});
  strip->setBackgroundColor(ui::Color::white());
  footer->addSubview(strip);
  return footer;
}
