// A live channel's tabs under the player, over the stand-in and the real media engine: the tab
// sets, the programme list by day, the choice of a programme to watch live or as a replay,
// reminders, the live talk, and the activity bar of a channel with a flash sale.
#include <gtest/gtest.h>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/detail/RFRecomment.hpp"
#include "src/detail/RFRecommentCell.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/ActivityRules.hpp"
#include "src/live/GoodsView.hpp"
#include "src/live/LiveActivityEXT.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/live/ProgramView.hpp"
#include "src/live/RuleDescription.hpp"
#include "src/live/ShangpinView.hpp"
#include "src/live/ZhiBoQiangJuanViewController.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/support/DateFormatter.hpp"
#include "src/support/NSDateAddition.hpp"
#include "tests/src/detail/TabViewsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Titles = std::vector<std::string>;
// The channel's record carries this picture, and the day tests compare the programmes of a loaded
// day with it, so one that lost the channel's picture shows up as a mismatch.
constexpr const char* kChannelPicture = "http://img.example/channel-live03.png";

// The application's reminders and the user defaults are shared by the whole test process, so the
// fixture resets both around each test. The helpers build tickets and programmes, open a screen
// once its replies are in, and count the service calls in the server's journal.
class LiveTabsTest : public TabViewsFixture {
 protected:
  void SetUp() override {
    TabViewsFixture::SetUp();
    // The live shop's screens name their cells.
    registerLiveScreens();
    // A reminder left by an earlier test would be counted with this test's own.
    ui::Application::shared().cancelAllLocalNotifications();
    // One test switches this flag off. Setting it here makes the outcome independent of the order
    // in which the tests run.
    fnd::UserDefaults::standard().setBool(PlayDetailViewController::kNotifyLiveKey, true);
  }
  void TearDown() override {
    ui::Application::shared().cancelAllLocalNotifications();
    TabViewsFixture::TearDown();
  }

  // A channel's ticket with its record, as the live list makes it.
  static std::shared_ptr<VCAirPortTicket> channel(const std::string& liveId) {
    // The live id and the free live id differ only by the prefix, "live03" against "free-live03",
    // so a check on either value also tells which of the two fields it came from.
    auto t = ticket(0, liveId);
    auto record = std::make_shared<LiveMediaInfo>();
    record->setLiveId(liveId);
    record->setFreeliveId("free-" + liveId);
    record->setPic_url(std::string(kChannelPicture));
    record->setContentProvider(std::string("悦瞳卫视"));
    record->setProductID(std::string("1001"));
    record->setTitle(std::string("频道") + liveId);
    t->setMediaInfo(record);
    t->setDatetype(-1);
    return t;
  }
  // Returns after the first replies are in, so the tab set is final and, without an activity, the
  // day's list is loaded. A fault meant for that first load must be added before this call.
  std::shared_ptr<TestDetailScreen> openChannel(const std::string& liveId) {
    auto screen = open(channel(liveId));
    waitForReplies();
    return screen;
  }
  // Tests that need an exact number clear the server's journal first; otherwise the calls made
  // while the screen opened would be counted too.
  static int count(const std::string& f) {
    const auto called = calledFunctions();
    return static_cast<int>(std::count(called.begin(), called.end(), f));
  }
  // Gives the first programme in the list with this state, the very object the screen holds, so
  // callers can compare by pointer. The result is null when no list is loaded or no programme
  // matches, and callers assert on it.
  static std::shared_ptr<LiveMediaInfo> programmeIn(const PlayDetailViewController& screen, const std::string& state) {
    if (!screen.liveDetaiMedia()) return nullptr;
    for (const auto& p : screen.liveDetaiMedia()->liveList())
      if (p && p->state() == state) return p;
    return nullptr;
  }
  // Builds a programme by hand rather than from the list, so it has neither a free live id nor a
  // picture. The end stays at 21:00 whatever the start is: the reminder for 22:00 below is
  // scheduled all the same, so the end does not limit it.
  static std::shared_ptr<LiveMediaInfo> coming(const std::string& start) {
    auto q = std::make_shared<LiveMediaInfo>();
    q->setTitle(std::string("晚间新闻"));
    q->setLiveId(std::string("live03"));
    q->setPid(std::string("p-2000"));
    q->setProductID(std::string("1001"));
    q->setStartTime(start);
    q->setEndTime(std::string("2031-05-06 21:00:00"));
    return q;
  }
  // A failed ASSERT here leaves only this helper, not the calling test, which runs on and reports
  // its own checks as well.
  void tapBarItem(PlayDetailViewController& screen, int index) {
    ASSERT_TRUE(screen.tabBar());
    // A message of the last tap lies over the bar until it goes.
    ZEVOAlertView::hideAllHudViewInview(screen.view(), false);
    ASSERT_TRUE(zt::tap(screen.tabBar()->buttonAt(index)));
    settle();
  }
};

