// The programme detail screen over the stand-in and the real media engine: the ticket becomes
// the play page, the episodes decide the tabs and what plays, a downloaded file plays from disk
// with no request, the mobile-network prompt is asked once per run, and replies the data centre
// answers with its own notifications get no second message.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/detail/DetailFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace dt {
namespace {

using Text = std::optional<std::string>;

class DetailScreenTest : public DetailFixture {
 protected:
  // The page's stream the player was given.
  static Text playing(const PlayDetailViewController& screen) {
    return screen.videoPlayerViewController()->currentUrl();
  }
};

TEST_F(DetailScreenTest, TheTicketBecomesThePlayPage) {
  struct Case {
    const char* name;
    unsigned playtype;
    Text url;
    Text mediaLiveId;
    Text extraUrl;
    Text contentId;  // of the page, and the ticket's url afterwards
  };
  const Case cases[] = {
      {"on demand", 1, "zv1001", std::nullopt, std::nullopt, "zv1001"},
      {"live channel with its id", 0, "live01", "live02", std::nullopt, "live01"},
      {"live channel without an id takes its record's", 0, std::nullopt, "live02", std::nullopt, "live02"},
      {"live channel without either", 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"programme of a schedule", 2, "live01", std::nullopt, "live01-3", "live01"},
      {"downloaded file", 3, "/files/a.mp4", std::nullopt, std::nullopt, "/files/a.mp4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = std::make_shared<VCAirPortTicket>();
    t->setPlaytype(c.playtype);
    t->setUrl(c.url);
    t->setExtraUrl(c.extraUrl);
    t->setTitle("节目标题");
    t->setPicPath("http://img/p.png");
    t->setPlayedTime(42);
    auto media = std::make_shared<LiveMediaInfo>();
    media->setLiveId(c.mediaLiveId);
    media->setProductID("p-9");
    t->setMediaInfo(media);
    auto screen = ui::make<PlayDetailViewController>();
    screen->initWithTicket(t);
    screen->videoTicketMapedToVideoPageInfo();
    const auto& page = *screen->detailPageInfo();
    EXPECT_EQ(page.ptype(), static_cast<long>(c.playtype));
    EXPECT_EQ(page.picURL(), "http://img/p.png");
    EXPECT_EQ(page.mediaInfo(), media);
    EXPECT_EQ(page.title(), "节目标题");
    EXPECT_EQ(page.contentId(), c.contentId);
    EXPECT_EQ(t->url(), c.contentId);
    EXPECT_EQ(page.producetId(), "p-9");
    EXPECT_EQ(page.playedTime(), 42u);
    EXPECT_EQ(page.currentPid(), c.extraUrl);
    EXPECT_FALSE(screen->storeBLs());
    EXPECT_FALSE(screen->storeLogBLs());
  }
}

// What the episode answer makes of the tabs and of what plays: with episodes the last one of
// the model's list plays and the ticket names it; without (an empty list or a failed request)
// "选集" goes and the programme itself plays.
TEST_F(DetailScreenTest, EpisodesDecideTheTabsAndWhatPlays) {
  struct Case {
    const char* name;
    const char* contentId;
    bool failEpisodes;
    bool hasSeries;
  };
  for (Case c : {Case{"episodes", "zv1005", false, true}, Case{"an empty list", "zv1006", false, false},
                 Case{"a failed request", "zv1004", true, false}}) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    server->faults().clear();
    if (c.failEpisodes) server->faults().add({.f = "programSearch", .times = 1, .body = "not a reply"});
    auto t = ticket(1, c.contentId);
    auto media = std::make_shared<MediaInfo>();
    media->setContentID(c.contentId);
    t->setMediaInfo(media);
    auto screen = open(t);
    waitForReplies();
    ASSERT_TRUE(runUntil([&] { return playing(*screen).has_value(); }, 10));
    EXPECT_EQ(screen->hasSeries(), c.hasSeries);
    const auto& page = *screen->detailPageInfo();
    if (c.hasSeries) {
      EXPECT_EQ(screen->array_tabs(), (std::vector<std::string>{"选集", "详情", "说说", "相关"}));
      ASSERT_EQ(screen->seriesList().size(), 4u);
      EXPECT_EQ(page.contentId(), screen->seriesList().front()->contentId());
      EXPECT_EQ(t->url(), screen->seriesList().front()->contentId());
      EXPECT_EQ(screen->title(), screen->seriesList().front()->title());
      EXPECT_NE(t->url(), std::string(c.contentId));
    } else {
      EXPECT_EQ(screen->array_tabs(), (std::vector<std::string>{"详情", "说说", "相关"}));
      EXPECT_EQ(t->url(), std::string(c.contentId));
    }
    // The stream of the preferred quality, nearest the stored choice.
    ASSERT_FALSE(page.qualityVideoList().empty());
    EXPECT_EQ(playing(*screen), page.currentPlayUrl());
    const auto called = calledFunctions();
    EXPECT_EQ(std::count(called.begin(), called.end(), "mobilePlayInfo"), 1);
    EXPECT_EQ(screen->videoPlayerViewController()->videoPageInfo, screen->detailPageInfo());
    EXPECT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
    stack->popToRootViewController(false);
    settle();
  }
}

TEST_F(DetailScreenTest, ThePreferredQualityChoosesTheStream) {
  fnd::UserDefaults::standard().setString(VideoPlayerKit::kQualityPreferenceKey, "16");
  auto screen = open(ticket(1, "zv1006"));
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return playing(*screen).has_value(); }, 10));
  const auto& streams = screen->detailPageInfo()->qualityVideoList();
  auto chosen =
      std::find_if(streams.begin(), streams.end(), [](const auto& s) { return s->quaityId() == "16"; });
  ASSERT_NE(chosen, streams.end());
  EXPECT_EQ(playing(*screen), (*chosen)->playUrl());
}

