/*
 * Opens, closes and resizes a left drawer in a test window and checks where the centre ends up,
 * which appearance calls the drawer screen hears and what the completions report. The fixture puts
 * a navigation controller in the centre and a logging screen on the left, and makes the drawer the
 * window's root. Frames and the open flag are read straight after a call, since they change at
 * once. Completions and removal of the drawer screen from the window are checked after movesDone()
 * when the move is animated.
 */
#include <string>
#include <vector>

#include "platform/ui/DrawerController.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::CloseDrawerGesture::PanCentre;
using ui::CloseDrawerGesture::TapCentre;
using ui::CloseDrawerGesture::TapNavigationBar;

// A drawer screen that writes down the appearance calls it hears.
class DrawerScreenLog : public ui::ViewController {
 public:
  // The bool argument is dropped, so the log shows only which calls came and in what order.
  void viewWillAppear(bool) override { log.push_back("will appear"); }
  void viewDidAppear(bool) override { log.push_back("did appear"); }
  void viewWillDisappear(bool) override { log.push_back("will disappear"); }
  void viewDidDisappear(bool) override { log.push_back("did disappear"); }
  std::vector<std::string> log;
};

class DrawerControllerTest : public zt::UiTest {
 protected:
  // The base is set up first and torn down last, so the drawer enters and leaves the window
  // between the two.
  void SetUp() override {
    UiTest::SetUp();
    centre = ui::make<ui::NavigationController>(ui::make<ui::ViewController>());
    left = ui::make<DrawerScreenLog>();
    drawer = ui::DrawerController::make(centre, left);
    window()->setRootViewController(drawer);
    settle();
  }
  void TearDown() override {
    window()->setRootViewController(nullptr);
    settle();
    UiTest::TearDown();
  }
  // Waits, up to a limit of 5, until no view animates. The count covers all views, not just the
  // drawer's. The result is taken before settle(), so false means the wait ran out, and the
  // callers stop the test on it.
  bool movesDone() {
    const bool done = runUntil([] { return ui::View::runningAnimationCount() == 0; }, 5);
    settle();
    return done;
  }
  // The left edge of the centre is how far the drawer has pushed it. frame() holds the goal of a
  // move, so it jumps at once even when the move is animated.
  double centreX() const { return drawer->centreContainer()->frame().x(); }

  std::shared_ptr<ui::NavigationController> centre;
  std::shared_ptr<DrawerScreenLog> left;
  std::shared_ptr<ui::DrawerController> drawer;
};

TEST_F(DrawerControllerTest, OpeningShowsTheDrawerScreenAndClosingTakesItAway) {
  EXPECT_FALSE(left->view()->window());
  EXPECT_TRUE(left->log.empty());
  std::vector<bool> finished;
  drawer->openLeftDrawer(true, [&](bool done) { finished.push_back(done); });
  EXPECT_TRUE(drawer->isLeftDrawerOpen());
  // The goal is already set although nothing has moved on screen yet; the default width is the 280
  // checked below.
  EXPECT_EQ(centreX(), ui::DrawerController::kDefaultMaximumLeftDrawerWidth);
  EXPECT_TRUE(left->view()->window());
  EXPECT_EQ(left->view()->frame().width(), 280);
  ASSERT_TRUE(movesDone());
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(left->log, (std::vector<std::string>{"will appear", "did appear"}));

  drawer->closeDrawer(true, [&](bool done) { finished.push_back(done); });
  EXPECT_FALSE(drawer->isLeftDrawerOpen());
  EXPECT_TRUE(left->view()->window());  // until the centre is back
  ASSERT_TRUE(movesDone());
  EXPECT_EQ(finished, (std::vector<bool>{true, true}));
  EXPECT_EQ(centreX(), 0);
  EXPECT_FALSE(left->view()->window());
  EXPECT_EQ(left->log,
            (std::vector<std::string>{"will appear", "did appear", "will disappear", "did disappear"}));
}

// Closing while the drawer still opens wins: the open's completion says it did not arrive and
// the drawer screen goes.
TEST_F(DrawerControllerTest, ALaterMoveTakesOver) {
  // Both completions write to one list, so the index also shows the order: the interrupted open
  // reports false first, then the close reports true.
  std::vector<bool> finished;
  drawer->openLeftDrawer(true, [&](bool done) { finished.push_back(done); });
  drawer->closeDrawer(true, [&](bool done) { finished.push_back(done); });
  ASSERT_TRUE(movesDone());
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_FALSE(finished[0]);
  EXPECT_TRUE(finished[1]);
  EXPECT_FALSE(drawer->isLeftDrawerOpen());
  EXPECT_FALSE(left->view()->window());
  EXPECT_EQ(centreX(), 0);
}

