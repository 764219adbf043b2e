/*
 * Collects a message and a contact in two text views and passes them on as a mail. Each view shows
 * a grey hint while it has no input, and a flag per view records whether the hint is up.
 * Submitting ends editing, reads both texts and either presents the mail composer or opens a
 * mailto link. Only the composer reports a result, which is shown briefly and, for a sent mail,
 * closes the page as well.
 */
#include "src/library/AdviseViewController.hpp"

#include <cstdio>

#include "platform/foundation/Device.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/library/SettingAddresses.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/support/NSStringAddition.hpp"

namespace {

const ui::Color kHintColor = ui::Color::fromWhite(0.6);
constexpr double kSide = 10;

// Formats in two passes: the first call only measures, the second writes into a string of that
// size. For "%s-%s" with "ab" and "c" the size is 4, and the extra 1 is the terminator, which
// falls on the string's own. A measuring error gives an empty string. The pattern must take
// exactly two strings.
std::string format(const char* pattern, const std::string& a, const std::string& b) {
  const int size = std::snprintf(nullptr, 0, pattern, a.c_str(), b.c_str());
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, pattern, a.c_str(), b.c_str());
  return out;
}

}  // namespace

void AdviseViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  const ui::Rect bounds = view()->bounds();
  bgView_ = std::make_shared<ui::ScrollView>(bounds);
  bgView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  bgView_->setBackgroundColor(ui::Color::fromWhite(0.94));
  bgView_->showsHorizontalScrollIndicator = false;
  bgView_->showsVerticalScrollIndicator = false;
  // The content is 60 taller than the view, so the page can scroll even though the fields and the
  // button end at 245.
  bgView_->setContentSize({bounds.width(), bounds.height() + 60});
  view()->addSubview(bgView_);

  // makeField adds to bgView_, so the scroll view has to exist by now. The first field covers 20
  // to 120, the second 140 to 185, and the button starts at 200.
  adviseField_ = makeField(20, 100, kAdviseHint, &AdviseViewController::advise_);
  emailOrPhoneField_ = makeField(140, 45, kContactHint, &AdviseViewController::email_);

  submitButton_ = std::make_shared<ui::Button>(ui::Rect{kSide, 200, bounds.width() - 2 * kSide, 45});
  submitButton_->setBackgroundImage(ui::Image::named("about_btn"));
  submitButton_->setBackgroundColor(ui::Color::clear());
  submitButton_->setTitle(kSubmitTitle);
  submitButton_->setTitleColor(ui::Color::white());
  submitButton_->titleLabel()->setFont(ui::Font::boldSystem(18));
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  submitButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<AdviseViewController>(weak.lock())) self->submitAdvise();
  });
  bgView_->addSubview(submitButton_);

  // A tap anywhere puts the keyboard away; the tap still reaches what lies under it.
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->view()->endEditing(true);
  });
  tap->cancelsTouchesInView = false;
  view()->addGestureRecognizer(tap);
}

// The pointer to member picks which flag the field's handlers work on, so one pair of methods
// serves both fields. The hint is captured as a bare pointer and must outlive the field, as the
// class's literals do.
std::shared_ptr<ui::TextView> AdviseViewController::makeField(double top, double height, const char* hint,
                                                             bool AdviseViewController::*flag) {
  auto field = std::make_shared<ui::TextView>(
      ui::Rect{kSide, top, view()->bounds().width() - 2 * kSide, height});
  field->setFont(ui::Font::system(15));
  field->layer().cornerRadius = 4;
  field->layer().borderWidth = 2;
  field->layer().borderColor = ui::Color::fromWhite(0.89);
  field->setBackgroundColor(ui::Color::white());
  field->setText(hint);
  field->textColor = kHintColor;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The field stores these handlers itself, so capturing its shared_ptr would make it own itself
  // and never be freed. The bare pointer is valid whenever the field calls them.
  ui::TextView* raw = field.get();
  field->didBeginEditing = [weak, raw, flag] {
    if (auto self = std::static_pointer_cast<AdviseViewController>(weak.lock()))
      self->beginEditing(*raw, (*self).*flag);
  };
  field->didEndEditing = [weak, raw, flag, hint] {
    if (auto self = std::static_pointer_cast<AdviseViewController>(weak.lock()))
      self->endEditing(*raw, (*self).*flag, hint);
  };
  bgView_->addSubview(field);
  return field;
}

