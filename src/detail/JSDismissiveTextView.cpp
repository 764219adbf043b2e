/*
 * Listens to keyboard notifications from setUp on, through weak pointers, so the observers do not
 * keep the view alive.
 */
#include "src/detail/JSDismissiveTextView.hpp"

#include "platform/ui/Keyboard.hpp"

JSDismissiveTextView::JSDismissiveTextView(const ui::Rect& frame) : ui::TextView(frame) {
  editable = true;
}

JSDismissiveTextView::~JSDismissiveTextView() = default;

void JSDismissiveTextView::setUp() {
  ui::TextView::setUp();
  // Not possible in the constructor, where no shared pointer owns the view yet.
  std::weak_ptr<ui::View> weak = weak_from_this();
  observers_.add(ui::Keyboard::DidShowNotification, [weak](const fnd::Notification& n) {
    auto self = std::static_pointer_cast<JSDismissiveTextView>(weak.lock());
    if (!self) return;
    // Stored before the delegate is told, so it can already read the new position.
    self->originalKeyboardY_ = ui::Keyboard::endFrame(n).y();
    if (auto delegate = self->keyboardDelegate()) delegate->keyboardDidShow();
  });
  observers_.add(ui::Keyboard::DidHideNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->resignFirstResponder();
  });
}
