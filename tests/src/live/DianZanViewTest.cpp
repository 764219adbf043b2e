// The likes game: the countdown's four digits, the game's state by the programme's times, the
// end of the countdown with and without taking part, the server clock's lead kept apart from
// the countdown, and the ranking's rows; with snapshots of the game and of the ranking.
#include <gtest/gtest.h>


#include "platform/foundation/Dates.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/live/DZPaiHangCell.hpp"
#include "src/live/DianZanPaiHangView.hpp"
#include "src/live/DianZanView.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace likes_view {

constexpr const char* kZone = "Asia/Shanghai";
constexpr const char* kPattern = "yyyy-MM-dd HH:mm:ss";

class DianZanViewTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
    ui::AlertView::reset();
    at("2026-12-18 20:00:00");
    view = DianZanView::getViewFromNid({40, 300, 320, 268});
    window()->addSubview(view);
    settle();
  }
  void TearDown() override {
    if (view) view->endCountDown();
    ui::AlertView::reset();
    lt::LiveFixture::TearDown();
  }
  static void at(const std::string& moment) { fnd::Clock::set(*fnd::DateFormat::parse(moment, kPattern, kZone)); }
  static std::shared_ptr<LiveMediaInfo> programme(const std::string& start, const std::string& end) {
    auto p = std::make_shared<LiveMediaInfo>();
    p->setStartTime(start);
    p->setEndTime(end);
    return p;
  }
  std::vector<std::string> digits() const {
    std::vector<std::string> out;
    for (const auto& d : {view->btn_min_s(), view->btn_min_g(), view->btn_sec_s(), view->btn_sec_g()})
      out.push_back(d->titleForState(ui::ControlState::Normal));
    return out;
  }
  bool rankingShown() const { return view->paihangView() && !view->paihangView()->isHidden() && view->paihangView()->superview() == view; }
  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const std::string& name) {
    settle();
    ASSERT_TRUE(render::snapshotView(*view, 2).writePng(snapshotFolder() / name));
  }

  std::shared_ptr<DianZanView> view;
};

TEST_F(DianZanViewTest, TheViewKeepsItsXAndTakesTheRestOfTheFrame) {
  EXPECT_EQ(view->frame(), (ui::Rect{0, 300, 320, 268}));
  EXPECT_EQ(view->clickNum(), 0u);
  EXPECT_EQ(view->count(), 500u);
  EXPECT_FALSE(view->isJoin());
  EXPECT_FALSE(view->isCounting());
}

TEST_F(DianZanViewTest, TheCountdownShowsMinutesAndSecondsInFourDigits) {
  struct Case {
    int seconds;
    std::vector<std::string> shown;
  };
  for (const Case& c : {Case{3725, {"6", "2", "0", "5"}}, Case{59, {"0", "0", "5", "9"}}, Case{0, {"0", "0", "0", "0"}},
                        Case{600, {"1", "0", "0", "0"}}, Case{6000, {"10", "0", "0", "0"}}}) {
    SCOPED_TRACE(c.seconds);
    view->disPlayCountDown(c.seconds);
    EXPECT_EQ(digits(), c.shown);
  }
  // A start years away counts down from the most the digits can show, never from a negative.
  view->setCurrentMediaInfo(programme("2099-01-01 00:00:00", "2099-01-01 01:00:00"));
  ASSERT_GT(view->timeOffset(), 2.2e9);
  view->CountDown();
  EXPECT_EQ(digits(), (std::vector<std::string>{"3579139", "4", "0", "7"}));
}

// Before the programme the countdown runs to its start and the button is off; while it runs,
// to its end, with the button on and the user taking part; after it, the ranking shows.
TEST_F(DianZanViewTest, TheGameFollowsTheProgrammesTimes) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    std::uint32_t tag;
    double seconds;
    bool enabled;
    bool joined;
    bool ranking;
  };
  const Case cases[] = {
      {"before", "2026-12-18 20:10:00", "2026-12-18 21:00:00", 0, 600, false, false, false},
      {"during", "2026-12-18 19:30:00", "2026-12-18 20:05:00", 1, 300, true, true, false},
      {"at its end", "2026-12-18 19:30:00", "2026-12-18 20:00:00", 1, 0, true, true, false},
      {"after", "2026-12-18 18:00:00", "2026-12-18 19:59:59", 2, 0, true, false, true},
      {"times that cannot be read", "", "明天", 0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view = DianZanView::getViewFromNid({0, 0, 320, 268});
    view->setCurrentMediaInfo(programme(c.start, c.end));
    EXPECT_EQ(view->ActivityTag(), c.tag);
    EXPECT_DOUBLE_EQ(view->timeOffset(), c.seconds);
    EXPECT_EQ(view->btnZan()->isEnabled(), c.enabled);
    EXPECT_EQ(view->isJoin(), c.joined);
    EXPECT_EQ(rankingShown(), c.ranking);
  }

  // The same programme object again changes nothing, even once time has moved on.
  auto running = programme("2026-12-18 19:30:00", "2026-12-18 20:05:00");
  view->setCurrentMediaInfo(running);
  at("2026-12-18 20:10:00");
  view->setCurrentMediaInfo(running);
  EXPECT_EQ(view->ActivityTag(), 1u);
  EXPECT_DOUBLE_EQ(view->timeOffset(), 300);
}

