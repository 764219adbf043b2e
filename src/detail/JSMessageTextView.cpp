/*
 * Gives the comment field its starting look and keyboard at construction; JSMessageInputView then
 * replaces the font and text colour. The placeholder is real text, so text() returns it.
 */
#include "src/detail/JSMessageTextView.hpp"

#include "src/detail/JSBubbleView.hpp"

JSMessageTextView::JSMessageTextView(const ui::Rect& frame) : JSDismissiveTextView(frame) {
  setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  setBackgroundColor(ui::Color::white());
  scrollIndicatorInsets = {10, 0, 10, 8};
  setContentInset({});
  scrollEnabled = true;
  scrollsToTop = false;
  setUserInteractionEnabled(true);
  setFont(JSBubbleView::font());
  textColor = ui::Color::black();
  keyboardType = ui::KeyboardType::Default;
  returnKeyType = ui::ReturnKeyType::Send;
  setText(kPlaceholder);
}
