/*
 * Checks a table that refreshes when pulled down and loads more when pulled up past its end. A
 * content offset sets the state of header or footer, a release past the trigger calls back into
 * the fixture's counters, and stopPullTableViewRefresh() ends the work and takes the inset away.
 * Most tests set offsets and report the release directly, while one uses a simulated finger to
 * cover the way through the table delegate. The last test stands apart and checks how a refresh
 * date is put into words.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "src/kit/PullTableView.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TableDataSource.hpp"
#include "src/kit/TableDelegate.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"

namespace {

// A 320 × 400 table of 20 rows of 44 points (content 880 high), driven through TableDelegate
// as a screen drives it.
class PullTableViewTest : public kt::KitTest {
 protected:
  void SetUp() override {
    kt::KitTest::SetUp();
    source = std::make_shared<TableDataSource>("row", TableDataSource::cellClassOf<TWCell>(), nullptr);
    for (int i = 0; i < 20; ++i) source->tableItems.emplace_back(i);
    delegate = std::make_shared<TableDelegate>();
    // The two callbacks just count, so a test sees how often work was started and in which
    // direction.
    delegate->updateData = [this] { ++refreshes; };
    delegate->loadMoreData = [this] { ++loads; };
    table = ui::make<PullTableView>(ui::Rect{0, 0, 320, 400});
    table->setDataSource(source);
    table->setDelegate(delegate);
    // One object serves as table delegate and pull delegate: it passes scrolling on to the table
    // and takes the table's requests for work.
    table->setPullDelegate(delegate);
    window()->addSubview(table);
    table->reloadData();
    // The layout has to be done before a test runs, because pastEnd() computes from the content
    // height.
    table->layoutIfNeeded();
    settle();
  }
  // An offset of the visible bottom `d` points past the content's end.
  double pastEnd(double d) const { return table->contentSize().height - 400 + d; }
  void scrollTo(double y) { table->setContentOffset({0, y}); }
  // Tells the table that a drag ended without moving anything; what follows depends on the offset
  // set before.
  void release() { table->pullTableViewDidEndDragging(*table); }

  std::shared_ptr<TableDataSource> source;
  std::shared_ptr<TableDelegate> delegate;
  std::shared_ptr<PullTableView> table;
  int refreshes = 0;
  int loads = 0;
};

TEST_F(PullTableViewTest, OffsetsSetTheStatesOfHeaderAndFooter) {
  table->setRefreshType(2);
  ASSERT_EQ(table->contentSize().height, 880);
  struct Case {
    double y;
    int header, footer, type;  // -1: the field is left as it was
  };
  // Each offset starts from rest (both idle, type 2).
  const std::vector<Case> cases = {
      {-45, 1, 0, 0},         {-44, 0, 0, -1},        {-43, 0, 0, 0},
      {-1, 0, 0, 0},          {0, 0, 0, -1},          {pastEnd(44), 0, 0, -1},
      {pastEnd(45), 0, 1, 1}, {pastEnd(43), 0, 0, 1}, {pastEnd(0), 0, 0, -1},
  };
  for (const auto& c : cases) {
    // The type has to be reset for each case, since an earlier offset may have turned it to 0 or
    // 1. Offset 0 leaves it at 2.
    table->setRefreshType(2);
    scrollTo(0);
    scrollTo(c.y);
    SCOPED_TRACE(c.y);
    EXPECT_EQ(table->headerView()->state(), c.header);
    EXPECT_EQ(table->footerView()->state(), c.footer);
    EXPECT_EQ(table->refreshType(), c.type == -1 ? 2 : c.type);
  }
}

TEST_F(PullTableViewTest, AReleaseStartsWorkOnlyPastTheTrigger) {
  table->setRefreshType(2);
  // Exactly at the trigger does not count as past it; one point more does.
  scrollTo(pastEnd(44));
  release();
  EXPECT_EQ(loads, 0);
  scrollTo(pastEnd(45));
  release();
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(table->isFooterInAction());
  EXPECT_EQ(table->footerView()->state(), 2);
  finishAnimations();
  // The bottom inset of 44 keeps room for the footer while the load runs.
  EXPECT_EQ(table->contentInset(), (ui::EdgeInsets{0, 0, 44, 0}));

  // While loading, scrolls and releases are ignored.
  scrollTo(-60);
  release();
  EXPECT_EQ(refreshes, 0);
  // The header would be armed at -60 if the footer were not at work.
  EXPECT_EQ(table->headerView()->state(), 0);
}

TEST_F(PullTableViewTest, AStopEndsTheViewThatStartedTheWork) {
  // A new header is not loading, so the stop of a footer's load-more ends the footer.
  table->setRefreshType(2);
  EXPECT_FALSE(table->headerView()->isLoading());
  // 60 points is well past the trigger of 44, so the release starts a load.
  scrollTo(pastEnd(60));
  release();
  table->stopPullTableViewRefresh();
  finishAnimations();
  EXPECT_EQ(table->footerView()->state(), 0);
  EXPECT_FALSE(table->footerView()->isLoading());
  EXPECT_EQ(table->contentInset(), ui::EdgeInsets{});
  // The footer takes the next pull at once.
  scrollTo(pastEnd(60));
  release();
  EXPECT_EQ(loads, 2);

  // No wait for the animation here: the header's pull has to work right after the stop.
  table->stopPullTableViewRefresh();
  scrollTo(-60);
  release();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->headerView()->state(), 2);
  finishAnimations();
  // The header's inset goes to the top, where the footer's went to the bottom.
  EXPECT_EQ(table->contentInset(), (ui::EdgeInsets{44, 0, 0, 0}));
  table->stopPullTableViewRefresh();
  finishAnimations();
  EXPECT_EQ(table->headerView()->state(), 0);
  EXPECT_EQ(table->contentInset(), ui::EdgeInsets{});

  // Stopping when nothing runs changes nothing.
  const auto before = table->footerView()->dateLabel()->text();
  table->stopPullTableViewRefresh();
  EXPECT_EQ(table->footerView()->dateLabel()->text(), before);
}

TEST_F(PullTableViewTest, TheEndOfTheListHoldsTheFooter) {
  table->setReachedTheEnd(true);
  EXPECT_EQ(table->footerView()->state(), 3);
  EXPECT_EQ(table->footerView()->textLabel()->text(), "没有了哦");
  // Below, above and again below the trigger: an ordinary footer would change between idle and
  // armed here, but state 3 holds.
  for (double d : {10.0, 60.0, 20.0}) {
    scrollTo(pastEnd(d));
    EXPECT_EQ(table->footerView()->state(), 3);
  }
  release();
  EXPECT_EQ(loads, 0);
  // Clearing the mark brings the footer back to idle, ready for the next pull.
  table->setReachedTheEnd(false);
  EXPECT_EQ(table->footerView()->state(), 0);
}

// The owner learns from the page that it was the last one and marks the end before it stops
// the load-more: the footer must keep saying so.
TEST_F(PullTableViewTest, TheEndMarkedDuringALoadMoreOutlastsTheStop) {
  scrollTo(pastEnd(60));
  release();
  ASSERT_EQ(loads, 1);
  table->setReachedTheEnd(true);
  // The order matters: the stop comes after the mark, and a stop that simply set the footer to
  // idle would wipe the mark out.
  table->stopPullTableViewRefresh();
  finishAnimations();
  EXPECT_EQ(table->footerView()->state(), 3);
  EXPECT_EQ(table->footerView()->textLabel()->text(), "没有了哦");
  EXPECT_FALSE(table->footerView()->isLoading());
  EXPECT_FALSE(table->footerView()->activityView()->isAnimating());
  // Although the state stays at 3, the load itself is over: no spinner, no loading flag and no
  // inset.
  EXPECT_EQ(table->contentInset(), ui::EdgeInsets{});
  for (double d : {60.0, 20.0}) {
    scrollTo(pastEnd(d));
    EXPECT_EQ(table->footerView()->state(), 3);
  }
  release();
  EXPECT_EQ(loads, 1);
}

TEST_F(PullTableViewTest, AnInvisibleHeaderStillRefreshes) {
  table->setRefreshType(0);
  EXPECT_EQ(table->footerView(), nullptr);
  ASSERT_NE(table->headerView(), nullptr);
  // The header exists as an object that carries the state but hangs in no view, so pulling works
  // without anything to see.
  EXPECT_EQ(table->headerView()->superview(), nullptr);
  scrollTo(-50);
  release();
  EXPECT_EQ(refreshes, 1);
  finishAnimations();
  EXPECT_EQ(table->contentInset().top, 44);
}

TEST_F(PullTableViewTest, TheFooterFollowsTheContent) {
  // Three rows of 44 make 132 points, less than the table's 400, so the footer lies at the table's
  // bottom edge. With 17 more rows the content is 880 high and pushes it down.
  source->tableItems.resize(3);
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_EQ(table->footerView()->frame().origin.y, 400);  // content shorter than the table
  for (int i = 0; i < 17; ++i) source->tableItems.emplace_back(i);
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_EQ(table->footerView()->frame().origin.y, 880);
}

TEST_F(PullTableViewTest, ADragPastTheEndLoadsMore) {
  // A real finger: the table delegate forwards the scroll and the release.
  scrollTo(pastEnd(0));
  zt::Finger finger(table, {160, 300});
  finger.moveTo({160, 150}, 10, 0.3);
  EXPECT_EQ(table->footerView()->state(), 1);
  // The load starts from the lift alone; release() is not called here.
  finger.lift();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(table->footerView()->textLabel()->text(), "加载中...");
}

TEST(RefreshDateTextTest, CountsCalendarDays) {
  // The device zone must match the zone the test dates are parsed in, or the hours and the day
  // borders in the texts would shift.
  fnd::DateFormat::setDeviceZone("Asia/Shanghai");
  const auto at = [](const char* text) {
    return *fnd::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
  };
  const auto now = at("2026-03-10 08:00:00");
  struct Case {
    const char* date;
    const char* text;
  };
  // The calendar day decides, not the hours passed: 08:30 on the 9th is 23.5 hours back and
  // already yesterday. A later hour of the same day is still today, and from three days back the
  // full date is written.
  const std::vector<Case> cases = {
      {"2026-03-10 07:30:00", "今天 07:30"},       {"2026-03-09 23:00:00", "昨天 23:00"},
      {"2026-03-09 08:30:00", "昨天 08:30"},       {"2026-03-08 00:10:00", "前天 00:10"},
      {"2026-03-07 23:59:00", "2026-03-07 23:59"}, {"2026-03-10 20:00:00", "今天 20:00"},
      {"2025-03-10 08:00:00", "2025-03-10 08:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(RefreshView::refreshDateText(at(c.date), now), c.text) << c.date;
}

}  // namespace