// The tab set follows the channel's activity and the ticket's play type.
TEST_F(LiveTabsTest, TheTabSetFollowsTheActivityAndThePlayType) {
  // A case with a null snapshotName skips the wait for pictures and the snapshot. The bar flag
  // says whether the activity bar must exist, and it also picks which half of the loop's checks
  // applies.
  struct Case {
    const char* name;
    std::shared_ptr<VCAirPortTicket> ticket;
    bool failLiveProgramInfo;
    Titles tabs;
    bool bar;
    const char* snapshotName;
  };
  // This ticket names live01, the channel that has an activity, but with play type 2. The case
  // expects the programme tabs and no bar, which shows that the play type outweighs the activity.
  auto programmeTicket = channel("live01");
  programmeTicket->setPlaytype(2);
  programmeTicket->setExtraUrl(std::string("live01-3"));
  const Case cases[] = {
      {"no activity", channel("live03"), false, {"节目", "说说"}, false, "live-programmes"},
      {"an activity", channel("live01"), false, {"抢购", "说说"}, true, "live-activity-channel"},
      {"live info fails", channel("live02"), true, {"节目", "说说"}, false, nullptr},
      {"a programme of the schedule", programmeTicket, false, {"节目", "说说"}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one server, and each expects exactly one schedule call of its own.
    server->journal().clear();
    if (c.failLiveProgramInfo)
      server->faults().add({.ac = "program", .f = "liveProgramInfo", .times = 1,
                            .body = R"({"code":1,"msg":"服务繁忙"})"});
    auto screen = open(c.ticket);
    waitForReplies();
    if (c.snapshotName) {
      // Pictures arrive after the replies, so a snapshot taken without this wait could catch the
      // screen half filled.
      EXPECT_TRUE(waitForPictures(screen->view()));
      snapshot(*screen->view(), c.snapshotName);
    }
    ASSERT_TRUE(screen->segControl());
    EXPECT_EQ(screen->array_tabs(), c.tabs);
    EXPECT_EQ(screen->segControl()->currentSelectedIndex(), 0);
    EXPECT_EQ(screen->tabBar() != nullptr, c.bar);
    if (c.bar) {
      Titles titles;
      for (const auto& item : screen->tabBar()->items()) titles.push_back(item->title());
      EXPECT_EQ(titles, (Titles{"抢拍", "规则", "抢券", "商品", "互动"}));
      EXPECT_EQ(screen->tabBar()->selectedIndex(), 0);
      ASSERT_TRUE(screen->qianggouView());
      EXPECT_FALSE(screen->programView());
      // The flash sale ends where the bar begins. If it filled the container, the bar would cover
      // its lowest rows.
      EXPECT_EQ(screen->qianggouView()->frame().maxY(),
                screen->controlContainer()->bounds().height() - PlayDetailViewController::kActivityBarHeight);
      continue;
    }
    // Without an activity the first tab is today's programme list, marked at the programme on air.
    ASSERT_TRUE(screen->programView());
    EXPECT_FALSE(screen->qianggouView());
    // Day 1 is today. The request must carry the same day as the view, written the way
    // scheduleDay() writes it.
    EXPECT_EQ(screen->programView()->dateType(), 1);
    EXPECT_EQ(count("schedule"), 1);
    ASSERT_FALSE(calls("schedule").empty());
    EXPECT_EQ(calls("schedule").back()["date"], LivePlayDetailModel::scheduleDay(1));
    ASSERT_TRUE(screen->liveDetaiMedia());
    EXPECT_EQ(screen->programView()->todayTableView()->numberOfRowsInSection(0),
              static_cast<int>(screen->liveDetaiMedia()->liveList().size()));
    // Play type 0 is the channel itself, where the list must find the programme on air, mark it
    // and scroll to it. A ticket that already names a programme takes the other branch.
    if (c.ticket->playtype() == 0) {
      EXPECT_TRUE(screen->programView()->currentLiveTitle());
      EXPECT_GT(screen->programView()->todayTableView()->contentOffset().y, 0) << "scrolled to the programme on air";
    } else {
      EXPECT_EQ(count("liveProgramInfo"), 0) << "a programme of the schedule has no flash sale to ask for";
    }
    // The list starts right below the segment control, so its first row is not hidden under the
    // tabs.
    EXPECT_EQ(screen->programView()->frame().y(), BPTabSegmentControl::defaultHeight());
  }
}

// Every day load names its programmes after the channel the screen opened with, though the
// first load puts the programme on air (which has no picture) on the ticket.
TEST_F(LiveTabsTest, EveryDayKeepsTheChannelsPictureAndIds) {
  auto screen = openChannel("live03");
  ASSERT_TRUE(screen->programView());
  // Day 1 is loaded again here after the first load has already changed the ticket's record. The
  // days on either side then show that the names do not depend on the chosen day holding the
  // programme on air.
  for (int day : {1, 0, 2}) {
    SCOPED_TRACE(day);
    screen->programView()->setDateType(day);
    waitForReplies();
    EXPECT_EQ(calls("schedule").back()["date"], LivePlayDetailModel::scheduleDay(day));
    ASSERT_TRUE(screen->liveDetaiMedia());
    ASSERT_FALSE(screen->liveDetaiMedia()->liveList().empty());
    for (const auto& p : screen->liveDetaiMedia()->liveList()) {
      EXPECT_EQ(p->pic_url(), kChannelPicture);
      EXPECT_EQ(p->freeliveId(), "free-live03");
      EXPECT_EQ(p->contentProvider(), "悦瞳卫视");
      EXPECT_EQ(p->productID(), "1001");
    }
    // The ticket and the page take the programme on air, with the channel's product.
    auto onAir = std::dynamic_pointer_cast<LiveMediaInfo>(screen->videoTicket()->mediaInfo());
    // The ticket's record has a more general type, so the cast also checks that a live record was
    // put there; anything else gives null and stops the test.
    ASSERT_TRUE(onAir);
    EXPECT_EQ(onAir->productID(), "1001");
    // This compares pointers: the ticket and the page must share one record, not hold two equal
    // ones.
    EXPECT_EQ(screen->detailPageInfo()->mediaInfo(), onAir);
  }
}

// A cut or broken day leaves the last list; of two days chosen in a row the last one shows.
TEST_F(LiveTabsTest, ABrokenDayLeavesTheLastListAndTheLastChoiceWins) {
  auto screen = openChannel("live03");
  // The three bodies fail at different stages. The first is cut inside a string and cannot be
  // parsed, the second parses and reports code 0 but has no list, and the third is not JSON at
  // all.
  for (const char* body : {R"({"code":0,"info":[{"title":"半条)", R"({"code":0,"info":null})", "<html>"}) {
    SCOPED_TRACE(body);
    // The list object itself is kept for comparison, so a load that replaced it with an equal copy
    // would also fail the check below.
    const auto shown = screen->liveDetaiMedia();
    ASSERT_TRUE(shown);
    // The fault serves one call, the request for day 0. The request for day 1 that follows gets a
    // normal answer, so the next round starts from a good list again.
    server->faults().add({.ac = "program", .f = "schedule", .times = 1, .body = std::string(body)});
    screen->programView()->setDateType(0);
    waitForReplies();
    EXPECT_EQ(screen->liveDetaiMedia(), shown);
    screen->programView()->setDateType(1);
    waitForReplies();
  }
  // Only the first request is delayed, so the answer for day 0 would come in after the one for day
  // 2. A screen that simply showed the latest arrival would end on the wrong day.
  server->faults().add({.ac = "program", .f = "schedule", .times = 1, .delaySeconds = 0.3});
  screen->programView()->setDateType(0);
  screen->programView()->setDateType(2);
  waitForReplies();
  ASSERT_TRUE(screen->liveDetaiMedia());
  ASSERT_FALSE(screen->liveDetaiMedia()->liveList().empty());
  // The first ten characters of a start are its date. Without the dashes "2031-05-06" becomes
  // "20310506", the form scheduleDay() returns. A missing start gives an empty string and fails
  // the comparison instead of throwing.
  std::string day = screen->liveDetaiMedia()->liveList().front()->startTime().value_or("").substr(0, 10);
  std::erase(day, '-');
  EXPECT_EQ(day, LivePlayDetailModel::scheduleDay(2));
}

// Kind 2 in chooseProgramme asks for a reminder; 0 and 1, used further down, watch live and as a
// replay. The test covers the content of a notification, a repeated request and the three
// refusals, each of which must leave the scheduled list untouched.
TEST_F(LiveTabsTest, RemindersBecomeLocalNotificationsHalfAMinuteAfterTheStart) {
  auto screen = openChannel("live03");
  auto& app = ui::Application::shared();
  const auto start = NSDateAddition::convertStringToDate("2031-05-06 20:00:00", "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(start);

  auto q = coming("2031-05-06 20:00:00");
  // Without a picture the notification still has its "cover" key, with an empty string as the
  // value.
  q->setPic_url(std::nullopt);
  screen->chooseProgramme(q, 2);
  ASSERT_EQ(app.scheduledLocalNotifications().size(), 1u);
  const auto n = app.scheduledLocalNotifications().front();
  ASSERT_TRUE(n->fireDate);
  // A start at 20:00:00 fires at 20:00:30.
  EXPECT_EQ(fnd::toSeconds(*n->fireDate) - fnd::toSeconds(*start), 30);
  EXPECT_EQ(n->alertBody, "晚间新闻正在直播，请进入观看");
  EXPECT_EQ(n->alertAction, "进入直播");
  // The page title is read from the screen because it goes into both the notification and the
  // message. A page without information or without a title counts as an empty string in both
  // places.
  const std::string pageTitle = screen->videoPlayerViewController()->videoPageInfo
                                    ? screen->videoPlayerViewController()->videoPageInfo->title().value_or("")
                                    : "";
  // The programme has no free live id, so its live id fills "freeLiveId" as well, and both keys
  // read "live03". The keys are compared exactly, including the spelling of "contenProvider".
  const fnd::Json expected = {{"freeLiveId", "live03"},          {"title", "晚间新闻"},
                              {"liveId", "live03"},              {"cover", ""},
                              {"contenProvider", pageTitle},     {"productId", "1001"},
                              {"startTime", "2031-05-06 20:00:00"}, {"endTime", "2031-05-06 21:00:00"}};
  EXPECT_EQ(n->userInfo, expected);
  EXPECT_EQ(messagesOn(screen->programView()),
            (std::vector<std::string>{"您订阅的" + pageTitle + "晚间新闻将于2031-05-06 20:00:00直播"}));

  // Set twice, two reminders; a programme without a live id gets an empty one.
  auto nameless = coming("2031-05-06 22:00:00");
  nameless->setLiveId(std::nullopt);
  // The empty id is also written into the programme passed in, as the check on nameless below
  // shows, so the caller's object changes.
  screen->chooseProgramme(nameless, 2);
  // The second reminder is added beside the first and does not replace it.
  ASSERT_EQ(app.scheduledLocalNotifications().size(), 2u);
  EXPECT_EQ(nameless->liveId(), "");
  EXPECT_EQ(app.scheduledLocalNotifications().back()->userInfo["freeLiveId"], "");

  struct Refused {
    const char* name;
    bool notify;
    const char* start;
    const char* message;
  };
  // The first case fails on the setting although its start is valid. The other two pass the
  // setting and fail on the start, because neither text can be read as a date.
  for (const auto& c : {Refused{"reminders off", false, "2031-05-06 20:00:00", "请在系统设置中将直播提醒打开"},
                        Refused{"an unreadable start", true, "明晚八点", "数据错误"},
                        Refused{"no start", true, "", "数据错误"}}) {
    SCOPED_TRACE(c.name);
    // The setting changes while the screen is open, so it has to be read at each choice and not
    // once at opening.
    fnd::UserDefaults::standard().setBool(PlayDetailViewController::kNotifyLiveKey, c.notify);
    screen->chooseProgramme(coming(c.start), 2);
    // Two is what the accepted requests above left behind.
    EXPECT_EQ(app.scheduledLocalNotifications().size(), 2u) << "nothing more is scheduled";
    EXPECT_EQ(messagesOn(screen->programView()), (std::vector<std::string>{c.message}));
  }
}

// A row's reminder button goes the same way as a call.
TEST_F(LiveTabsTest, ARowsReminderButtonSchedulesOne) {
  auto screen = openChannel("live03");
  screen->programView()->setDateType(2);
  waitForReplies();
  // The button sits inside a table row, so the rows must be laid out before it can be found by its
  // title.
  settle();
  auto button = zt::findButton(screen->programView()->todayTableView(), "提醒");
  ASSERT_TRUE(button);
  ASSERT_TRUE(zt::tap(button));
  settle();
  ASSERT_EQ(ui::Application::shared().scheduledLocalNotifications().size(), 1u);
  // A programme from a loaded day carries the channel's free live id, so the value has the "free-"
  // prefix here, unlike for the programme built by coming().
  EXPECT_EQ(ui::Application::shared().scheduledLocalNotifications().front()->userInfo["freeLiveId"], "free-live03");
}

// The screen keeps its tabs and its list and changes only the ticket and the page. Watching live
// turns the ticket into play type 2 with clickProgram "2"; a replay gives play type 0 with
// clickProgram "1".
TEST_F(LiveTabsTest, AProgrammeIsWatchedLiveOrAsAReplayOnTheSameScreen) {
  auto screen = openChannel("live03");
  const auto list = screen->programView();
  const auto tabs = screen->array_tabs();
  struct Case {
    const char* state;
    int kind;
    unsigned playtype;
    const char* clickProgram;
  };
  // The first column selects a programme by its state, the second is the kind passed to
  // chooseProgramme. The last two are the values the ticket must then hold. The replay runs
  // second, so it also shows that play type 2 from the live case does not stick.
  for (const auto& c : {Case{"2", 0, 2, "2"}, Case{"1", 1, 0, "1"}}) {
    SCOPED_TRACE(c.kind);
    auto q = programmeIn(*screen, c.state);
    ASSERT_TRUE(q);
    // Cleared so that the schedule count at the end covers this choice alone.
    server->journal().clear();
    screen->chooseProgramme(q, c.kind);
    // The ticket may take the programme after the call has returned, so the test waits for that
    // very object before reading any field.
    ASSERT_TRUE(runUntil([&] { return screen->videoTicket()->mediaInfo() == q; }, 10));
    waitForReplies();
    const auto& t = *screen->videoTicket();
    EXPECT_EQ(t.playtype(), c.playtype);
    EXPECT_EQ(t.clickProgram(), c.clickProgram);
    // The programme's live id goes into url and its pid into extraUrl; the page repeats the pid as
    // currentPid.
    EXPECT_EQ(t.url(), q->liveId());
    EXPECT_EQ(t.extraUrl(), q->pid());
    EXPECT_EQ(t.title(), q->title());
    EXPECT_EQ(screen->detailPageInfo()->ptype(), c.playtype);
    EXPECT_EQ(screen->detailPageInfo()->currentPid(), q->pid());
    // The tabs stay as they were.
    EXPECT_EQ(screen->array_tabs(), tabs);
    // The same view object must still be there. A rebuilt list would lose the chosen day and the
    // scroll position.
    EXPECT_EQ(screen->programView(), list);
    EXPECT_EQ(count("schedule"), 0);
  }
}

// The live talk through the screen: the channel's comments, and a comment the server takes.
TEST_F(LiveTabsTest, TheTalkTabReadsAndWritesTheChannelsComments) {
  auto screen = openChannel("live03");
  // The second segment is the talk, and the tap starts its first page load.
  ASSERT_TRUE(zt::tap(screen->segControl()->items()[1]));
  waitForReplies();
  auto talk = screen->rfcommentView();
  ASSERT_TRUE(talk);
  EXPECT_EQ(calls("getCommentList_v2").back()["rid"], "live03");
  EXPECT_EQ(talk->commentArray.size(), 20u);
  // currentPage is the page to ask for next. After page 1 of 2 it is already 2, so one more
  // pull-up is still possible.
  EXPECT_EQ(talk->currentPage, 2u);
  EXPECT_EQ(talk->totalPage, 2u);
  EXPECT_EQ(talk->frame().y(), BPTabSegmentControl::defaultHeight());

  // The line break at the end acts as the return key and sends the text, so it is not part of the
  // comment the server receives.
  zt::type(talk->tf_content(), "主持人好\n");
  waitForReplies();
  ASSERT_EQ(calls("addComment_v2").size(), 1u);
  EXPECT_EQ(calls("addComment_v2").back()["rid"], "live03");
  EXPECT_EQ(calls("addComment_v2").back()["comment"], "主持人好");
  // The accepted comment is put in front of the 20 loaded rows; the list is not loaded again to
  // show it.
  ASSERT_EQ(talk->commentArray.size(), 21u);
  EXPECT_EQ(talk->commentArray[0]->commentText(), "主持人好");
  EXPECT_EQ(talk->commentArray[0]->userName(), "游客");
  EXPECT_EQ(talk->tf_content()->text(), "");
  snapshot(*screen->view(), "live-talk");
}

// What the service refuses in the talk: a page's refusal shows on the talk and keeps its rows;
// a refused comment is not shown.
TEST_F(LiveTabsTest, TheTalkShowsARefusedPageAndKeepsItsRows) {
  auto screen = openChannel("live03");
  // Added before the tap because that tap makes the first request for comments.
  server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = 1,
                        .body = R"({"code":1,"msg":"评论服务繁忙"})"});
  ASSERT_TRUE(zt::tap(screen->segControl()->items()[1]));
  waitForReplies();
  auto talk = screen->rfcommentView();
  ASSERT_TRUE(talk);
  EXPECT_TRUE(talk->commentArray.empty());
  EXPECT_EQ(messagesOn(talk), (std::vector<std::string>{"评论服务繁忙"}));

  // The single fault is used up, so the same call now succeeds; a refused first page does not
  // block a later load.
  talk->updateCommentData();
  waitForReplies();
  ASSERT_EQ(talk->commentArray.size(), 20u);
  server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = 1, .body = std::string("<html>")});
  // A refresh asks for page 1 again. The old rows may be cleared only once a readable answer is
  // there, or this failure would leave the list empty.
  talk->updateCommentData();
  waitForReplies();
  EXPECT_EQ(talk->commentArray.size(), 20u);

  server->faults().add({.ac = "comment", .f = "addComment_v2", .times = 1,
                        .body = R"({"code":1,"msg":"评论过于频繁"})"});
  zt::type(talk->tf_content(), "再说一句\n");
  waitForReplies();
  EXPECT_EQ(talk->commentArray.size(), 20u);
  EXPECT_EQ(messages(), (std::vector<std::string>{"评论过于频繁"}));
  // The refused text stays in the field, so the user can send it again without retyping.
  EXPECT_EQ(talk->tf_content()->text(), "再说一句");
}

