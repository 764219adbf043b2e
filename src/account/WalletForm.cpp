/*
 * Builds the shared pieces of the phone-number forms: a panel with two inputs and a code button, a
 * wide image button, the masked account number and a short notice. The builders keep no state;
 * they return views that the caller must add to its own view. A tap hands the button itself to the
 * caller's action, so one action can serve several buttons and tell them apart by tag.
 */
#include "src/account/WalletForm.hpp"

#include <algorithm>
#include <cctype>

#include "platform/ui/Image.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/kit/BPView.hpp"

namespace wallet_form {

namespace {

constexpr int kTextHud = 5;
constexpr double kNoteSeconds = 1.0;

std::shared_ptr<ui::TextField> field(const ui::Rect& frame, const std::string& placeholder) {
  auto made = std::make_shared<ui::TextField>(frame);
  made->setPlaceholder(placeholder);
  made->setFont(ui::Font::system(16));
  return made;
}

}  // namespace

PhoneCodePanel phoneCodePanel(const ui::Rect& frame, ui::KeyboardType phoneKeyboard, ButtonAction action) {
  PhoneCodePanel made;
  made.panel = std::make_shared<ui::View>(frame);
  made.panel->setBackgroundColor(ui::Color::white());
  const double width = frame.width();
  // The right edges line up at width - 15: for a 300-wide panel the phone field spans 10 to 190,
  // the code button 195 to 285, and the code field below 10 to 285.
  made.phone = field({10, 5, width - 120, 40}, "手机号");
  made.phone->keyboardType = phoneKeyboard;
  made.panel->addSubview(made.phone);
  made.code = field({10, 55, width - 25, 40}, "验证码");
  made.panel->addSubview(made.code);
  made.codeButton = std::make_shared<ui::Button>(ui::Rect{made.phone->frame().width() + 15, 10, 90, 30});
  made.codeButton->setTag(kCodeButtonTag);
  made.codeButton->setBackgroundColor(ui::Color::patternImage(ui::Image::named(kCodeButtonPattern)));
  made.codeButton->titleLabel()->setFont(ui::Font::system(15));
  made.codeButton->setTitle(kSendCodeTitle);
  made.codeButton->setTitleColor(ui::Color::fromWhite(0.3));
  made.codeButton->addTarget(ui::ControlEvent::TouchUpInside,
                             [action](ui::Control& c) { action(static_cast<ui::Button&>(c)); });
  made.panel->addSubview(made.codeButton);
  made.panel->addSubview(ui::make<BPLine>(ui::Rect{10, 50, width - 20, 2}));
  return made;
}

std::shared_ptr<ui::Button> wideButton(const ui::Rect& frame, const std::string& image, const std::string& title,
                                       int tag, ButtonAction action) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTag(tag);
  // The picture's rounded ends keep their size however wide the button is.
  constexpr double kCap = 10;
  // If the picture is missing, the button is still built and works, only without a background
  // image.
  if (auto ground = ui::Image::named(image)) button->setBackgroundImage(ground->resizable({kCap, kCap, kCap, kCap}));
  button->setTitle(title);
  button->titleLabel()->setFont(ui::Font::system(20));
  button->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  button->addTarget(ui::ControlEvent::TouchUpInside, [action](ui::Control& c) { action(static_cast<ui::Button&>(c)); });
  return button;
}

std::string maskedOwnNumber() {
  auto& center = DataCenter::sharedDataCenter();
  const auto& user = center.userInfo();
  // The user and the account number are both optional, so each is tested before the dereference
  // below.
  if (!center.isLogin() || !user || !user->accountNo()) return {};
  const std::string& number = *user->accountNo();
  // The unsigned char parameter keeps isdigit defined for bytes above 127. An empty text passes
  // all_of and is turned away by the length test.
  const bool digits = std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
  if (number.size() != 11 || !digits) return {};
  return number.substr(0, 3) + "XXXXXXXX";
}

void showNotOpen() {
  ZEVOAlertView::showZVHudWithBody(kNotOpenText, kTextHud, kNoteSeconds);
}

}  // namespace wallet_form
