/*
 * Routes side-menu calls from a screen to the container that should carry them out. The operations
 * look first for a SlideMenu, either the screen itself or its nearest such ancestor; showing and
 * hiding the left side then fall back to a DrawerController. Nothing is remembered between calls:
 * the parent chain is walked anew, so the answer follows the current nesting of screens.
 */
#include "src/kit/UIViewControllerSlideMenu.hpp"

#include "platform/ui/DrawerController.hpp"

namespace {
// The container itself when the screen is one, else the enclosing one.
std::shared_ptr<SlideMenu> target(ui::ViewController& screen) {
  // shared_from_this needs the screen to be owned by a shared_ptr already, so these calls don't
  // belong in a screen's constructor.
  if (auto self = std::dynamic_pointer_cast<SlideMenu>(screen.shared_from_this())) return self;
  return UIViewControllerSlideMenu::slideMenuViewController(screen);
}

void forward(ui::ViewController& screen, void (SlideMenu::*operation)()) {
  // The local shared_ptr keeps the container alive while the operation runs. The raw pointer is
  // needed because shared_ptr has no ->* operator.
  if (auto menu = target(screen)) (menu.get()->*operation)();
}

// The drawer container whose centre holds the screen (or the screen itself when it is one).
// A screen inside the drawer's left side is the drawer's content: showing or hiding the
// drawer from there is not its business, so it finds none.
std::shared_ptr<ui::DrawerController> centreDrawer(ui::ViewController& screen) {
  if (auto self = std::dynamic_pointer_cast<ui::DrawerController>(screen.shared_from_this())) return self;
  // Trails one step behind parent, so at the drawer it is the drawer's direct child on the way up.
  // For a screen inside a navigation controller it is that controller, not the screen, that must
  // equal the centre. The search ends at the nearest drawer, whether or not it matches.
  const ui::ViewController* at = &screen;
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    if (auto drawer = std::dynamic_pointer_cast<ui::DrawerController>(parent))
      return drawer->centerViewController().get() == at ? drawer : nullptr;
    at = parent.get();
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<SlideMenu> UIViewControllerSlideMenu::slideMenuViewController(
    const ui::ViewController& screen) {
  const ui::ViewController* at = &screen;
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    // Stops at a controller that names itself as its parent, which would otherwise loop forever.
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
  // An enclosing SlideMenu takes precedence; the drawer is tried when there is none.
  if (target(screen)) return forward(screen, &SlideMenu::hideleftViewController);
  if (auto drawer = centreDrawer(screen)) drawer->closeDrawer(true);
}

void UIViewControllerSlideMenu::showleftViewController(ui::ViewController& screen) {
  if (target(screen)) return forward(screen, &SlideMenu::showleftViewController);
  if (auto drawer = centreDrawer(screen)) drawer->openLeftDrawer(true);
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
  // A container passed in directly receives the caller's animated flag, while an enclosing
  // container found from a screen is given true.
  if (auto self = std::dynamic_pointer_cast<SlideMenu>(screen.shared_from_this())) {
    self->setContentViewController(controller, animated);
  } else if (auto menu = slideMenuViewController(screen)) {
    menu->setContentViewController(controller, true);
  }
}