// Answers that come after the screen was left go nowhere, and the screen goes.
TEST_F(LiveTabsTest, AScreenLeftWhileItsDayAndTalkLoadGoes) {
  auto screen = openChannel("live03");
  // A weak reference watches the screen without keeping it alive.
  std::weak_ptr<PlayDetailViewController> left = screen;
  // Both delays are long enough for the screen to be left while the two requests are still open.
  server->faults().add({.ac = "program", .f = "schedule", .times = 1, .delaySeconds = 0.5});
  server->faults().add({.ac = "comment", .f = "getCommentList_v2", .times = 1, .delaySeconds = 0.5});
  screen->programView()->setDateType(0);
  ASSERT_TRUE(zt::tap(screen->segControl()->items()[1]));
  screen->popDetailView();
  // The test's own reference has to go as well, otherwise the screen could never expire.
  screen.reset();
  waitForReplies();
  // A callback that held the screen strongly after its answer would keep it alive, and this wait
  // would run out.
  EXPECT_TRUE(runUntil([&] { return left.expired(); }, 5));
}

// The talk view alone, with blocks that answer as the test says.
class LiveTalkTest : public TabViewsFixture {
 protected:
  // The blocks given to this view capture the fixture, so the view is released in TearDown before
  // the base class cleans up.
  std::shared_ptr<RFRecomment> talk;
  // Page numbers in the order the view asked for them, repeats included.
  std::vector<unsigned> asked;
  std::vector<std::string> sent;
  // The next load reports this as the total page count; tests change it between loads.
  unsigned pages = 1;
  unsigned rowsPerPage = 3;
  bool acceptSends = true;

