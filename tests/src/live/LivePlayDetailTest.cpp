// The live form of the detail screen over the stand-in: the day its programme tab opens on, no
// tab bar for a downloaded file, another day chosen in the list loading that day, the fields the
// day's programmes take from the channel, and the resource name of a comment written on the
// channel.
#include <gtest/gtest.h>


#include "platform/foundation/Dates.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/detail/CommentView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/ProgramView.hpp"
#include "src/live/pages/LivePlayDetailViewController.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace live_detail_variant {

constexpr const char* kLiveId = "lv101";

class LivePlayDetailTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    // The stand-in's days are Beijing's.
    fnd::DateFormat::setDeviceZone("Asia/Shanghai");
    media::Player::configure({DownLoadManager::rootDirectory(), false, false});
    media::AudioSession::shared().reset();
    DownLoadManager::resetSharedInstance();
    registerAirPortPlaceholders();
  }
  void TearDown() override {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    ui::AlertView::reset();
    if (window()) window()->setRootViewController(nullptr);
    screen.reset();
    stack.reset();
    settle();
    DownLoadManager::resetSharedInstance();
    media::Player::configure({});
    lt::LiveFixture::TearDown();
  }
  // A live channel's ticket as the live lists make it: the channel's record with its product.
  static std::shared_ptr<VCAirPortTicket> liveTicket(std::int32_t datetype, std::uint32_t playtype = 0) {
    auto channel = std::make_shared<LiveMediaInfo>();
    channel->setLiveId(kLiveId);
    channel->setProductID("p-88");
    channel->setPic_url("http://pictures.test/lv101.png");
    channel->setContentProvider("城市台");
    channel->setTitle("城市新闻联播");
    auto ticket = std::make_shared<VCAirPortTicket>();
    ticket->setPlaytype(playtype);
    ticket->setUrl(kLiveId);
    ticket->setDatetype(datetype);
    ticket->setTitle("城市新闻联播");
    ticket->setMediaInfo(channel);
    return ticket;
  }
  // Pushed over a root screen; with `wait`, once every request it sent has been answered.
  void open(std::shared_ptr<VCAirPortTicket> ticket, bool wait = true) {
    auto root = ui::make<ui::ViewController>();
    stack = ui::make<rotateNaviViewController>(root);
    window()->setRootViewController(stack);
    settle();
    screen = ui::make<LivePlayDetailViewController>();
    screen->initWithTicket(std::move(ticket));
    stack->pushViewController(screen, false);
    ASSERT_TRUE(finishTransitions());
    if (!wait) return;
    waitForReplies();
    settle();
  }
  std::vector<std::string> scheduleDays() const {
    std::vector<std::string> days;
    for (const auto& call : calls("schedule")) days.push_back(call.params.at("date"));
    return days;
  }
  int rows() const { return screen->programView()->todayTableView()->numberOfRowsInSection(0); }
  // A comment written on the comment tab; the resource name it went with.
  std::string sendComment(const std::string& text) {
    screen->switchButton(1);
    settle();
    waitForReplies();
    bool answered = false;
    screen->commentView()->sendText([&](const std::shared_ptr<CommentInfo>&) { answered = true; },
                                    [&](const std::optional<ServiceError>&) { answered = true; }, text);
    EXPECT_TRUE(runUntil([&] { return answered; }, 10));
    auto sent = calls("addComment_v2");
    return sent.empty() ? "<none>" : sent.back().params.at("rname");
  }

  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const std::string& name) {
    settle();
    ASSERT_TRUE(render::snapshotScreen(2).writePng(snapshotFolder() / name));
  }

  std::shared_ptr<ui::NavigationController> stack;
  std::shared_ptr<LivePlayDetailViewController> screen;
};

