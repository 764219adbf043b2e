// The controller over a media player driven by hand: what each item report does to the state,
// the spinner and the play calls; the time observers, the seek bar, the controls' visibility,
// the quality choice and the mobile-network rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/player/FakePlaybackEngine.hpp"
#include "tests/src/player/PlayerKitTest.hpp"

namespace {

using namespace player_kit_test;

// Drives a video controller by hand-sent reports from fake media players and checks what it does
// in return: play calls, seeks, spinner, labels, alerts and stored choices. A test builds the
// controller with make() or makeAndPlay(), and playPage() starts the stream. The reports then go
// through engine(), the newest fake, and a switch or a failure can put another fake in its place.
// The number of fakes and the URLs each has received show whether a stream was loaded again or
// simply went on. Clock, user defaults and data center are shared state, so a test sets the values
// it depends on before the stream starts.
class VideoPlayerKitTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    // With a manual clock, the delayed hiding of controls and messages happens when a test calls
    // advance(), so no test has to wait in real time.
    useManualClock();
    // The shared data center remembers the viewer's consent to mobile playback. A yes left over
    // from one test would suppress the network question in the next.
    DataCenter::resetSharedDataCenter();
  }
  void TearDown() override {
    // The controller goes first, while the window it was placed in and the shared data center
    // still exist.
    player.reset();
    DataCenter::resetSharedDataCenter();
    zt::UiTest::TearDown();
  }

  // A placed controller whose media players are fakes.
  void make(std::shared_ptr<VideoPageInfo> info) {
    // Assigning here releases the fixture's hold on the previous controller, so a loop can call
    // make() once per case and start with fresh controller state.
    player = placedPlayer(window(), std::move(info));
    // The lambda captures the fixture, so the controller must not ask for a media player after the
    // fixture is gone. Each fake is also kept in engines, which lets a test inspect it even after
    // the controller has dropped it.
    player->makeEngine = [this] {
      engines.push_back(std::make_shared<FakePlaybackEngine>());
      return engines.back();
    };
  }
  void makeAndPlay(long ptype, unsigned long playedTime = 0) {
    auto info = page(ptype, {stream("8", "http://media.test/a.mp4")});
    // The position must be on the page before playback starts, because the controller takes it
    // over as the place to resume and seeks there once the item is ready.
    info->setPlayedTime(playedTime);
    make(info);
    playPage(*player);
  }
  // Valid only after a stream has started: with engines empty, back() is undefined. After a
  // failure it still returns the dropped fake until a new one is made.
  FakePlaybackEngine& engine() { return *engines.back(); }
  bool spinning() { return player->videoPlayerView()->activityIndicator->isAnimating(); }
  // Returns the text of the last HUD in the window, or an empty string when there is none, so
  // comparing with "" checks that a message has gone.
  std::string hudText() {
    auto huds = ui::ProgressHUD::allHUDsForView(window());
    return huds.empty() ? "" : huds.back()->labelText();
  }

  std::shared_ptr<TestPlayerKit> player;
  std::vector<std::shared_ptr<FakePlaybackEngine>> engines;
};

