/*
 * Turns the inherited category page into the live tab. The title and tab item are set in the
 * constructor, because a tab bar shows them before the view loads.
 */
#include "src/home/ZEVOLiveViewController.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"

ZEVOLiveViewController::ZEVOLiveViewController() {
  setTitle(kTitle);
  setTabBarItem(
      std::make_shared<ui::TabBarItem>(kTitle, ui::Image::named(kImage), ui::Image::named(kSelectedImage)));
}

void ZEVOLiveViewController::viewDidLoad() {
  // Both settings precede the base viewDidLoad so that they are in place when it runs.
  setCategoryItemHidden(true);
  setRequestPath(kLivePath);
  MasterCategoryViewController::viewDidLoad();
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*this);
}
