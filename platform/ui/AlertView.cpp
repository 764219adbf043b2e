/*
 * Shows alerts one at a time over one of the application's windows. show presents an alert or puts
 * it in a queue shared by all alerts, and didFinishDismissal brings up the next one. The texts are
 * kept as strings and reach the labels only in layoutSubviews, so changing them asks for a layout.
 */
#include "platform/ui/AlertView.hpp"

#include <algorithm>
#include <deque>

#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"

namespace ui {
namespace {

// Weak, so this does not keep a shown alert alive; the queue holds its alerts strongly until their
// turn.
std::weak_ptr<AlertView> g_visibleAlert;
std::deque<std::shared_ptr<AlertView>> g_queue;

std::shared_ptr<Window> hostWindow() {
  if (auto key = Application::shared().keyWindow()) return key;
  auto all = Application::shared().windows();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

std::shared_ptr<AlertView> AlertView::make(const std::string& title, const std::string& message,
                                           const std::string& cancelTitle,
                                           const std::vector<std::string>& otherTitles) {
  auto alert = ui::make<AlertView>();
  alert->title_ = title;
  alert->message_ = message;
  if (!cancelTitle.empty()) alert->addButton(cancelTitle, ButtonKind::Cancel);
  for (const auto& t : otherTitles) alert->addButton(t);
  return alert;
}

void AlertView::setUp() {
  PopupView::setUp();
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::boldSystem(17));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  messageLabel_ = std::make_shared<Label>();
  messageLabel_->setFont(Font::system(13));
  messageLabel_->setTextAlignment(TextAlignment::Center);
  messageLabel_->setNumberOfLines(0);
  panel()->addSubview(titleLabel_);
  panel()->addSubview(messageLabel_);
}

void AlertView::setTitle(const std::string& title) {
  title_ = title;
  setNeedsLayout();
}

void AlertView::setMessage(const std::string& message) {
  message_ = message;
  setNeedsLayout();
}

int AlertView::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i)
    if (i != cancelButtonIndex()) return i;
  return -1;
}

void AlertView::setStyle(Style style) {
  style_ = style;
  // The fields are made afresh each time, so text typed into the old ones is lost.
  for (auto& f : fields_) f->removeFromSuperview();
  fields_.clear();
  std::size_t count = style == Style::Default ? 0 : style == Style::LoginAndPasswordInput ? 2 : 1;
  for (std::size_t i = 0; i < count; ++i) {
    auto field = std::make_shared<TextField>();
    field->borderStyle = TextField::BorderStyle::Line;
    field->setFont(Font::system(13));
    bool secure = style == Style::SecureTextInput || (style == Style::LoginAndPasswordInput && i == 1);
    field->setSecureTextEntry(secure);
    panel()->addSubview(field);
    fields_.push_back(field);
  }
  setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAt(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : nullptr;
}

void AlertView::show() {
  auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  if (isVisible() || std::find(g_queue.begin(), g_queue.end(), self) != g_queue.end()) return;
  auto win = hostWindow();
  // An alert also waits when there is no window. Calling show again then changes nothing, as it is
  // already queued; the end of a dismissal takes the front of the queue.
  if (visibleAlert() || !win) {
    g_queue.push_back(self);
    return;
  }
  g_visibleAlert = self;
  present(win);
}

void AlertView::didFinishDismissal() {
  if (g_visibleAlert.lock().get() == this) g_visibleAlert.reset();
  if (g_visibleAlert.lock() || g_queue.empty()) return;
  auto next = g_queue.front();
  // The alert must leave the queue before show, which returns at once for one it finds there.
  g_queue.pop_front();
  next->show();
}

std::shared_ptr<AlertView> AlertView::visibleAlert() {
  auto alert = g_visibleAlert.lock();
  // The pointer can outlast the alert's time on screen, so visibility is asked as well.
  return alert && alert->isVisible() ? alert : nullptr;
}

std::size_t AlertView::queuedCount() {
  return g_queue.size();
}

void AlertView::reset() {
  g_visibleAlert.reset();
  g_queue.clear();
}

void AlertView::layoutSubviews() {
  titleLabel_->setText(title_);
  messageLabel_->setText(message_);
  const double pad = 16, inner = kWidth - 2 * pad;
  // Heights add up in y: a title of 20, a message of 32, no fields and two buttons lead through
  // 44, 80 and 96 to 140, the panel's height. An empty label is skipped together with its gap.
  double y = 20;
  for (auto* label : {titleLabel_.get(), messageLabel_.get()}) {
    if (label->text().empty()) continue;
    Size s = label->sizeThatFits({inner, 0});
    label->setFrame({pad, y, inner, s.height});
    y += s.height + 4;
  }
  for (auto& f : fields_) {
    y += 8;
    f->setFrame({pad, y, inner, 28});
    y += 28;
  }
  y += 16;
  const auto& bs = buttons();
  // Two buttons share a row; any other number is stacked.
  if (bs.size() == 2) {
    bs[0]->setFrame({0, y, kWidth / 2, 44});
    bs[1]->setFrame({kWidth / 2, y, kWidth / 2, 44});
    y += 44;
  } else {
    for (auto& b : bs) {
      b->setFrame({0, y, kWidth, 44});
      y += 44;
    }
  }
  Rect area = bounds();
  // Above the keyboard while it is up.
  double bottom = Keyboard::isVisible() ? area.maxY() - Keyboard::kHeight : area.maxY();
  // In an area from 0 to 480 a panel 140 high starts at 170; one too tall for the room starts at
  // 0, so its top stays in sight.
  panel()->setFrame({area.midX() - kWidth / 2, std::max(0.0, (area.y() + bottom - y) / 2), kWidth, y});
}

}  // namespace ui