  void SetUp() override {
    TabViewsFixture::SetUp();
    talk = ui::make<RFRecomment>(ui::Rect{0, 0, 320, 400});
    // The block answers before it returns, so the tests can check the rows right after a call
    // without waiting.
    talk->loadCommentBlock = [this](RFRecomment::LoadFinished finished, RFRecomment::Failed, unsigned page) {
      asked.push_back(page);
      // The page count is set before the rows are handed over, so it is current when the view
      // decides whether another page can follow.
      talk->totalPage = pages;
      RFRecomment::CommentList rows;
      for (unsigned i = 0; i < rowsPerPage; ++i) {
        auto c = std::make_shared<CommentInfo>();
        c->setCommentText("第" + std::to_string(page) + "页第" + std::to_string(i + 1) + "条");
        c->setUserName(std::string("山间小溪"));
        c->setCreateTime(std::string("12:00:00"));
        rows.push_back(c);
      }
      finished(rows);
    };
    talk->sendText = [this](RFRecomment::SendSuccess success, RFRecomment::Failed failure, const std::string& text) {
      sent.push_back(text);
      // The accepted answer is an empty comment. The text, name and time that the first row shows
      // afterwards therefore come from the view and not from the reply.
      if (acceptSends)
        success(std::make_shared<CommentInfo>());
      else
        failure(ServiceError{"test", 4310, "评论过于频繁，请稍后再试"});
    };
    show(talk);
  }
  void TearDown() override {
    talk.reset();
    TabViewsFixture::TearDown();
  }
};

