#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ScrollView.hpp"

// Keeps the fields of a scrolling form reachable while the keyboard is up: the form's scroll
// view gets a bottom inset as tall as the keyboard. It also remembers the last text input
// the user touched inside the form, without taking the touch from it.
class BPKeyboardManager : public std::enable_shared_from_this<BPKeyboardManager> {
 public:
  static std::shared_ptr<BPKeyboardManager> defaultManager();
  // The recogniser and the keyboard observers: call once, after making it with make_shared.
  void init();
  ~BPKeyboardManager();

  std::shared_ptr<ui::ScrollView> scrollView() const { return scrollView_.lock(); }
  void setScrollView(const std::shared_ptr<ui::ScrollView>& scrollView);
  ui::ViewRef textInput() const { return textInput_.lock(); }
  void setTextInput(const ui::ViewRef& input);
  // A watcher of the form's touches that never recognises anything (a tap recogniser would
  // not be asked about touches that land on a control).
  const std::shared_ptr<ui::GestureRecognizer>& tapGes() const { return tapGes_; }

  // Remembers a touched text input; never lets the recogniser have the touch.
  bool gestureRecognizerShouldReceiveTouch(const ui::Touch& touch);
  void didTap() {}
  void registerNotificationsForKBD();
  void removeNotifications();
  void kbdWillShow(const fnd::Notification& notification);
  void kbdWillHide(const fnd::Notification& notification);

 private:
  void applyInset(double bottom);

  std::shared_ptr<ui::GestureRecognizer> tapGes_;
  std::weak_ptr<ui::ScrollView> scrollView_;
  std::weak_ptr<ui::View> textInput_;
  fnd::ObserverBag keyboard_;
};
