/*
 * Styles the tab bar on load and decides when the interface may turn.
 */
#include "src/shell/ZEVOTabBarController.hpp"

void ZEVOTabBarController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  const auto& bar = tabBar();
  bar->setTranslucent(false);
  bar->setBarTintColor(barTint());
  bar->setTintColor(selectedTint());
}

bool ZEVOTabBarController::shouldAutorotate() const {
  // True in landscape, for example, so the interface can still turn upright.
  return interfaceOrientation() != ui::InterfaceOrientation::Portrait;
}