TEST_F(DetailScreenTest, ADownloadedFilePlaysFromDiskInFullScreenWithoutARequest) {
  auto path = downloadedClip("zv1003", "下载的节目");
  auto screen = open(ticket(3, path.string()));
  settle();
  EXPECT_TRUE(screen->videoPlayerViewController()->fullScreenModeToggled);
  EXPECT_TRUE(screen->array_tabs().empty());
  EXPECT_EQ(playing(*screen), "file://" + path.string());
  EXPECT_EQ(screen->detailPageInfo()->title(), "下载的节目");
  EXPECT_EQ(screen->detailPageInfo()->contentId(), "zv1003");
  EXPECT_EQ(screen->detailPageInfo()->downLoadStatus(), DownLoadInfo::kStatusFinished);
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  EXPECT_TRUE(calledFunctions().empty());

  // A path the store does not know: the screen says so and plays nothing.
  auto unknown = open(ticket(3, (home() / "gone.mp4").string()));
  settle();
  EXPECT_EQ(toastOn(unknown->view()), VCAirPort::kNoRecordText);
  EXPECT_FALSE(playing(*unknown));
  EXPECT_TRUE(calledFunctions().empty());
}

// Played while online and logged in, a downloaded file asks the service whether its programme
// is a favourite by the record's content id; the file's local path goes nowhere.
TEST_F(DetailScreenTest, ADownloadedFileAsksAboutItsFavouriteByContentIdNotByPath) {
  DataCenter::sharedDataCenter().setIsLogin(true);
  auto path = downloadedClip("zv1003", "下载的节目");
  auto screen = open(ticket(3, path.string()));
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return playing(*screen).has_value(); }, 10));
  int checks = 0;
  for (const auto& entry : server->journal().entries()) {
    for (const auto& [key, value] : entry.params)
      EXPECT_EQ(value.find(path.parent_path().string()), std::string::npos) << entry.f << " " << key;
    if (entry.f != "checkProgramInCollect") continue;
    ++checks;
    EXPECT_EQ(entry.params.at("contentid"), "zv1003");
  }
  EXPECT_EQ(checks, 1);
}

