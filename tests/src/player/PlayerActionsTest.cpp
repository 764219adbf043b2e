#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HintImageScreen.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/library/HistoryModel.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tests/src/player/FakePlaybackEngine.hpp"
#include "tests/src/player/PlayModelFixture.hpp"
#include "tests/src/player/PlayerKitTest.hpp"
#include "tools/standin/Replies.hpp"

namespace {

using player_kit_test::placedPlayer;
using player_kit_test::stream;

// The controller over fake media players, its page made of episodes the stand-in knows, and
// the service client on the stand-in.
class PlayerActionsTest : public playt::PlayModelFixture {
 protected:
  void SetUp() override {
    PlayModelFixture::SetUp();
    DownLoadManager::resetSharedInstance();
    DataCenter::sharedDataCenter().setIsLogin(true);
    selectSeriesPosts_.add(VideoPlayerKit::kSelectSeriesNotification, [this](const fnd::Notification& n) {
      const auto* title = std::any_cast<std::string>(&n.object);
      selectSeriesTitles.push_back(title ? *title : "?");
    });
  }
  void TearDown() override {
    selectSeriesPosts_.clear();
    if (player) player->stopPlay();
    player.reset();
    DownLoadManager::sharedInstance()->cancelAllDonloads();
    DownLoadManager::resetSharedInstance();
    PlayModelFixture::TearDown();
  }

  // A page of the first `episodes` episodes of zv1001, playing the first; its one stream lasts
  // 7 s, unlike any of the stand-in's.
  static std::shared_ptr<VideoPageInfo> seriesPage(std::size_t episodes = 3) {
    auto info = std::make_shared<VideoPageInfo>();
    info->setPtype(1);
    info->setTitle("山海之间 第1集");
    info->setContentId("zv1001e01");
    auto only = stream("8", server->baseUrl() + "/media/short.mp4");
    only->setDuration("7");
    info->setCurrentPlayUrl(only->playUrl());
    info->setQualityVideoList({only});
    std::vector<std::shared_ptr<VideoInfo>> series;
    for (std::size_t i = 1; i <= episodes; ++i) {
      auto episode = std::make_shared<VideoInfo>();
      episode->setContentId("zv1001e0" + std::to_string(i));
      episode->setTitle("山海之间 第" + std::to_string(i) + "集");
      series.push_back(episode);
    }
    info->setSeriesVideoList(std::move(series));
    return info;
  }

  void make(std::shared_ptr<VideoPageInfo> info) {
    player = placedPlayer(window(), std::move(info));
    player->makeEngine = [this] {
      engines.push_back(std::make_shared<FakePlaybackEngine>());
      return engines.back();
    };
    player_kit_test::playPage(*player);
    settle();
    server->journal().clear();
  }

  VideoPlayerView& view() { return *player->videoPlayerView(); }
  std::vector<standin::JournalEntry> callsOf(const std::string& f) const {
    std::vector<standin::JournalEntry> out;
    for (auto& entry : calls())
      if (entry.f == f) out.push_back(entry);
    return out;
  }
  std::string hudTextIn(const ui::ViewRef& where) const {
    auto huds = ui::ProgressHUD::allHUDsForView(where);
    return huds.empty() ? "" : huds.back()->labelText();
  }
  std::string windowHudText() const { return hudTextIn(window()); }
  static std::string titleOf(const std::shared_ptr<ui::Button>& button) {
    return button->titleForState(ui::ControlState::Normal);
  }
  bool controlsEnabled() {
    return view().next->isEnabled() && view().last->isEnabled() && view().bt_series->isEnabled() &&
           view().playPauseButton->isEnabled() && view().videoScrubber->isEnabled();
  }
  // A download record listed with the status.
  static void listDownload(const std::string& contentId, int status) {
    auto record = std::make_shared<DownLoadInfo>();
    record->setContentID(contentId);
    record->setDownStatus(status);
    auto list = DownLoadManager::sharedInstance()->downloadList();
    list.push_back(record);
    DownLoadManager::sharedInstance()->setDownloadList(list);
  }
  static std::shared_ptr<DownLoadInfo> listed(const std::string& contentId) {
    for (auto& record : DownLoadManager::sharedInstance()->downloadList())
      if (record->contentID() == contentId) return record;
    return nullptr;
  }

