/*
 * Builds the confirmation screen from the amount text: a message, a panel with two payment
 * methods, and a bottom bar with the price and the pay button. Taps on these buttons all arrive in
 * btnClick, which tells them apart by tag. The amount must be set before the view loads, because
 * viewDidLoad copies it into the labels once. No method is selected at the start.
 */
#include "src/commerce/ChongzhiViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/commerce/WalletViews.hpp"

namespace {

constexpr double kConfirmMargin = 10;
constexpr double kConfirmRowHeight = 54;
constexpr double kConfirmHeadingHeight = 40;
constexpr double kConfirmBarHeight = 50;

}  // namespace

std::string ChongzhiViewController::message(const std::string& numStr) {
  return "亲，您即将充值" + wallet::coinsText(numStr) + "晶币，需要支付" + numStr + "元。";
}

std::string ChongzhiViewController::priceText(const std::string& numStr) {
  // Plain joining of text: "50" gives "￥50.00", but "50.5" would give "￥50.5.00", so the amount
  // must have no decimals.
  return "￥" + numStr + ".00";
}

void ChongzhiViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(wallet::kBackground);
  const ui::Rect bounds = view()->bounds();
  const double width = bounds.width();

  // On a width of 320 the label starts at 20 and is 280 wide, leaving 20 on both sides. It ends at
  // y 76, above the panel at 90.
  messageLabel_ = wallet::label({kConfirmMargin * 2, 16, width - kConfirmMargin * 4, 60}, message(numStr_), ui::Font::system(16));
  messageLabel_->setTextAlignment(ui::TextAlignment::Center);
  // Zero means no line limit, so a long message wraps instead of being cut.
  messageLabel_->setNumberOfLines(0);
  messageLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(messageLabel_);

  panel_ = methodPanel(90, width);
  view()->addSubview(panel_);

  auto bar = std::make_shared<ui::View>(ui::Rect{0, bounds.height() - kConfirmBarHeight, width, kConfirmBarHeight});
  bar->setBackgroundColor(ui::Color::white());
  // The flexible top margin keeps the bar at the bottom edge when the view's height changes after
  // loading.
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  priceLabel_ = wallet::label({15, 0, width - 150, kConfirmBarHeight}, priceText(numStr_), ui::Font::boldSystem(18),
                              wallet::kOrange);
  bar->addSubview(priceLabel_);
  // The controller owns the view tree and so the buttons; a strong pointer in their handlers would
  // form a cycle and keep the screen alive. The pointer has the base type, hence the cast in the
  // handler.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto pay = wallet::button({width - 130, 7, 120, 36}, kPayTag, [weak](int tag) {
    if (auto self = std::static_pointer_cast<ChongzhiViewController>(weak.lock())) self->btnClick(tag);
  });
  pay->setBackgroundImage(ui::Image::named("zf_btn"));
  pay->setTitle(kPayTitle);
  pay->setTitleColor(ui::Color::white());
  pay->titleLabel()->setFont(ui::Font::boldSystem(16));
  pay->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  bar->addSubview(pay);
  view()->addSubview(bar);
}

std::shared_ptr<ui::View> ChongzhiViewController::methodPanel(double y, double width) {
  // The factor 2 must match the number of entries in methods below: 40 + 2 * 54 = 148, with rows
  // at y 40 and 94.
  auto panel = std::make_shared<ui::View>(ui::Rect{0, y, width, kConfirmHeadingHeight + 2 * kConfirmRowHeight});
  panel->setBackgroundColor(ui::Color::white());
  panel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  auto heading = std::make_shared<ui::ImageView>(ui::Rect{0, 0, width, kConfirmHeadingHeight});
  heading->setImage(ui::Image::named("zf_title_bg"));
  heading->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  panel->addSubview(heading);
  panel->addSubview(wallet::label({24, 0, 200, kConfirmHeadingHeight}, kMethodHeading, ui::Font::boldSystem(15)));

  struct Method {
    const char* icon;
    const char* title;
    int tag;
  };
  const Method methods[] = {{"wx_icon", kWechatTitle, kWechatTag}, {"zfb_icon", kAlipayTitle, kAlipayTag}};
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  double rowY = kConfirmHeadingHeight;
  for (const auto& method : methods) {
    // Offsets centre the items in the 54-high row: (54 - 32) / 2 = 11 for the icon and (54 - 38) /
    // 2 = 8 for the button.
    auto icon = std::make_shared<ui::ImageView>(ui::Rect{15, rowY + 11, 32, 32});
    icon->setImage(ui::Image::named(method.icon));
    panel->addSubview(icon);
    panel->addSubview(wallet::label({60, rowY, 160, kConfirmRowHeight}, method.title, ui::Font::system(15)));
    auto choice = wallet::button({width - 50, rowY + 8, 38, 38}, method.tag, [weak](int tag) {
      if (auto self = std::static_pointer_cast<ChongzhiViewController>(weak.lock())) self->btnClick(tag);
    });
    choice->setImage(ui::Image::named("select_no"));
    choice->setImage(ui::Image::named("select_on"), ui::ControlState::Selected);
    choice->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
    panel->addSubview(choice);
    // Nothing empties choices_, so building a second panel would add its buttons behind the first
    // ones.
    choices_.push_back(choice);
    rowY += kConfirmRowHeight;
  }
  return panel;
}

void ChongzhiViewController::btnClick(int tag) {
  if (tag != kWechatTag && tag != kAlipayTag) return;  // "立即支付" starts nothing yet
  // Every choice is cleared before one is set, so at most one is selected, and tapping the
  // selected one again keeps it. The cast passes over the panel's labels and images.
  for (const auto& subview : panel_->subviews())
    if (auto choice = std::dynamic_pointer_cast<ui::Button>(subview)) choice->setSelected(false);
  if (auto chosen = std::dynamic_pointer_cast<ui::Button>(panel_->viewWithTag(tag))) chosen->setSelected(true);
}
