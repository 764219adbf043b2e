#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBar.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

// Screens side by side behind a tab bar; the selected one is shown. Switching tabs runs the
// appearance calls of ViewController between the two screens, without animation. A tap on
// the selected tab takes a navigation controller there back to its root, animated. The tab
// bar hides while the selected navigation stack holds a pushed screen that asks for it
// (hidesBottomBarWhenPushed).
class TabBarController : public ViewController {
 public:
  const std::vector<ViewControllerRef>& viewControllers() const { return tabs_; }
  // The first tab is selected (or the one selected before, when it is still there).
  void setViewControllers(std::vector<ViewControllerRef> controllers, bool animated = false);
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  ViewControllerRef selectedViewController() const;
  void setSelectedViewController(const ViewControllerRef& controller);
  const std::shared_ptr<TabBar>& tabBar();

  void loadView() override;
  // The items and the visibility of the tab bar again, after a child changed them.
  void refreshTabBar();
  // Places the bar and the selected screen's view (an opaque bar keeps it above the bar).
  void layoutContent();

 protected:
  std::vector<ViewControllerRef> childrenForAppearance() const override;

 private:
  bool barHidden() const;
  void show(const ViewControllerRef& from, const ViewControllerRef& to);

  std::vector<ViewControllerRef> tabs_;
  std::shared_ptr<TabBar> bar_;
  int selected_ = -1;
};

}  // namespace ui