  std::shared_ptr<TestPlayerKit> player;
  std::vector<std::shared_ptr<FakePlaybackEngine>> engines;
  std::vector<std::string> selectSeriesTitles;

 private:
  fnd::ObserverBag selectSeriesPosts_;
};

// Next on the last episode and previous on the first stay put and ask nothing; only the
// latter says so.
TEST_F(PlayerActionsTest, SteppingPastEitherEndStaysOnTheEpisode) {
  make(seriesPage(3));
  struct Case {
    long from;
    bool next;
    long stays;
    const char* hud;
  };
  for (const Case& c : {Case{2, true, 2, ""}, Case{0, false, 0, VideoPlayerKit::kFirstEpisodeText}}) {
    SCOPED_TRACE(c.next ? "next" : "previous");
    player->seriesIndex = c.from;
    if (c.next)
      player->VideoPlayerKit::playTheNext();
    else
      view().last->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    waitUntilIdle();
    EXPECT_EQ(player->seriesIndex, c.stays);
    EXPECT_EQ(windowHudText(), c.hud);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(controlsEnabled());
    advance(1.1);
  }
}

// An episode from the grid: its streams replace the page's, the favourite state is asked, the
// episode starts and selectSeries is posted with its title. The grid was built for a longer
// list than the page holds now: a choice past the page's list does nothing.
TEST_F(PlayerActionsTest, AnEpisodeChoiceFetchesAndStartsThatEpisode) {
  make(seriesPage(3));
  view().selectSeries();
  ASSERT_TRUE(view().selectView());
  player->selectSerialAtIndex(2);
  EXPECT_FALSE(controlsEnabled()) << "the controls wait for the episode";
  waitUntilIdle();

  const auto& page = *player->videoPageInfo;
  EXPECT_EQ(page.contentId(), "zv1001e03");
  EXPECT_EQ(page.title(), "山海之间 第3集");
  EXPECT_EQ(page.qualityVideoList().size(), 3u);
  EXPECT_EQ(page.SeriesVideoList().size(), 3u) << "the page keeps its episodes";
  EXPECT_EQ(engines.back()->urls.back(), page.currentPlayUrl());
  EXPECT_EQ(selectSeriesTitles, (std::vector<std::string>{"山海之间 第3集"}));
  EXPECT_EQ(view().initSeriesNum, 3u);
  EXPECT_EQ(view().selectView()->selectedIndex(), 3);
  EXPECT_TRUE(view().selectView()->isHidden());
  EXPECT_TRUE(controlsEnabled());
  const auto checks = callsOf(FavoriteModel::kCheckFunction);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].params.at("contentid"), "zv1001e03");

  server->journal().clear();
  player->videoPageInfo->setSeriesVideoList(seriesPage(2)->SeriesVideoList());
  for (long index : {2L, 5L, -1L}) player->selectSerialAtIndex(index);
  waitUntilIdle();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(player->seriesIndex, 2);
}

