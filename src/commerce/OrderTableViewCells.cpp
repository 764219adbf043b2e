/*
 * Draws the rows of an order, one class per kind of row. setUp creates the subviews once from the
 * screen width, and fillContent then writes an order into them, calling the base class first. The
 * action row also handles taps: it picks a screen by the pressed button's tag, gives it the order
 * and has the delegate push it. registerOrderRowCells ties each class to its row name.
 */
#include "src/commerce/OrderTableViewCells.hpp"

#include <cstdio>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Screen.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderInfoViewController.hpp"
#include "src/commerce/ZhiFuModel.hpp"

namespace {

using order_rows::rgb;
using order_rows::rowWidth;

// Turns hundredths into a price text: 1999 gives ￥19.99. The cast before the division keeps the
// decimals, and 48 bytes hold even the largest long long.
std::string yuan(long long fen) {
  char text[48];
  std::snprintf(text, sizeof text, "￥%.2f", static_cast<double>(fen) / 100);
  return text;
}

const ui::Color kGreyTitle = rgb(111, 111, 111);
const ui::Color kRose = rgb(236, 53, 107);

}  // namespace

void OrderTableViewCell1::setUp() {
  OrderBaseTableViewCell::setUp();
  cellType_ = kStateRow;
  const double w = rowWidth();
  timeLabel = addLabel({12, 12, w - 120, 20}, ui::Font::system(13), rgb(120, 120, 120));
  typeLabel = addLabel({w - 112, 12, 100, 20}, ui::Font::boldSystem(14), kRose);
  typeLabel->setTextAlignment(ui::TextAlignment::Right);
  // With a flexible left margin the label keeps its distance from the right edge when the row
  // becomes wider.
  typeLabel->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
}

void OrderTableViewCell1::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  // Without an order the labels keep whatever text they had.
  if (!order) return;
  typeLabel->setText(NewOrderModel::stateText(order->status));
  timeLabel->setText("下单时间 : " + order->createTime);
}

// The picture takes x 12 to 81, name and variant start at 92, and price and count form a
// right-aligned column that ends 12 points before the right edge.
void OrderTableViewCell2::setUp() {
  OrderBaseTableViewCell::setUp();
  cellType_ = kLineRow;
  const double w = rowWidth();
  contentView()->setBackgroundColor(rgb(247, 247, 249));
  shooingImageView = std::make_shared<ui::ImageView>(ui::Rect{12, 10, 69, 69});
  contentView()->addSubview(shooingImageView);
  shoppingInfo = addLabel({92, 12, w - 190, 20}, ui::Font::system(14), ui::Color::black());
  colorLabel = addLabel({92, 40, w - 190, 18}, ui::Font::system(12), rgb(150, 150, 150));
  moneyLabel = addLabel({w - 100, 12, 88, 20}, ui::Font::system(14), ui::Color::black());
  numLabel = addLabel({w - 100, 40, 88, 18}, ui::Font::system(12), rgb(150, 150, 150));
  for (auto& label : {moneyLabel, numLabel}) {
    label->setTextAlignment(ui::TextAlignment::Right);
    label->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  }
}

void OrderTableViewCell2::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  // Row 0 is the state row, so lines start at row 1 and row r reads index r - 1. With two lines,
  // rows 1 and 2 are filled and row 3 returns here, which is why the test is greater than and not
  // greater or equal.
  if (!order || path.row < 1 || static_cast<std::size_t>(path.row) > order->shoopingInfo.size()) return;
  const auto& line = order->shoopingInfo[static_cast<std::size_t>(path.row - 1)];
  shoppingInfo->setText(line->prodName);
  colorLabel->setText(line->otherInfo);
  // Each line shows its own count and unit price.
  numLabel->setText("X " + std::to_string(line->prodCount));
  moneyLabel->setText(yuan(line->price));
  shooingImageView->setImageWithURL(line->prodPic, ui::Image::named(kPlaceholder));
}

// The text is the same for every order, so it is set here once and the class needs no fillContent
// of its own.
void OrderTableViewCell3::setUp() {
  OrderBaseTableViewCell::setUp();
  cellType_ = kMoreRow;
  auto label = addLabel({0, 12, rowWidth(), 20}, ui::Font::system(13), rgb(120, 120, 120));
  label->setText(kText);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
}

void OrderTableViewCell4::setUp() {
  OrderBaseTableViewCell::setUp();
  cellType_ = kTotalRow;
  const double w = rowWidth();
  // The caption ends at w - 120, exactly where the amount begins; on a 320-point screen they take
  // x 120 to 200 and 200 to 308.
  auto title = addLabel({w - 200, 12, 80, 20}, ui::Font::system(14), ui::Color::black());
  title->setText("合计：");
  title->setTextAlignment(ui::TextAlignment::Right);
  title->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  totalPriceLabel = addLabel({w - 120, 12, 108, 20}, ui::Font::boldSystem(15), kRose);
  totalPriceLabel->setTextAlignment(ui::TextAlignment::Right);
  totalPriceLabel->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
}

