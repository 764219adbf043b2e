#pragma once

#include <functional>

#include "platform/ui/View.hpp"

// The ground of a wallet form: a touch that ends on it (not on a field or a button) is told to
// its owner, which then puts the keyboard away.
class WalletTouchView : public ui::View {
 public:
  using ui::View::View;
  void touchesEnded(const std::vector<ui::Touch>& touches) override;

  std::function<void()> onTouchesEnded;
};
