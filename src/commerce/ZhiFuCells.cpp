/*
 * Builds the table cells of a payment screen in code and fills some of them from a ZhiFuModel.
 * Each factory makes a cell with ui::make and then relies on the subviews that setUp created. The
 * cells based on ZhiFuBaseCell put their content on its white panel, while the payment method cell
 * draws straight on its content view. Data mostly flows from the model into the views; the switch
 * in ZhiFuOtherCell2 also writes back to the model.
 */
#include "src/commerce/ZhiFuCells.hpp"

#include <cstdio>

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/model/RecordValue.hpp"

namespace {

using order_rows::rowWidth;

std::shared_ptr<ui::Label> addLabel(const ui::ViewRef& to, const ui::Rect& frame, const ui::Font& font,
                                    const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(ui::Color::clear());
  to->addSubview(label);
  return label;
}

double keyWindowWidth() {
  // Without a key window the usual row width stands in.
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : rowWidth();
}

}  // namespace

void ZhiFuBaseCell::setUp() {
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setBackgroundColor(ui::Color::clear());
  contentView()->setBackgroundColor(ui::Color::clear());
  // The panel starts at 44 points high and stretches with the content view in both directions, so
  // taller rows stay covered. Derived cells must call this setUp before they add anything to it.
  panel = std::make_shared<ui::View>(ui::Rect{0, 0, rowWidth(), 44});
  panel->setBackgroundColor(ui::Color::white());
  panel->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  contentView()->addSubview(panel);
}

std::shared_ptr<ZhiFuOtherCell1> ZhiFuOtherCell1::zhifuCell1(int type) {
  auto cell = ui::make<ZhiFuOtherCell1>();
  cell->type = type;
  // Type 1 is the coupon row with its amount label visible; any other value makes the row for
  // adding an address, which has no amount.
  if (type == 1) {
    cell->titleLabel->setText(kCouponTitle);
    cell->titleLabel->setTextColor(ui::Color::black());
    cell->moneyLabel->setHidden(false);
  } else {
    cell->titleLabel->setText(kAddAddressTitle);
    cell->titleLabel->setTextColor(order_rows::rgb(236, 53, 107));
    cell->moneyLabel->setHidden(true);
  }
  return cell;
}

void ZhiFuOtherCell1::setUp() {
  ZhiFuBaseCell::setUp();
  const double w = rowWidth();
  titleLabel = addLabel(panel, {15, 12, w * 0.5, 20}, ui::Font::system(15), ui::Color::black());
  // For a width of 320 the label runs from 160 to 284 and the arrow from 294 to 304, which leaves
  // a gap of 10 between them.
  moneyLabel = addLabel(panel, {w * 0.5, 12, w * 0.5 - 36, 20}, ui::Font::system(15), order_rows::rgb(236, 53, 107));
  moneyLabel->setTextAlignment(ui::TextAlignment::Right);
  moneyLabel->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  arrowImage = std::make_shared<ui::ImageView>(ui::Rect{w - 26, 14, 10, 16});
  arrowImage->setImage(ui::Image::named("arrow"));
  arrowImage->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  panel->addSubview(arrowImage);
}

void ZhiFuOtherCell1::fillContent(const std::shared_ptr<ZhiFuModel>& model) {
  const auto& order = model ? model->shoopingModel : nullptr;
  // A missing model or order counts as a coupon of 0, which takes the branch without an amount.
  const long coupon = order ? record::integerValue(order->couponAmount) : 0;
  if (coupon >= 1) {
    char text[48];
    // The coupon is held in hundredths: 1250 is shown as "-12.50元". The buffer size passed to
    // snprintf bounds the text.
    std::snprintf(text, sizeof text, "-%.2f元", static_cast<double>(coupon) / 100.0);
    moneyLabel->setText(text);
    moneyLabel->setHidden(false);
    // Amount and arrow exclude each other: a coupon of at least 1 hides the arrow, and otherwise
    // the arrow comes back. Both branches set both views, so a cell that is filled again keeps
    // nothing from its earlier content.
    arrowImage->setHidden(true);
  } else {
    moneyLabel->setText("");
    moneyLabel->setHidden(true);
    arrowImage->setHidden(false);
  }
}

// The argument has no influence on the cell.
std::shared_ptr<ZhiFuOtherCell2> ZhiFuOtherCell2::zhifuCell2(int) {
  return ui::make<ZhiFuOtherCell2>();
}

