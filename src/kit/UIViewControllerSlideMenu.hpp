#pragma once

#include <memory>

#include "platform/ui/ViewController.hpp"
#include "src/kit/SlideMenu.hpp"

// Any screen's way to the side-menu container that encloses it. Without one, every call
// does nothing; sent to a container itself, the container's own operation answers. Showing
// and hiding the left side also reach a drawer container whose centre holds the screen.
class UIViewControllerSlideMenu {
 public:
  // The nearest container among the screen's parents (the screen itself not counted).
  static std::shared_ptr<SlideMenu> slideMenuViewController(const ui::ViewController& screen);

  static void presentLeftMenuViewController(ui::ViewController& screen);
  static void presentRightMenuViewController(ui::ViewController& screen);
  static void hideleftViewController(ui::ViewController& screen);
  static void showleftViewController(ui::ViewController& screen);
  static void hideRightViewController(ui::ViewController& screen);
  static void showRightViewController(ui::ViewController& screen);
  // Always cross-fades, whatever `animated` says.
  static void setContentViewController(ui::ViewController& screen, const ui::ViewControllerRef& controller,
                                       bool animated);
};
