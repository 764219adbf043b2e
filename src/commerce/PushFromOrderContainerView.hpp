#pragma once

#include "platform/ui/ViewController.hpp"

// What an order row asks of the page that holds it: to show a screen (pushed), or, given none,
// to say that the operation is done.
class PushFromOrderContainerView {
 public:
  virtual ~PushFromOrderContainerView() = default;
  virtual void pushToVc(const ui::ViewControllerRef& screen) = 0;
};
