/*
 * Gives a tab root its tab item when built and its look when loaded.
 */
#include "src/shell/ZEVOTopViewController.hpp"

#include <memory>

#include "platform/ui/Image.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

ZEVOTopViewController::ZEVOTopViewController() {
  // Set at construction, since a tab bar can show the item before this view loads.
  setTabBarItem(std::make_shared<ui::TabBarItem>(kTabTitle, ui::Image::named(kTabImage),
                                                 ui::Image::named(kTabSelectedImage)));
}

void ZEVOTopViewController::viewDidLoad() {
  BPBaseViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*this);
  // Follows the base's viewDidLoad, so this grey replaces any background set there.
  view()->setBackgroundColor(ui::Color::rgba(0.882, 0.882, 0.882, 1.0));
}
