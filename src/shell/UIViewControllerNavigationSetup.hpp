#pragma once

#include <functional>

#include "platform/ui/ViewController.hpp"

// The navigation bar of every screen: the standard back button and its back action, and the
// two bar styles.
class UIViewControllerNavigationSetup {
 public:
  // The standard back button's tag; a left item whose custom view has it is kept.
  static constexpr int kBackButtonTag = 99;
  static constexpr const char* kBackImageName = "backarrow";
  static constexpr double kBackButtonWidth = 51;
  static constexpr double kBackButtonHeight = 28;

  enum class Style { Base = 0, White = 1 };

  // Installs the standard back button, calling `action` when tapped, or the back action
  // (popToPreviousViewController) without one. Without an action, a standard back button the
  // screen has already (also one with an action of its own) is kept.
  static void setupCustomBackBarButtonItemWithTarget(ui::ViewController& screen,
                                                     std::function<void()> action = {});
  // Back: the root of a presented stack is dismissed; a screen that asks for its menu
  // (needShowMenu) opens it on the next turn of the run loop; any other is popped.
  static void popToPreviousViewController(ui::ViewController& screen);
  static void setupNavigationBarWithBackTarget(ui::ViewController& screen, std::function<void()> action,
                                               Style style);
  static void setupNavigationBarForBaseStyle(ui::ViewController& screen);
  static void setupNavigationBarForWhiteStyle(ui::ViewController& screen);

  // The root items of a tab screen: on the right the channel list, the activities and the
  // search (the first at the right edge), on the left the logo.
  static void setupBarItemsForRootViewController(ui::ViewController& screen);
  static void pushToChannelVC(ui::ViewController& screen);
  static void pushToActivityVC(ui::ViewController& screen);
  static void pushToSearch(ui::ViewController& screen);
};
