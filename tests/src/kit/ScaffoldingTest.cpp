/*
 * Covers a factory that hands out screens by number, a test screen with a picture and a button,
 * the drawer that button pushes, and stubs that return or print nothing. The fixture points the
 * image host at a folder on disk before a screen is built, so pictures load through the normal
 * path without a network. showTestStack() takes a new stack from the factory and shows it, and
 * testScreen() gets the screen out of it for the tests to act on.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/kit/GFCtrManager.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/kit/ModelFactory.hpp"
#include "src/kit/SlideMenu.hpp"
#include "src/kit/ZEVO_test_ViewController.hpp"
#include "src/support/ZEVO_Log.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

class ScaffoldingTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    // The image host every cover is resolved against: the stand-in's pictures on disk.
    const fs::path data = fs::path(ZEVO_SOURCE_DIR) / "tools" / "standin" / "data";
    // The slash at the end is needed, since picture paths such as "images/banner1.png" are
    // appended to the host as they are.
    fnd::UserDefaults::standard().setString("ZEVO4G_img", "file://" + data.string() + "/");
  }

  // A new test stack from the factory as the window's root, on screen.
  std::shared_ptr<ui::NavigationController> showTestStack() {
    auto stack = GFCtrManager::sharedInstence()->TestController();
    // EXPECT instead of ASSERT, because a function that returns a value cannot use ASSERT. Callers
    // get null and have to assert on it themselves.
    EXPECT_TRUE(stack);
    if (!stack) return nullptr;
    window()->setRootViewController(stack);
    finishAnimations();
    return stack;
  }

  // Gives null when the bottom screen is of another type. The stack must hold at least one
  // controller, as front() needs one.
  static std::shared_ptr<ZEVO_test_ViewController> testScreen(ui::NavigationController& stack) {
    return std::dynamic_pointer_cast<ZEVO_test_ViewController>(stack.viewControllers().front());
  }

  // Settles first so that the picture shows a finished layout. A failed ASSERT leaves this helper,
  // not the test that called it.
  void write(const std::string& name) {
    settle();
    ASSERT_TRUE(kt::writeScreenSnapshot(name + ".png"));
  }
};

TEST_F(ScaffoldingTest, TheFactoryIsOneInstanceAndMakesScreensByNumber) {
  auto factory = GFCtrManager::sharedInstence();
  // alloc() and copy() hand back the shared instance too, so there is no way round it here.
  EXPECT_EQ(GFCtrManager::alloc(), factory);
  EXPECT_EQ(factory->copy(), factory);
  EXPECT_EQ(GFCtrManager::sharedInstence(), factory);
  EXPECT_EQ(factory->description(), "视图控制器管理");
  EXPECT_FALSE(factory->activityCtr.lock());

  struct Case {
    int object;
    bool makesTestStack;
  };
  // Zero is the one number of this list that makes a screen; its neighbours and both ends of the
  // int range must give null.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{-1, false}, Case{2, false}, Case{INT_MIN, false},
                        Case{INT_MAX, false}}) {
    SCOPED_TRACE(c.object);
    auto made = factory->requestViewContorllerByObject(c.object);
    if (!c.makesTestStack) {
      EXPECT_FALSE(made);
      continue;
    }
    auto stack = std::dynamic_pointer_cast<ui::NavigationController>(made);
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(testScreen(*stack));
  }

  // Every call makes a new stack with a new screen.
  auto first = factory->TestController(), second = factory->TestController();
  ASSERT_TRUE(first && second);
  // Both stacks are still held, so different pointers do mean different objects.
  EXPECT_NE(first, second);
  EXPECT_NE(first->viewControllers().front(), second->viewControllers().front());

  // The navigator comes without pages and still loads its strip.
  auto navigator = std::dynamic_pointer_cast<MainNaviViewController>(factory->MainNaviController());
  ASSERT_TRUE(navigator);
  EXPECT_NE(navigator, factory->MainNaviController());
  EXPECT_TRUE(navigator->containControllers().empty());
  window()->setRootViewController(ui::make<ui::NavigationController>(navigator));
  finishAnimations();
  EXPECT_TRUE(navigator->selectNavView());
  // With an empty list of pages the selected controller is null, even after the view has loaded.
  EXPECT_FALSE(navigator->selectedViewController());
}

TEST_F(ScaffoldingTest, TheTestScreenShowsThePictureAndTheButton) {
  auto stack = showTestStack();
  ASSERT_TRUE(stack);
  auto screen = testScreen(*stack);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->tbAdapter);
  const auto& view = screen->testView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->superview(), screen->view());
  EXPECT_EQ(view->frame(), screen->view()->bounds());
  EXPECT_EQ(view->backgroundColor(), ui::Color::white());
  EXPECT_TRUE(view->isUserInteractionEnabled());

  const ui::Rect b = view->bounds();
  EXPECT_EQ(view->img_bgimage()->frame(), (ui::Rect{0, 0, b.width() / 4, b.height() / 4}));
  EXPECT_EQ(view->img_bgimage()->imageURL(),
            fnd::UserDefaults::standard().string("ZEVO4G_img").value_or("") + "images/banner1.png");
  // The picture arrives some time after the URL is set, so the test runs the loop until it is
  // there.
  ASSERT_TRUE(runUntil([&] { return view->img_bgimage()->image() != nullptr; }));

  const auto& button = view->showDrawerButton();
  EXPECT_EQ(button->frame(), (ui::Rect{200, 200, 100, 100}));
  EXPECT_EQ(button->buttonType(), ui::ButtonType::System);
  EXPECT_EQ(button->titleForState(ui::ControlState::Normal), "显示边栏视图");
  // Looks the button up by its title through the view tree, which shows that it is on screen and
  // not just a member.
  EXPECT_EQ(zt::findButton(screen->view(), "显示边栏视图"), button);

  write("kit-test-screen");

  // No text view: the title neither shows nor comes back in the view's model.
  EXPECT_FALSE(view->txt_title());
  auto model = std::make_shared<ZEVO_test_Model>();
  model->txt_title = "片名";
  view->setData(model);
  // getModel() reads back what the views hold. There is no title view, so the text given to
  // setData() is lost on the way.
  auto back = std::dynamic_pointer_cast<ZEVO_test_Model>(view->getModel());
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->txt_title);
  EXPECT_FALSE(back->img_bgimage);
  // That model named no picture: the one shown went. Without a model the same.
  EXPECT_FALSE(view->img_bgimage()->image());
  auto withPicture = std::make_shared<ZEVO_test_Model>();
  withPicture->requestData();
  view->setData(withPicture);
  // The picture must be there before the next call, or its removal would prove nothing.
  ASSERT_TRUE(runUntil([&] { return view->img_bgimage()->image() != nullptr; }));
  view->setData(nullptr);
  // Gives work still under way a chance to finish, so that a picture set late would be noticed.
  settle();
  EXPECT_FALSE(view->img_bgimage()->image());
  EXPECT_TRUE(view->img_bgimage()->imageURL().empty());
}

TEST_F(ScaffoldingTest, TappingTheButtonPushesADrawerWithItsLeftSideAtMost200Wide) {
  auto stack = showTestStack();
  ASSERT_TRUE(stack);
  auto screen = testScreen(*stack);
  ASSERT_TRUE(screen);

  // The capture spans just the tap, so that the log line found below comes from it.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(zt::tap(screen->testView()->showDrawerButton()));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(logged.find("-[ZEVO_test_ViewController tap:] ZEVO_test_ViewController"), std::string::npos)
      << logged;
  finishAnimations();

  // The test screen at the bottom and the drawer on top.
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  auto drawer = std::dynamic_pointer_cast<SlideMenu>(stack->topViewController());
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(drawer->contentViewController() && drawer->leftMenuViewController());
  EXPECT_EQ(drawer->contentViewController()->view()->backgroundColor(), ui::Color::green());
  EXPECT_EQ(drawer->leftMenuViewController()->view()->backgroundColor(), ui::Color::red());
  EXPECT_FALSE(drawer->rightMenuViewController());
  EXPECT_TRUE(drawer->panGestureEnabled);
  EXPECT_TRUE(drawer->panFromEdge);
  ASSERT_TRUE(drawer->panGestureRecognizer());

  // Opened by a pan from the left edge (not a swipe back), the drawer shows 200 points of
  // the red side.
  const double y = drawer->view()->bounds().height() / 2;
  // The pan starts 10 points from the left side because the drawer takes pans from the edge. The
  // same movement could be read as a swipe back, so the top of the stack is checked afterwards.
  zt::drag(drawer->view(), {10, y}, {150, y});
  finishAnimations();
  EXPECT_TRUE(drawer->isLeftMenuVisible());
  EXPECT_EQ(stack->topViewController(), drawer);
  EXPECT_NEAR(drawer->contentViewContainer()->frame().x(), 200, 0.5);
  write("kit-test-drawer");

  // A tap on what shows of the shrunk centre closes it.
  zt::tapAt(*window(), {260, y});
  finishAnimations();
  EXPECT_FALSE(drawer->isVisible());
  EXPECT_EQ(drawer->contentViewContainer()->frame(), drawer->view()->bounds());

  // Each tap pushes a new container.
  stack->popViewController(false);
  finishAnimations();
  ASSERT_TRUE(zt::tap(screen->testView()->showDrawerButton()));
  finishAnimations();
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  // The old drawer is still held here, so the new one cannot have been given its address.
  EXPECT_NE(stack->topViewController(), drawer);
}

// At width 320 the container would reveal 100 + 0.582 x 320 = 286.24 points, so the cap of 200
// applies. At 150 it reveals 187.3, which is below the cap and must stay as it is instead of being
// widened to 200.
TEST_F(ScaffoldingTest, TheDrawerWidthIsCappedOnlyWhereItWouldBeWider) {
  struct Case {
    double width;
    double revealed;  // where the open centre's left edge stops
  };
  // The container's own reveal leaves 30 + 70 + 0.582 x width uncovered.
  for (const Case& c : {Case{320, 200}, Case{414, 200}, Case{768, 200}, Case{150, 30 + 70 + 0.582 * 150}}) {
    SCOPED_TRACE(c.width);
    auto drawer = ZEVO_test_ViewController::drawerContainer(
        std::make_shared<ui::ViewController>(), std::make_shared<ui::ViewController>(), 200, c.width);
    window()->setRootViewController(drawer);
    settle();
    // The case's width is set after the drawer has settled as the window's root, and a second
    // settle lets the layout follow before the menu opens.
    drawer->view()->setFrame({0, 0, c.width, 480});
    settle();
    drawer->presentLeftMenuViewController();
    finishAnimations();
    EXPECT_NEAR(drawer->contentViewContainer()->frame().x(), c.revealed, 0.5);
  }
}

TEST_F(ScaffoldingTest, AViewWithoutABlockIgnoresTheTap) {
  auto view = ui::make<ZEVO_test_View>(ui::Rect{0, 0, 320, 480});
  window()->addSubview(view);
  // The block is empty at this point, so the view has to check it before calling.
  EXPECT_TRUE(zt::tap(view->showDrawerButton()));  // nothing to run, nothing happens
  int runs = 0;
  view->showMDViewBlock = [&] { ++runs; };
  EXPECT_TRUE(zt::tap(view->showDrawerButton()));
  view->tap();
  // One run from the button and one from the direct call of tap(); the tap before the block was
  // set is not made up for.
  EXPECT_EQ(runs, 2);
}

TEST_F(ScaffoldingTest, StubsAnswerNothingAndLogNothing) {
  // Both ends of the range and values between them: no code leads to a view.
  for (int code : {INT_MIN, -1, 0, 1, 12, 64, INT_MAX})
    EXPECT_FALSE(ModelFactory::getModelViewByArecode(code)) << code;

  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  // The texts look like credentials on purpose: whatever is passed in, neither output stream may
  // show a character.
  ZEVO_Log::DebugLog("token=secret");
  ZEVO_Log::UploadLog("password=secret");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
