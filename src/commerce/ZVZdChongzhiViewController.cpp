/*
 * Lays out the amount panel, the rules row and the recharge button in code, and keeps the coin
 * label in step with the field. Edits reach shouldChangeCharacters through the field's callback,
 * and both buttons end in btnClick, which tells them apart by tag. The callbacks reach the screen
 * through a weak pointer and do nothing to it once it is gone.
 */
#include "src/commerce/ZVZdChongzhiViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/commerce/ChongzhiViewController.hpp"
#include "src/commerce/JingbiGZViewController.hpp"
#include "src/commerce/WalletViews.hpp"

namespace {

constexpr double kOtherAmountMargin = 10;
constexpr double kOtherAmountLine = 44;

}  // namespace

void ZVZdChongzhiViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle(kTitle);
  view()->setBackgroundColor(wallet::kBackground);
  const double width = view()->bounds().width();
  // The views keep these callbacks and the screen keeps the views, so a strong pointer here would
  // form a cycle and the screen would never be released.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<ZVZdChongzhiViewController>(weak.lock()); };
  auto click = [self](int tag) {
    if (auto screen = self()) screen->btnClick(tag);
  };

  auto panel = std::make_shared<ui::View>(ui::Rect{0, kOtherAmountMargin, width, 2 * kOtherAmountLine});
  panel->setBackgroundColor(ui::Color::white());
  panel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  const ui::Font font = ui::Font::system(15);
  panel->addSubview(wallet::label({15, 0, 110, kOtherAmountLine}, kAmountTitle, font));
  // The field is 44 - 14 = 30 high and starts at 7, which centres it in its line.
  tf_ = std::make_shared<ui::TextField>(ui::Rect{125, 7, 120, kOtherAmountLine - 14});
  tf_->setPlaceholder(kPlaceholder);
  tf_->setFont(font);
  tf_->keyboardType = ui::KeyboardType::NumberPad;
  tf_->borderStyle = ui::TextField::BorderStyle::Line;
  tf_->shouldChangeCharacters = [self](ui::TextRange range, const std::string& replacement) {
    auto screen = self();
    // When the screen is gone the edit is simply allowed.
    return !screen || screen->shouldChangeCharacters(range, replacement);
  };
  panel->addSubview(tf_);
  panel->addSubview(wallet::label({252, 0, 30, kOtherAmountLine}, "元", font));
  panel->addSubview(wallet::label({15, kOtherAmountLine, 110, kOtherAmountLine}, kGetsTitle, font));
  // The starting text matches the placeholder: 50 yuan make 5000.
  label_ = wallet::label({125, kOtherAmountLine, 120, kOtherAmountLine}, kFirstCoins, ui::Font::boldSystem(17), wallet::kOrange);
  panel->addSubview(label_);
  panel->addSubview(wallet::label({252, kOtherAmountLine, 40, kOtherAmountLine}, "晶币", font));
  view()->addSubview(panel);

  // The panel ends at 10 + 88 = 98, so the rules row starts at 104 and the recharge button, 46
  // further down, at 150.
  const double rulesY = kOtherAmountMargin + 2 * kOtherAmountLine + 6;
  view()->addSubview(wallet::rulesRow(rulesY, width, kRulesTag, [click] { click(kRulesTag); }));
  auto recharge = wallet::button({kOtherAmountMargin, rulesY + 46, width - 2 * kOtherAmountMargin, 42}, kRechargeTag, click);
  recharge->setBackgroundImage(ui::Image::named("buy_btn"));
  recharge->setTitle(kRechargeTitle);
  recharge->setTitleColor(ui::Color::white());
  recharge->titleLabel()->setFont(ui::Font::boldSystem(17));
  recharge->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(recharge);

  // A touch that ends anywhere but in the field puts the keyboard away.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([self](ui::GestureRecognizer&) {
    if (auto screen = self()) screen->view()->endEditing(true);
  });
  // Without this a recognised tap would cancel the touch in the view below it, and the buttons
  // could miss their own touch.
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

bool ZVZdChongzhiViewController::shouldChangeCharacters(ui::TextRange range, const std::string& replacement) {
  // The field still holds the old text at this point, so the new text is built from it and the
  // edit. Adding "0" to "50" gives "500" and the label shows "50000"; clearing the field shows
  // "0".
  label_->setText(wallet::coinsText(ui::utf8::replace(tf_->text(), range, replacement)));
  return true;
}

void ZVZdChongzhiViewController::btnClick(int tag) {
  if (tag == kRulesTag) {
    wallet::push(*this, ui::make<JingbiGZViewController>());
  } else if (tag == kRechargeTag) {
    auto confirmation = ui::make<ChongzhiViewController>();
    // The confirmation receives the text exactly as typed, not the whole number that integerText
    // would make of it.
    confirmation->setNumStr(tf_->text());
    wallet::push(*this, confirmation);
    tf_->resignFirstResponder();
  }
}
