/*
 * Drives scroll views with a simulated finger and a manual clock, and checks offsets, delegate
 * calls, observers, paging, timers and nested views. Input goes through Finger, dragAndRelease()
 * or fling(); settle(sv) then lets the motion run out before a resting offset is read. Recorder
 * turns delegate calls into a log and can act in the middle of a release, while Ring changes the
 * offset from inside a scroll call. Most expected numbers follow from the range of a scroll view,
 * its content size less its own size, and from pulls past an edge counting half.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "platform/ui/ScrollView.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Log = std::vector<std::string>;
using ui::Point;
using ui::Rect;

// Writes the delegate's calls; a run of didScroll counts once.
class Recorder : public ui::ScrollViewDelegate {
 public:
  // Every offset goes into ys, while the log gets one entry for a run, so the order checks do not
  // depend on how many steps a motion takes.
  void scrollViewDidScroll(ui::ScrollView& sv) override {
    ys.push_back(sv.contentOffset().y);
    if (log.empty() || log.back() != "didScroll") log.push_back("didScroll");
  }
  void scrollViewWillBeginDragging(ui::ScrollView&) override { log.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(ui::ScrollView& sv, bool decelerate) override {
    log.push_back(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    if (onEndDragging) onEndDragging(sv);
  }
  void scrollViewWillBeginDecelerating(ui::ScrollView&) override { log.push_back("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { log.push_back("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override {
    log.push_back("didEndScrollingAnimation");
  }
  Log log;
  std::vector<double> ys;
  // Runs inside the end-of-drag call, after its log entry and before willBeginDecelerating, so a
  // test can change the inset in time to decide where the content comes to rest. Left empty, it is
  // skipped.
  std::function<void(ui::ScrollView&)> onEndDragging;
};

class ScrollViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    useManualClock();
    sv = ui::make<ui::ScrollView>(Rect{0, 0, 320, 400});
    // Gives a vertical range of 0 to 1600 (2000 - 400) and none sideways, as content and view are
    // both 320 wide.
    sv->setContentSize({320, 2000});
    sv->setDelegate(rec);
    window()->addSubview(sv);
  }
  std::shared_ptr<ui::ScrollView> sv;
  std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, ADragThatRestsBeforeTheReleaseStopsWhereTheFingerLeft) {
  zt::Finger finger(sv, {160, 300});
  finger.moveTo({160, 100});
  EXPECT_TRUE(sv->isDragging());
  EXPECT_TRUE(fnd::RunLoop::main().tracking());
  // The rest before the lift takes the speed away, so the release is not a fling and reports no
  // deceleration. The finger went up 200 points, hence the offset of 200.
  finger.hold();
  finger.lift();
  EXPECT_EQ(rec->log, (Log{"willBeginDragging", "didScroll", "didEndDragging"}));
  EXPECT_EQ(sv->contentOffset(), (Point{0, 200}));
  EXPECT_FALSE(sv->isDragging());
  EXPECT_FALSE(fnd::RunLoop::main().tracking());
}

TEST_F(ScrollViewTest, AFlingDeceleratesWithTheDelegateCallsInOrder) {
  zt::fling(sv, {160, 300}, {160, 100});  // 200 points in 0.1 s
  EXPECT_TRUE(sv->isDecelerating());
  EXPECT_TRUE(fnd::RunLoop::main().tracking());
  ASSERT_TRUE(zt::settle(sv));
  EXPECT_EQ(rec->log, (Log{"willBeginDragging", "didScroll", "didEndDragging decelerate",
                           "willBeginDecelerating", "didScroll", "didEndDecelerating"}));
  // The glide adds release speed times kFlingTime to the 200 points already covered with the
  // finger; 200 points in 0.1 s give the 2000.
  EXPECT_EQ(sv->contentOffset().y, 200 + 2000 * ui::ScrollView::kFlingTime);  // 2000 points/s on release
  EXPECT_FALSE(fnd::RunLoop::main().tracking());

  // A fling towards the end stops at the end.
  zt::fling(sv, {160, 350}, {160, 50});
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().y, 1600);
}

TEST_F(ScrollViewTest, APullPastTheTopGivesWhatAPullToRefreshHeaderNeeds) {
  std::vector<double> observed;
  sv->addObserver(ui::ScrollView::Observed::ContentOffset,
                  [&] { observed.push_back(sv->contentOffset().y); });
  // The header keeps 44 points open when released beyond 44 points, as a refreshing list does.
  rec->onEndDragging = [](ui::ScrollView& s) {
    // -60 is below -44, so the inset opens during the release and the bounce ends at -44 instead
    // of 0.
    if (s.contentOffset().y < -44) s.setContentInset({44, 0, 0, 0});
  };
  zt::dragAndRelease(sv, {160, 100}, {160, 220});  // the finger moves 120, the content half of it
  EXPECT_EQ(*std::min_element(observed.begin(), observed.end()), -60);
  EXPECT_EQ(rec->ys, observed);  // the delegate hears of every offset the observers see
  // The release reports a deceleration because the content lies past its edge and has to travel
  // back.
  EXPECT_EQ(rec->log,
            (Log{"willBeginDragging", "didScroll", "didEndDragging decelerate", "willBeginDecelerating"}));
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().y, -44);
  EXPECT_EQ(rec->log.back(), "didEndDecelerating");

  // When the refresh is over the inset goes back and the content follows.
  sv->setContentInset({});
  EXPECT_EQ(sv->contentOffset().y, 0);
  EXPECT_EQ(observed.back(), 0);

  // Released short of the trigger it just bounces back.
  rec->log.clear();
  // 80 points of finger travel give -40, which does not pass -44, so the inset stays 0.
  zt::dragAndRelease(sv, {160, 100}, {160, 180});
  zt::settle(sv);
  EXPECT_EQ(sv->contentInset().top, 0);
  EXPECT_EQ(sv->contentOffset().y, 0);
  EXPECT_EQ(rec->log.back(), "didEndDecelerating");
}

TEST_F(ScrollViewTest, OffsetAndInsetObserversHearEachOldAndNewValue) {
  std::vector<std::pair<double, double>> offsets;
  std::vector<std::pair<double, double>> insets;
  auto token =
      sv->contentOffsetChanges().add([&](Point old, Point now) { offsets.emplace_back(old.y, now.y); });
  sv->contentInsetChanges().add(
      [&](const ui::EdgeInsets& old, const ui::EdgeInsets& now) { insets.emplace_back(old.top, now.top); });
  zt::dragAndRelease(sv, {160, 300}, {160, 240});
  zt::settle(sv);
  ASSERT_GE(offsets.size(), 2u);
  EXPECT_EQ(offsets.front().first, 0);
  // Each change must start where the one before ended; a gap would mean a move that the observers
  // were not told of.
  for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_EQ(offsets[i].first, offsets[i - 1].second);
  EXPECT_EQ(offsets.back().second, sv->contentOffset().y);

  // An inset that pushes the offset back inside tells both, the inset first.
  offsets.clear();
  sv->setContentOffset({0, 0});
  offsets.clear();
  // At offset 0 the wider inset moves nothing. Only taking it away again at -30 forces the content
  // to 0, which gives the second pair of offsets.
  sv->setContentInset({30, 0, 0, 0});
  sv->setContentOffset({0, -30});
  sv->setContentInset({});
  EXPECT_EQ(insets, (std::vector<std::pair<double, double>>{{0, 30}, {30, 0}}));
  EXPECT_EQ(offsets, (std::vector<std::pair<double, double>>{{0, -30}, {-30, 0}}));
  sv->contentOffsetChanges().remove(token);
  sv->setContentOffset({0, 100});
  EXPECT_EQ(offsets.size(), 2u);
}

TEST_F(ScrollViewTest, EdgesAndContentSizeDecideWhatADragMay) {
  struct Case {
    const char* name;
    ui::Size content;
    bool bounces;
    bool alwaysBounceVertical;
    double dy;  // finger movement, positive downwards
    double whileDragging;
    bool dragged;
  };
  // In the third case the end lies at 500 - 400 = 100. Of the 300 points of finger travel the
  // first 100 move the content fully and the other 200 count half: 100 + 100 = 200.
  const Case cases[] = {
      {"pulled past the top at half speed", {320, 2000}, true, false, 100, -50, true},
      {"no bounce stops at the top", {320, 2000}, false, false, 100, 0, true},
      {"past the end at half speed", {320, 500}, true, false, -300, 200, true},
      {"content that fits does not drag", {320, 300}, true, false, 100, 0, false},
      {"unless it always bounces", {320, 300}, true, true, 100, -50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sv->setContentOffset({0, 0});
    sv->setContentSize(c.content);
    sv->bounces = c.bounces;
    sv->alwaysBounceVertical = c.alwaysBounceVertical;
    rec->log.clear();
    {
      // The finger is held still and its touch ends with the block, so the settle after it sees
      // only the way back into range.
      zt::Finger finger(sv, {160, 200});
      finger.moveTo({160, 200 + c.dy});
      EXPECT_EQ(sv->contentOffset().y, c.whileDragging);
      EXPECT_EQ(sv->isDragging(), c.dragged);
      finger.hold();
    }
    zt::settle(sv);
    // After the release an offset out of range returns to the nearer edge: -50 to 0, 200 to 100.
    // std::clamp needs an upper bound of at least 0, also for content shorter than the view.
    EXPECT_EQ(sv->contentOffset().y, std::clamp(c.whileDragging, 0.0, sv->maximumContentOffset().y));
  }
}

TEST_F(ScrollViewTest, PagingStopsOnAPage) {
  // Pages are 320 wide, so the resting places are 0, 320 and 640.
  sv->setContentSize({960, 400});
  sv->pagingEnabled = true;
  zt::dragAndRelease(sv, {200, 200}, {100, 200});  // a third of a page, slowly: back
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().x, 0);
  zt::fling(sv, {200, 200}, {100, 200});  // the same distance, quickly: the next page
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().x, 320);
  // 200 points from 320 give 520, past the midpoint of 480, so even a slow release goes on to 640.
  zt::dragAndRelease(sv, {300, 200}, {100, 200});  // past the middle of the next page
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().x, 640);
  zt::fling(sv, {300, 200}, {100, 200});  // the last page stays the last
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().x, 640);
}

TEST_F(ScrollViewTest, DefaultModeTimersWaitWhileTheContentMoves) {
  int plain = 0, common = 0;
  auto t1 = fnd::RunLoop::main().schedule(0.05, true, [&] { ++plain; });
  auto t2 = fnd::RunLoop::main().schedule(
      0.05, true, [&] { ++common; }, fnd::TimerMode::Common);
  {
    zt::Finger finger(sv, {160, 300});
    finger.moveTo({160, 200});
    // Taken once the drag is under way, since the default-mode timer may still fire before
    // tracking begins.
    int plainAtStart = plain;
    finger.hold(0.5);
    EXPECT_EQ(plain, plainAtStart);
    EXPECT_GE(common, 10);
    finger.moveTo({160, 100}, 5, 0.02);  // a fling
  }
  int plainAtRelease = plain;
  zt::letTimePass(0.2);
  EXPECT_TRUE(sv->isDecelerating());
  EXPECT_EQ(plain, plainAtRelease);
  zt::settle(sv);
  zt::letTimePass(0.2);
  EXPECT_GT(plain, plainAtRelease);
  // Both timers repeat and their callbacks hold references to locals of this test, so they must be
  // stopped before it returns.
  t1->invalidate();
  t2->invalidate();
}

TEST_F(ScrollViewTest, AFingerOnMovingContentStopsIt_CodeEndsIt) {
  zt::fling(sv, {160, 300}, {160, 100});
  zt::letTimePass(0.1);
  double y = sv->contentOffset().y;
  {
    zt::Finger finger(sv, {160, 200});
    EXPECT_FALSE(sv->isDecelerating());
    EXPECT_TRUE(sv->touchStoppedScrolling());
  }
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().y, y);
  // A finger that catches the content ends the motion without didEndDecelerating. A new offset
  // from code, further down, does send it, and before its own didScroll.
  EXPECT_EQ(std::count(rec->log.begin(), rec->log.end(), "didEndDecelerating"), 0);

  zt::fling(sv, {160, 300}, {160, 100});
  zt::letTimePass(0.1);
  sv->setContentOffset({0, 10});
  EXPECT_FALSE(sv->isDecelerating());
  EXPECT_EQ(Log(rec->log.end() - 2, rec->log.end()), (Log{"didEndDecelerating", "didScroll"}));
  zt::settle(sv);
  EXPECT_EQ(sv->contentOffset().y, 10);
}

TEST_F(ScrollViewTest, OffsetsFromCodeAndTheirObservers) {
  Log seen;
  int id = sv->addObserver(ui::ScrollView::Observed::ContentOffset, [&] { seen.push_back("offset"); });
  sv->addObserver(ui::ScrollView::Observed::ContentSize, [&] { seen.push_back("size"); });
  sv->addObserver(ui::ScrollView::Observed::ContentInset, [&] { seen.push_back("inset"); });
  sv->setContentOffset({0, 100}, true);
  // Even an animated change is reported at once, in a single call; only the end-of-animation call
  // waits for the clock.
  EXPECT_EQ(rec->log, (Log{"didScroll"}));
  EXPECT_EQ(seen, (Log{"offset"}));
  settle();
  EXPECT_EQ(rec->log, (Log{"didScroll", "didEndScrollingAnimation"}));

  sv->setContentOffset({0, 100}, true);  // no change: nothing at all
  sv->setContentSize({320, 2000});
  sv->setContentInset({});
  settle();
  EXPECT_EQ(seen, (Log{"offset"}));

  // Content that shrinks below the offset brings it back inside.
  sv->setContentSize({320, 450});
  // The size is announced before the correction it causes: the new end is 450 - 400 = 50, below
  // the old offset of 100.
  EXPECT_EQ(seen, (Log{"offset", "size", "offset"}));
  EXPECT_EQ(sv->contentOffset().y, 50);
  sv->removeObserver(id);
  sv->setContentInset({0, 0, 10, 0});
  // Only the observer with this id is gone; the one for the inset still answers. The bottom inset
  // widens the range, so offset 50 has no reason to move.
  EXPECT_EQ(seen, (Log{"offset", "size", "offset", "inset"}));

  // The smallest move that shows a rectangle.
  sv->setContentInset({});
  sv->setContentSize({320, 2000});
  // The rectangle ends at 1000, so its bottom meets the view's bottom at 1000 - 400 = 600. The
  // next one, 650 to 750, already lies within 600 to 1000 and moves nothing.
  sv->scrollRectToVisible({0, 900, 320, 100}, false);
  EXPECT_EQ(sv->contentOffset().y, 600);
  sv->scrollRectToVisible({0, 650, 320, 100}, false);
  EXPECT_EQ(sv->contentOffset().y, 600);
}

TEST_F(ScrollViewTest, ADragStartingOnAButtonCancelsItsTap) {
  int taps = 0;
  auto button = ui::make<ui::Button>(Rect{100, 150, 120, 100});
  button->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
  sv->addSubview(button);
  // A plain tap first shows that the button works; otherwise a count that does not grow after the
  // drag would prove nothing.
  ASSERT_TRUE(zt::tap(button));
  EXPECT_EQ(taps, 1);
  zt::dragAndRelease(sv, {160, 200}, {160, 120});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(sv->contentOffset().y, 80);
}

TEST_F(ScrollViewTest, TheInnermostScrollViewThatCanTakeADragTakesIt) {
  // A horizontal pager around a vertical list.
  auto pager = ui::make<ui::ScrollView>(Rect{0, 0, 320, 400});
  pager->setContentSize({640, 400});
  sv->removeFromSuperview();
  pager->addSubview(sv);
  window()->addSubview(pager);
  zt::dragAndRelease(sv, {160, 300}, {160, 200});
  EXPECT_EQ(sv->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(pager->contentOffset(), (Point{0, 0}));
  // The list is exactly as wide as its content and cannot move sideways, so the drag passes to the
  // pager around it.
  zt::dragAndRelease(sv, {300, 200}, {200, 200});
  EXPECT_EQ(sv->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(pager->contentOffset(), (Point{100, 0}));
  sv->setScrollEnabled(false);
  // With the list switched off and 1000 points of content in the pager, the same upward drag now
  // moves the pager.
  pager->setContentSize({640, 1000});
  zt::dragAndRelease(sv, {160, 300}, {160, 200});
  EXPECT_EQ(sv->contentOffset(), (Point{0, 100}));
  EXPECT_EQ(pager->contentOffset(), (Point{100, 100}));
}

}  // namespace

namespace {

using ui::Point;

// A paging ring of three pages that puts itself back on the middle page whenever a page
// change shows, as endless banners do.
class Ring : public ui::ScrollViewDelegate {
 public:
  // Setting the offset here leads back into this method. That ends at once, because w lies
  // strictly between the limits 0 and 2 * w, so neither branch is taken the second time.
  void scrollViewDidScroll(ui::ScrollView& sv) override {
    double x = sv.contentOffset().x, w = sv.bounds().width();
    if (x >= 2 * w) {
      ++page;
      sv.setContentOffset({w, 0});
    } else if (x <= 0) {
      --page;
      sv.setContentOffset({w, 0});
    }
  }
  // After a page turn the ring already rests on the middle page, and setting an unchanged offset
  // does nothing; ends still counts the call.
  void scrollViewDidEndDecelerating(ui::ScrollView& sv) override {
    sv.setContentOffset({sv.bounds().width(), 0}, true);
    ++ends;
  }
  int page = 0, ends = 0;
};

class RingTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    useManualClock();
    sv = ui::make<ui::ScrollView>(ui::Rect{0, 0, 320, 200});
    sv->setContentSize({960, 200});
    sv->pagingEnabled = true;
    // The middle page is set before the ring is attached, since a scroll call at 0 would count as
    // a page back.
    sv->setContentOffset({320, 0});
    sv->setDelegate(ring);
    window()->addSubview(sv);
  }
  std::shared_ptr<ui::ScrollView> sv;
  std::shared_ptr<Ring> ring = std::make_shared<Ring>();
};

TEST_F(RingTest, APagingRingMovesOnePageAFlickAndEndsCentred) {
  zt::fling(sv, {250, 100}, {150, 100});
  zt::settle(sv);
  EXPECT_EQ(ring->page, 1);
  EXPECT_EQ(sv->contentOffset(), (Point{320, 0}));
  EXPECT_EQ(ring->ends, 1);
  zt::fling(sv, {100, 100}, {200, 100});
  zt::settle(sv);
  EXPECT_EQ(ring->page, 0);
  EXPECT_EQ(sv->contentOffset(), (Point{320, 0}));

  // A drag that passes the next page turns the ring while the finger is still down, and the
  // content keeps following the finger from where the ring put it.
  {
    zt::Finger finger(sv, {310, 100});
    finger.moveTo({10, 100}, 10);
    // 300 points of travel take 320 to 620, just short of the limit of 640, so the ring has not
    // turned yet.
    EXPECT_EQ(sv->contentOffset(), (Point{620, 0}));
    finger.moveTo({-30, 100}, 2);
    EXPECT_EQ(ring->page, 1);
    EXPECT_EQ(sv->contentOffset(), (Point{340, 0}));  // 640 turned the ring, 20 more followed
    finger.hold();
  }
  zt::settle(sv);
  EXPECT_EQ(ring->page, 1);
  EXPECT_EQ(sv->contentOffset(), (Point{320, 0}));
}

TEST_F(RingTest, ARefreshControlFiresOnceAPullAndHoldsTheListOpen) {
  auto list = ui::make<ui::ScrollView>(ui::Rect{0, 0, 320, 400});
  list->setContentSize({320, 1000});
  window()->addSubview(list);
  auto control = ui::make<ui::RefreshControl>();
  int fired = 0;
  control->addTarget(ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++fired; });
  list->addSubview(control);
  EXPECT_EQ(control->frame(), (ui::Rect{0, -60, 320, 60}));

  {
    zt::Finger finger(list, {160, 100});
    finger.moveTo({160, 200});  // 50 points: not yet
    EXPECT_EQ(fired, 0);
    finger.moveTo({160, 300});  // 100 points: fires, once
    finger.moveTo({160, 350});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(control->isRefreshing());
    finger.hold();
  }
  zt::settle(list);
  // The control has opened the top inset by its own height, so the content rests at -60 while it
  // refreshes.
  EXPECT_EQ(list->contentOffset().y, -60);
  EXPECT_EQ(list->contentInset().top, 60);

  zt::dragAndRelease(list, {160, 100}, {160, 300});  // while refreshing nothing fires
  zt::settle(list);
  EXPECT_EQ(fired, 1);
  control->endRefreshing();
  EXPECT_EQ(list->contentInset().top, 0);
  EXPECT_EQ(list->contentOffset().y, 0);
  // Ending the refresh arms the control again: the same pull, 200 points of finger and 100 of
  // content, now counts as a new one.
  zt::dragAndRelease(list, {160, 100}, {160, 300});
  EXPECT_EQ(fired, 2);
}

}  // namespace

namespace {

// With the directional lock a drag keeps to the axis it started along, and so does the fling
// after it; without it the content follows the finger both ways.
TEST_F(ScrollViewTest, TheDirectionalLockKeepsADragOnTheAxisItStartedOn) {
  sv->setContentSize({2000, 2000});
  struct Case {
    bool lock;
    Point to;
    Point expected;
  };
  // From (160, 300) to (100, 250) is 60 along x and 50 along y. The lock keeps the larger, 60, and
  // drops the other; without it both arrive.
  const Case cases[] = {
      {true, {100, 250}, {60, 0}},   // mostly sideways
      {true, {150, 150}, {0, 150}},  // mostly down
      {false, {100, 250}, {60, 50}},
  };
  for (const Case& c : cases) {
    sv->setContentOffset({0, 0});
    sv->directionalLockEnabled = c.lock;
    zt::dragAndRelease(sv, {160, 300}, c.to);
    EXPECT_EQ(sv->contentOffset(), c.expected) << c.lock << " " << c.to.x << "," << c.to.y;
  }
  sv->setContentOffset({0, 0});
  sv->directionalLockEnabled = true;
  zt::fling(sv, {160, 300}, {60, 260});
  ASSERT_TRUE(zt::settle(sv));
  // More than the 100 points the finger covered, so the glide did run on. The finger's 40 points
  // upwards must not show in y, neither from the drag nor from the glide.
  EXPECT_GT(sv->contentOffset().x, 100);
  EXPECT_EQ(sv->contentOffset().y, 0);
}

}  // namespace
