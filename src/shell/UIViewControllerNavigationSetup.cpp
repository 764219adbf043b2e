/*
 * Prepares a screen's navigation bar and decides what going back means for it. The style methods
 * end in one shared setup, which installs the back button and then colours the bar. A button
 * without an action of its own leads to the shared back action, which looks at the navigation
 * stack when tapped, not when the button is made.
 */
#include "src/shell/UIViewControllerNavigationSetup.hpp"

#include <memory>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

namespace {

bool hasStandardBackButton(ui::ViewController& screen) {
  auto item = screen.navigationItem()->leftBarButtonItem();
  return item && item->customView() &&
         item->customView()->tag() == UIViewControllerNavigationSetup::kBackButtonTag;
}

}  // namespace

void UIViewControllerNavigationSetup::setupCustomBackBarButtonItemWithTarget(ui::ViewController& screen,
                                                                             std::function<void()> action) {
  if (!action && hasStandardBackButton(screen)) return;
  auto button = std::make_shared<ui::Button>(ui::Rect{0, 0, kBackButtonWidth, kBackButtonHeight});
  button->setTag(kBackButtonTag);
  button->titleLabel()->setFont(ui::Font::system(14));
  button->setTitleEdgeInsets({0, 5, 0, 0});
  button->setImage(ui::Image::named(kBackImageName));
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  if (action) {
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      [action = std::move(action)](ui::Control&) { action(); });
  } else {
    // The screen holds the button through its navigation item, so a strong pointer here would
    // close a cycle and keep the screen alive.
    std::weak_ptr<ui::ViewController> weak = screen.weak_from_this();
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = weak.lock()) popToPreviousViewController(*self);
    });
  }
  screen.navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(button));
}

void UIViewControllerNavigationSetup::popToPreviousViewController(ui::ViewController& screen) {
  auto navigation = screen.navigationController();
  // With fewer than two screens on the stack there is nothing to pop to. If the screen was not
  // presented either, the tap does nothing.
  if (!navigation || navigation->viewControllers().size() < 2) {
    if (screen.presentingViewController()) screen.dismissViewController(true);
    return;
  }
  if (auto base = dynamic_cast<ZEVO_BaseViewController*>(&screen);
      base && base->needShowMenu() && base->respondsToLeftBarAction()) {
    // The call runs later, when the screen may be gone, so it holds a weak pointer and checks the
    // type again.
    std::weak_ptr<ui::ViewController> weak = screen.weak_from_this();
    fnd::RunLoop::main().after(0, [weak] {
      if (auto self = std::dynamic_pointer_cast<ZEVO_BaseViewController>(weak.lock())) self->leftBarAction();
    });
    return;
  }
  navigation->popViewController(true);
}

// A screen outside a navigation controller still gets its background and back button; the bar
// steps are skipped.
void UIViewControllerNavigationSetup::setupNavigationBarWithBackTarget(ui::ViewController& screen,
                                                                       std::function<void()> action,
                                                                       Style style) {
  screen.view()->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
  auto navigation = screen.navigationController();
  if (navigation) {
    navigation->setNavigationBarHidden(false, true);
    navigation->navigationBar()->setTranslucent(false);
  }
  setupCustomBackBarButtonItemWithTarget(screen, std::move(action));
  if (navigation) {
    auto& bar = *navigation->navigationBar();
    if (style == Style::White) {
      bar.setTitleTextAttributes({ui::Font::system(18), ui::Color::black()});
      bar.setBarTintColor(ui::Color::white());
      // The last inset fixes all but one point of the width: a picture 10 wide gets an inset of 9,
      // leaving a single column to stretch along the bar. Without the picture the shadow stays as
      // it was.
      if (auto line = ui::Image::named("top_line"))
        bar.setShadowImage(line->resizable({0, 0, 0, line->size().width - 1}));
    } else {
      bar.setTitleTextAttributes({ui::Font::system(18), ui::Color::white()});
      bar.setBarTintColor(ui::Color::rgba(0.208, 0.208, 0.227, 1.0));
    }
  }
  // The controller adds no scroll inset for the bar, so the screen must place its scroll views
  // itself.
  screen.automaticallyAdjustsScrollViewInsets = false;
}

void UIViewControllerNavigationSetup::setupNavigationBarForBaseStyle(ui::ViewController& screen) {
  setupNavigationBarWithBackTarget(screen, {}, Style::Base);
}

void UIViewControllerNavigationSetup::setupNavigationBarForWhiteStyle(ui::ViewController& screen) {
  setupNavigationBarWithBackTarget(screen, {}, Style::White);
}
