/*
 * Shows a message form as a screen, writes what it was given to a file once it appears, and
 * reports a single result to a delegate. Body, recipients and tint have to be set before the view
 * loads, because viewDidLoad copies them into labels once. A result comes from a button or from a
 * preset number that viewDidAppear reads after storing the record, and both ways end in finish.
 * The static functions and the instances share one OutsideApp, whose state lives on disk.
 */
#include "platform/outside/MessageComposer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/RunLoop.hpp"
#include "platform/outside/OutsideApp.hpp"

namespace outside {

namespace {

OutsideApp& messagesApp() {
  static OutsideApp app("Messages", "com.zevo.outside.messages");
  return app;
}

constexpr const char* kComposerAvailableKey = "available";
constexpr const char* kCanSendTextKey = "canSendText";
constexpr const char* kComposerResultKey = "result";
constexpr long long kNoComposerResult = -1;

// A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80. The clamp holds a channel within
// 0 to 255, so two digits are enough and "#RRGGBB" with its ending zero fills the eight bytes
// exactly.
std::string hexOf(const std::optional<ui::Color>& color) {
  if (!color) return "";
  auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color->r), channel(color->g), channel(color->b));
  return text;
}

std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const char* title, ui::Color ground) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setTitle(title);
  button->setTitleColor(ui::Color::white());
  button->titleLabel()->setFont(ui::Font::boldSystem(16));
  button->setBackgroundColor(ground);
  return button;
}

}  // namespace

bool MessageComposer::isAvailable() {
  return messagesApp().flag(kComposerAvailableKey, true);
}

bool MessageComposer::canSendText() {
  return messagesApp().flag(kCanSendTextKey, true);
}

void MessageComposer::setAvailable(bool available) {
  messagesApp().setFlag(kComposerAvailableKey, available);
}

void MessageComposer::setCanSendText(bool can) {
  messagesApp().setFlag(kCanSendTextKey, can);
}

// No result is stored as -1, a number outside the enum, which viewDidAppear takes as a sign to
// wait for the buttons.
void MessageComposer::setResult(std::optional<Result> result) {
  messagesApp().setNumber(kComposerResultKey, result ? static_cast<long long>(*result) : kNoComposerResult);
}

std::vector<MessageComposer::Message> MessageComposer::keptMessages() {
  std::vector<Message> messages;
  for (const auto& record : messagesApp().records()) {
    Message message;
    message.body = fnd::json::string(record.fields, "body").value_or("");
    message.barTint = fnd::json::string(record.fields, "barTint").value_or("");
    if (auto to = record.fields.find("to"); to != record.fields.end() && to->is_array())
      for (const auto& number : *to)
        if (number.is_string()) message.recipients.push_back(number.get<std::string>());
    messages.push_back(std::move(message));
  }
  return messages;
}

void MessageComposer::viewDidLoad() {
  view()->setBackgroundColor(ui::Color::white());
  const ui::Rect b = view()->bounds();
  auto bar = std::make_shared<ui::Label>(ui::Rect{0, 0, b.size.width, 64});
  bar->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  bar->setBackgroundColor(barTint_.value_or(ui::Color::fromWhite(0.97)));
  bar->setText("新信息");
  bar->setTextAlignment(ui::TextAlignment::Center);
  bar->setFont(ui::Font::boldSystem(17));
  view()->addSubview(bar);

  std::string to;
  for (const auto& number : recipients_) to += (to.empty() ? "" : ", ") + number;
  summary_ = std::make_shared<ui::Label>(ui::Rect{16, 80, b.size.width - 32, b.size.height - 170});
  summary_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  summary_->setNumberOfLines(0);
  summary_->setFont(ui::Font::system(14));
  summary_->setText("收件人: " + to + "\n\n" + body_);
  view()->addSubview(summary_);

  // The margins of 16 at both sides and between the buttons make 48: at width 320 a button is 136
  // wide, and they span 16 to 152 and 168 to 304.
  const double half = (b.size.width - 48) / 2;
  cancel_ = makeButton({16, b.size.height - 70, half, 44}, kCancelTitle, ui::Color::gray());
  send_ = makeButton({32 + half, b.size.height - 70, half, 44}, kSendTitle, ui::Color::rgba(0.2, 0.6, 0.3));
  for (const auto& button : {cancel_, send_}) {
    button->setAutoresizingMask(ui::Autoresize::FlexibleTopMargin);
    view()->addSubview(button);
  }
  // The composer owns the buttons and the buttons own these handlers, so a strong pointer here
  // would form a cycle and keep the screen alive.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto on = [weak](Result result) {
    return [weak, result](ui::Control&) {
      if (auto self = std::static_pointer_cast<MessageComposer>(weak.lock())) self->finish(result);
    };
  };
  send_->addTarget(ui::ControlEvent::TouchUpInside, on(Result::Sent));
  cancel_->addTarget(ui::ControlEvent::TouchUpInside, on(Result::Cancelled));
}

void MessageComposer::viewDidAppear(bool) {
  // A view can appear again, for example after another screen covered it, and the message must not
  // be recorded twice.
  if (recorded_) return;
  recorded_ = true;
  fnd::Json to = fnd::Json::array();
  for (const auto& number : recipients_) to.push_back(number);
  kept_ = messagesApp().record({fnd::Json{{"body", body_}, {"to", to}, {"barTint", hexOf(barTint_)}}, {}},
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const long long set = messagesApp().number(kComposerResultKey, kNoComposerResult);
  if (set == kNoComposerResult) return;  // a person answers with the buttons
  // A stored 1 gives Sent, while 7 or -5 gives Failed, so a number edited by hand cannot become an
  // invalid enum value.
  Result result = set >= 0 && set <= static_cast<long long>(Result::Failed) ? static_cast<Result>(set)
                                                                             : Result::Failed;
  // The answer waits for a later turn so that the delegate, which dismisses the screen, is not
  // called from inside viewDidAppear.
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  fnd::RunLoop::main().post([weak, result] {
    if (auto self = std::static_pointer_cast<MessageComposer>(weak.lock())) self->finish(result);
  });
}

// A tap and a posted result can both arrive: the first sets answered_ and the later one is
// dropped. The flag is set before the delegate is called, so a nested call does nothing. Until
// viewDidAppear has stored the record kept_ is false, and Sent turns into Failed.
void MessageComposer::finish(Result result) {
  if (answered_) return;
  answered_ = true;
  // A message the composer could not keep was not sent, whatever it was told to answer.
  if (!kept_ && result == Result::Sent) result = Result::Failed;
  if (auto delegate = delegate_.lock()) delegate->messageComposeViewController(*this, result);
}

}  // namespace outside