// On a mobile network with the prompt on, the first play of the run asks; "否" plays nothing
// and the next play asks again; after "是,使用2G/3G网络" later plays do not ask.
TEST_F(DetailScreenTest, TheMobileNetworkPromptIsAskedOncePerRun) {
  installDelegate(3);
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  auto screen = open(ticket(1, "zv1006"), 3);
  waitForReplies();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "流量提示");
  EXPECT_EQ(alert->message(), VideoPlayerKit::kNetworkAlertMessage);
  EXPECT_FALSE(playing(*screen));
  alert->clickButton(0);
  settle();
  EXPECT_FALSE(playing(*screen));
  EXPECT_FALSE(DataCenter::sharedDataCenter().shouldWatchIn3G());

  screen->startPlay();
  waitForReplies();
  alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert) << "asked again after a no";
  alert->clickButton(1);
  settle();
  EXPECT_TRUE(DataCenter::sharedDataCenter().shouldWatchIn3G());
  EXPECT_TRUE(playing(*screen));
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));

  // Another programme later in the run plays without asking.
  auto next = open(ticket(1, "zv1002"), 3);
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return playing(*next).has_value(); }, 10));
  EXPECT_FALSE(ui::AlertView::visibleAlert());
}

// Log-in (917, 30902) and purchase (136) replies are answered by the data centre's
// notifications; the screen hears them and shows no toast of its own. Other failures show
// their text, once (the screen's toast and the play model's HUD are one message at a time).
TEST_F(DetailScreenTest, PlayInformationFailures) {
  struct Case {
    int code;
    const char* notification;
    const char* toast;
  };
  for (Case c : {Case{917, "ReLoginNotification", ""}, Case{30902, "ReLoginNotification", ""},
                 Case{136, "kplayStore", ""}, Case{40, nullptr, "节目已下线"}}) {
    SCOPED_TRACE(c.code);
    server->faults().clear();
    server->faults().add({.f = "mobilePlayInfo",
                          .times = 1,
                          .body = R"({"code":)" + std::to_string(c.code) + R"(,"msg":"节目已下线"})"});
    int heard = 0;
    fnd::ObserverBag bag;
    if (c.notification) bag.add(c.notification, [&](const fnd::Notification&) { ++heard; });
    auto screen = open(ticket(1, "zv1006"));
    waitForReplies();
    EXPECT_EQ(heard, c.notification ? 1 : 0);
    EXPECT_EQ(messages(), *c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(messagesOn(screen->view()), std::vector<std::string>{}) << "the message is the window's";
    EXPECT_FALSE(playing(*screen));
  }
}

TEST_F(DetailScreenTest, BackLeavesThroughThePlayerAndStopsListening) {
  int scrollbar = 0;
  fnd::ObserverBag bag;
  bag.add("scrollbar", [&](const fnd::Notification&) { ++scrollbar; });
  auto screen = open(ticket(1, "zv1006"));
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  EXPECT_EQ(scrollbar, 1) << "the episode grid hears that a programme started";
  // The player names the episode it switched to; the screen takes it as its title, and ends
  // editing whenever the application comes back.
  fnd::NotificationCenter::defaultCenter().post("selectSeries", std::string("第1集"));
  EXPECT_EQ(screen->title(), "第1集");
  fnd::NotificationCenter::defaultCenter().post("selectSeries", 7);
  EXPECT_EQ(screen->title(), "第1集");
  int stores = 0;
  bag.add("kplayStore", [&](const fnd::Notification&) { ++stores; });
  fnd::NotificationCenter::defaultCenter().post("kplayAuth", std::string("p-1"));
  EXPECT_EQ(stores, 1) << "kplayAuth is passed on as kplayStore";
  std::weak_ptr<PlayDetailViewController> weak = screen;
  auto player = screen->videoPlayerViewController();
  screen->popDetailView();
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_FALSE(player->videoPlayer()) << "the player stopped";
  EXPECT_FALSE(screen->detailPageInfo());
  // The screen hears nothing any more: a title from the player changes nothing.
  fnd::NotificationCenter::defaultCenter().post("selectSeries", std::string("第2集"));
  EXPECT_NE(screen->title(), "第2集");
  player.reset();
  screen.reset();
  settle();
  EXPECT_TRUE(weak.expired()) << "nothing keeps the screen once it is gone";
}

TEST_F(DetailScreenTest, ALiveChannelAsksForItsFlashSaleWithoutHoldingUpPlayback) {
  auto screen = open(ticket(0, "live01"));
  // The tabs come with the live programme's answer.
  waitForReplies();
  EXPECT_TRUE(screen->hasActivityInfo());
  ASSERT_TRUE(screen->activityMediaInfo());
  EXPECT_EQ(screen->activityMediaInfo()->activityid(), "act-501");
  EXPECT_EQ(screen->array_tabs(), (std::vector<std::string>{"抢购", "说说"}));
  EXPECT_TRUE(playing(*screen));

  auto plain = open(ticket(0, "live03"));
  waitForReplies();
  EXPECT_FALSE(plain->hasActivityInfo());
  EXPECT_EQ(plain->array_tabs(), (std::vector<std::string>{"节目", "说说"}));
}

TEST_F(DetailScreenTest, TheRouterOpensTheScreenAndPausesItUnderAnother) {
  auto screen = open(ticket(1, "zv1006"));
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return screen->videoPlayerViewController()->isPlaying(); }, 10));
  screen->pausePlay();
  screen->setShouldPlayWhenAppear(true);
  EXPECT_FALSE(screen->videoPlayerViewController()->isPlaying());
  screen->viewWillAppear(false);
  EXPECT_TRUE(screen->videoPlayerViewController()->isPlaying());
}