// Follows one field through its three outcomes: empty, accepted and refused. The number of sent
// texts and the number of rows are checked separately, because a refused comment is sent but never
// becomes a row.
TEST_F(LiveTalkTest, ReturnSendsTheFieldAndOnlyAnAcceptedCommentShows) {
  talk->updateCommentData();
  ASSERT_EQ(talk->commentArray.size(), 3u);

  // An empty field sends nothing and says so.
  zt::type(talk->tf_content(), "\n");
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(talk->tf_content()->isFirstResponder());
  EXPECT_EQ(messages(), (std::vector<std::string>{"您忘了输入评论啦"}));

  // Accepted: the first row, timed by the device.
  const std::string before = DateFormatter("HH:mm:ss").stringFromDate(fnd::Clock::now());
  zt::type(talk->tf_content(), "好看\n");
  // The clock may tick during the send. If it goes from 12:00:59 to 12:01:00, either time is
  // right, so the check accepts both.
  const std::string after = DateFormatter("HH:mm:ss").stringFromDate(fnd::Clock::now());
  EXPECT_EQ(sent, (std::vector<std::string>{"好看"}));
  ASSERT_EQ(talk->commentArray.size(), 4u);
  EXPECT_EQ(talk->commentArray[0]->commentText(), "好看");
  const std::string time = talk->commentArray[0]->createTime().value_or("");
  EXPECT_TRUE(time == before || time == after) << time;
  EXPECT_EQ(talk->tf_content()->text(), "");
  // The new row has a cell only after the table has laid itself out.
  settle();
  auto first = std::dynamic_pointer_cast<RFRecommentCell>(talk->tableview()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->label_content()->text(), "好看");
  EXPECT_EQ(first->label_name()->text(), "游客");
  EXPECT_EQ(first->label_creatTime()->text(), time);

  // Refused: the rows stay as they were, and the text is back in the field to be sent again.
  acceptSends = false;
  zt::type(talk->tf_content(), "再来一条\n");
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(talk->commentArray.size(), 4u);
  EXPECT_EQ(talk->tf_content()->text(), "再来一条");
}

