/*
 * Sets the default status bar style on load, and on the back action lets the root class act first,
 * then pops the page with animation.
 */
#include "src/account/PersonCenterBaseViewController.hpp"

#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"

void PersonCenterBaseViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
}

void PersonCenterBaseViewController::leftBarAction() {
  UserCenterRootViewController::leftBarAction();
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