// The stand-in serves every episode from the same addresses: choosing one keeps the item, so the
// episode is sought to its start here, shows its clock and plays again once it can keep up.
TEST_F(PlayerActionsTest, AnEpisodeOnTheStreamAlreadyLoadedStartsAtItsPositionWithItsClock) {
  make(seriesPage(3));
  auto& engine = *engines.back();
  engine.ready(30);
  engine.setLikely(true);
  ASSERT_TRUE(player->isPlaying());
  engine.now = 12;
  player->syncPlayClock();
  const std::string clockAt12 = view().currentPositionLabel->text();

  player->selectSerialAtIndex(1);
  waitUntilIdle();
  ASSERT_EQ(player->videoPageInfo->title(), "山海之间 第2集");
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engine.urls.size(), 1u) << "the same address is not opened again";
  ASSERT_FALSE(engine.seeks.empty());
  EXPECT_EQ(engine.seeks.back(), 0) << "the episode starts from its beginning";
  EXPECT_FALSE(view().currentPositionLabel->text().empty()) << "its clock shows";
  EXPECT_NE(view().currentPositionLabel->text(), clockAt12);
  EXPECT_FALSE(view().timeLeftLabel->text().empty());
  EXPECT_EQ(view().videoScrubber->value(), 0);
  engine.setLikely(false);
  engine.setLikely(true);
  EXPECT_TRUE(player->isPlaying());
}

// A host chooses the second episode, then the third before the second has answered: the late
// reply of the second is not the user's choice any more and changes nothing. Only the third
// starts, once, and the controls wait for it.
TEST_F(PlayerActionsTest, ALateReplyForAnEarlierEpisodeChoiceIsDropped) {
  for (bool oneByOne : {false, true}) {
    SCOPED_TRACE(oneByOne ? "one by one" : "immediate");
    make(seriesPage(3));
    selectSeriesTitles.clear();
    ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(oneByOne);
    server->faults().add({.f = "mobilePlayInfo", .delaySeconds = 0.3});
    player->seriesIndex = 1;
    player->playSeriesVideo();
    ASSERT_TRUE(runUntil([&] { return !calls().empty(); }));
    player->seriesIndex = 2;
    player->playSeriesVideo();
    waitUntilIdle();
    fnd::RunLoop::main().runFor(0.5);
    settle();
    ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(false);

    const auto& page = *player->videoPageInfo;
    EXPECT_EQ(page.contentId(), "zv1001e03");
    EXPECT_EQ(page.title(), "山海之间 第3集");
    EXPECT_EQ(selectSeriesTitles, (std::vector<std::string>{"山海之间 第3集"}));
    EXPECT_EQ(engines.back()->urls.back(), page.currentPlayUrl());
    EXPECT_EQ(view().initSeriesNum, 3u);
    EXPECT_TRUE(controlsEnabled());
    player->stopPlay();
  }
}

// An episode whose reply has no stream to play is a failure: the page keeps what it had, the
// error shows, nothing is posted and the controls come back.
TEST_F(PlayerActionsTest, AnEpisodeReplyWithoutStreamsLeavesThePageAsItWas) {
  make(seriesPage(3));
  const auto before = player->videoPageInfo->currentPlayUrl();
  for (const char* videos : {"[]", R"([{"qualityid":8,"playUrl":""}])"}) {
    SCOPED_TRACE(videos);
    server->faults().add(
        {.f = "mobilePlayInfo", .handler = [videos](const standin::ServiceCall&, standin::ServerState&) {
           return standin::okReply(
               {{"info", {{"title", "山海之间 第2集"}, {"videos", fnd::Json::parse(videos)}}}});
         }});
    player->seriesIndex = 0;
    player->VideoPlayerKit::playTheNext();
    waitUntilIdle();
    const auto& page = *player->videoPageInfo;
    EXPECT_EQ(page.contentId(), "zv1001e01");
    EXPECT_EQ(page.currentPlayUrl(), before);
    EXPECT_EQ(page.qualityVideoList().size(), 1u);
    EXPECT_TRUE(selectSeriesTitles.empty());
    EXPECT_EQ(windowHudText(), VideoPlayModel::kDataErrorText);
    EXPECT_TRUE(controlsEnabled());
    EXPECT_FALSE(view().activityIndicator->isAnimating());
    advance(1.5);
  }
}

