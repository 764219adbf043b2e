/*
 * Drives a strip of titles and a paged container of view controllers with simulated drags, taps
 * and direct calls, then checks the choice, the geometry and what the delegate is told. The strip
 * tests put a bare strip in the window, while the screen tests start from a fixture that wraps
 * four pages in a navigation stack. A choice can come from the titles, from a drag of the pages or
 * from code, and titles, page offset and page indicator have to agree afterwards. Where a move is
 * animated, its end values are read after finishAnimations().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/kit/MainNaviViewController.hpp"
#include "src/kit/SelectNavView.hpp"
#include "tests/platform/render/Swatches.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Keeps the reports in order and with repeats, so a second report of the same index can be told
// from no report.
class Choices : public SelectNavDelegate {
 public:
  void didEndSelectNav(int index) override { chosen.push_back(index); }
  std::vector<int> chosen;
};

using NavigatorTest = kt::KitTest;

TEST_F(NavigatorTest, SwipesMoveTheChoiceAndRescaleTheTitles) {
  auto strip = ui::make<SelectNavView>(ui::Rect{60, 20, 200, 40});
  auto choices = std::make_shared<Choices>();
  strip->selectNavDelegate = choices;
  window()->addSubview(strip);
  ASSERT_EQ(strip->letters().size(), 4u);
  EXPECT_EQ(zt::textOf(*strip->letters()[0]), "首页");
  auto& first = *strip->letters()[0];
  auto& second = *strip->letters()[1];
  EXPECT_EQ(first.font(), ui::Font::boldSystem(20));
  // A title that is not chosen is scaled to three quarters, and its centre sits 2.5 points lower
  // than that of the chosen one.
  EXPECT_DOUBLE_EQ(second.transform().a, 0.75);
  const double firstX = first.center().x, secondX = second.center().x;
  EXPECT_DOUBLE_EQ(second.center().y - first.center().y, 2.5);

  zt::drag(strip, {150, 20}, {60, 20});  // swipe left: one title on
  finishAnimations();
  EXPECT_EQ(strip->selectIndex(), 1);
  EXPECT_EQ(choices->chosen, (std::vector<int>{1}));
  EXPECT_DOUBLE_EQ(first.transform().a, 0.75);
  EXPECT_EQ(first.font(), ui::Font::system(20));
  EXPECT_DOUBLE_EQ(second.transform().a, 1.0);
  EXPECT_EQ(second.font(), ui::Font::boldSystem(20));
  EXPECT_TRUE(second.shadowColor.has_value());
  // Every title moved one step of size x (1 + zscale) against the move.
  EXPECT_DOUBLE_EQ(first.center().x, firstX - 35);
  // Font size 20 and scale 0.75 give 20 x (1 + 0.75) = 35 points, the same step for both titles.
  EXPECT_DOUBLE_EQ(second.center().x, secondX - 35);

  zt::drag(strip, {60, 20}, {150, 20});  // swipe right: back
  finishAnimations();
  EXPECT_EQ(strip->selectIndex(), 0);
  zt::drag(strip, {60, 20}, {150, 20});  // before the first stays at the first
  finishAnimations();
  EXPECT_EQ(strip->selectIndex(), 0);
  // The swipe that had nowhere to go was reported too, which is why 0 stands here twice.
  EXPECT_EQ(choices->chosen, (std::vector<int>{1, 0, 0}));

  // A tap right of the chosen title moves one on; the container's choice tells nobody.
  zt::tapAt(*window(), {60 + 190, 40});
  // Read without finishAnimations(): the index changes with the tap, not when the titles arrive.
  EXPECT_EQ(strip->selectIndex(), 1);
  strip->setSelectIndex(3);
  finishAnimations();
  EXPECT_EQ(strip->curIndex(), 3);
  EXPECT_DOUBLE_EQ(strip->letters()[3]->transform().a, 1.0);
  // Three swipes and one tap make four reports; setSelectIndex(3) added none.
  EXPECT_EQ(choices->chosen.size(), 4u);
}

// Starts each test with four pages already on screen and page 0 chosen. The members keep the pages
// and the container reachable after the window's root is replaced.
class NavigatorScreenTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    for (int i = 0; i < 3; ++i) pages.push_back(std::make_shared<ui::ViewController>());
    // The last page is itself a navigation controller, so that choosing it twice has a stack to
    // pop.
    pages.push_back(std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>()));
    navi = std::make_shared<MainNaviViewController>();
    // The pages are handed over before the container becomes part of the window's root and its
    // view is needed.
    navi->setContainControllers(pages);
    auto nav = std::make_shared<ui::NavigationController>(navi);
    window()->setRootViewController(nav);
    settle();
  }
  std::vector<ui::ViewControllerRef> pages;
  std::shared_ptr<MainNaviViewController> navi;
};

TEST_F(NavigatorScreenTest, DraggingPastTheMiddleSelectsThePageAndTheIndicatorFades) {
  auto strip = navi->navView()->contentView();
  EXPECT_EQ(navi->selectIndex(), 0u);
  EXPECT_EQ(pages[0]->view()->superview(), strip);
  // One page is 320 wide, so four pages make 1280 points of content.
  EXPECT_EQ(strip->contentSize().width, 320 * 4);
  EXPECT_EQ(navi->navigationItem()->titleView(), navi->selectNavView());
  EXPECT_EQ(navi->navigationItem()->leftBarButtonItem()->customView()->tag(),
            MainNaviViewController::kMenuButtonTag);
  EXPECT_DOUBLE_EQ(navi->indexPageControl()->alpha(), 0);

  zt::Finger finger(strip, {300, 200});
  finger.moveTo({100, 200}, 6, 0.3);  // past the middle of the next page
  // The finger went 200 points left, more than half a page (160), and the choice changes while it
  // is still down.
  EXPECT_EQ(navi->selectIndex(), 1u);
  EXPECT_EQ(pages[1]->view()->frame(), (ui::Rect{320, 0, 320, strip->frame().height()}));
  EXPECT_EQ(navi->selectNavView()->selectIndex(), 1);
  EXPECT_DOUBLE_EQ(navi->indexPageControl()->alpha(), 1);
  EXPECT_EQ(navi->indexPageControl()->currentPage(), 1);
  finger.hold(0.1);
  finger.lift();
  zt::settle(strip);
  EXPECT_EQ(strip->contentOffset().x, 320);

  // Still inside the 1.0 s wait, so the indicator has not begun to fade. The next step brings the
  // total to 1.5 s, past the 1.4 s at which the fade is over.
  advance(0.9);
  EXPECT_DOUBLE_EQ(navi->indexPageControl()->alpha(), 1);
  finishAnimations(0.6);  // 1.0 s wait, then the 0.4 s fade
  EXPECT_DOUBLE_EQ(navi->indexPageControl()->alpha(), 0);
}

// A page chosen before the view loads is the one shown when it does.
TEST_F(NavigatorScreenTest, APageChosenBeforeTheViewLoadsIsShown) {
  auto early = std::make_shared<MainNaviViewController>();
  early->setContainControllers(pages);
  early->setSelectIndex(2);
  // Choosing a page must not load the view; the index is kept and applied when the view loads.
  EXPECT_FALSE(early->isViewLoaded());
  window()->setRootViewController(std::make_shared<ui::NavigationController>(early));
  settle();
  const auto strip = early->navView()->contentView();
  EXPECT_EQ(early->selectIndex(), 2u);
  EXPECT_EQ(early->selectedViewController(), pages[2]);
  // Page 2 starts at 2 x 320 = 640, and its view has to lie at the same x to be seen.
  EXPECT_EQ(strip->contentOffset().x, 640);
  EXPECT_EQ(pages[2]->view()->superview(), strip);
  EXPECT_EQ(pages[2]->view()->frame().x(), 640);
  EXPECT_EQ(early->selectNavView()->selectIndex(), 2);
  EXPECT_EQ(early->indexPageControl()->currentPage(), 2);
  // A page shown through code leaves the indicator hidden, unlike a drag.
  EXPECT_DOUBLE_EQ(early->indexPageControl()->alpha(), 0);

  // Chosen by code once loaded, a page is shown too.
  navi->setSelectIndex(3);
  // The container has left the window but keeps its loaded view, so its strip still moves, to 3 x
  // 320 = 960.
  EXPECT_EQ(navi->navView()->contentView()->contentOffset().x, 960);
  EXPECT_EQ(navi->selectNavView()->selectIndex(), 3);
}

// The titles fade out at both ends of the strip: one that runs past the edge is not cut off
// sharply in the middle of a character.
TEST_F(NavigatorTest, TitlesFadeOutAtBothEndsOfTheStrip) {
  auto strip = ui::make<SelectNavView>(ui::Rect{0, 0, 200, 40});
  window()->addSubview(strip);
  settle();
  // The third title on the right starts inside the strip and ends past it.
  const ui::Rect last = strip->letters()[3]->frame();
  // The last title must straddle the right edge at 200, or the checks on ink below would look at
  // empty columns.
  ASSERT_LT(last.minX(), 195);
  ASSERT_GT(last.maxX(), 200);
  const auto shot = render::snapshotView(*strip, 2);
  ASSERT_FALSE(shot.isNull());
  // Most ink in a band of columns (alpha, 0..255).
  auto ink = [&](double fromX, double toX) {
    int most = 0;
    // The snapshot has two pixels per point, so 197 to 200 covers the columns 394 to 399; the
    // upper bound is left out.
    for (int x = static_cast<int>(fromX * 2); x < static_cast<int>(toX * 2); ++x)
      for (int y = 0; y < shot.height(); ++y) most = std::max(most, static_cast<int>(shot.pixel(x, y).a));
    return most;
  };
  EXPECT_GT(ink(80, 120), 200) << "the chosen title is drawn in full";
  EXPECT_LT(ink(197, 200), 60) << "the cut title has faded out at the edge";
  // Compares the cut title with itself: the part further in must be stronger than its last three
  // points.
  EXPECT_GT(ink(last.minX(), 197), ink(197, 200));
}

TEST_F(NavigatorScreenTest, ChoosingTheShownNavigationPageAgainPopsItToItsRoot) {
  // SetUp() creates this page as a NavigationController, so the static cast holds.
  auto stack = std::static_pointer_cast<ui::NavigationController>(pages[3]);
  navi->didEndSelectNav(3);
  finishAnimations();
  ASSERT_EQ(navi->selectedViewController(), pages[3]);
  EXPECT_EQ(navi->navView()->contentView()->contentOffset().x, 320 * 3);
  stack->pushViewController(std::make_shared<ui::ViewController>(), false);
  // The same index again, now with two controllers on the stack: the page stays chosen and the
  // stack goes back to one.
  navi->didEndSelectNav(3);
  finishAnimations();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(navi->selectIndex(), 3u);
}

TEST_F(NavigatorScreenTest, WithoutPagesTheStripIsEmptyAndTitlesStillMove) {
  auto empty = std::make_shared<MainNaviViewController>();
  window()->setRootViewController(std::make_shared<ui::NavigationController>(empty));
  settle();
  EXPECT_EQ(empty->selectedViewController(), nullptr);
  EXPECT_TRUE(empty->navView()->contentView()->subviews().empty());
  // The strip shows its grey and nothing else, from edge to edge.
  const auto shot = render::snapshotView(*empty->navView(), 1);
  ASSERT_FALSE(shot.isNull());
  // Probes near the corners and inside the area. At scale 1 a point is a pixel, so the coordinates
  // are used as they are.
  for (const ui::Point p : {ui::Point{2, 2}, {160, 100}, {318, 300}, {160, 560}})
    EXPECT_TRUE(rt::near(shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                         ui::Color::rgba(0.94, 0.94, 0.94, 1)))
        << p.x << "," << p.y;
  // The index relies on the order in which the strip attaches its recognisers: the third is the
  // swipe to the left.
  empty->selectNavView()->handleGusture(*empty->selectNavView()->gestureRecognizers()[2]);  // swipe left
  finishAnimations();
  EXPECT_EQ(empty->selectNavView()->selectIndex(), 1);
  // The pages' offset follows the title even though no page is there, and the selected controller
  // is null instead of an access past the end of the list.
  EXPECT_EQ(empty->navView()->contentView()->contentOffset().x, 320);
  EXPECT_EQ(empty->selectedViewController(), nullptr);
}

}  // namespace
