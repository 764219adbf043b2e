/*
 * Builds and fills the title, receiver and tracking rows of the order screens. setUp creates the
 * labels and images once with fixed frames, and the fill methods then set texts, colours and
 * visibility, so setUp has to come first. registerOrderInfoCells ties each class to the name that
 * OrderBaseTableViewCell::loadFromNib looks up, so it must run before any of these rows is
 * requested.
 */
#include "src/commerce/OrderInfoCells.hpp"

#include <algorithm>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Screen.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace {

using order_rows::rgb;
using order_rows::rowWidth;

}  // namespace

// The font and the width of 200 match addressLabel in WuLiuInfoTableViewCell2; change them
// together, or the measured height no longer fits the label.
double caculateLabelHeight(const std::string& text) {
  if (text.empty()) return 0;
  return std::min(1000.0, ui::measureText(text, ui::Font::system(14), 200).height);
}

void OrderInfoTableViewCell1::setUp() {
  OrderBaseTableViewCell::setUp();
  titleLabel = addLabel({12, 12, rowWidth() - 24, 20}, ui::Font::boldSystem(15), ui::Color::black());
}

void WuLiuInfoTableViewCell1::setUp() {
  OrderBaseTableViewCell::setUp();
  const double w = rowWidth();
  const ui::Color text = rgb(80, 80, 80);
  nameLabel = addLabel({12, 6, (w - 24) * 0.42, 18}, ui::Font::system(13), text);
  // Name and phone share the width inside the 12 point margins, 42 to 58. At a row width of 320
  // the name takes 124.32 of 296, and the phone runs from 136.32 to 308.
  phoneLabel = addLabel({12 + (w - 24) * 0.42, 6, (w - 24) * 0.58, 18}, ui::Font::system(13), text);
  addressLabel = addLabel({12, 24, w - 48, 36}, ui::Font::system(12), text);
  addressLabel->setNumberOfLines(2);
  peisongLabel = addLabel({12, 58, w - 48, 18}, ui::Font::system(13), text);
  arrowImage = std::make_shared<ui::ImageView>(ui::Rect{w - 26, 32, 10, 16});
  arrowImage->setImage(ui::Image::named("arrow"));
  arrowImage->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  contentView()->addSubview(arrowImage);
}

// A null address still draws the captions, with nothing after them.
void WuLiuInfoTableViewCell1::draw(const MyAddressModel* a) {
  // Drawn only: a receiver's name, phone and address are never logged.
  nameLabel->setText("收货人：" + (a ? a->userName : std::string()));
  phoneLabel->setText("联系电话：" + (a ? a->phone : std::string()));
  addressLabel->setText("收货地址：" +
                        (a ? a->provinceName + a->cityName + a->areaName + a->address : std::string()));
  peisongLabel->setText(std::string("配送方式：") + kDelivery);
}

void WuLiuInfoTableViewCell1::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  draw(order ? order->addressModel.get() : nullptr);
  arrowImage->setHidden(true);
}

void WuLiuInfoTableViewCell1::addMyaddress(const MyAddressModel& address) {
  draw(&address);
  arrowImage->setHidden(false);
}

void WuLiuInfoTableViewCell2::setUp() {
  OrderBaseTableViewCell::setUp();
  const double w = rowWidth();
  botomView = std::make_shared<ui::View>(ui::Rect{0, 0, w, 200});
  botomView->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  contentView()->addSubview(botomView);
  // Added before the dot image, so the dot covers it. At x 27 and 1 wide, it runs through the
  // middle of the 15 point dot that starts at 20.
  leftLine = std::make_shared<ui::View>(ui::Rect{27, 0, 1, 200});
  leftLine->setBackgroundColor(rgb(220, 220, 226));
  leftLine->setAutoresizingMask(ui::Autoresize::FlexibleHeight);
  botomView->addSubview(leftLine);
  addressImageView = std::make_shared<ui::ImageView>(ui::Rect{20, 12, 15, 15});
  botomView->addSubview(addressImageView);
  addressLabel = std::make_shared<ui::Label>(ui::Rect{46, 10, 200, 18});
  addressLabel->setFont(ui::Font::system(14));
  addressLabel->setNumberOfLines(0);
  botomView->addSubview(addressLabel);
  timeLabel = std::make_shared<ui::Label>(ui::Rect{46, 30, 200, 16});
  timeLabel->setFont(ui::Font::system(12));
  botomView->addSubview(timeLabel);
  // A line across the top of the row.
  lineLabel = std::make_shared<ui::View>(ui::Rect{10, 0, w - 36, 1});
  lineLabel->setBackgroundColor(rgb(230, 230, 238));
  botomView->addSubview(lineLabel);
}

void WuLiuInfoTableViewCell2::fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) {
  OrderBaseTableViewCell::fillContent(order, path);
  // Tracking rows count from 1: with three entries, rows 1 to 3 are drawn, and row 0 or 4 returns
  // with the labels untouched.
  if (!order || path.row < 1 || static_cast<std::size_t>(path.row) > order->wuliuInfos.size()) return;
  const auto& entry = order->wuliuInfos[static_cast<std::size_t>(path.row - 1)];
  const double textHeight = caculateLabelHeight(entry->descriptionMes);
  addressLabel->setText(entry->descriptionMes);
  addressLabel->setFrame({46, 10, 200, std::max(18.0, textHeight)});
  timeLabel->setText(entry->time);
  // The time follows the text's real height. A text 17 high is raised to 18 and puts the time at
  // 30, as in setUp; one 34 high moves it to 46.
  timeLabel->setFrame({46, 12 + std::max(18.0, textHeight), 200, 16});
  // Row 1 holds the first entry, which alone gets the top line, the red text and the red dot.
  const bool current = path.row == 1;
  lineLabel->setHidden(!current);
  const ui::Color colour = current ? rgb(236, 53, 107) : rgb(194, 194, 194);
  addressLabel->setTextColor(colour);
  timeLabel->setTextColor(colour);
  addressImageView->setImage(ui::Image::named(current ? "red_circle" : "gray_circle"));
  labelImageConstant = current ? 0 : -25;
}

void registerOrderInfoCells() {
  // This name comes from the constant the order model's row layouts use, so both sides stay in
  // step.
  ui::ClassRegistry::add<OrderInfoTableViewCell1>(NewOrderModel::kTitleRow);
  ui::ClassRegistry::add<WuLiuInfoTableViewCell1>("WuLiuInfoTableViewCell1");
  ui::ClassRegistry::add<WuLiuInfoTableViewCell2>("WuLiuInfoTableViewCell2");
}