TEST_F(VideoPlayerKitTest, ItemReportsDriveThePositionTheSpinnerAndThePlayCalls) {
  struct Case {
    const char* name;
    long ptype;
    unsigned long playedTime;
    // Applied in order by the if chain in the loop. A name that matches none of the branches is
    // silently ignored, so a misspelt event would weaken a case without failing it.
    std::vector<std::string> events;  // ready, likely, unlikely, empty, end, button
    std::vector<double> seeks;
    // The remembered position left over at the end: 0 once it was used or discarded, unchanged for
    // the programme types that do not resume.
    unsigned long playedTimeAfter;
    int plays;
    bool playing;
    bool spinner;
  };
  // The ready event reports a duration of 100. A remembered 30 lies below it, so there is one seek
  // to 30 and the position is cleared; 100 and 250 do not, so they are cleared without a seek.
  // Types 0 and 4 keep their 30 and never seek. The refill case passes through unlikely so that
  // the second likely is a real change, which brings the second play call.
  const std::vector<Case> cases = {
      {"opening", 1, 0, {}, {}, 0, 0, false, true},
      {"ready then likely plays once", 1, 0, {"ready", "likely"}, {}, 0, 1, true, false},
      {"likely before ready plays at the first report", 1, 0, {"likely", "ready"}, {}, 0, 1, true, false},
      {"ready alone waits", 1, 0, {"ready"}, {}, 0, 0, false, true},
      {"resume position", 1, 30, {"ready", "likely"}, {30}, 0, 1, true, false},
      {"resume of a live programme", 2, 30, {"ready"}, {30}, 0, 0, false, true},
      {"resume of a downloaded file", 3, 30, {"ready"}, {30}, 0, 0, false, true},
      {"position at the duration starts at 0", 1, 100, {"ready", "likely"}, {}, 0, 1, true, false},
      {"position past the duration starts at 0", 1, 250, {"ready"}, {}, 0, 0, false, true},
      {"live channel keeps its position", 0, 30, {"ready", "likely"}, {}, 30, 1, true, false},
      {"download information keeps its position", 4, 30, {"ready", "likely"}, {}, 30, 1, true, false},
      {"buffering spins and stops", 1, 0, {"ready", "likely", "empty"}, {}, 0, 1, false, true},
      {"refilled buffer plays again",
       1,
       0,
       {"ready", "likely", "empty", "unlikely", "likely"},
       {},
       0,
       2,
       true,
       false},
      {"end rests paused", 1, 0, {"ready", "likely", "end"}, {}, 0, 1, false, false},
      {"play after the end restarts at 0",
       1,
       0,
       {"ready", "likely", "end", "button"},
       {0},
       0,
       2,
       true,
       false},
      {"pause by the button", 1, 0, {"ready", "likely", "button"}, {}, 0, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the size check below counts only the media players this case
    // created.
    engines.clear();
    makeAndPlay(c.ptype, c.playedTime);
    ASSERT_EQ(engines.size(), 1u);
    for (const auto& e : c.events) {
      if (e == "ready") engine().ready(100);
      if (e == "likely") engine().setLikely(true);
      if (e == "unlikely") engine().setLikely(false);
      if (e == "empty") engine().setEmpty(true);
      if (e == "end") engine().reachEnd();
      if (e == "button") player->playPauseHandler();
    }
    // The whole list is compared, so a superfluous seek fails the case just as a missing one does.
    EXPECT_EQ(engine().seeks, c.seeks);
    EXPECT_EQ(player->playedTime, c.playedTimeAfter);
    EXPECT_EQ(engine().plays, c.plays);
    EXPECT_EQ(player->isPlaying(), c.playing);
    EXPECT_EQ(spinning(), c.spinner);
    EXPECT_EQ(engine().urls, std::vector<std::string>{"http://media.test/a.mp4"});
  }
}

TEST_F(VideoPlayerKitTest, TheSameUrlAgainNeitherReloadsNorRestartsAndAnEmptyOneOnlyPauses) {
  makeAndPlay(1);
  engine().ready(100);
  engine().setLikely(true);
  int changed = 0;
  fnd::ObserverBag bag;
  // Registered after the first start, so the counter sees only what the repeated start and the
  // empty URL post. The counter is declared before the bag and therefore outlives it.
  bag.add(VideoPlayerKit::kVideoChangedNotification, [&](const fnd::Notification&) { ++changed; });
  // Starting the same page again still announces the video, but leaves the loaded item alone: one
  // URL and one play call remain.
  playPage(*player);
  EXPECT_EQ(engine().urls.size(), 1u);
  EXPECT_EQ(engine().plays, 1);
  EXPECT_EQ(changed, 1);

  // Sets the fake playing directly, so the pause checked below must come from the call with no
  // URL.
  engine().play();
  player->playVideoWithTitle("x", std::nullopt, "id", std::nullopt, false, false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(spinning());
  EXPECT_EQ(changed, 1) << "no notification for an empty URL";
  // The call without a URL does not overwrite the description of the current video, which still
  // holds the last real address.
  EXPECT_EQ(player->currentVideoInfo()["playUrl"], "http://media.test/a.mp4");
}

TEST_F(VideoPlayerKitTest, AFailedStreamIsDroppedAndThePlayButtonOrAResumeLoadsItAgain) {
  for (const std::string how : {"button", "resume"}) {
    SCOPED_TRACE(how);
    engines.clear();
    makeAndPlay(1);
    // A failure makes the controller let go of both the media player and the current URL. With the
    // URL cleared, the next attempt is not mistaken for the same stream already loaded, and a
    // second fake appears.
    engine().fail();
    EXPECT_EQ(player->videoPlayer(), nullptr);
    EXPECT_FALSE(player->currentUrl());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);
    // The error message removes itself; 1.1 seconds on the manual clock is enough for it to be
    // gone.
    advance(1.1);
    EXPECT_EQ(hudText(), "");

    // Both routes must end in the same reload, so the checks after this line are shared.
    how == "button" ? player->playPauseHandler() : player->resumeVideoPlay();
    ASSERT_EQ(engines.size(), 2u) << "a new media player for the same programme";
    EXPECT_EQ(engine().urls, std::vector<std::string>{"http://media.test/a.mp4"});
    engine().ready(100);
    engine().setLikely(true);
    EXPECT_TRUE(player->isPlaying());
  }
}

TEST_F(VideoPlayerKitTest, TheEndOfAStreamLeavesAFileGoesToTheNextEpisodeOrLeavesFullScreen) {
  struct Case {
    const char* name;
    long ptype;
    bool autoNext;
    std::size_t episodes;
    long seriesIndex;
    bool fullScreen;
    // Expected numbers of calls to leave the page, go to the next episode and leave full screen,
    // as counted by the test controller.
    int leave, next, minimize;
  };
  // With three episodes, index 1 still has a successor at index 2, so the end leads to one next
  // call and full screen stays. Index 2 is the last, so the end leaves full screen instead. A
  // downloaded file leaves the page even with auto-play on and more episodes to come.
  const std::vector<Case> cases = {
      {"downloaded file leaves (and full screen with it)", 3, true, 3, 0, true, 1, 0, 1},
      {"next episode", 1, true, 3, 1, true, 0, 1, 0},
      {"last episode leaves full screen", 1, true, 3, 2, true, 0, 0, 1},
      {"no episodes", 1, true, 0, 0, false, 0, 0, 0},
      {"auto-play off", 1, false, 3, 0, true, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engines.clear();
    fnd::UserDefaults::standard().setBool(VideoPlayerKit::kAutoPlayNextKey, c.autoNext);
    make(page(c.ptype, {stream("8", "http://media.test/a.mp4")}, c.episodes));
    playPage(*player);
    // Set after the start and before the end report, so the handling of the end works with exactly
    // these values.
    player->seriesIndex = c.seriesIndex;
    player->fullScreenModeToggled = c.fullScreen;
    engine().ready(100);
    engine().setLikely(true);
    engine().reachEnd();
    // Holds for every case: whatever else the end leads to, the next play of this item has to
    // begin at 0.
    EXPECT_TRUE(player->seekToZeroBeforePlay);
    EXPECT_EQ(player->leaveCalls, c.leave);
    EXPECT_EQ(player->nextCalls, c.next);
    EXPECT_EQ(player->minimizeCalls, c.minimize);
    if (c.leave) {
      // The play button normally loads a missing stream again, as after a failure. A controller
      // that has left its page must not, so the count of fakes stays at one.
      player->playPauseHandler();
      EXPECT_EQ(player->videoPlayer(), nullptr) << "a player that was left plays nothing again";
      EXPECT_EQ(engines.size(), 1u);
    }
  }
}

TEST_F(VideoPlayerKitTest, OnePairOfTimeObserversHoweverOftenPlaybackStartsAndNoneForALiveStream) {
  makeAndPlay(1);
  engine().ready(100);
  engine().setLikely(true);
  ASSERT_EQ(engine().timeObserverCount(), 2u);
  const double width = player->videoPlayerView()->videoScrubber->frame().width();
  ASSERT_GT(width, 0);
  // The interval is the time in which the knob moves half a point: half the duration divided by
  // the bar's width. A bar 200 points wide and 100 seconds long would give 0.25 seconds.
  EXPECT_NEAR(engine().timeObservers.begin()->second.toSeconds(), 0.5 * 100 / width, 1e-6)
      << "the seek bar moves by half a point";
  // Each round pauses and plays again, so the loop ends in the playing state. If every start added
  // observers without regard to the existing pair, the count would be well above 2 by now.
  for (int i = 0; i < 5; ++i) {
    player->playPauseHandler();
    player->playPauseHandler();
  }
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(engine().timeObserverCount(), 2u);

  engines.clear();
  // A live stream has no position to follow, so no observers are registered, the seek bar and
  // buffered bar are hidden, and the position label carries a fixed word.
  make(page(0, {stream("8", "http://media.test/live.m3u8")}));
  playPage(*player);
  engine().readyLive();
  engine().setLikely(true);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(engine().timeObserverCount(), 0u);
  const auto& view = *player->videoPlayerView();
  EXPECT_EQ(view.currentPositionLabel->text(), "LIVE");
  EXPECT_FALSE(view.currentPositionLabel->isHidden());
  EXPECT_TRUE(view.videoScrubber->isHidden());
  EXPECT_TRUE(view.progressView->isHidden());
}

TEST_F(VideoPlayerKitTest, AZeroWidthSeekBarSetsTheClockOnceAndARefusedObserverShowsTheError) {
  makeAndPlay(1);
  auto& view = *player->videoPlayerView();
  // The observer interval is divided by this width. With 0 there is no usable interval, so
  // updatePlaybackProgress() writes the labels once and registers nothing.
  view.videoScrubber->setFrame({0, 0, 0, 2});
  engine().ready(75);
  engine().now = 12.7;
  player->updatePlaybackProgress();
  EXPECT_EQ(engine().timeObserverCount(), 0u);
  // The clock drops the fraction: 12.7 seconds shows as 12. The trailing space is part of the
  // label's text, and the separator stands in a label of its own. The other label shows the full
  // duration, 75 seconds as 01:15.
  EXPECT_EQ(view.currentPositionLabel->text(), "00:12 ");
  EXPECT_EQ(view.timeLeftLabel->text(), "01:15");
  EXPECT_EQ(view.underline->text(), "/");

  // The width must be usable again, otherwise the call would stop at the zero-width case and never
  // reach the refused registration.
  view.videoScrubber->setFrame({0, 0, 200, 2});
  engine().refuseTimeObservers = true;
  player->updatePlaybackProgress();
  EXPECT_EQ(engine().timeObserverCount(), 0u);
  EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);
}

TEST_F(VideoPlayerKitTest, TheScrubberAndTheBufferedBarFollowTheItem) {
  makeAndPlay(1);
  auto& view = *player->videoPlayerView();
  engine().ready(200);
  // Progress is the loaded time over the duration: 50 of 200 seconds gives 0.25. The scrubber uses
  // the same scale for the current time, while availableDuration() stays in seconds.
  engine().setLoaded(50);
  EXPECT_DOUBLE_EQ(view.progressView->progress(), 0.25);
  engine().now = 50;
  player->syncScrubber();
  EXPECT_DOUBLE_EQ(view.videoScrubber->value(), 0.25);
  EXPECT_DOUBLE_EQ(player->availableDuration(), 50);
}

TEST_F(VideoPlayerKitTest, DraggingSeeksWithTheFingerAndResumesOnlyWhenItWasPlaying) {
  for (bool wasPlaying : {false, true}) {
    SCOPED_TRACE(wasPlaying ? "playing" : "paused");
    engines.clear();
    makeAndPlay(1);
    engine().ready(3600);
    engine().setLikely(true);
    if (!wasPlaying) player->playPauseHandler();
    ASSERT_EQ(player->isPlaying(), wasPlaying);
    // The first start has already been counted, so the check after the drag compares with this
    // number and not with 0.
    const int plays = engine().plays;
    auto& view = *player->videoPlayerView();

    // Grabbing the bar pauses playback and records whether it was running. That record alone
    // decides whether letting go resumes.
    player->scrubbingDidBegin();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->restoreVideoPlayStateAfterScrubbing, wasPlaying);
    // The bar's value is a fraction of the duration: of 3600 seconds, 0.1 is 360, 0.25 is 900 and
    // 0.5 is 1800. Every move seeks at once, without waiting for the release.
    for (double value : {0.1, 0.25, 0.5}) {
      view.videoScrubber->setValue(value);
      player->scrubberIsScrolling();
    }
    EXPECT_EQ(engine().seeks, (std::vector<double>{360, 900, 1800}));
    EXPECT_EQ(view.currentPositionLabel->text(), "30:00 ");
    // From one hour on the clock gains an hours field, so 3600 seconds reads 01:00:00 while the
    // position of 1800 still reads 30:00.
    EXPECT_EQ(view.timeLeftLabel->text(), "01:00:00");
    player->scrubbingDidEnd();
    EXPECT_TRUE(spinning());
    // The buffer runs dry and refills after the release, as when the last seek lands late. Only
    // the refill stops the spinner and, if the stream was playing before, starts it again.
    engine().setLikely(false);
    engine().setLikely(true);
    EXPECT_EQ(player->isPlaying(), wasPlaying);
    EXPECT_EQ(engine().plays, plays + (wasPlaying ? 1 : 0));
    EXPECT_FALSE(spinning());
  }
}