// A live page has no content id: the favourite button asks nothing. An on-demand page is added,
// then removed, each confirmed in the player's view.
TEST_F(PlayerActionsTest, FavouritesAreAddedAndRemovedButNotForALivePage) {
  auto live = seriesPage(0);
  live->setPtype(0);
  live->setContentId(std::nullopt);
  live->setLiveId("live01");
  make(live);
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(view().bt_favorate->isEnabled());
  player->stopPlay();

  // Nothing plays yet (the page has no stream): nothing is added, and the button stays usable.
  auto silent = seriesPage(1);
  silent->setCurrentPlayUrl(std::nullopt);
  make(silent);
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(view().bt_favorate->isEnabled());
  player->stopPlay();

  make(seriesPage(1));
  player->networkStatus = 0;
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_TRUE(calls().empty()) << "no network, no request";

  player->networkStatus = 2;
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_FALSE(view().bt_favorate->isEnabled());
  waitUntilIdle();
  EXPECT_TRUE(view().bt_favorate->isEnabled());
  EXPECT_TRUE(player->videoPageInfo->isFavorite());
  EXPECT_EQ(titleOf(view().bt_favorate), VideoPlayerKit::kFavoriteDoneTitle);
  EXPECT_EQ(hudTextIn(player->view()), VideoPlayerKit::kFavoriteAddedText);
  ASSERT_EQ(callsOf(FavoriteModel::kAddFunction).size(), 1u);
  EXPECT_EQ(callsOf(FavoriteModel::kAddFunction)[0].params.at("contentType"), "1");

  // A delete the service refuses for one content type leaves a favourite: the page stays one.
  advance(1.1);
  server->faults().add({.f = FavoriteModel::kDeleteFunction, .body = R"({"code":3102,"msg":"删除失败"})"});
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_TRUE(player->videoPageInfo->isFavorite());
  EXPECT_TRUE(view().bt_favorate->isEnabled());
  EXPECT_EQ(titleOf(view().bt_favorate), VideoPlayerKit::kFavoriteDoneTitle);
  EXPECT_EQ(hudTextIn(player->view()), "删除失败");

  advance(1.1);
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_FALSE(player->videoPageInfo->isFavorite());
  EXPECT_EQ(titleOf(view().bt_favorate), VideoPlayerKit::kFavoriteTitle);
  EXPECT_EQ(hudTextIn(player->view()), VideoPlayerKit::kFavoriteDeletedText);
  EXPECT_EQ(callsOf(FavoriteModel::kDeleteFunction).size(), 6u);

  // A refusal keeps the state, gives the button back and shows the service's message.
  advance(1.1);
  server->faults().add({.f = FavoriteModel::kAddFunction, .body = R"({"code":3101,"msg":"收藏失败"})"});
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_FALSE(player->videoPageInfo->isFavorite());
  EXPECT_TRUE(view().bt_favorate->isEnabled());
  EXPECT_EQ(hudTextIn(player->view()), "收藏失败");
}

