/*
 * Shows a message as plain text, records it when the screen first appears and then answers through
 * didFinish. The flag, the result to give and the recorded messages live in one OutsideApp shared
 * by all composers, while the subject, recipients and body belong to each composer. Those should
 * be set before it is presented, because the text is built in viewDidLoad and the record is made
 * in viewDidAppear.
 */
#include "platform/outside/MailComposer.hpp"

#include "platform/foundation/RunLoop.hpp"
#include "platform/outside/OutsideApp.hpp"

namespace outside {

namespace {

OutsideApp& mailApp() {
  static OutsideApp app("Mail", "com.zevo.outside.mail");
  return app;
}

constexpr const char* kCanSendKey = "canSendMail";
constexpr const char* kResultKey = "result";

}  // namespace

bool MailComposer::canSendMail() {
  return mailApp().flag(kCanSendKey, true);
}

void MailComposer::setCanSendMail(bool can) {
  mailApp().setFlag(kCanSendKey, can);
}

void MailComposer::setResult(Result result) {
  mailApp().setNumber(kResultKey, static_cast<long long>(result));
}

// Lists every record whatever its result was, since a message is recorded before the result is
// worked out. A missing subject or body reads as empty, and recipients that are not strings are
// skipped.
std::vector<MailComposer::Message> MailComposer::sentMessages() {
  std::vector<Message> messages;
  for (const auto& record : mailApp().records()) {
    Message message;
    message.subject = fnd::json::string(record.fields, "subject").value_or("");
    message.body = fnd::json::string(record.fields, "body").value_or("");
    message.isHTML = record.fields.value("isHTML", false);
    if (auto to = record.fields.find("to"); to != record.fields.end() && to->is_array())
      for (const auto& address : *to)
        if (address.is_string()) message.recipients.push_back(address.get<std::string>());
    messages.push_back(std::move(message));
  }
  return messages;
}

void MailComposer::viewDidLoad() {
  view()->setBackgroundColor(ui::Color::white());
  summary_ = std::make_shared<ui::Label>(view()->bounds().insetBy(16, 60));
  summary_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  summary_->setNumberOfLines(0);
  summary_->setFont(ui::Font::system(14));
  std::string to;
  for (const auto& address : recipients_) to += (to.empty() ? "" : ", ") + address;
  summary_->setText("收件人: " + to + "\n主题: " + subject_ + "\n\n" + body_);
  view()->addSubview(summary_);
}

void MailComposer::viewDidAppear(bool) {
  // A screen can appear again after being covered; the flag keeps it to one record and one answer.
  if (answered_) return;
  answered_ = true;
  fnd::Json to = fnd::Json::array();
  for (const auto& address : recipients_) to.push_back(address);
  const bool kept = mailApp().record(
      {fnd::Json{{"subject", subject_}, {"to", to}, {"body", body_}, {"isHTML", isHTML_}}, {}});
  auto result = static_cast<Result>(mailApp().number(kResultKey, static_cast<long long>(Result::Sent)));
  // The stored number need not be a valid result: 7, for example, becomes Failed. With none stored
  // the answer is Sent.
  if (result < Result::Cancelled || result > Result::Failed) result = Result::Failed;
  // A message the mail program could not keep was not sent, whatever it was told to answer.
  if (!kept && (result == Result::Sent || result == Result::Saved)) result = Result::Failed;
  // Answering on a later turn keeps didFinish from dismissing the composer inside its own
  // viewDidAppear. A composer destroyed by then makes no call.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  fnd::RunLoop::main().post([weak, result] {
    auto self = std::static_pointer_cast<MailComposer>(weak.lock());
    if (self && self->didFinish) self->didFinish(*self, result);
  });
}

}  // namespace outside