TEST_F(VideoPlayerKitTest, ControlsHideFourSecondsAfterTheLastShowOnlyWhilePlaying) {
  makeAndPlay(1);
  auto& view = *player->videoPlayerView();
  int shows = 0, hides = 0;
  fnd::ObserverBag bag;
  bag.add(VideoPlayerKit::kWillShowControlsNotification, [&](const fnd::Notification&) { ++shows; });
  bag.add(VideoPlayerKit::kWillHideControlsNotification, [&](const fnd::Notification&) { ++hides; });
  engine().ready(100);
  engine().setLikely(true);
  EXPECT_EQ(view.playerControlBar->alpha(), 1);
  advance(3.5);
  // Seven seconds will have passed since the first show but only 3.5 since this one, so the
  // controls must still be visible. The further 0.6 makes 4.1 and passes the limit of four.
  player->showControls();
  advance(3.5);
  EXPECT_EQ(view.detailControlView->alpha(), 1) << "every show restarts the count";
  EXPECT_EQ(hides, 0);
  advance(0.6);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(view.detailControlView->alpha(), 0);

  player->playPauseHandler();  // pause: the controls stay
  EXPECT_EQ(view.detailControlView->alpha(), 1);
  advance(10);
  EXPECT_EQ(hides, 1);
  // Pausing must also cancel the pending hide, or the controls would vanish from a paused picture.
  EXPECT_FALSE(player->hideControlsPending());

  view.lockScreen = true;
  const int before = shows;
  player->showControls();
  EXPECT_EQ(shows, before) << "a locked screen shows nothing";
  view.lockScreen = false;

  // An explicit hide works even while paused. It takes away the title, but the action bar and the
  // lock button stay visible.
  player->hideControlsAnimated(false);
  EXPECT_EQ(view.actionControlBar->alpha(), 1);
  EXPECT_EQ(view.bt_lock->alpha(), 1);
  EXPECT_EQ(view.titleVC->alpha(), 0);
}

