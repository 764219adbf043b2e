/*
 * Builds the log-in form in code, checks what is typed and passes the credentials to the owner's
 * blocks. setUp creates the views and must run before initLoginView, which styles them, connects
 * the taps and Return keys and loads the remembered password; setData may then overwrite both
 * fields from a stored record. The log-in button and the password field's Return key both end in
 * login, so verifyTextFiled guards either path. Remembering is stored as an "off" flag, mirrored
 * in isChecked.
 */
#include "src/account/LoginView.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/account/LogInModel.hpp"
#include "src/account/ProfileForm.hpp"
#include "src/datacenter/DataCenterAccount.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/support/NSStringRegular.hpp"

namespace {

constexpr double kFieldHeight = 44;
constexpr const char* kRememberOnImage = "login_select@2x.png";
constexpr const char* kRememberOffImage = "circle@2x.png";

std::shared_ptr<ui::Label> fieldFrame(const ui::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

// Tapping a control calls the view's member while the view lives.
template <typename Fn>
void onTap(const std::shared_ptr<ui::Control>& control, std::weak_ptr<ui::View> weak, Fn fn) {
  // The control owns this handler and the view owns the control, so a strong pointer to the view
  // would keep both alive for good. The static cast is valid only because the callers pass a weak
  // pointer to a LoginView.
  control->addTarget(ui::ControlEvent::TouchUpInside, [weak, fn](ui::Control&) {
    if (auto self = std::static_pointer_cast<LoginView>(weak.lock())) fn(*self);
  });
}

bool validAccount(const std::string& text) {
  return NSStringRegular::isNumber(text) || NSStringRegular::isValidateEmail(text);
}

}  // namespace

void LoginView::setUp() {
  // All frames below are worked out from the width at this moment; the autoresizing masks carry
  // them over when the owner sets another frame later.
  TWView::setUp();
  // As the layout file has it: the screen's size, which the owner then changes.
  if (bounds().size.width <= 0) setFrame(ui::Screen::bounds());
  const double width = bounds().size.width;
  auto logo = std::make_shared<ui::ImageView>(ui::Image::named("item_logo"));
  ui::Rect logoFrame = logo->frame();
  // Centres the logo in the space above the band: a logo 60 high gets y = (124 - 60) / 2 = 32.
  logo->setFrame({(width - logoFrame.size.width) / 2, (kBandTop - logoFrame.size.height) / 2,
                  logoFrame.size.width, logoFrame.size.height});
  logo->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  addSubview(logo);

  band_ = std::make_shared<ui::View>(ui::Rect{0, kBandTop, width + 10, kBandBottom - kBandTop});
  band_->setBackgroundColor(ui::Color::white());
  band_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  addSubview(band_);

  // The band is 212 - 124 = 88 high, exactly two fields of 44. The bordered labels start at x = 10
  // and the text fields at 20, which leaves 10 points between border and text.
  numLabel_ = fieldFrame({10, kBandTop, width - 20, kFieldHeight});
  passLabel_ = fieldFrame({10, kBandTop + kFieldHeight, width - 20, kFieldHeight});
  tf_num_ = std::make_shared<ui::TextField>(ui::Rect{20, kBandTop, width - 40, kFieldHeight});
  tf_num_->setPlaceholder(kAccountPlaceholder);
  tf_pas_ = std::make_shared<ui::TextField>(ui::Rect{20, kBandTop + kFieldHeight, width - 40, kFieldHeight});
  tf_pas_->setPlaceholder(kPasswordPlaceholder);
  // The order matters: later subviews lie on top, so the frame labels must be added before the
  // text fields they surround.
  for (const auto& v : std::initializer_list<ui::ViewRef>{numLabel_, passLabel_, tf_num_, tf_pas_}) {
    v->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
    addSubview(v);
  }

  bt_login_ = std::make_shared<ui::Button>(ui::Rect{20, 240, width - 40, kFieldHeight});
  bt_register_ = std::make_shared<ui::Button>(ui::Rect{20, 296, width - 40, kFieldHeight});
  // The right edge is width - 110 + 90 = width - 20, in line with the buttons above. Only the left
  // margin is flexible, so the link keeps that distance when the width changes.
  bt_forgot_ = std::make_shared<HyperlinksButton>(ui::Rect{width - 110, 352, 90, 24});
  bt_forgot_->setTitle(kForgotTitle);
  bt_forgot_->titleLabel()->setFont(ui::Font::system(14));
  bt_forgot_->setTitleColor(ui::Color::gray());
  weiXinBtn_ = std::make_shared<ui::Button>(ui::Rect{(width - 50) / 2, 400, 50, 50});
  weiXinBtn_->setImage(ui::Image::named(kWechatButtonImage));
  auto wechatCaption = std::make_shared<ui::Label>(ui::Rect{(width - 120) / 2, 454, 120, 18});
  wechatCaption->setText(kWechatCaption);
  wechatCaption->setFont(ui::Font::system(12));
  wechatCaption->setTextColor(ui::Color::gray());
  wechatCaption->setTextAlignment(ui::TextAlignment::Center);
  wechatCaption->setBackgroundColor(ui::Color::clear());
  wechatCaption->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  addSubview(wechatCaption);
  bt_login_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bt_register_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bt_forgot_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  weiXinBtn_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  for (const auto& v : std::initializer_list<ui::ViewRef>{bt_login_, bt_register_, bt_forgot_, weiXinBtn_})
    addSubview(v);
}

// Call once, after setUp: it uses the views made there, and a second call would add another
// remember box and label.
void LoginView::initLoginView() {
  for (const auto& frame : {numLabel_, passLabel_}) {
    frame->layer().borderWidth = 1;
    frame->layer().borderColor = ui::Color::lightGray();
  }
  auto& defaults = fnd::UserDefaults::standard();
  // True means that remembering is off. setRememberImage and remeber rely on this inverted sense.
  isChecked = defaults.boolForKey(DataCenterAccount::kRememberPasswordOffKey);
  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.96, 1));

  std::weak_ptr<ui::View> weak = weak_from_this();
  auto returnOf = [weak](ui::TextField& field) {
    // The field owns this closure, so the reference to it stays valid while the closure is stored
    // there. The view is held weakly to avoid a cycle; once it is gone, Return is simply allowed.
    return [weak, &field] {
      auto self = std::static_pointer_cast<LoginView>(weak.lock());
      return self ? self->textFieldShouldReturn(field) : true;
    };
  };
  tf_num_->borderStyle = ui::TextField::BorderStyle::None;
  tf_num_->keyboardType = ui::KeyboardType::EmailAddress;
  tf_num_->returnKeyType = ui::ReturnKeyType::Next;
  tf_num_->clearButtonMode = ui::TextField::ClearButtonMode::Always;
  tf_num_->setTag(kAccountFieldTag);
  tf_num_->shouldBeginEditing = [] { return true; };
  tf_num_->shouldReturn = returnOf(*tf_num_);
  tf_pas_->keyboardType = ui::KeyboardType::EmailAddress;
  tf_pas_->borderStyle = ui::TextField::BorderStyle::None;
  tf_pas_->clearButtonMode = ui::TextField::ClearButtonMode::Always;
  tf_pas_->returnKeyType = ui::ReturnKeyType::Go;
  tf_pas_->setTag(kPasswordFieldTag);
  tf_pas_->setSecureTextEntry(true);
  tf_pas_->shouldBeginEditing = [] { return true; };
  tf_pas_->shouldReturn = returnOf(*tf_pas_);
  // Until the flag has been stored once, the password field is left alone. With remembering off,
  // the stored password has been deleted by remeber, and the text becomes "".
  if (defaults.has(DataCenterAccount::kRememberPasswordOffKey))
    tf_pas_->setText(LogInModel::rememberedPassword());

  // The box covers y 232 to 252 and would cross the log-in button, which begins at 240. It and its
  // label are hidden, so showing them means moving one or the other.
  bt_rem_ = std::make_shared<ui::Button>(ui::Rect{30, 232, 20, 20});
  bt_rem_->setHidden(true);
  setRememberImage();
  onTap(bt_rem_, weak, [](LoginView& self) { self.remeber(); });
  addSubview(bt_rem_);
  remLabel_ = std::make_shared<ui::Label>(ui::Rect{62, 232, 70, 20});
  remLabel_->setText(kRememberText);
  remLabel_->setFont(ui::Font::system(14));
  remLabel_->setTextColor(ui::Color::black());
  remLabel_->setBackgroundColor(ui::Color::clear());
  remLabel_->setHidden(true);
  addSubview(remLabel_);

  bt_forgot_->setColor(ui::Color::lightGray());
  onTap(bt_forgot_, weak, [](LoginView& self) { self.forget(); });
  bt_login_->setTitle(kLoginTitle);
  bt_login_->titleLabel()->setFont(ui::Font::system(18));
  bt_login_->setBackgroundImage(ProfileForm::buttonImage("red_btn"));
  onTap(bt_login_, weak, [](LoginView& self) { self.login(); });
  bt_register_->setTitle(kRegisterTitle);
  bt_register_->titleLabel()->setFont(ui::Font::system(18));
  bt_register_->setTitleColor(ui::Color::rgba(0.84, 0.19, 0.19, 1));
  bt_register_->setBackgroundColor(ui::Color::clear());
  bt_register_->setBackgroundImage(ProfileForm::buttonImage("register_btn"));
  onTap(bt_register_, weak, [](LoginView& self) { self.registerToServer(); });
  onTap(weiXinBtn_, weak, [](LoginView& self) { self.weiXiDengLu(); });
}

