/*
 * Styles the navigation bar once its view has loaded and gives pushed screens their back button.
 * The tab item is taken from the root screen.
 */
#include "src/shell/rotateNaviViewController.hpp"

#include "platform/ui/NavigationItem.hpp"
#include "src/shell/UINavigationBarNavigationSetup.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

void rotateNaviViewController::setUp() {
  ui::NavigationController::setUp();
  const auto& stack = viewControllers();
  // An empty stack has no root to copy from, so the tab item is left as it is.
  if (!stack.empty()) setTabBarItem(stack.front()->tabBarItem());
}

void rotateNaviViewController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  auto& bar = *navigationBar();
  UINavigationBarNavigationSetup::bp_setBackgroundColor(bar, barColor());
  bar.setTitleTextAttributes({ui::Font::boldSystem(20), titleColor()});
  bar.setTranslucent(false);
  bar.setTintColor(titleColor());
}

void rotateNaviViewController::pushViewController(const ui::ViewControllerRef& controller, bool animated) {
  ui::NavigationController::pushViewController(controller, animated);
  // The button is set up after the push, and a null controller is skipped here.
  if (controller && !controller->navigationItem()->hidesBackButton())
    UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(*controller);
}