// The programme tab opens on the ticket's day when it names one (0 or more), else today.
TEST_F(LivePlayDetailTest, TheProgrammeTabOpensOnTheTicketsDay) {
  struct Case {
    std::int32_t datetype;
    std::int32_t shown;
  };
  for (const Case& c : {Case{2, 2}, Case{-1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.datetype);
    open(liveTicket(c.datetype));
    ASSERT_TRUE(screen->segControl());
    EXPECT_EQ(screen->segControl()->titles(), (std::vector<std::string>{"节目", "说说"}));
    EXPECT_EQ(screen->segControl()->currentSelectedIndex(), 0);
    ASSERT_TRUE(screen->programView());
    EXPECT_EQ(screen->dateType(), c.shown);
    EXPECT_EQ(screen->programView()->dateType(), c.shown);
    EXPECT_EQ(scheduleDays(), std::vector<std::string>{LivePlayDetailModel::scheduleDay(c.shown)});
    EXPECT_EQ(calls("schedule").back().params.at("liveid"), kLiveId);
    EXPECT_EQ(calls("liveInfo").back().params.at("liveid"), kLiveId);
    EXPECT_GT(rows(), 0);
    // The day's programmes take the channel's picture, ids, product and provider.
    ASSERT_TRUE(screen->liveDetaiMedia());
    for (const auto& programme : screen->liveDetaiMedia()->liveList()) {
      EXPECT_EQ(programme->pic_url(), "http://pictures.test/lv101.png");
      EXPECT_EQ(programme->freeliveId(), kLiveId);
      EXPECT_EQ(programme->productID(), "p-88");
      EXPECT_EQ(programme->contentProvider(), "城市台");
    }
    // Under the player and the tab bar.
    EXPECT_EQ(screen->programView()->frame().minY(), PlayDetailViewController::kPlayerHeight + 45);
    window()->setRootViewController(nullptr);
    settle();
    server->journal().clear();
  }
}

// A downloaded programme shows no tab bar and loads no day.
TEST_F(LivePlayDetailTest, ADownloadedProgrammeHasNoTabBar) {
  open(liveTicket(1, 3));
  EXPECT_FALSE(screen->segControl());
  EXPECT_FALSE(screen->programView());
  EXPECT_TRUE(calls("schedule").empty());
}

// Choosing another day in the list loads that day; the channel's live entry becomes the
// ticket's record, keeping the product.
TEST_F(LivePlayDetailTest, AnotherDayLoadsThatDay) {
  open(liveTicket(1));
  ASSERT_GT(rows(), 0);
  auto yesterday = screen->programView()->dayButton(0);
  ASSERT_TRUE(zt::tap(yesterday));
  settle();
  waitForReplies();
  settle();
  EXPECT_EQ(screen->dateType(), 0);
  EXPECT_EQ(scheduleDays(),
            (std::vector<std::string>{LivePlayDetailModel::scheduleDay(1), LivePlayDetailModel::scheduleDay(0)}));
  EXPECT_GT(rows(), 0);
  // The channel's live entry is the ticket's record now, with the product it had.
  ASSERT_TRUE(screen->liveDetaiMedia());
  for (const auto& programme : screen->liveDetaiMedia()->liveList()) {
    EXPECT_EQ(programme->freeliveId(), kLiveId);
    EXPECT_EQ(programme->productID(), "p-88");
  }
  auto record = std::dynamic_pointer_cast<LiveMediaInfo>(screen->videoTicket()->mediaInfo());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->productID(), "p-88");
  EXPECT_EQ(record->liveId(), kLiveId);

  advance(1);  // the day marker slides under the day chosen
  writeSnapshot("live-detail-variant.png");

  // Coming back to the tab loads the day shown again.
  screen->switchButton(1);
  screen->switchButton(0);
  waitForReplies();
  EXPECT_EQ(scheduleDays().back(), LivePlayDetailModel::scheduleDay(0));
}

// A day's answer that comes after another day was chosen is not shown: the list shows the day
// chosen last.
TEST_F(LivePlayDetailTest, ALateDayIsNotShown) {
  const int held = server->faults().add({.f = "schedule", .delaySeconds = 30});
  open(liveTicket(1), false);
  ASSERT_TRUE(runUntil([&] { return calls("schedule").size() == 1; }, 10));
  advance(1.5);  // the loading notice goes by itself
  settle();
  ASSERT_TRUE(zt::tap(screen->programView()->dayButton(2)));
  settle();
  server->faults().remove(held);
  server->faults().release();
  waitForReplies();
  settle();
  EXPECT_EQ(scheduleDays(),
            (std::vector<std::string>{LivePlayDetailModel::scheduleDay(1), LivePlayDetailModel::scheduleDay(2)}));
  EXPECT_EQ(screen->dateType(), 2);
  ASSERT_TRUE(screen->liveDetaiMedia());
  ASSERT_FALSE(screen->liveDetaiMedia()->liveList().empty());
  const std::string tomorrow = LivePlayDetailModel::scheduleDay(2);
  const std::string firstStart = screen->liveDetaiMedia()->liveList().front()->startTime().value_or("");
  EXPECT_EQ(firstStart.substr(0, 10), tomorrow.substr(0, 4) + "-" + tomorrow.substr(4, 2) + "-" + tomorrow.substr(6, 2));
}

// A comment on the channel is named after the programme found on air; before any day has been
// marked the name is empty. A failed day leaves the list as it was.
TEST_F(LivePlayDetailTest, ACommentCarriesTheProgrammeOnAir) {
  server->faults().add({.f = "schedule", .body = R"({"code":5001,"msg":"节目单暂不可用"})"});
  open(liveTicket(1));
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(screen->programView()->currentLiveTitle());
  EXPECT_EQ(sendComment("开播了"), "");
  EXPECT_EQ(calls("addComment_v2").back().params.at("rid"), kLiveId);
  // The comment tab asked for its first page of the channel's comments.
  ASSERT_FALSE(calls("getCommentList_v2").empty());
  EXPECT_EQ(calls("getCommentList_v2").back().params.at("rid"), kLiveId);

  screen->switchButton(0);
  waitForReplies();
  settle();
  ASSERT_GT(rows(), 0);
  const auto onAir = screen->programView()->currentLiveTitle();
  ASSERT_TRUE(onAir && !onAir->empty());
  EXPECT_EQ(sendComment("真好看"), *onAir);
}

}  // namespace live_detail_variant