void OrderTableViewCell4::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  if (order) totalPriceLabel->setText(yuan(order->totalAmount));
}

void OrderTableViewCell5::setUp() {
  OrderBaseTableViewCell::setUp();
  cellType_ = kActionRow;
  const double w = rowWidth();
  // The cell holds its buttons and they hold their handlers, so a strong pointer in a handler
  // would keep the cell alive forever. This also requires that a shared_ptr owns the cell by the
  // time setUp runs.
  std::weak_ptr<ui::View> weak = weak_from_this();
  auto button = [&](double x, const char* title, const ui::Color& titleColour) {
    auto b = std::make_shared<ui::Button>(ui::Rect{x, 11, 76, 30});
    b->setTitle(title);
    b->setTitleColor(titleColour);
    b->titleLabel()->setFont(ui::Font::system(13));
    b->layer().cornerRadius = 4;
    b->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
    b->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      auto self = std::dynamic_pointer_cast<OrderTableViewCell5>(weak.lock());
      if (auto* pressed = dynamic_cast<ui::Button*>(&control); self && pressed) self->buttonClick(*pressed);
    });
    contentView()->addSubview(b);
    return b;
  };
  // As laid out: the pay button in rose, the details button beside it, the close button hidden.
  daizhifuButton = button(w - 88, kPayTitle, ui::Color::white());
  daizhifuButton->setBackgroundColor(kRose);
  daizhifuButton->setHidden(true);
  checkInfoButton = button(w - 172, "订单详情", kGreyTitle);
  checkInfoButton->setTag(kDetailsTag);
  checkInfoButton->layer().borderWidth = 1;
  checkInfoButton->layer().borderColor = rgb(190, 190, 196);
  closeOrderButton = button(w - 256, "取消订单", kGreyTitle);
  closeOrderButton->setHidden(true);
}

void OrderTableViewCell5::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  closeOrderButton->setTitleColor(kGreyTitle);
  checkInfoButton->setTitleColor(kGreyTitle);
  if (!order) return;
  // State 1 shows pay and details side by side. The other listed states show a single button: the
  // pay button, retitled and retagged to open the details from the rightmost place. An unlisted
  // state changes nothing here, so a new cell keeps the setup from setUp, with only the details
  // button visible.
  switch (order->status) {
    case 1:
      daizhifuButton->setHidden(false);
      daizhifuButton->setTag(kPayTag);
      daizhifuButton->setTitle(kPayTitle);
      daizhifuButton->setTitleColor(ui::Color::white());
      checkInfoButton->setTag(kDetailsTag);
      checkInfoButton->setHidden(false);
      break;
    case 2: case 3: case 4: case 5: case 9: case 20: case 29: case 30: case 31:
      checkInfoButton->setHidden(true);
      daizhifuButton->setHidden(false);
      daizhifuButton->setTag(kDetailsTag);
      daizhifuButton->setTitle(kDetailsTitle);
      daizhifuButton->setTitleColor(kGreyTitle);
      daizhifuButton->setBackgroundColor(ui::Color::clear());
      daizhifuButton->setBackgroundImage(ui::Image::named("gray_btn"));
      break;
    default:
      break;
  }
}

// Decides by tag and not by which button was pressed, since daizhifuButton means pay in state 1
// and details in the other listed states. A tap without a delegate or an order is ignored.
void OrderTableViewCell5::buttonClick(ui::Button& button) {
  auto target = delegate();
  if (!target || !myModel()) return;
  if (button.tag() == kPayTag) {
    auto checkout = NewZhiFuTableViewController::zhiFuViewController();
    auto model = std::make_shared<ZhiFuModel>();
    // The checkout works on the same order object as this row, not on a copy.
    model->shoopingModel = myModel();
    if (auto screen = std::dynamic_pointer_cast<NewZhiFuTableViewController>(checkout)) screen->setMyModel(model);
    target->pushToVc(checkout);
  } else if (button.tag() == kDetailsTag) {
    auto details = OrderInfoViewController::orderInfoVc();
    // The order is set before the push, so the details table has its data when it first asks.
    if (auto screen = std::dynamic_pointer_cast<OrderInfoViewController>(details)) screen->setModelInfo(myModel());
    target->pushToVc(details);
  }
}

// Has to run before rows are requested by these names. The delivery title row that the details
// screen loads is not among those registered here.
void registerOrderRowCells() {
  ui::ClassRegistry::add<OrderTableViewCell1>(NewOrderModel::kStateRow);
  ui::ClassRegistry::add<OrderTableViewCell2>(NewOrderModel::kLineRow);
  ui::ClassRegistry::add<OrderTableViewCell3>(NewOrderModel::kMoreRow);
  ui::ClassRegistry::add<OrderTableViewCell4>(NewOrderModel::kTotalRow);
  ui::ClassRegistry::add<OrderTableViewCell5>(NewOrderModel::kActionRow);
}
