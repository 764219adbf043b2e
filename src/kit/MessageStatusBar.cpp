/*
 * Runs a shared window over the status bar that fades in with a message and fades out on request,
 * at once or after a delay.
 */
#include "src/kit/MessageStatusBar.hpp"

#include "src/kit/StatusBarOverlay.hpp"

std::shared_ptr<MessageStatusBar> MessageStatusBar::sharedInstance() {
  static const auto shared = ui::make<MessageStatusBar>();
  return shared;
}

MessageStatusBar::MessageStatusBar(const ui::Rect&) : ui::Window(StatusBarOverlay::statusBarFrame()) {}

void MessageStatusBar::setUp() {
  StatusBarOverlay::setUpWindow(*this);
  messageLbl_ = ui::make<CyclingLabel>(bounds());
  auto& label = *messageLbl_->label();
  label.setFont(ui::Font::system(14));
  label.setTextColor(ui::Color::white());
  label.setTextAlignment(ui::TextAlignment::Center);
  label.adjustsFontSizeToFitWidth = true;
  messageLbl_->setText("", false);
  addSubview(messageLbl_);
}

void MessageStatusBar::show() {
  // Must come before the fade, since a hidden window would not show it.
  setHidden(false);
  ui::View::animate(kFadeTime, [this] { setAlpha(1); });
}

void MessageStatusBar::hide() {
  std::weak_ptr<View> weak = weak_from_this();
  ui::View::animate(
      kFadeTime, [this] { setAlpha(0); },
      [weak](bool) {
        // Hiding waits for the fade to end, or the fade would not be seen.
        if (auto self = weak.lock()) self->setHidden(true);
      });
}

void MessageStatusBar::hideAfterDelay(double seconds) {
  std::weak_ptr<View> weak = weak_from_this();
  hideTimer_ = fnd::RunLoop::main().after(seconds, [weak] {
    if (auto self = std::static_pointer_cast<MessageStatusBar>(weak.lock())) self->hide();
  });
}

// Starts no hide timer; a caller that wants the bar gone uses hide or hideAfterDelay.
void MessageStatusBar::updateMessage(const std::string& message) {
  show();
  messageLbl_->setText(message, true);
}