// Logged in, the favourites check sets the page's mark before playing; when it fails the
// programme plays anyway and keeps its mark.
TEST_F(DetailScreenTest, TheFavouriteMarkIsAskedForBeforePlaying) {
  struct Case {
    const char* name;
    bool favourite;
    bool checkFails;
  };
  // In this order: the favourite added by the last case stays on the stand-in.
  for (Case c : {Case{"not a favourite", false, false}, Case{"the check fails", false, true},
                 Case{"a favourite", true, false}}) {
    SCOPED_TRACE(c.name);
    server->faults().clear();
    DataCenter::sharedDataCenter().setIsLogin(true);
    if (c.favourite) {
      bool added = false;
      FavoriteModel().addFavoriteToServerWithContentId(
          "zv1006", 1, [&] { added = true; }, nullptr);
      ASSERT_TRUE(runUntil([&] { return added; }));
    }
    if (c.checkFails) server->faults().add({.f = "checkProgramInCollect", .body = "not a reply"});
    server->journal().clear();
    auto screen = open(ticket(1, "zv1006"));
    waitForReplies();
    // Playing goes on whatever the check answers.
    ASSERT_TRUE(runUntil([&] { return playing(*screen).has_value(); }, 10));
    EXPECT_EQ(screen->detailPageInfo()->isFavorite(), c.favourite);
    const auto called = calledFunctions();
    EXPECT_EQ(std::count(called.begin(), called.end(), "checkProgramInCollect"), 1);
    screen->popDetailView();
    waitForReplies();
  }
}

// A screen left while its requests are on their way plays nothing when they answer.
TEST_F(DetailScreenTest, AScreenLeftBeforeItsRepliesPlaysNothing) {
  for (const char* id : {"zv1005", "zv1006"}) {
    SCOPED_TRACE(id);
    auto t = ticket(1, id);
    auto media = std::make_shared<MediaInfo>();
    media->setContentID(id);
    t->setMediaInfo(media);
    auto screen = open(t);
    auto player = screen->videoPlayerViewController();
    screen->popDetailView();
    waitForReplies();
    runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(player->currentUrl());
    EXPECT_FALSE(player->videoPlayer());
  }
}