void AdviseViewController::beginEditing(ui::TextView& field, bool& flag) {
  // Only a hint is cleared; text typed earlier stays when the user returns to the field.
  if (!flag) return;
  field.setText("");
  field.textColor = ui::Color::black();
  field.setNeedsDisplay();
  flag = false;
}

void AdviseViewController::endEditing(ui::TextView& field, bool& flag, const char* hint) {
  // Entering a field and leaving it empty takes the flag from true to false and back to true with
  // the hint restored. After typing "abc" the flag stays false and the text is kept.
  if (!field.text().empty()) return;
  field.setText(hint);
  field.textColor = kHintColor;
  field.setNeedsDisplay();
  flag = true;
}

std::string AdviseViewController::subject() {
  return format(kSubjectFormat, ZEVO_GetAppInfo::getAppVersion(), fnd::Device::systemVersion());
}

std::string AdviseViewController::body(const std::string& advise, const std::string& contact) {
  return format(kBodyFormat, advise, contact);
}

std::string AdviseViewController::mailtoLink(const std::string& advise, const std::string& contact) {
  // Each part is escaped on its own, before joining, so that a '&' typed in the message is not
  // read as the start of another field of the link.
  return "mailto:" + NSStringAddition::URLEncodedString(SettingAddresses::mailtoAddress()) +
         "?subject=" + NSStringAddition::URLEncodedString(subject()) +
         "&body=" + NSStringAddition::URLEncodedString(body(advise, contact));
}

void AdviseViewController::submitAdvise() {
  view()->endEditing(true);
  const std::string advise = adviseField_->text();
  const std::string contact = emailOrPhoneField_->text();
  // Where the device cannot compose mail, the link is opened and the method ends there: no result
  // comes back, so the page stays open.
  if (!outside::MailComposer::canSendMail()) {
    ui::Application::shared().openURL(mailtoLink(advise, contact));
    return;
  }
  auto composer = ui::make<outside::MailComposer>();
  composer->setSubject(subject());
  composer->setToRecipients({SettingAddresses::feedbackMailbox()});
  composer->setMessageBody(body(advise, contact), true);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  composer->didFinish = [weak](outside::MailComposer& sender, outside::MailComposer::Result result) {
    if (auto self = std::static_pointer_cast<AdviseViewController>(weak.lock()))
      self->mailComposeControllerDidFinish(sender, result);
  };
  presentViewController(composer, true);
}

void AdviseViewController::mailComposeControllerDidFinish(outside::MailComposer&,
                                                          outside::MailComposer::Result result) {
  using Result = outside::MailComposer::Result;
  // A result other than the three named ones counts as a failure.
  const char* text = result == Result::Cancelled ? kCancelledText
                     : result == Result::Saved   ? kSavedText
                     : result == Result::Sent    ? kSentText
                                                 : kFailedText;
  ZEVOAlertView::showZVHudWithBody(text, 5, 1.0);
  const bool sent = result == Result::Sent;
  if (sent) emailBL_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The page is popped in the completion, after the composer has been dismissed, so the two
  // transitions do not overlap. A cancelled, saved or failed mail leaves the page open with its
  // texts.
  dismissViewController(true, [weak, sent] {
    auto self = weak.lock();
    if (!self || !sent) return;
    if (auto navigation = self->navigationController()) navigation->popViewController(true);
  });
}

void AdviseViewController::back() {
  view()->endEditing(true);
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void AdviseViewController::leftBarAction() {
  back();
}