// At zero the timer stops; only a user who took part gets the alert with the likes given,
// whose button leads to the ranking.
TEST_F(DianZanViewTest, TheEndOfTheCountdownTellsAParticipantTheLikes) {
  view->setCurrentMediaInfo(programme("2026-12-18 20:10:00", "2026-12-18 21:00:00"));
  view->setTimeOffset(2);
  view->startCountDown();
  view->startCountDown();  // a second start keeps the one timer
  advance(1);
  EXPECT_EQ(digits(), (std::vector<std::string>{"0", "0", "0", "2"}));
  advance(2);
  EXPECT_FALSE(view->isCounting());
  EXPECT_FALSE(zt::visibleAlert());
  EXPECT_FALSE(rankingShown());

  view = DianZanView::getViewFromNid({0, 300, 320, 268});
  window()->addSubview(view);
  view->setCurrentMediaInfo(programme("2026-12-18 19:30:00", "2026-12-18 20:00:03"));
  ASSERT_TRUE(view->isJoin());
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(zt::tap(view->btnZan()));
  EXPECT_EQ(view->clickNum(), 7u);
  view->startCountDown();
  advance(5);
  settle();
  EXPECT_FALSE(view->isCounting());
  auto alert = zt::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "时间到！点赞结束");
  EXPECT_EQ(alert->message(), "本次点赞次数:7次");
  ASSERT_TRUE(zt::tapAlertButton("查看排名"));
  settle();
  EXPECT_FALSE(view->isJoin());
  ASSERT_TRUE(rankingShown());
  EXPECT_EQ(view->paihangView()->superview(), view);
  EXPECT_EQ(view->paihangView()->frame(), (ui::Rect{0, 0, 320, 268}));
  writeSnapshot("live-likes-ranking.png");
}

// Another programme is a game of its own: the likes and the taking part of the one before do
// not carry over, so its start brings no time-up alert, and an ended game's ranking no longer
// covers the like button.
TEST_F(DianZanViewTest, AnotherProgrammeIsAGameOfItsOwn) {
  view->setCurrentMediaInfo(programme("2026-12-18 19:30:00", "2026-12-18 20:05:00"));
  ASSERT_TRUE(zt::tap(view->btnZan()));
  ASSERT_TRUE(zt::tap(view->btnZan()));
  ASSERT_EQ(view->clickNum(), 2u);
  view->setCurrentMediaInfo(programme("2026-12-18 20:00:03", "2026-12-18 21:00:00"));
  EXPECT_EQ(view->ActivityTag(), 0u);
  EXPECT_FALSE(view->isJoin());
  EXPECT_EQ(view->clickNum(), 0u);
  view->startCountDown();
  advance(5);
  settle();
  EXPECT_FALSE(view->isCounting());
  EXPECT_FALSE(zt::visibleAlert());

  view->setCurrentMediaInfo(programme("2026-12-18 18:00:00", "2026-12-18 19:00:00"));
  ASSERT_TRUE(rankingShown());
  view->setCurrentMediaInfo(programme("2026-12-18 19:30:00", "2026-12-18 20:30:00"));
  EXPECT_FALSE(rankingShown());
  EXPECT_TRUE(view->isJoin());
  EXPECT_EQ(window()->hitTest(view->btnZan()->convertPoint({10, 10}, nullptr)), view->btnZan());
}

