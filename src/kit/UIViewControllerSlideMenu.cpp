#include "src/kit/UIViewControllerSlideMenu.hpp"

namespace {
// The container itself when the screen is one, else the enclosing one.
std::shared_ptr<SlideMenu> target(ui::ViewController& screen) {
  if (auto self = std::dynamic_pointer_cast<SlideMenu>(screen.shared_from_this())) return self;
  return UIViewControllerSlideMenu::slideMenuViewController(screen);
}

void forward(ui::ViewController& screen, void (SlideMenu::*operation)()) {
  if (auto menu = target(screen)) (menu.get()->*operation)();
}
}  // namespace

std::shared_ptr<SlideMenu> UIViewControllerSlideMenu::slideMenuViewController(
    const ui::ViewController& screen) {
  const ui::ViewController* at = &screen;
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    if (parent.get() == at) break;
    if (auto menu = std::dynamic_pointer_cast<SlideMenu>(parent)) return menu;
    at = parent.get();
  }
  return nullptr;
}

void UIViewControllerSlideMenu::presentLeftMenuViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::presentLeftMenuViewController);
}

void UIViewControllerSlideMenu::presentRightMenuViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::presentRightMenuViewController);
}

void UIViewControllerSlideMenu::hideleftViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::hideleftViewController);
}

void UIViewControllerSlideMenu::showleftViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::showleftViewController);
}

void UIViewControllerSlideMenu::hideRightViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::hideRightViewController);
}

void UIViewControllerSlideMenu::showRightViewController(ui::ViewController& screen) {
  forward(screen, &SlideMenu::showRightViewController);
}

void UIViewControllerSlideMenu::setContentViewController(ui::ViewController& screen,
                                                         const ui::ViewControllerRef& controller,
                                                         bool animated) {
  if (auto self = std::dynamic_pointer_cast<SlideMenu>(screen.shared_from_this())) {
    self->setContentViewController(controller, animated);
  } else if (auto menu = slideMenuViewController(screen)) {
    menu->setContentViewController(controller, true);
  }
}