void LoginView::setRememberImage() {
  bt_rem_->setBackgroundImage(ui::Image::named(isChecked ? kRememberOffImage : kRememberOnImage));
}

fnd::Json LoginView::credentials() const {
  return {{DataCenterAccount::kUserNameKey, tf_num_->text()},
          {DataCenterAccount::kPasswordKey, tf_pas_->text()}};
}

void LoginView::login() {
  if (!verifyTextFiled()) return;
  if (loginBlock) loginBlock(credentials());
}

void LoginView::registerToServer() {
  if (registerBlock) registerBlock(credentials());
}

void LoginView::remeber() {
  // Flipped first, because the image, the stored flag and the block all use the new value. From
  // false, a tap gives true: the circle is shown, the flag is stored as true, the password is
  // forgotten and remeberBlock receives true.
  isChecked = !isChecked;
  setRememberImage();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(DataCenterAccount::kRememberPasswordOffKey, isChecked);
  if (!isChecked)
    LogInModel::setRememberedPassword(tf_pas_->text());
  else
    LogInModel::forgetRememberedPassword();
  defaults.synchronize();
  if (remeberBlock) remeberBlock(isChecked);
}

void LoginView::showCheckMessage(const char* text) {
  ZEVOAlertView::showZVHudWithBody(text, 5, 1.0);
}