// The activity request keeps the server clock's lead apart: the countdown keeps its seconds,
// and the game's times are judged by the server's clock from then on.
TEST_F(DianZanViewTest, TheServerClocksLeadIsKeptApartFromTheCountdown) {
  server->state().with([](fnd::Json& store) { store["liveActivity"]["serverSkew"] = 120; });
  auto running = programme("2026-12-18 19:30:00", "2026-12-18 20:05:00");
  running->setActivityid("act-501");
  view->setCurrentMediaInfo(running);
  ASSERT_DOUBLE_EQ(view->timeOffset(), 300);
  view->getActivityData();
  waitForReplies();
  ASSERT_EQ(calls("queryActivityInfo").size(), 1u);
  EXPECT_EQ(calls("queryActivityInfo")[0].params.at("activityIds"), "act-501");
  ASSERT_FALSE(view->activityList().empty());
  EXPECT_EQ(view->currentActivity(), view->activityList().back());
  EXPECT_NEAR(view->serverTimeOffset(), 120, 1);
  EXPECT_DOUBLE_EQ(view->timeOffset(), 300);

  auto next = programme("2026-12-18 19:30:00", "2026-12-18 20:05:00");
  view->setCurrentMediaInfo(next);
  EXPECT_NEAR(view->timeOffset(), 180, 1);

  // An answer that comes after another programme was set changes nothing.
  auto other = programme("2026-12-18 19:30:00", "2026-12-18 20:05:00");
  other->setActivityid("act-502");
  view->setCurrentMediaInfo(other);
  const auto before = view->activityList();
  view->getActivityData();
  view->setCurrentMediaInfo(programme("2026-12-18 19:30:00", "2026-12-18 20:05:00"));
  waitForReplies();
  EXPECT_EQ(calls("queryActivityInfo").size(), 2u);
  EXPECT_EQ(view->activityList(), before);

  // Without an activity id nothing is asked.
  view->setCurrentMediaInfo(programme("2026-12-18 20:10:00", "2026-12-18 21:00:00"));
  view->getActivityData();
  waitForReplies();
  EXPECT_EQ(calls("queryActivityInfo").size(), 2u);
}

// Places one to four are coloured with their number; from the fifth on the badge area hides
// and the row keeps the number text it was laid out with. A row without an object is left.
TEST_F(DianZanViewTest, TheRankingRowsAreDressedByPlace) {
  struct Row {
    long index;
    const char* number;
    ui::Color colour;
    bool badge;
  };
  const Row rows[] = {
      {0, "1", ui::Color::rgba(0.922, 0.027, 0.282, 1), true},
      {1, "2", ui::Color::rgba(0.996, 0.553, 0.004, 1), true},
      {2, "3", ui::Color::rgba(0.114, 0.706, 0.733, 1), true},
      {3, "4", ui::Color::rgba(0.6, 0.6, 0.6, 1), true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    auto cell = ui::make<DZPaiHangCell>(ui::TableViewCellStyle::Default, "cell");
    cell->fileWithObject(std::string("x"), r.index);
    EXPECT_EQ(cell->label_No()->text(), r.number);
    EXPECT_EQ(cell->label_No()->textColor(), r.colour);
    EXPECT_EQ(cell->label_No_end()->textColor(), r.colour);
    EXPECT_FALSE(cell->badgeView()->isHidden());
  }
  auto fifth = ui::make<DZPaiHangCell>(ui::TableViewCellStyle::Default, "cell");
  const ui::Color laidOut = fifth->label_No()->textColor();
  fifth->fileWithObject(std::string("5"), 4);
  EXPECT_EQ(fifth->label_No()->text(), DZPaiHangCell::kNumberText);
  EXPECT_EQ(fifth->label_No()->textColor(), laidOut);
  EXPECT_TRUE(fifth->badgeView()->isHidden());
  EXPECT_EQ(fifth->con_view_width(), 0);
  // Reused for the first place, as a ranking shorter than its five rows does when scrolled back.
  fifth->fileWithObject(std::string("1"), 0);
  EXPECT_FALSE(fifth->badgeView()->isHidden());
  EXPECT_EQ(fifth->con_view_width(), DZPaiHangCell::kBadgeWidth);

  auto untouched = ui::make<DZPaiHangCell>(ui::TableViewCellStyle::Default, "cell");
  untouched->fileWithObject(std::any(), 0);
  EXPECT_EQ(untouched->label_No()->text(), DZPaiHangCell::kNumberText);

  // The ranking lists its five places, 70 points a row.
  auto ranking = DianZanPaiHangView::getViewFromNid({30, 200, 320, 400});
  EXPECT_EQ(ranking->frame(), (ui::Rect{0, 0, 320, 400}));
  EXPECT_EQ(ranking->phlist(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  window()->addSubview(ranking);
  settle();
  auto& table = *ranking->tableView();
  ASSERT_EQ(table.numberOfRowsInSection(0), 5);
  auto first = std::dynamic_pointer_cast<DZPaiHangCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->label_No()->text(), "1");
  EXPECT_EQ(first->frame().height(), 70);
}

TEST_F(DianZanViewTest, Snapshot) {
  view->setCurrentMediaInfo(programme("2026-12-18 19:30:00", "2026-12-18 20:12:35"));
  view->startCountDown();
  advance(1);
  EXPECT_EQ(digits(), (std::vector<std::string>{"1", "2", "3", "5"}));
  writeSnapshot("live-likes.png");
}

}  // namespace likes_view