void ZhiFuOtherCell2::setUp() {
  ZhiFuBaseCell::setUp();
  titleLabel = addLabel(panel, {15, 12, rowWidth() * 0.5, 20}, ui::Font::system(15), ui::Color::black());
  titleLabel->setText(kTitle);
  // Placed by the window's width, not the row's: at 320 the switch runs from 250 to 301 and leaves
  // 19 points on the right.
  faPiaoSwitch = std::make_shared<ui::Switch>(ui::Rect{keyWindowWidth() - 70, 4, 51, 31});
  faPiaoSwitch->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  // The cell owns the switch through its panel, so a strong pointer in the callback would keep the
  // cell alive for ever.
  std::weak_ptr<ZhiFuOtherCell2> weak = std::static_pointer_cast<ZhiFuOtherCell2>(shared_from_this());
  faPiaoSwitch->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control& control) {
    auto self = weak.lock();
    auto* toggle = dynamic_cast<ui::Switch*>(&control);
    // Without a model there is nothing to record, and the switch stays as the user left it.
    if (!self || !toggle || !self->zhiFuModel) return;
    // The lock is asked at every change. While it holds, the switch is put back to the model's
    // value; otherwise the model takes the switch's. A cell with no locked function counts as
    // unlocked.
    if (self->locked && self->locked())
      toggle->setOn(self->zhiFuModel->needFaPiao);
    else
      self->zhiFuModel->needFaPiao = toggle->isOn();
  });
  panel->addSubview(faPiaoSwitch);
}

void ZhiFuOtherCell2::fillContent(const std::shared_ptr<ZhiFuModel>& model) {
  ZhiFuBaseCell::fillContent(model);
  // Without a model the switch shows off.
  faPiaoSwitch->setOn(model && model->needFaPiao);
}

std::shared_ptr<ZhiFuMethodTableViewCell> ZhiFuMethodTableViewCell::zhifuMethod(int type) {
  auto cell = ui::make<ZhiFuMethodTableViewCell>();
  // The type is only stored: icon, title and subtitle are the same for every value, and the
  // separator starts hidden.
  cell->type = type;
  cell->iconImage->setImage(ui::Image::named("zfb_icon"));
  cell->titleLabel->setText(kTitle);
  cell->subtitleLabel->setText(kSubtitle);
  cell->lineView->setHidden(true);
  return cell;
}

void ZhiFuMethodTableViewCell::setUp() {
  // Calls the general cell's setUp directly, so there is no panel here and the subviews go on the
  // content view.
  ui::TableViewCell::setUp();
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  const double w = rowWidth();
  setBackgroundColor(ui::Color::white());
  contentView()->setBackgroundColor(ui::Color::white());
  iconImage = std::make_shared<ui::ImageView>(ui::Rect{15, 15, 39, 39});
  contentView()->addSubview(iconImage);
  // At a width of 320 the texts run from 66 to 266 and the selection mark from 282 to 304, so they
  // do not meet.
  titleLabel = addLabel(contentView(), {66, 14, w - 120, 20}, ui::Font::system(15), ui::Color::black());
  subtitleLabel = addLabel(contentView(), {66, 38, w - 120, 16}, ui::Font::system(12), ui::Color::gray());
  // The mark has no image until setBeSelect is called, so a new cell shows neither state.
  selectImage = std::make_shared<ui::ImageView>(ui::Rect{w - 38, 24, 22, 22});
  selectImage->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  contentView()->addSubview(selectImage);
  // One point high at 68, the line closes a row of 69 points.
  lineView = std::make_shared<ui::View>(ui::Rect{15, 68, w - 15, 1});
  lineView->setBackgroundColor(order_rows::rgb(220, 220, 226));
  contentView()->addSubview(lineView);
}

void ZhiFuMethodTableViewCell::setBeSelect(bool selected) {
  // Changes the picture only; the cell does not store the choice, so the caller has to keep it.
  selectImage->setImage(ui::Image::named(selected ? "select_on" : "select_no"));
}

std::shared_ptr<YuChunMoneyCell1> YuChunMoneyCell1::yuChunMoney() {
  return ui::make<YuChunMoneyCell1>();
}

void YuChunMoneyCell1::setUp() {
  ZhiFuBaseCell::setUp();
  titleLabel = addLabel(panel, {15, 12, rowWidth() - 30, 20}, ui::Font::boldSystem(15), ui::Color::black());
  titleLabel->setText(kTitle);
  // At 43 and one point high, the line lies on the bottom edge of the 44-point panel. It starts at
  // 15, in line with the title, and reaches the right edge at any width.
  auto line = std::make_shared<ui::View>(ui::Rect{15, 43, rowWidth() - 15, 1});
  line->setBackgroundColor(order_rows::rgb(220, 220, 226));
  line->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  panel->addSubview(line);
}