TEST_F(DrawerControllerTest, TheWidthMovesAnOpenDrawerOnly) {
  // Adding the bool counts only completions that report true, so a false one would leave calls
  // unchanged.
  int calls = 0;
  // With the drawer closed the new width is only kept: the completion has run by the time the call
  // returns, the centre stays at 0, and the next opening uses 320.
  drawer->setMaximumLeftDrawerWidth(320, false, [&](bool done) { calls += done; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(centreX(), 0);
  drawer->openLeftDrawer(false);
  EXPECT_EQ(centreX(), 320);
  EXPECT_EQ(left->view()->frame().width(), 320);

  drawer->setMaximumLeftDrawerWidth(280, true, [&](bool done) { calls += done; });
  EXPECT_EQ(centreX(), 280);
  // The presentation shows what is on screen now, still on its way from 320 down to 280, while
  // frame() already says 280.
  EXPECT_GT(drawer->centreContainer()->presentation().frame().x(), 280);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(movesDone());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(drawer->centreContainer()->presentation().frame().x(), 280);

  // A negative width is stored as 0, and the centre of the open drawer follows it back to 0.
  drawer->setMaximumLeftDrawerWidth(-10);
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), 0);
  EXPECT_EQ(centreX(), 0);
}

enum class DrawerGesture { TapBody, TapBar, PanLeft, PanRight };

struct DrawerGestureCase {
  const char* name;
  unsigned mask;
  DrawerGesture gesture;
  bool closes;
};

TEST_F(DrawerControllerTest, TheMaskChoosesTheGesturesThatClose) {
  // Each row opens the same drawer again without animation, so a row that closed it does not
  // affect the next one.
  const DrawerGestureCase cases[] = {
      {"tap on the centre", TapCentre, DrawerGesture::TapBody, true},
      {"tap on the centre, not in the mask", TapNavigationBar | PanCentre, DrawerGesture::TapBody, false},
      {"tap on the bar", TapNavigationBar, DrawerGesture::TapBar, true},
      {"tap on the bar, only the centre in the mask", TapCentre, DrawerGesture::TapBar, false},
      {"pan to the left", PanCentre, DrawerGesture::PanLeft, true},
      {"pan, not in the mask", TapCentre | TapNavigationBar, DrawerGesture::PanLeft, false},
      {"a pan to the right keeps it open", PanCentre, DrawerGesture::PanRight, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawer->openLeftDrawer(false);
    drawer->setCloseDrawerGestureModeMask(c.mask);
    settle();
    const auto& bar = centre->navigationBar();
    // The bar has moved with the centre, so its height in the window is worked out after opening.
    // The taps use x 300, which is 20 to the right of the centre's edge at 280.
    const ui::Rect barInWindow = bar->convertRect(bar->bounds(), nullptr);
    switch (c.gesture) {
      case DrawerGesture::TapBody:
        zt::tapAt(*window(), {300, 300});
        break;
      case DrawerGesture::TapBar:
        zt::tapAt(*window(), {300, barInWindow.midY()});
        break;
      case DrawerGesture::PanLeft:
        zt::drag(drawer->centreCover(), {20, 300}, {-240, 300});
        break;
      case DrawerGesture::PanRight:
        zt::drag(drawer->centreCover(), {-100, 300}, {-20, 300});
        break;
    }
    // This also passes at once when the gesture started no move, as in the rows that keep the
    // drawer open.
    ASSERT_TRUE(movesDone());
    EXPECT_EQ(drawer->isLeftDrawerOpen(), !c.closes);
    EXPECT_EQ(centreX(), c.closes ? 0 : 280);
    EXPECT_EQ(left->view()->window() != nullptr, !c.closes);
  }
}

TEST_F(DrawerControllerTest, ScreensFindTheDrawerThatHoldsThem) {
  // The top screen sits inside the navigation controller, so the search has to climb more than one
  // parent. The drawer itself gives none, as the search does not count the screen it starts from.
  EXPECT_EQ(ui::DrawerController::enclosing(*centre->topViewController()), drawer);
  EXPECT_EQ(ui::DrawerController::enclosing(*left), drawer);
  EXPECT_FALSE(ui::DrawerController::enclosing(*drawer));
  auto without = ui::DrawerController::make(centre, nullptr);
  EXPECT_FALSE(without->isLeftDrawerOpen());
  // Starts as true so that the false below proves the completion ran, even though there was no
  // drawer to open.
  bool arrived = true;
  without->openLeftDrawer(false, [&](bool done) { arrived = done; });
  EXPECT_FALSE(arrived);
  EXPECT_FALSE(without->isLeftDrawerOpen());
}

}  // namespace