// Every way the download button can decline gives the button back; only a finished or listed
// download says why, and a failed one is queued again.
TEST_F(PlayerActionsTest, TheDownloadButtonDeclinesWithTheButtonBack) {
  make(seriesPage(1));
  struct Case {
    const char* name;
    int network;
    bool login;
    int listedStatus;  // -1: not listed
    bool hasId;
    const char* hud;
  };
  const Case cases[] = {
      {"no network", 0, true, -1, true, ""},
      {"no content id", 2, true, -1, false, ""},
      {"not logged in", 2, false, -1, true, VideoPlayerKit::kNotLoggedInText},
      {"finished", 2, true, DownLoadInfo::kStatusFinished, true, VideoPlayerKit::kDownloadFinishedText},
      {"paused", 2, true, DownLoadInfo::kStatusPaused, true, VideoPlayerKit::kDownloadListedText},
      {"downloading", 2, true, DownLoadInfo::kStatusDownloading, true, VideoPlayerKit::kDownloadListedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DownLoadManager::sharedInstance()->setDownloadList({});
    if (c.listedStatus >= 0) listDownload("zv1001e01", c.listedStatus);
    player->networkStatus = c.network;
    DataCenter::sharedDataCenter().setIsLogin(c.login);
    const bool sent =
        player->addDownLoadList(c.hasId ? std::optional<std::string>("zv1001e01") : std::nullopt, nullptr);
    waitUntilIdle();
    EXPECT_FALSE(sent);
    EXPECT_TRUE(view().bt_download->isEnabled());
    EXPECT_EQ(windowHudText(), c.hud);
    EXPECT_TRUE(calls().empty());
    advance(1.1);
  }

  // A failed download (status 4) is asked for again and queued.
  DownLoadManager::sharedInstance()->setDownloadList({});
  listDownload("zv1001e01", DownLoadInfo::kStatusFailed);
  player->networkStatus = 2;
  DataCenter::sharedDataCenter().setIsLogin(true);
  EXPECT_TRUE(player->addDownLoadList(std::string("zv1001e01"), nullptr));
  EXPECT_EQ(player->videoPageInfo->downLoadStatus(), DownLoadInfo::kStatusDownloading);
  EXPECT_EQ(titleOf(view().bt_download), VideoPlayerKit::kDownloadingTitle);
  waitUntilIdle();
  ASSERT_EQ(callsOf("DownLoadInfo").size(), 1u);
}

// A download queued from the grid for another episode leaves the page being played alone and
// takes the length of its own stream; one for the page itself shows on the page.
TEST_F(PlayerActionsTest, ADownloadOfAnotherEpisodeLeavesThePageAlone) {
  make(seriesPage(3));
  auto progress = std::make_shared<ui::View>();
  window()->addSubview(progress);
  const std::string titleBefore = titleOf(view().bt_download);

  EXPECT_TRUE(player->addDownLoadList(std::string("zv1001e03"), progress));
  EXPECT_EQ(player->videoPageInfo->downLoadStatus(), 0);
  EXPECT_TRUE(view().bt_download->isEnabled());
  waitUntilIdle();
  EXPECT_EQ(player->videoPageInfo->downLoadStatus(), 0);
  EXPECT_EQ(titleOf(view().bt_download), titleBefore);
  EXPECT_TRUE(view().bt_download->isEnabled());
  auto record = listed("zv1001e03");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->duration(), "30") << "its own stream's length, not the playing page's 7";
  EXPECT_EQ(record->name(), "山海之间 第3集");
  EXPECT_EQ(std::filesystem::path(record->filePath().value_or("")).filename(), "zv1001e03zove.3gp");
  EXPECT_EQ(std::filesystem::path(record->cachePath().value_or("")).filename(), "zv1001e03.temp");
  ASSERT_TRUE(record->url());
  EXPECT_NE(record->url()->find("/media/long.mp4"), std::string::npos) << "the stream of quality 16";
  EXPECT_TRUE(progress->superview()) << "only a failure removes the caller's progress view";

  // The page's own download shows on the page.
  EXPECT_TRUE(player->addDownLoadList(std::string("zv1001e01"), nullptr));
  EXPECT_EQ(titleOf(view().bt_download), VideoPlayerKit::kDownloadingTitle);
  waitUntilIdle();
  ASSERT_TRUE(listed("zv1001e01"));
  EXPECT_EQ(player->videoPageInfo->downLoadStatus(), listed("zv1001e01")->downStatus());

  // A failed request of another episode removes its progress view and still leaves the page.
  server->faults().add({.f = "DownLoadInfo", .body = R"({"code":4041,"msg":"no content"})"});
  EXPECT_TRUE(player->addDownLoadList(std::string("zv1001e02"), progress));
  waitUntilIdle();
  EXPECT_FALSE(progress->superview());
  EXPECT_TRUE(progress->isHidden());
  EXPECT_NE(player->videoPageInfo->downLoadStatus(), DownLoadInfo::kStatusFailed);

  // The manager's report of a finished download of the page.
  player->videoDownLoadStatusChanged(
      {DownLoadManager::kStatusChangedNotification, std::string("zv1001e01"), nullptr, nullptr});
  EXPECT_EQ(player->videoPageInfo->downLoadStatus(), DownLoadInfo::kStatusFinished);
  EXPECT_EQ(titleOf(view().bt_download), VideoPlayerKit::kDownloadedTitle);
}