// A stream address from the service that names a local file or another scheme is not opened:
// only http(s) streams and files of the downloads folder play.
TEST_F(DetailScreenTest, AStreamNamingALocalFileIsRefused) {
  for (const char* address : {"file:///etc/passwd", "/etc/passwd", "ftp://127.0.0.1/x.mp4"}) {
    SCOPED_TRACE(address);
    server->faults().clear();
    server->faults().add({.f = "mobilePlayInfo",
                          .times = 1,
                          .body = std::string(R"({"code":0,"info":{"title":"伪造","videos":[{"playUrl":")") +
                                  address + R"(","quality":"标清","qualityid":2,"vid":"v"}]}})"});
    auto screen = open(ticket(1, "zv1006"));
    waitForReplies();
    auto player = screen->videoPlayerViewController();
    ASSERT_TRUE(
        runUntil([&] { return zt::findText(window(), VideoPlayerKit::kPlayErrorText) != nullptr; }, 5));
    EXPECT_FALSE(player->isPlaying());
  }
}

// Leaving while the mobile-network prompt is up takes the prompt away: nothing plays, and the
// answer of a screen that is gone is not asked for over the page under it.
TEST_F(DetailScreenTest, LeavingTakesTheMobilePromptAway) {
  installDelegate(3);
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  auto screen = open(ticket(1, "zv1006"), 3);
  waitForReplies();
  ASSERT_TRUE(ui::AlertView::visibleAlert());
  auto player = screen->videoPlayerViewController();
  screen->popDetailView();
  settle();
  EXPECT_FALSE(ui::AlertView::visibleAlert());
  EXPECT_FALSE(player->currentUrl());
  EXPECT_FALSE(DataCenter::sharedDataCenter().shouldWatchIn3G());
}

// The same screen switched to another programme (a related one) whose episode request fails
// plays that programme, not the first episode of the programme before it.
TEST_F(DetailScreenTest, AnotherProgrammeDoesNotKeepTheEpisodesOfTheLastOne) {
  auto first = ticket(1, "zv1005");
  auto media = std::make_shared<MediaInfo>();
  media->setContentID("zv1005");
  first->setMediaInfo(media);
  auto screen = open(first);
  waitForReplies();
  ASSERT_TRUE(runUntil([&] { return playing(*screen).has_value(); }, 10));
  ASSERT_TRUE(screen->hasSeries());

  server->faults().add({.f = "programSearch", .times = 1, .body = "not a reply"});
  auto next = ticket(1, "zv1006");
  auto nextMedia = std::make_shared<MediaInfo>();
  nextMedia->setContentID("zv1006");
  next->setMediaInfo(nextMedia);
  screen->setVideoTicket(next);
  screen->videoTicketMapedToVideoPageInfo();
  screen->resetTabAndDetails();
  waitForReplies();
  EXPECT_FALSE(screen->hasSeries());
  EXPECT_TRUE(screen->seriesList().empty());
  EXPECT_EQ(screen->detailPageInfo()->contentId(), "zv1006");
  EXPECT_EQ(screen->videoPlayerViewController()->videoPageInfo->contentId(), "zv1006");
}

// A log-in or purchase reply gets no message of its own anywhere on screen, HUD included. The
// play-information model still puts the reply's text up in a HUD of its own: on once it leaves
// the message to its caller.
TEST_F(DetailScreenTest, LogInAndPurchaseRepliesShowNoMessageAnywhere) {
  for (int code : {917, 30902, 136}) {
    SCOPED_TRACE(code);
    server->faults().clear();
    server->faults().add({.f = "mobilePlayInfo",
                          .times = 1,
                          .body = R"({"code":)" + std::to_string(code) + R"(,"msg":"请先登录再观看"})"});
    auto screen = open(ticket(1, "zv1006"));
    waitForReplies();
    EXPECT_FALSE(zt::findText(window(), "请先登录再观看"));
  }
}