// A refusal that comes once the user has begun another comment leaves that one in the field.
TEST_F(LiveTalkTest, ALateRefusalKeepsANewDraft) {
  std::vector<RFRecomment::Failed> refusals;
  // The block keeps the refusal instead of calling it, so the test decides when it arrives. It
  // refers to a local variable and may run only while the test body does.
  talk->sendText = [&](RFRecomment::SendSuccess, RFRecomment::Failed failure, const std::string&) {
    refusals.push_back(std::move(failure));
  };
  zt::type(talk->tf_content(), "第一句\n");
  ASSERT_EQ(refusals.size(), 1u);
  // The field is emptied when the text is sent, not when the answer comes, which is what lets a
  // new draft begin in between.
  EXPECT_EQ(talk->tf_content()->text(), "");
  zt::type(talk->tf_content(), "第二句");
  refusals[0](ServiceError{"test", 4310, "评论过于频繁，请稍后再试"});
  EXPECT_EQ(talk->tf_content()->text(), "第二句");
}

// A draft outlives a dismissed keyboard: the field is emptied by a send, not by editing again.
TEST_F(LiveTalkTest, ADraftOutlivesADismissedKeyboard) {
  zt::type(talk->tf_content(), "还没写完");
  talk->endEditing(true);
  EXPECT_FALSE(talk->tf_content()->isFirstResponder());
  ASSERT_TRUE(talk->tf_content()->becomeFirstResponder());
  EXPECT_EQ(talk->tf_content()->text(), "还没写完");
  // The return key sends the draft typed before the keyboard went, which shows that the text was
  // really kept and not just displayed.
  zt::type(talk->tf_content(), "\n");
  EXPECT_EQ(sent, (std::vector<std::string>{"还没写完"}));
  EXPECT_EQ(talk->tf_content()->text(), "");
}

