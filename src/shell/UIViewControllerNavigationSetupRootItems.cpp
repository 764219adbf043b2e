// The tab roots' bar items, which open their screens through the router.
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/support/view/UIBarButtonItemBpExtension.hpp"

namespace {

// Makes a new router for each tap, so the starting screen is set per flight and not shared between
// tabs. The screen must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<VCAirPort> routerFrom(ui::ViewController& screen) {
  auto router = VCAirPort::make();
  router->setPasVC(screen.shared_from_this());
  return router;
}

std::shared_ptr<ui::BarButtonItem> item(ui::ViewController& screen, const char* image,
                                        void (*action)(ui::ViewController&)) {
  // The item belongs to the screen it acts on, so it holds the screen weakly; a tap after the
  // screen is gone does nothing.
  std::weak_ptr<ui::ViewController> weak = screen.weak_from_this();
  return UIBarButtonItemBpExtension::itemWithImage(ui::Image::named(image),
                                                   [weak, action](ui::BarButtonItem&) {
                                                     if (auto self = weak.lock()) action(*self);
                                                   });
}

}  // namespace

void UIViewControllerNavigationSetup::setupBarItemsForRootViewController(ui::ViewController& screen) {
  screen.navigationItem()->setRightBarButtonItems({item(screen, "pindao", pushToChannelVC),
                                                   item(screen, "gift", pushToActivityVC),
                                                   item(screen, "search", pushToSearch)});
  auto logo = std::make_shared<ui::ImageView>(ui::Image::named("item_logo"));
  // The logo is decoration and takes no touches.
  logo->setUserInteractionEnabled(false);
  screen.navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(logo));
}

void UIViewControllerNavigationSetup::pushToChannelVC(ui::ViewController& screen) {
  // The number is a row of the router's screen table, so it must change with that table.
  routerFrom(screen)->pushVCWithTag(1);
}

void UIViewControllerNavigationSetup::pushToActivityVC(ui::ViewController& screen) {
  routerFrom(screen)->pushVCWithTag(2);
}

void UIViewControllerNavigationSetup::pushToSearch(ui::ViewController& screen) {
  // Search is presented in a navigation controller of its own, so its back button finds a single
  // screen on the stack and dismisses it.
  routerFrom(screen)->presentVCWithTag(0);
}
