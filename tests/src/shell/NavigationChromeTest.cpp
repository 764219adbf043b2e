/*
 * Checks how screens behave inside a navigation stack and a tab bar: what the back button does,
 * when a menu opens in its place, and which colours and orientations the bars have. tabStack()
 * builds the usual nesting, a root screen in a stack in a tab bar controller, and makes it the
 * window's root. The tests then push, present or tap and call finish(), which moves the manual
 * clock on so that transitions end before the result is checked.
 */
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/UserCenterRootViewController.hpp"
#include "src/shell/ZEVOTabBarController.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace sht {
namespace {

using Setup = UIViewControllerNavigationSetup;

// A user-centre screen that counts its menu action.
class MenuScreen : public UserCenterRootViewController {
 public:
  // Replaces the base action completely, so opening the menu here only counts and leaves the
  // status bar alone.
  void leftBarAction() override { ++menuOpened; }
  int menuOpened = 0;
};

class NavigationChromeTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    // With a manual clock, time passes only when a test advances it, so an animated push or
    // dismissal needs finish() before its result can be checked.
    useManualClock();
  }
  // A tab bar with one navigation stack whose root is `root`, as the window's root.
  std::shared_ptr<rotateNaviViewController> tabStack(const ui::ViewControllerRef& root) {
    // The embedding function returns a general controller reference. The unchecked cast relies on
    // it building a rotateNaviViewController.
    auto stack = std::static_pointer_cast<rotateNaviViewController>(
        ZEVO_AppDelegate::viewControllerEmbedInNaviController(root));
    tabs_ = std::make_shared<ZEVOTabBarController>();
    tabs_->setViewControllers({stack});
    window()->setRootViewController(tabs_);
    finish();
    return stack;
  }
  // The first settle handles what is already waiting, advance(1) carries running animations past
  // their end, and the second settle handles what their completion set off.
  void finish() {
    settle();
    advance(1);
    settle();
  }
  // Taps the back button the screen's bar shows.
  bool tapBack(ui::ViewController& screen) {
    // A screen without a left item, or with one that has no custom view, gives false instead of a
    // crash. The result is that of the tap itself, taken before the transition runs.
    auto item = screen.navigationItem()->leftBarButtonItem();
    if (!item || !item->customView()) return false;
    bool tapped = zt::tap(item->customView());
    finish();
    return tapped;
  }
  std::shared_ptr<ZEVOTabBarController> tabs_;
};

TEST_F(NavigationChromeTest, BackButtonKeepsAScreensOwnAndOtherwisePops) {
  auto root = std::make_shared<ZEVO_BaseViewController>();
  auto stack = tabStack(root);

  // A screen that set up its own standard back button keeps it through the push.
  auto own = std::make_shared<ZEVO_BaseViewController>();
  int ownBacks = 0;
  // Set up before the push, because the push gives a standard button to a screen that has none.
  // The item is remembered to prove that it is still the same object afterwards.
  Setup::setupCustomBackBarButtonItemWithTarget(*own, [&] { ++ownBacks; });
  auto ownItem = own->navigationItem()->leftBarButtonItem();
  stack->pushViewController(own, true);
  finish();
  EXPECT_EQ(own->navigationItem()->leftBarButtonItem(), ownItem);
  // Calling the setup again without an action must not replace the existing item, or the screen
  // would lose its own back action.
  Setup::setupCustomBackBarButtonItemWithTarget(*own);
  EXPECT_EQ(own->navigationItem()->leftBarButtonItem(), ownItem);
  ASSERT_TRUE(tapBack(*own));
  // The screen's own action runs in place of the pop, so the stack still holds the root and this
  // screen.
  EXPECT_EQ(ownBacks, 1);
  EXPECT_EQ(stack->viewControllers().size(), 2u);

  // A screen without one gets the standard button, which pops.
  auto plain = std::make_shared<ZEVO_BaseViewController>();
  stack->pushViewController(plain, true);
  finish();
  auto button = plain->navigationItem()->leftBarButtonItem()->customView();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->tag(), 99);
  EXPECT_EQ(button->frame().size.width, 51);
  EXPECT_EQ(button->frame().size.height, 28);
  ASSERT_TRUE(tapBack(*plain));
  EXPECT_EQ(stack->topViewController(), own);

  // On a tab's root, alone in its stack, the back action does nothing.
  stack->popViewController(false);
  // Removing the screen above left one controller in the stack. Nothing can be popped and nothing
  // is presented, so the call must leave both the stack and the window's root as they are.
  Setup::popToPreviousViewController(*root);
  finish();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(window()->rootViewController(), tabs_);
}

