#pragma once

#include "platform/ui/TabBarController.hpp"

// The root of the window: the home, live and user-centre tabs, each a navigation stack,
// under an opaque light grey bar; the interface stays in portrait.
class ZEVOTabBarController : public ui::TabBarController {
 public:
  static ui::Color barTint() { return ui::Color::rgba(0.953, 0.953, 0.953, 1.0); }
  static ui::Color selectedTint() { return ui::Color::rgba(0.914, 0.0, 0.294, 1.0); }

  void viewDidLoad() override;
  unsigned supportedInterfaceOrientations() const override { return ui::OrientationMask::Portrait; }
  // Only back to portrait.
  bool shouldAutorotate() const override;
  ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return ui::InterfaceOrientation::Portrait;
  }
};