// Past the last page a pull-up asks for nothing and the footer hides; a refresh starts over.
TEST_F(LiveTalkTest, PagingStopsAtTheServersLastPage) {
  struct Case {
    unsigned pages;
    std::vector<unsigned> asked;
    std::size_t rows;
  };
  // With two pages the refresh asks for page 1, the first pull for page 2, and the other three
  // pulls for nothing. That leaves 6 rows and currentPage at 3, one past the last page.
  for (const auto& c : {Case{1, {1}, 3}, Case{2, {1, 2}, 6}, Case{3, {1, 2, 3}, 9}}) {
    SCOPED_TRACE(c.pages);
    pages = c.pages;
    // Only the record is cleared; the view keeps the state of the previous case, and its refresh
    // must start the paging over.
    asked.clear();
    talk->updateCommentData();
    for (int pull = 0; pull < 4; ++pull) talk->loadMoreCommentData();
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(talk->commentArray.size(), c.rows);
    EXPECT_EQ(talk->currentPage, c.pages + 1);
    ASSERT_TRUE(talk->tableview()->footerView());
    EXPECT_TRUE(talk->tableview()->footerView()->isHidden());
  }
  // Three pages are still set from the last case, so after page 1 more can follow and the footer
  // shows again. The 9 rows are replaced by 3, not added to.
  talk->updateCommentData();
  EXPECT_FALSE(talk->tableview()->footerView()->isHidden());
  EXPECT_EQ(talk->commentArray.size(), 3u);
}

// An empty page is a successful answer, not a failure: the view shows its hint and keeps the
// pull-down, so the user can look again later.
TEST_F(LiveTalkTest, AnEmptyThreadShowsTheHintAndOffersPullDownOnly) {
  rowsPerPage = 0;
  talk->updateCommentData();
  EXPECT_TRUE(talk->commentArray.empty());
  EXPECT_TRUE(zt::isShown(*talk->imagehint()));
  EXPECT_EQ(talk->hintText()->text(), "无评论，不吐槽！");
  EXPECT_TRUE(zt::isShown(*talk->hintText()));
  EXPECT_EQ(talk->tableview()->refreshType(), 0);
  // A comment accepted then hides the hint.
  zt::type(talk->tf_content(), "沙发\n");
  EXPECT_FALSE(zt::isShown(*talk->hintText()));
  EXPECT_EQ(talk->commentArray.size(), 1u);
}

// A thread that was empty at first offers the pull-up again once comments have come: its
// later pages stay within reach.
TEST_F(LiveTalkTest, AThreadEmptyAtFirstPagesOnceCommentsCome) {
  rowsPerPage = 0;
  talk->updateCommentData();
  EXPECT_EQ(talk->tableview()->refreshType(), 0);
  EXPECT_FALSE(talk->tableview()->footerView());

  // The same view now gets rows, so the pull-up it dropped for the empty thread has to come back.
  rowsPerPage = 12;
  pages = 2;
  talk->updateCommentData();
  settle();
  auto table = talk->tableview();
  ASSERT_TRUE(table->footerView());
  // This is the offset that shows the end of the list. It is held at 0 for a list shorter than its
  // table, which would otherwise give a negative offset.
  const double end = std::max(0.0, table->contentSize().height - table->bounds().height());
  table->setContentOffset({0, end});
  // The finger moves up by 250 points from the end of the list, a real pull-up, so the gesture and
  // the footer are tested and not just the load method.
  zt::drag(table, {100, end + 300}, {100, end + 50}, 10, 0.2);
  ASSERT_TRUE(runUntil([&] { return asked.size() == 3; }, 5));
  // The first 1 is the empty load, the second the refresh, and the 2 comes from the pull. Two
  // pages of 12 make the 24 rows.
  EXPECT_EQ(asked, (std::vector<unsigned>{1, 1, 2}));
  EXPECT_EQ(talk->commentArray.size(), 24u);
}

// An answer to a page that a refresh has overtaken is not put in the list.
TEST_F(LiveTalkTest, AnOvertakenPageIsDropped) {
  std::vector<RFRecomment::LoadFinished> held;
  // The answers are held back so that the test can give them in any order.
  talk->loadCommentBlock = [&](RFRecomment::LoadFinished finished, RFRecomment::Failed, unsigned) {
    held.push_back(std::move(finished));
  };
  talk->updateCommentData();
  talk->updateCommentData();
  ASSERT_EQ(held.size(), 2u);
  auto one = [](const std::string& text) {
    auto c = std::make_shared<CommentInfo>();
    c->setCommentText(text);
    return RFRecomment::CommentList{c};
  };
  // The newer request is answered first and fills the list. The older answer then comes too late,
  // and a second call of the already used answer is ignored too, so one row remains.
  held[1](one("新的"));
  held[0](one("旧的"));
  held[1](one("又一次"));
  ASSERT_EQ(talk->commentArray.size(), 1u);
  EXPECT_EQ(talk->commentArray[0]->commentText(), "新的");
}