// Each stream that starts shows its own page's favourite and download state on both pairs of
// buttons, whatever the stream before showed.
TEST_F(VideoPlayerKitTest, AStreamThatStartsShowsItsPagesFavouriteAndDownloadState) {
  struct Case {
    bool favourite;
    long download;
    const char* favouriteTitle;
    const char* downloadTitle;
  };
  const Case cases[] = {
      {true, 2, VideoPlayerKit::kFavoriteDoneTitle, VideoPlayerKit::kDownloadedTitle},
      {false, 3, VideoPlayerKit::kFavoriteTitle, VideoPlayerKit::kDownloadingTitle},
      {true, 1, VideoPlayerKit::kFavoriteDoneTitle, VideoPlayerKit::kDownloadingTitle},
      {false, 4, VideoPlayerKit::kFavoriteTitle, VideoPlayerKit::kDownloadTitle},
  };
  // One controller serves all the cases, so button titles left from the previous stream would show
  // up as failures.
  make(page(1));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // The counter gives each page its own address. A repeated address would count as the stream
    // already playing and would not start afresh.
    auto info = page(1, {stream("8", "http://media.test/" + std::to_string(n++) + ".mp4")});
    info->setIsFavorite(c.favourite);
    info->setDownLoadStatus(c.download);
    player->videoPageInfo = info;
    playPage(*player);
    auto& v = *player->videoPlayerView();
    EXPECT_EQ(v.bt_favorate->titleForState(ui::ControlState::Normal), c.favouriteTitle);
    EXPECT_EQ(v.bt_download->titleForState(ui::ControlState::Normal), c.downloadTitle);
  }
}