// Leaving records the play at the current whole second; the record goes out although leaving
// cancels the player's own requests. Another screen's request goes on.
TEST_F(PlayerActionsTest, LeavingRecordsThePlayAndCancelsOnlyThePlayersRequests) {
  make(seriesPage(3));
  player->seriesIndex = 1;
  engines.back()->now = 12.4;
  // An episode fetch of the player is on its way, and another screen asks for something.
  server->faults().add({.f = "mobilePlayInfo", .delaySeconds = 0.3});
  player->playSelectSeriesByInfo(player->videoPageInfo->SeriesVideoList()[2], [] {});
  ASSERT_TRUE(runUntil([&] { return !calls().empty(); }));
  int otherScreen = 0;
  FavoriteModel().isParagramInFavoriteListByContentID(
      std::string("zv1002"), [&](bool) { ++otherScreen; },
      [&](const std::optional<ServiceError>&) { ++otherScreen; });

  player->backss(false);
  EXPECT_FALSE(player->videoPageInfo);
  EXPECT_FALSE(player->videoPlayer());
  EXPECT_FALSE(player->backStop);
  EXPECT_EQ(player->minimizeCalls, 1);
  waitUntilIdle();
  fnd::RunLoop::main().runFor(0.5);
  settle();

  EXPECT_EQ(otherScreen, 1);
  EXPECT_TRUE(selectSeriesTitles.empty()) << "the episode's reply reached nobody";
  EXPECT_TRUE(callsOf("pinfo").empty()) << "nor did its chain go on";
  const auto history = callsOf(HistoryModel::kAddFunction);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].params.at("contentId"), "zv1001e01");
  EXPECT_EQ(history[0].params.at("playedtime"), "12");
  EXPECT_EQ(history[0].params.at("indexid"), "1");
  EXPECT_EQ(history[0].params.at("contentType"), "1");
}

// The service client sends one request at a time, as in the application. The user leaves twice
// while an add to the favourites is on its way and another screen's request waits behind it;
// then the controller goes. The favourite's answer reaches nothing, the other screen hears back
// once, and the play is recorded once, behind the request that waited.
TEST_F(PlayerActionsTest, LeavingTwiceWithAFavouriteOnItsWayInTheQueue) {
  make(seriesPage(3));
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.setLaodRequestOneByOne(true);
  engines.back()->now = 20.2;
  server->faults().add({.f = FavoriteModel::kAddFunction, .delaySeconds = 0.3});
  view().bt_favorate->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  int otherScreen = 0;
  FavoriteModel().isParagramInFavoriteListByContentID(
      std::string("zv1002"), [&](bool) { ++otherScreen; },
      [&](const std::optional<ServiceError>&) { ++otherScreen; });
  ASSERT_TRUE(runUntil([&] { return !calls().empty(); }));

  player->backss(false);
  player->backss(false);
  player->stopPlay();
  player.reset();
  waitUntilIdle();
  fnd::RunLoop::main().runFor(0.5);
  settle();
  manager.setLaodRequestOneByOne(false);

  EXPECT_EQ(otherScreen, 1);
  EXPECT_EQ(callsOf(FavoriteModel::kCheckFunction).size(), 1u);
  const auto history = callsOf(HistoryModel::kAddFunction);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].params.at("playedtime"), "20");
  EXPECT_EQ(calls().back().f, HistoryModel::kAddFunction) << "it went out behind the waiting request";
  EXPECT_TRUE(manager.requestColection().empty());
}