TEST_F(NavigationChromeTest, ScreensThatShowAMenuOpenItInsteadOfPoppingExceptAtThePresentedRoot) {
  auto stack = tabStack(std::make_shared<ZEVO_BaseViewController>());
  auto menu = std::make_shared<MenuScreen>();
  menu->setNeedShowMenu(true);
  stack->pushViewController(menu, true);
  finish();
  Setup::popToPreviousViewController(*menu);
  EXPECT_EQ(menu->menuOpened, 0) << "the menu opens on the next turn of the run loop";
  finish();
  EXPECT_EQ(menu->menuOpened, 1);
  EXPECT_EQ(stack->viewControllers().size(), 2u);

  // Without the flag it pops.
  menu->setNeedShowMenu(false);
  // The same button is used with the flag now off, so the flag is read when the button is tapped,
  // not when it is set up. The menu count stays at 1.
  ASSERT_TRUE(tapBack(*menu));
  EXPECT_EQ(menu->menuOpened, 1);
  EXPECT_EQ(stack->viewControllers().size(), 1u);

  // The root of a presented stack is dismissed, needShowMenu or not.
  auto presentedRoot = std::make_shared<MenuScreen>();
  presentedRoot->setNeedShowMenu(true);
  // This screen is never pushed, so the test installs the back button itself before embedding it
  // in a stack.
  Setup::setupCustomBackBarButtonItemWithTarget(*presentedRoot);
  auto presented = ZEVO_AppDelegate::viewControllerEmbedInNaviController(presentedRoot);
  stack->topViewController()->presentViewController(presented, true);
  finish();
  // The stack is presented from a screen deep inside the tabs, yet it is the tab bar controller
  // that reports it as presented. The dismissal is checked there too.
  ASSERT_EQ(tabs_->presentedViewController(), presented);
  ASSERT_TRUE(tapBack(*presentedRoot));
  EXPECT_FALSE(tabs_->presentedViewController());
  EXPECT_EQ(presentedRoot->menuOpened, 0);
}

TEST_F(NavigationChromeTest, BarsHaveTheirColoursAndStayInPortrait) {
  auto stack = tabStack(std::make_shared<ZEVO_BaseViewController>());
  auto bar = tabs_->tabBar();
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(bar->barTintColor(), ui::Color::rgba(0.953, 0.953, 0.953, 1.0));
  EXPECT_EQ(bar->tintColor(), ui::Color::rgba(0.914, 0.0, 0.294, 1.0));
  auto navBar = stack->navigationBar();
  EXPECT_FALSE(navBar->isTranslucent());
  EXPECT_EQ(navBar->barTintColor(), ui::Color::rgba(0.953, 0.953, 0.953, 1.0));
  EXPECT_EQ(navBar->backgroundColor(), ui::Color::rgba(0.953, 0.953, 0.953, 1.0));
  EXPECT_EQ(navBar->titleTextAttributes().font, ui::Font::boldSystem(20));
  EXPECT_EQ(navBar->titleTextAttributes().color, ui::Color::rgba(0.267, 0.267, 0.267, 1.0));

  EXPECT_EQ(tabs_->supportedInterfaceOrientations(), ui::OrientationMask::Portrait);
  EXPECT_EQ(stack->supportedInterfaceOrientations(), ui::OrientationMask::Portrait);
  EXPECT_FALSE(stack->shouldAutorotate());
  EXPECT_FALSE(tabs_->shouldAutorotate());
  // In portrait the tab bar controller refused to rotate. With the status bar in landscape it
  // agrees, since a turn is then needed to reach the one orientation it supports.
  ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
  EXPECT_TRUE(tabs_->shouldAutorotate()) << "only back to portrait";
  EXPECT_EQ(ZEVO_AppDelegate::make()->supportedInterfaceOrientations(ui::Application::shared(), nullptr),
            26u);

  // The two bar styles of a screen.
  auto screen = std::make_shared<ZEVO_BaseViewController>();
  // The screen has to be in the stack first, because both styles colour the bar of the stack it
  // belongs to. The second style overwrites the colours of the first on that same bar.
  stack->pushViewController(screen, false);
  Setup::setupNavigationBarForWhiteStyle(*screen);
  EXPECT_EQ(navBar->barTintColor(), ui::Color::white());
  EXPECT_EQ(navBar->titleTextAttributes().color, ui::Color::black());
  EXPECT_FALSE(screen->automaticallyAdjustsScrollViewInsets);
  Setup::setupNavigationBarForBaseStyle(*screen);
  EXPECT_EQ(navBar->barTintColor(), ui::Color::rgba(0.208, 0.208, 0.227, 1.0));
  EXPECT_EQ(navBar->titleTextAttributes().color, ui::Color::white());
  EXPECT_EQ(screen->view()->backgroundColor(), ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
}

}  // namespace
}  // namespace sht
