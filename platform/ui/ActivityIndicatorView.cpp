/*
 * Keeps a spinner's size in step with its style, and its hidden flag in step with whether it runs;
 * it starts out stopped, hidden and without user interaction.
 */
#include "platform/ui/ActivityIndicatorView.hpp"

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(Style style) : style_(style) {
  Size s = sizeThatFits({});
  setFrame({0, 0, s.width, s.height});
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicatorView::setStyle(Style style) {
  style_ = style;
  Rect f = frame();
  setFrame({f.origin, sizeThatFits({})});
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  return style_ == Style::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // A running spinner stays shown; the new setting counts once it stops.
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

}  // namespace ui