// Leaving, the player has the screens under its host put their once-a-day hints away.
TEST_F(PlayerActionsTest, LeavingHidesTheHintsOfTheScreensUnderTheHost) {
  struct HintPage : ui::ViewController, HintImageScreen {
    std::vector<bool> asked;
    void hintImageShouldShow(bool show) override { asked.push_back(show); }
  };
  auto under = ui::make<HintPage>();
  auto host = ui::make<ui::ViewController>();
  auto stack = ui::make<ui::NavigationController>(under);
  window()->setRootViewController(stack);
  stack->pushViewController(host, false);
  make(seriesPage(1));
  player->containingViewController = host;
  player->backss(false);
  settle();
  EXPECT_EQ(under->asked, std::vector<bool>{false});
  EXPECT_EQ(stack->topViewController(), under);
  window()->setRootViewController(nullptr);
}

TEST_F(PlayerActionsTest, NoHistoryAtZeroSecondsOrWithoutNetwork) {
  struct Case {
    const char* name;
    double now;
    int network;
  };
  for (const Case& c : {Case{"at 0.4 s", 0.4, 2}, Case{"no network", 30, 0}}) {
    SCOPED_TRACE(c.name);
    make(seriesPage(1));
    engines.back()->now = c.now;
    player->networkStatus = c.network;
    player->backss(false);
    waitUntilIdle();
    EXPECT_TRUE(callsOf(HistoryModel::kAddFunction).empty());
  }
}

// AirPlay goes to the route button while it shows; otherwise the player says no receiver.
TEST_F(PlayerActionsTest, AirPlayNeedsAVisibleRouteButton) {
  make(seriesPage(1));
  int routeTaps = 0;
  view().airplayButton->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++routeTaps; });
  view().airplayButton->setAlpha(1);
  view().pushBT->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(routeTaps, 1);
  EXPECT_EQ(windowHudText(), "");
  view().airplayButton->setAlpha(0);
  view().pushBT->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(routeTaps, 1);
  EXPECT_EQ(windowHudText(), VideoPlayerKit::kNoAirPlayText);

  // The message is wider than the window allows a HUD: it wraps and shows whole.
  auto huds = ui::ProgressHUD::allHUDsForView(window());
  ASSERT_FALSE(huds.empty());
  huds.back()->layoutIfNeeded();
  const auto& label = *huds.back()->label();
  const ui::Rect inWindow = label.convertRect(label.bounds(), nullptr);
  EXPECT_GE(inWindow.x(), 0);
  EXPECT_LE(inWindow.maxX(), window()->bounds().width());
  const double oneLine = ui::measureText("未", label.font(), 0).height;
  EXPECT_GE(label.bounds().height(), 2 * oneLine - 1) << "on two lines";
  EXPECT_LE(label.sizeThatFits({label.bounds().width(), 0}).height, label.bounds().height() + 0.5)
      << "no line is cut off";
}

}  // namespace

namespace {

// The operations kept for hosts that stop the player without leaving it.
TEST_F(PlayerActionsTest, StoppingAndDroppingThePlayerLeaveNothingRunning) {
  make(seriesPage(1));
  ASSERT_TRUE(player->videoPlayer());
  player->stopPlay();
  EXPECT_FALSE(player->videoPlayer());
  EXPECT_EQ(engines.back()->timeObserverCount(), 0u);
  EXPECT_EQ(engines.back()->rate(), 0);

  player->removePlayerItem();
  EXPECT_FALSE(player->view()->superview());

  player->showCannotFetchStreamError();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Sad Panda says...");
  EXPECT_EQ(alert->message(), "I can't seem to fetch that stream. Please try again later.");
  ui::AlertView::reset();
}

}  // namespace