// A downloaded programme whose file is gone or cut short shows the player's error and plays
// nothing.
TEST_F(DetailScreenTest, ADownloadedFileThatIsGoneOrCutShowsAnError) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    auto path = downloadedClip(cut ? "zv1002" : "zv1003", "下载的节目");
    if (cut)
      std::filesystem::resize_file(path, 1000);
    else
      std::filesystem::remove(path);
    auto screen = open(ticket(3, path.string()));
    settle();
    ASSERT_TRUE(
        runUntil([&] { return zt::findText(window(), VideoPlayerKit::kPlayErrorText) != nullptr; }, 5));
    EXPECT_FALSE(screen->videoPlayerViewController()->isPlaying());
    stack->popToRootViewController(false);
    settle();
  }
}

// Tickets that name nothing to play: no url, a play type the screen does not know, a live
// channel whose record has no live id. The screen says so and plays nothing.
TEST_F(DetailScreenTest, ATicketThatNamesNothingPlaysNothing) {
  struct Case {
    const char* name;
    unsigned playtype;
  };
  for (Case c : {Case{"no url", 1}, Case{"unknown type", 7}, Case{"live without id", 0}}) {
    SCOPED_TRACE(c.name);
    auto t = std::make_shared<VCAirPortTicket>();
    t->setPlaytype(c.playtype);
    if (c.playtype == 7) t->setUrl("zv1006");
    t->setMediaInfo(std::make_shared<LiveMediaInfo>());
    auto screen = open(t);
    waitForReplies();
    EXPECT_FALSE(playing(*screen));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(messagesOn(screen->view()), std::vector<std::string>{}) << "the message is the window's";
    stack->popToRootViewController(false);
    settle();
  }
}

// A related programme opened over a screen whose replies are still on their way: the screen
// underneath does not start playing under the new one, and plays again when it is shown.
TEST_F(DetailScreenTest, AScreenCoveredBeforeItsRepliesWaitsUntilItIsShown) {
  auto under = open(ticket(1, "zv1006"));
  auto related = ticket(1, "zv1002");
  related->setClicktype(0);
  auto relatedMedia = std::make_shared<MediaInfo>();
  relatedMedia->setContentID("zv1002");
  related->setMediaInfo(relatedMedia);
  VCAirPort::make()->startFly(related, under);
  waitForReplies();
  settle();
  auto top = std::dynamic_pointer_cast<PlayDetailViewController>(stack->topViewController());
  ASSERT_TRUE(top);
  ASSERT_NE(top, under);
  ASSERT_TRUE(runUntil([&] { return top->videoPlayerViewController()->isPlaying(); }, 10));
  runUntil([] { return false; }, 0.5);
  EXPECT_FALSE(under->videoPlayerViewController()->isPlaying()) << "two programmes play at once";
  top->popDetailView();
  settle();
  EXPECT_TRUE(runUntil([&] { return under->videoPlayerViewController()->isPlaying(); }, 10));
}

// A play-information reply that is refused, cut short or not a reply: the screen says so and
// plays nothing.
TEST_F(DetailScreenTest, ABrokenPlayInformationReplyPlaysNothing) {
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  for (const Case& c : {Case{"refused", {.f = "mobilePlayInfo", .status = 403, .body = "forbidden"}},
                        Case{"cut", {.f = "mobilePlayInfo", .closeAfterBytes = 20}},
                        Case{"not a reply", {.f = "mobilePlayInfo", .body = "<html>"}}}) {
    SCOPED_TRACE(c.name);
    server->faults().clear();
    server->faults().add(c.fault);
    auto screen = open(ticket(1, "zv1006"));
    waitForReplies();
    runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(screen->videoPlayerViewController()->isPlaying());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(messagesOn(screen->view()), std::vector<std::string>{}) << "the message is the window's";
    stack->popToRootViewController(false);
    settle();
  }
}

}  // namespace
}  // namespace dt