TEST_F(VideoPlayerKitTest, TheNearestQualityToTheSavedOneWinsTheLaterOnATie) {
  struct Case {
    std::optional<std::string> saved;
    std::vector<std::string> ids;
    // Without a saved quality this index picks the stream directly. If it lies outside the list
    // nothing is chosen and it stays as it was.
    long indexBefore;
    std::optional<std::string> chosen;
    long indexAfter;
  };
  // Distance is the difference between the numeric ids. For a saved 8, id 2 is 6 away and 16 is 8
  // away, so 2 wins. For a saved 5, ids 2 and 8 are both 3 away, and the later one wins. An empty
  // list chooses nothing and keeps index 3.
  const std::vector<Case> cases = {
      {"4096", {"2", "8", "16"}, 0, "16", 2},
      {"8", {"2", "16"}, 1, "2", 0},
      {"16", {"8", "4096"}, 1, "8", 0},
      {"5", {"2", "8"}, 0, "8", 1},
      {"8", {}, 3, std::nullopt, 3},
      {std::nullopt, {"2", "8", "16"}, 1, "8", 1},
      {std::nullopt, {"2", "8"}, 5, std::nullopt, 5},
      {"16", {"2", "x", "16"}, 0, "16", 2},
      // Ids at the ends of the integers: distances that do not fit an integer still compare.
      {"-9223372036854775808", {"2", "8"}, 1, "2", 0},
      {"16", {"-9223372036854775808", "9223372036854775807", "8"}, 0, "8", 2},
      {"99999999999999999999", {"8", "4096", "2"}, 0, "4096", 1},
  };
  make(page(1));
  auto& defaults = fnd::UserDefaults::standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved.value_or("none") + " among " + std::to_string(c.ids.size()));
    // No saved quality means the key is absent, so it is removed; otherwise the value of the
    // previous case would still apply.
    c.saved ? defaults.setString(VideoPlayerKit::kQualityPreferenceKey, *c.saved)
            : defaults.remove(VideoPlayerKit::kQualityPreferenceKey);
    std::vector<std::shared_ptr<VideoInfo>> streams;
    for (const auto& id : c.ids) streams.push_back(stream(id, "http://media.test/" + id));
    player->qualityIndex = c.indexBefore;
    // Besides returning the stream, the call writes the chosen position to qualityIndex, so both
    // results are checked.
    auto chosen = player->getMyFavriteWatchQuality(page(1, streams));
    EXPECT_EQ(chosen ? chosen->quaityId() : std::nullopt, c.chosen);
    EXPECT_EQ(player->qualityIndex, c.indexAfter);
  }
}