bool LoginView::verifyTextFiled() {
  if (!validAccount(tf_num_->text())) {
    showCheckMessage(kBadAccountText);
    return false;
  }
  // Counts characters rather than UTF-8 bytes, so three Chinese characters count as 3 and fail
  // although they take 9 bytes. Both limits are included: 6 and 10 pass, 5 and 11 do not.
  const std::size_t length = ui::utf8::length(tf_pas_->text());
  if (length < 6 || length > 10) {
    showCheckMessage(kBadPasswordText);
    return false;
  }
  return true;
}

void LoginView::setData(const std::any& data) {
  // The pointer form of any_cast gives null for another type instead of throwing. The second test
  // turns away a record that is itself null, which is what arrives when no user is stored.
  const auto* record = std::any_cast<std::shared_ptr<UserInfo>>(&data);
  if (!record || !*record) return;
  tf_num_->setText((*record)->accountNo().value_or(""));
  tf_pas_->setText((*record)->pwd().value_or(""));
}

// A failed check returns false and leaves the keyboard up, so the text can be corrected at once.
bool LoginView::textFieldShouldReturn(ui::TextField& field) {
  if (field.tag() == kAccountFieldTag) {
    if (!validAccount(field.text())) {
      showCheckMessage(kBadAccountText);
      return false;
    }
    tf_pas_->becomeFirstResponder();
  } else if (field.tag() == kPasswordFieldTag) {
    if (!NSStringRegular::isValidatePassword(field.text())) {
      showCheckMessage(kBadPasswordText);
      return false;
    }
    // login checks both fields again, which matters when the user went straight to the password
    // field and the account was never checked.
    login();
  }
  // After the account field, the focus has normally moved to the password field already; the test
  // avoids resigning it twice.
  if (field.isFirstResponder()) field.resignFirstResponder();
  return true;
}
