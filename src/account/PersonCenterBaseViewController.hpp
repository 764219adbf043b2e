#pragma once

#include "src/shell/UserCenterRootViewController.hpp"

// The base of the user centre's pages: a dark status bar while shown, and a back action that
// also pops the page (after asking an enclosing side menu, if any, to show itself).
class PersonCenterBaseViewController : public UserCenterRootViewController {
 public:
  using UserCenterRootViewController::UserCenterRootViewController;

  void viewDidLoad() override;
  void leftBarAction() override;
  void leftMenuShow() { leftBarAction(); }
};
