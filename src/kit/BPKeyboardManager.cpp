/*
 * Turns keyboard notices into a bottom inset on the watched scroll view, while a recogniser
 * attached to that view is asked about touches and notes the text inputs among them. The scroll
 * view and the input are held weakly, so the form may go away first. init must run before
 * setScrollView, which attaches the recogniser made there.
 */
#include "src/kit/BPKeyboardManager.hpp"

#include "platform/ui/Keyboard.hpp"
#include "src/kit/KeyboardNotices.hpp"

std::shared_ptr<BPKeyboardManager> BPKeyboardManager::defaultManager() {
  static const auto shared = [] {
    auto manager = std::make_shared<BPKeyboardManager>();
    manager->init();
    return manager;
  }();
  return shared;
}

void BPKeyboardManager::init() {
  // This cannot move into a constructor: weak_from_this is empty until a shared_ptr owns the
  // object.
  std::weak_ptr<BPKeyboardManager> weak = weak_from_this();
  tapGes_ = std::make_shared<ui::GestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTap();
  });
  tapGes_->shouldReceiveTouch = [weak](const ui::Touch& touch) {
    auto self = weak.lock();
    return self && self->gestureRecognizerShouldReceiveTouch(touch);
  };
  registerNotificationsForKBD();
}

BPKeyboardManager::~BPKeyboardManager() {
  removeNotifications();
  // The scroll view may outlive the manager, so the recogniser is taken off; it is null if init
  // never ran.
  if (auto old = scrollView_.lock(); old && tapGes_) old->removeGestureRecognizer(tapGes_.get());
}

void BPKeyboardManager::setScrollView(const std::shared_ptr<ui::ScrollView>& scrollView) {
  auto old = scrollView_.lock();
  // Setting the same view again must not attach the recogniser twice.
  if (old == scrollView) return;
  if (old) old->removeGestureRecognizer(tapGes_.get());
  if (scrollView) scrollView->addGestureRecognizer(tapGes_);
  scrollView_ = scrollView;
}

void BPKeyboardManager::setTextInput(const ui::ViewRef& input) {
  if (textInput_.lock() != input) textInput_ = input;
}

bool BPKeyboardManager::gestureRecognizerShouldReceiveTouch(const ui::Touch& touch) {
  auto view = touch.view.lock();
  if (view && view->isTextInput()) setTextInput(view);
  return false;
}

void BPKeyboardManager::registerNotificationsForKBD() {
  observeKeyboard(keyboard_, weak_from_this(), &BPKeyboardManager::kbdWillShow,
                  &BPKeyboardManager::kbdWillHide);
}

void BPKeyboardManager::removeNotifications() {
  keyboard_.clear();
}

void BPKeyboardManager::kbdWillShow(const fnd::Notification& notification) {
  applyInset(ui::Keyboard::endFrame(notification).height());
}

void BPKeyboardManager::kbdWillHide(const fnd::Notification&) {
  applyInset(0);
}

void BPKeyboardManager::applyInset(double bottom) {
  auto scroll = scrollView_.lock();
  if (!scroll) return;
  // All four sides are written: a keyboard 216 high gives {0, 0, 216, 0}, and hiding it sets every
  // side to zero.
  const ui::EdgeInsets inset{0, 0, bottom, 0};
  scroll->setContentInset(inset);
  scroll->scrollIndicatorInsets = inset;
}
