/*
 * Runs the base class's touch handling first, then the owner's callback if one is set.
 */
#include "src/account/WalletTouchView.hpp"

void WalletTouchView::touchesEnded(const std::vector<ui::Touch>& touches) {
  ui::View::touchesEnded(touches);
  if (onTouchesEnded) onTouchesEnded();
}
