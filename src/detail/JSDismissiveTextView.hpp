#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/TextView.hpp"
#include "src/detail/JSDismissiveTextViewDelegate.hpp"

// A text view that follows the keyboard's life: its keyboard delegate hears when the keyboard
// has shown, and the view gives up first responder once the keyboard went down. It keeps the
// pan recogniser of the list above it, which could drag the keyboard away; nothing attaches a
// handler to it, so dragging the list leaves the keyboard where it is.
class JSDismissiveTextView : public ui::TextView {
 public:
  explicit JSDismissiveTextView(const ui::Rect& frame = {});
  ~JSDismissiveTextView() override;
  void setUp() override;

  void setKeyboardDelegate(std::weak_ptr<JSDismissiveTextViewDelegate> delegate) {
    keyboardDelegate_ = std::move(delegate);
  }
  std::shared_ptr<JSDismissiveTextViewDelegate> keyboardDelegate() const { return keyboardDelegate_.lock(); }
  const std::shared_ptr<ui::PanGestureRecognizer>& dismissivePanGestureRecognizer() const { return pan_; }
  void setDismissivePanGestureRecognizer(std::shared_ptr<ui::PanGestureRecognizer> pan) { pan_ = std::move(pan); }
  double originalKeyboardY() const { return originalKeyboardY_; }

 private:
  std::weak_ptr<JSDismissiveTextViewDelegate> keyboardDelegate_;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  double originalKeyboardY_ = 0;
  fnd::ObserverBag observers_;
};