TEST_F(VideoPlayerKitTest, AQualitySwitchContinuesAtThePositionAndRefusesAStreamWithoutAnAddress) {
  fnd::UserDefaults::standard().setString(VideoPlayerKit::kQualityPreferenceKey, "8");
  make(page(1, {stream("2", "http://media.test/sd.mp4"), stream("8", "http://media.test/hd.mp4"),
                stream("16", ""), stream("4096", "http://media.test/raw.mp4")}));
  player->videoPageInfo->setCurrentPlayUrl("http://media.test/hd.mp4");
  playPage(*player);
  auto& view = *player->videoPlayerView();
  EXPECT_EQ(player->qualityIndex, 1);
  // The view counts qualities from 1, the controller from 0: index 1 is number 2 here.
  EXPECT_EQ(view.initQulityNum, 2u);
  EXPECT_EQ(view.bt_quality->currentTitle(), "高清");
  engine().ready(600);
  engine().setLikely(true);
  engine().now = 61.6;

  // The refusal has to come before anything is changed: index, button title, saved preference and
  // loaded URL all stay as they were, and playback is not interrupted.
  view.selectQualityBlock(2);  // "超清" has no address
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->qualityIndex, 1);
  EXPECT_EQ(view.bt_quality->currentTitle(), "高清");
  EXPECT_EQ(fnd::UserDefaults::standard().string(VideoPlayerKit::kQualityPreferenceKey), "8");
  EXPECT_EQ(engine().urls.size(), 1u);

  view.selectQualityBlock(1);  // the one playing
  EXPECT_EQ(engine().urls.size(), 1u);
  EXPECT_TRUE(player->isPlaying());

  view.selectQualityBlock(3);
  EXPECT_EQ(player->qualityIndex, 3);
  EXPECT_EQ(view.bt_quality->currentTitle(), "原画");
  EXPECT_EQ(fnd::UserDefaults::standard().string(VideoPlayerKit::kQualityPreferenceKey), "4096");
  EXPECT_EQ(player->videoPageInfo->currentPlayUrl(), "http://media.test/raw.mp4");
  EXPECT_EQ(engine().urls.back(), "http://media.test/raw.mp4");
  EXPECT_EQ(player->currentVideoInfo()["videoID"], "c-12");
  engine().ready(600);
  // The position is rounded to whole seconds when it is carried over, so 61.6 becomes 62. The seek
  // waits until the new item reports that it is ready.
  EXPECT_EQ(engine().seeks.back(), 62) << "the new stream continues where the old one was";
}

TEST_F(VideoPlayerKitTest, TheMobileNetworkRuleAsksOrPlays) {
  struct Case {
    const char* name;
    bool setting;
    int status;
    bool consent;
    long ptype;
    bool asks;
  };
  // Statuses 1, 3 and 4 count as mobile networks, 2 is the wireless LAN and 0 is no connection.
  // The question needs a mobile status, the setting switched on, no earlier consent and a
  // programme that is not a downloaded file.
  const std::vector<Case> cases = {
      {"wireless LAN", true, 2, false, 1, false},    {"mobile asks", true, 3, false, 1, true},
      {"mobile 1 asks", true, 1, false, 1, true},    {"mobile 4 asks", true, 4, false, 2, true},
      {"consent given", true, 3, true, 1, false},    {"setting off", false, 3, false, 1, false},
      {"downloaded file", true, 3, false, 3, false}, {"no network", true, 0, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engines.clear();
    // An alert left open by the previous case would otherwise be taken for this case's question.
    ui::AlertView::reset();
    DataCenter::sharedDataCenter().setShouldWatchIn3G(c.consent);
    fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, c.setting);
    make(page(c.ptype, {stream("8", "http://media.test/a.mp4")}));
    player->networkStatus = c.status;
    playPage(*player);
    engine().ready(100);
    engine().setLikely(true);
    // The item is ready and buffered in every case, so the network rule is the only thing that can
    // hold playback back.
    EXPECT_EQ(player->isPlaying(), !c.asks);
    auto alert = ui::AlertView::visibleAlert();
    ASSERT_EQ(alert != nullptr, c.asks);
    if (alert) {
      EXPECT_EQ(alert->title(), VideoPlayerKit::kNetworkAlertTitle);
      EXPECT_EQ(alert->message(), VideoPlayerKit::kNetworkAlertMessage);
      EXPECT_EQ(alert->buttonTitleAt(0), VideoPlayerKit::kNetworkAlertNo);
      EXPECT_EQ(alert->buttonTitleAt(1), VideoPlayerKit::kNetworkAlertYes);
    }
  }
}

