/*
 * Runs each presentation through one reused base view, which holds the dimming layer and a
 * container made anew for each show. Every show and dismissal takes the next number from steps_,
 * and the end of an animation compares it before changing the shared state, so overlapping calls
 * settle on the latest one. Keyboard notices are heard from the show until the dismissal has
 * finished; they move the container and decide what a background tap does.
 */
#include "src/kit/BPAlertManager.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/KeyboardNotices.hpp"

std::shared_ptr<BPAlertManager> BPAlertManager::sharedManager() {
  // Owned by a shared_ptr because the callbacks get their weak pointers from weak_from_this.
  static const auto shared = std::make_shared<BPAlertManager>();
  return shared;
}

std::shared_ptr<BPAlertManager> BPAlertManager::initWithView(ui::ViewRef view) {
  auto shared = sharedManager();
  // A panel already up keeps its view; the new one is put into a container by the next
  // showAnimated.
  shared->contentView = std::move(view);
  return shared;
}

void BPAlertManager::setupForInit() {
  if (setUp_) return;
  baseView_ = std::make_shared<ui::View>();
  baseView_->setBackgroundColor(ui::Color::clear());
  baseView_->setOpaque(false);
  bgView_ = std::make_shared<BPAlertBackgroundView>(baseView_->bounds());
  // The base view gets its real frame in showAnimated; the flexible mask lets the dimming layer
  // follow it.
  bgView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  baseView_->addSubview(bgView_);
  std::weak_ptr<BPAlertManager> weak = weak_from_this();
  bgView_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->tappedBackgroundView();
  });
  setUp_ = true;
  baseView_->sendSubviewToBack(bgView_.get());
}

void BPAlertManager::showAnimated(bool animated) {
  setupForInit();
  // A panel still up from a show without dismissal goes, so that it cannot come back later.
  if (container_) container_->removeFromSuperview();
  container_ = BPAlertContainer::initWithView(contentView);
  baseView_->addSubview(container_);
  registerNotification();
  // The keyboard may have come or gone unheard since the last dismissal.
  keyboardVisible_ = ui::Keyboard::isVisible();

  auto window = ui::Application::shared().keyWindow();
  const ui::Rect bounds = window ? window->bounds() : ui::Screen::bounds();
  baseView_->setAlpha(0);
  baseView_->setFrame(bounds);
  container_->setCenter({bounds.width() / 2, bounds.height() / 2});

  bgView_->showAnimated(animated);
  if (window) window->addSubview(baseView_);
  container_->showAnimated(animated);

  std::weak_ptr<BPAlertManager> weak = weak_from_this();
  ui::View::animate(
      BPAlertContainer::stepTime(animated), [base = baseView_] { base->setAlpha(1); },
      [weak, step = ++steps_](bool finished) {
        auto self = weak.lock();
        // If a show takes step 1 and a dismissal takes step 2 before the show's end, that end
        // finds 2 and leaves visible_ alone.
        if (self && finished && self->steps_ == step) self->visible_ = true;
      });
}

void BPAlertManager::dismissAnimated(bool animated) {
  if (!setUp_) return;
  bgView_->dismissAnimated(animated);
  if (container_) container_->dismissAnimated(animated);
  std::weak_ptr<BPAlertManager> weak = weak_from_this();
  // Remembers this dismissal's own container, as container_ may belong to a newer show by the time
  // the animation ends.
  std::weak_ptr<BPAlertContainer> leaving = container_;
  ui::View::animate(
      BPAlertContainer::stepTime(animated), [base = baseView_] { base->setAlpha(0); },
      [weak, leaving, step = ++steps_](bool) {
        auto self = weak.lock();
        if (!self) return;
        if (auto container = leaving.lock()) container->removeFromSuperview();
        // A show since this dismissal keeps its presentation up.
        if (self->steps_ != step) return;
        self->baseView_->removeFromSuperview();
        self->visible_ = false;
        self->unregisterNotification();
      });
}

void BPAlertManager::tappedBackgroundView() {
  // With the keyboard up a tap just ends editing; once the keyboard has gone, a further tap may
  // dismiss the panel.
  if (keyboardVisible_) {
    baseView_->endEditing(true);
  } else if (enableBackgroundTapToDisappear) {
    dismissAnimated(true);
  }
}

void BPAlertManager::registerNotification() {
  // A second show while one is up observes once, not twice.
  observeKeyboard(keyboard_, weak_from_this(), &BPAlertManager::keyboardWillShow,
                  &BPAlertManager::keyboardWillHide);
}

void BPAlertManager::unregisterNotification() {
  keyboard_.clear();
}

void BPAlertManager::keyboardWillShow(const fnd::Notification& notification) {
  keyboardVisible_ = true;
  const ui::Rect keyboard = ui::Keyboard::endFrame(notification);
  // On a screen 568 high, a keyboard of 320 by 216 leaves an area 352 high, so the panel's centre
  // moves to {160, 176}.
  const ui::Rect above{0, 0, keyboard.width(), ui::Screen::bounds().height() - keyboard.height()};
  if (!container_) return;
  ui::View::animate(kKeyboardFollowTime, [c = container_, above] { c->setCenter(above.center()); });
}

void BPAlertManager::keyboardWillHide(const fnd::Notification&) {
  if (container_)
    ui::View::animate(kKeyboardFollowTime, [c = container_] { c->setCenter(ui::Screen::bounds().center()); });
  keyboardVisible_ = false;
}