// The activity bar of a channel with a flash sale.
TEST_F(LiveTabsTest, TheActivityBarOpensItsScreensOverTheTabs) {
  // The flash sale finds no activity until the test gives it one.
  server->faults().add({.ac = "liveActivity", .f = "queryActivityInfo", .times = 0,
                        .body = R"({"code":0,"info":[]})"});
  // The fault is in place before the screen opens, because opening already asks for the activity.
  auto screen = openChannel("live01");
  ASSERT_TRUE(screen->tabBar());
  auto& bar = *screen->tabBar();

  // The rules before the flash sale has an activity: refused, the selection goes back.
  ASSERT_FALSE(screen->qianggouView()->currentActivity().get());
  tapBarItem(*screen, 1);
  EXPECT_EQ(messagesOn(screen->view()), (std::vector<std::string>{"当前无抢购活动"}));
  EXPECT_EQ(bar.selectedIndex(), 0);
  EXPECT_FALSE(screen->otherTabVcContainer());
  // The five places match the five bar items by index, and they exist even though no other screen
  // has been opened yet.
  EXPECT_EQ(screen->tabVCs().size(), 5u);

  // The coupons and the records need a log-in: the log-in screen comes instead.
  for (int item : {2, 4}) {
    SCOPED_TRACE(item);
    tapBarItem(*screen, item);
    ASSERT_TRUE(finishTransitions());
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    auto login = std::dynamic_pointer_cast<LoginViewController>(presented->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->title(), "登录");
    EXPECT_FALSE(login->needShowMenu());
    // The refused item does not stay selected; the bar goes back to the live tabs that are still
    // showing.
    EXPECT_EQ(bar.selectedIndex(), 0);
    // The log-in screen is removed before the next item is tapped, so both items start from the
    // same state.
    screen->dismissViewController(false);
    ASSERT_TRUE(finishTransitions());
  }

  // The goods never ask for a log-in.
  server->journal().clear();
  tapBarItem(*screen, 3);
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_EQ(bar.selectedIndex(), 3);
  EXPECT_EQ(screen->lastLiveTabIndex(), 3);
  ASSERT_TRUE(screen->otherTabVcContainer());
  EXPECT_EQ(screen->otherTabVcContainer()->superview(), screen->controlContainer());
  // The places are std::any values holding exactly a ui::ViewControllerRef; a cast to another type
  // would throw. The pointer cast afterwards gives null if a different screen sits at this index.
  auto goods = std::dynamic_pointer_cast<GoodsView>(std::any_cast<ui::ViewControllerRef>(screen->tabVCs()[3]));
  ASSERT_TRUE(goods);
  EXPECT_EQ(goods->VC(), screen);
  EXPECT_EQ(goods->view()->superview(), screen->otherTabVcContainer());
  ASSERT_TRUE(goods->page(0)) << "the goods screen heard that it appeared";
  EXPECT_EQ(screen->otherTabVcContainer()->frame().height(),
            screen->controlContainer()->bounds().height() - PlayDetailViewController::kActivityBarHeight);
  EXPECT_TRUE(runUntil([&] { return !goods->page(0)->dataArray().empty(); }, 10));
  ASSERT_TRUE(waitForPictures(goods->view()));
  snapshot(*screen->view(), "live-activity-goods");

  // Item 0 uncovers the live tabs.
  tapBarItem(*screen, 0);
  // The container is only taken off the screen and the object is kept, so it can still be asked
  // for its parent here.
  EXPECT_FALSE(screen->otherTabVcContainer()->superview());
  EXPECT_EQ(bar.selectedIndex(), 0);

  // A new activity of the flash sale reaches the rules and the coupon screens.
  auto rules = std::make_shared<ActivityRules>();
  rules->setTab1(std::string("怎么抢"));
  auto ext = std::make_shared<LiveActivityEXT>();
  ext->setRules(rules);
  auto activity = std::make_shared<LiveActivityInfo>();
  activity->setActivityId(std::string("act-test"));
  activity->setExt(ext);
  // Setting the activity on the flash-sale view is the only step taken. The screen, the rules and
  // the coupons must all learn of it from there.
  screen->qianggouView()->setCurrentActivity(activity);
  EXPECT_EQ(screen->currentActivityInfo(), activity);
  auto rulesScreen = std::dynamic_pointer_cast<RuleDescription>(std::any_cast<ui::ViewControllerRef>(screen->tabVCs()[1]));
  auto couponScreen =
      std::dynamic_pointer_cast<ZhiBoQiangJuanViewController>(std::any_cast<ui::ViewControllerRef>(screen->tabVCs()[2]));
  ASSERT_TRUE(rulesScreen && couponScreen);
  EXPECT_EQ(rulesScreen->rules(), rules);
  EXPECT_EQ(couponScreen->activityInfo(), activity);
  // Then the rules open.
  tapBarItem(*screen, 1);
  // The same item was refused earlier. It opens now because an activity exists, and it uses the
  // same container as the goods.
  EXPECT_EQ(bar.selectedIndex(), 1);
  EXPECT_EQ(rulesScreen->view()->superview(), screen->otherTabVcContainer());
}


}  // namespace
}  // namespace dt