TEST_F(VideoPlayerKitTest, ConsentPlaysTheSameItemAtOnceAndARefusalHoldsPlaybackBack) {
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  make(page(1, {stream("8", "http://media.test/a.mp4")}));
  player->networkStatus = 3;
  playPage(*player);
  engine().ready(100);
  engine().setLikely(true);
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  alert->clickButton(0);  // "否"
  EXPECT_FALSE(player->shouldPlay());
  EXPECT_FALSE(DataCenter::sharedDataCenter().shouldWatchIn3G());
  // Even with the network condition gone, the refusal stays in force on the controller itself
  // until a question is answered with yes.
  player->networkStatus = 2;
  player->playPauseHandler();
  EXPECT_FALSE(player->isPlaying()) << "after a refusal nothing plays, even on a wireless LAN";

  player->networkStatus = 3;
  // Started by hand, so that the check below proves that consent stops the spinner.
  player->videoPlayerView()->activityIndicator->startAnimating();
  // The first alert has already been answered, so the handler is called directly. Index 1 is the
  // consenting button; it lifts the earlier refusal and records the consent in the data center.
  player->networkAlertAnswered(1);  // as the next prompt's "是,使用2G/3G网络"
  EXPECT_TRUE(DataCenter::sharedDataCenter().shouldWatchIn3G());
  EXPECT_TRUE(player->isPlaying()) << "the unchanged item starts at once";
  EXPECT_FALSE(spinning());
  EXPECT_EQ(engine().urls.size(), 1u);
  EXPECT_EQ(engines.size(), 1u);
}

TEST_F(VideoPlayerKitTest, ConsentAfterAFailureLoadsTheProgrammeAgain) {
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  make(page(1, {stream("8", "http://media.test/a.mp4")}));
  player->networkStatus = 3;
  playPage(*player);
  // The failure leaves no item behind. Consent therefore cannot just start playback as it does for
  // an unchanged item, but has to load the programme into a second media player.
  engine().fail();
  player->playPauseHandler();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  alert->clickButton(1);
  ASSERT_EQ(engines.size(), 2u);
  EXPECT_EQ(engine().urls, std::vector<std::string>{"http://media.test/a.mp4"});
  engine().ready(100);
  engine().setLikely(true);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerKitTest, LeavingTheWirelessLanForAMobileNetworkPauses) {
  struct Case {
    bool setting;
    int from, to;
    bool pauses;
  };
  // Only a change from 2 to 1, 3 or 4 pauses, and only with the setting on. Moving between mobile
  // networks, or arriving on one from no connection, leaves playback running.
  const std::vector<Case> cases = {{true, 2, 3, true},   {true, 2, 1, true},  {true, 2, 4, true},
                                   {false, 2, 3, false}, {true, 3, 4, false}, {true, 0, 3, false},
                                   {true, 3, 2, false},  {true, 2, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    engines.clear();
    fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, c.setting);
    makeAndPlay(1);
    engine().ready(100);
    engine().setLikely(true);
    // The old status is set by hand because the notification carries only the new one; the
    // controller compares the two.
    player->previousStatus = c.from;
    fnd::NotificationCenter::defaultCenter().post("AppNetWorkIsIn3G", c.to);
    EXPECT_EQ(player->isPlaying(), !c.pauses);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr) << "no prompt at this point";
  }
}

// Two qualities may share one address (the stand-in's programmes do): choosing the other one
// changes the choice and leaves the stream playing where it is.
TEST_F(VideoPlayerKitTest, AQualityWithTheAddressAlreadyPlayingKeepsPlaying) {
  fnd::UserDefaults::standard().remove(VideoPlayerKit::kQualityPreferenceKey);
  make(page(1, {stream("2", "http://media.test/sd.mp4"), stream("8", "http://media.test/hd.mp4"),
                stream("16", "http://media.test/hd.mp4")}));
  // With no saved preference the index decides which quality starts, here the first of the two
  // that share an address.
  player->qualityIndex = 1;
  player->videoPageInfo->setCurrentPlayUrl("http://media.test/hd.mp4");
  playPage(*player);
  engine().ready(600);
  engine().setLikely(true);
  engine().now = 61.6;
  auto& view = *player->videoPlayerView();
  // Brings the label to 01:01 before the switch, so the later check shows that choosing the other
  // quality did not reset the clock.
  player->syncPlayClock();

  view.selectQualityBlock(2);
  EXPECT_EQ(player->qualityIndex, 2);
  EXPECT_EQ(view.bt_quality->currentTitle(), "超清");
  EXPECT_EQ(view.initQulityNum, 3u) << "the list marks the choice";
  EXPECT_EQ(fnd::UserDefaults::standard().string(VideoPlayerKit::kQualityPreferenceKey), "16");
  EXPECT_TRUE(player->isPlaying()) << "the same stream goes on";
  EXPECT_FALSE(spinning());
  EXPECT_EQ(view.currentPositionLabel->text(), "01:01 ");
  EXPECT_EQ(engine().urls.size(), 1u);
  EXPECT_EQ(player->playedTime, 0u) << "no position left waiting for an item that will not come";
}

