#pragma once

#include "platform/ui/NavigationController.hpp"

// The navigation stack of each tab and of every screen presented modally: a grey opaque bar
// with bold grey titles, the standard back button on every pushed screen, portrait only.
class rotateNaviViewController : public ui::NavigationController {
 public:
  static ui::Color barColor() { return ui::Color::rgba(0.953, 0.953, 0.953, 1.0); }
  static ui::Color titleColor() { return ui::Color::rgba(0.267, 0.267, 0.267, 1.0); }

  using ui::NavigationController::NavigationController;

  // The stack's tab shows its root screen's tab item.
  void setUp() override;
  void viewDidLoad() override;
  // Pushes, then gives the pushed screen the standard back button (keeping one it has), unless
  // the screen hides its back button.
  void pushViewController(const ui::ViewControllerRef& controller, bool animated) override;

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const override {
    return o == ui::InterfaceOrientation::Portrait;
  }
  unsigned supportedInterfaceOrientations() const override { return ui::OrientationMask::Portrait; }
  bool shouldAutorotate() const override { return false; }
  ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::Default; }
};