// The host's remembered position waits for the item to be ready; a switch before then must not
// replace it with the unopened item's 0.
TEST_F(VideoPlayerKitTest, AQualitySwitchWhileTheStreamOpensKeepsTheRememberedPosition) {
  fnd::UserDefaults::standard().remove(VideoPlayerKit::kQualityPreferenceKey);
  auto info = page(1, {stream("2", "http://media.test/sd.mp4"), stream("8", "http://media.test/hd.mp4")});
  info->setPlayedTime(300);
  make(info);
  playPage(*player);
  // Confirms that the position is still waiting: no ready report has been sent, so nothing has
  // used it yet.
  ASSERT_EQ(player->playedTime, 300u);
  player->videoPlayerView()->selectQualityBlock(1);
  ASSERT_EQ(engine().urls.back(), "http://media.test/hd.mp4");
  engine().ready(600);
  // Exactly one seek, to 300: the switch neither lost the position nor added a seek of its own.
  EXPECT_EQ(engine().seeks, std::vector<double>{300});
}

// A grab of the seek bar while playing resumes once the item can keep up. The item may already
// be able to when the finger lifts (the seek landed while it was held, or a tap on the knob made
// no seek at all): then nothing more will report it, and waiting would leave it paused with the
// spinner running.
TEST_F(VideoPlayerKitTest, ReleasingTheSeekBarAfterTheSeekLandedResumesAndStopsTheSpinner) {
  struct Case {
    const char* name;
    bool wasPlaying;
    // False stands for a tap on the knob, which makes no seek and so brings no new buffer report.
    bool moved;
  };
  const std::vector<Case> cases = {{"playing, dragged and held", true, true},
                                   {"playing, tapped on the knob", true, false},
                                   {"paused, dragged and held", false, true},
                                   {"paused, tapped on the knob", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engines.clear();
    make(page(1, {stream("8", "http://media.test/a.mp4")}));
    playPage(*player);
    engine().ready(100);
    engine().setLikely(true);
    if (!c.wasPlaying) player->playPauseHandler();
    player->scrubbingDidBegin();
    if (c.moved) {
      player->videoPlayerView()->videoScrubber->setValue(0.5);
      player->scrubberIsScrolling();
      engine().setLikely(false);
      engine().setLikely(true);  // landed while the finger is still down
    }
    player->scrubbingDidEnd();
    // Runs whatever is already due without moving the clock, so a resume put off to the next turn
    // counts too.
    advance(0);
    EXPECT_EQ(player->isPlaying(), c.wasPlaying);
    EXPECT_FALSE(spinning());
  }
}

// After the end the next stream starts afresh: pausing it must not jump back to its start.
TEST_F(VideoPlayerKitTest, PausingAStreamStartedAfterTheEndOfAnotherStaysWhereItIs) {
  fnd::UserDefaults::standard().remove(VideoPlayerKit::kQualityPreferenceKey);
  make(page(1, {stream("2", "http://media.test/sd.mp4"), stream("8", "http://media.test/hd.mp4")}));
  playPage(*player);
  engine().ready(100);
  engine().setLikely(true);
  engine().reachEnd();
  // Makes sure the restart mark is really set before the switch; without it the rest of the test
  // would prove nothing.
  ASSERT_TRUE(player->seekToZeroBeforePlay);
  player->videoPlayerView()->selectQualityBlock(1);
  engine().ready(100);
  engine().setLikely(true);
  ASSERT_TRUE(player->isPlaying());
  engine().now = 40;
  // Copied just before the pause, so only a seek caused by the pause itself can make the
  // comparison fail.
  const auto seeks = engine().seeks;
  player->playPauseHandler();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(engine().seeks, seeks) << "no seek to 0";
  EXPECT_EQ(engine().now, 40);
}

// On a mobile network the question is put once, however often the stream asks to play while it
// stands; once answered yes, neither this stream nor the next quality asks again.
TEST_F(VideoPlayerKitTest, TheMobileNetworkQuestionIsPutOnceAndAYesHoldsForTheNextStream) {
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  fnd::UserDefaults::standard().remove(VideoPlayerKit::kQualityPreferenceKey);
  make(page(1, {stream("2", "http://media.test/sd.mp4"), stream("8", "http://media.test/hd.mp4")}));
  player->networkStatus = 3;
  playPage(*player);
  engine().ready(100);
  engine().setLikely(true);
  // The refill and the button press are two more requests to play while the alert is open. Neither
  // may queue a second alert behind it.
  engine().setLikely(false);
  engine().setLikely(true);
  player->playPauseHandler();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(ui::AlertView::queuedCount(), 0u);
  EXPECT_FALSE(player->isPlaying());
  alert->clickButton(1);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(spinning());

  engine().now = 20;
  // The new stream must pass the network check on the recorded consent alone. It also continues at
  // 20, the position of the old stream at the switch.
  player->videoPlayerView()->selectQualityBlock(1);
  engine().ready(100);
  engine().setLikely(true);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
  EXPECT_EQ(engine().seeks.back(), 20);
}

}  // namespace
