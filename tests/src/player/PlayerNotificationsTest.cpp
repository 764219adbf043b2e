// What the player hears: the application going inactive and coming back, the headset, its own
// show and hide notices for the top view; registered once however often the top view is set,
// and not at all for a player that does not fade a top view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Image.hpp"
#include "tests/src/player/FullScreenFixture.hpp"

namespace {

// Counts the kPlayPingLunNotification posts in pings. An interruption that a player handles adds
// one, so 0 means that nobody heard it and 2 would mean a double registration.
class PlayerNotificationsTest : public FullScreenFixture {
 protected:
  void SetUp() override {
    FullScreenFixture::SetUp();
    pingToken_ = fnd::NotificationCenter::defaultCenter().addObserver(
        VideoPlayerKit::kPlayPingLunNotification, [this](const fnd::Notification&) { ++pings; });
  }
  void TearDown() override {
    // The observer's lambda captures this fixture, so it has to be removed before the fixture goes
    // away.
    fnd::NotificationCenter::defaultCenter().removeObserver(pingToken_);
    FullScreenFixture::TearDown();
  }
  // Posts false for going inactive and true for coming back, then settles so that anything the
  // handler left queued is done before a test checks.
  void interrupt(bool active) {
    fnd::NotificationCenter::defaultCenter().post(VideoPlayerKit::kInterruptNotification, active);
    settle();
  }
  int pings = 0;

 private:
  fnd::ObserverToken pingToken_;
};

TEST_F(PlayerNotificationsTest, AnInterruptionPausesAndTheReturnResumesByPlayType) {
  struct Case {
    const char* name;
    long ptype;  // -1: no page
    bool playing;
    bool active;
    bool playingAfter;
    std::size_t newItems;  // items loaded by the return
  };
  // Play types 0 and 2 are the live ones: a return from a pause leaves them wanting to play but
  // not yet playing, while 1, 3 and 4 play at once. A return that finds the player already playing
  // leaves it so.
  const Case cases[] = {
      {"going inactive pauses", 1, true, false, false, 0},
      {"going inactive while paused", 1, false, false, false, 0},
      {"on demand continues", 1, false, true, true, 0},
      {"a downloaded file continues", 3, false, true, true, 0},
      {"download information continues", 4, false, true, true, 0},
      {"a live channel starts its stream again and waits for it", 0, false, true, false, 0},
      {"a live programme starts its stream again and waits for it", 2, false, true, false, 0},
      {"on demand already playing", 1, true, true, true, 0},
      {"live already playing", 0, true, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Dropping the engines and the count of the previous row keeps the checks about this row
    // alone.
    engines.clear();
    pings = 0;
    make(c.ptype);
    play(c.ptype == 0 || c.ptype == 2 ? 0 : 600);
    // 41.6 rounds to the 42 checked below; cutting off the fraction would give 41.
    engine().now = 41.6;
    if (!c.playing) player->pauseVideo();
    // Both counts are taken after the optional pause and before the notice, so a difference comes
    // from the notice alone.
    const auto items = engine().urls.size();
    const int plays = engine().plays;
    // The two lock flags start out different, so the view's turns true only if the notice passes
    // the player's on.
    player->lockingBL = true;
    playerView().lockingBL = false;
    interrupt(c.active);
    EXPECT_EQ(player->isPlaying(), c.playingAfter);
    // shouldPlay follows the notice, not the outcome: a paused live row ends with shouldPlay true
    // and isPlaying false while it waits for its stream.
    EXPECT_EQ(player->shouldPlay(), c.active);
    EXPECT_EQ(engine().urls.size(), items + c.newItems);
    // One more play call is expected only where a paused player ends up playing. A return while
    // already playing must not call play again.
    EXPECT_EQ(engine().plays, plays + (c.active && !c.playing && c.playingAfter ? 1 : 0));
    if (c.active && !c.playing && (c.ptype == 0 || c.ptype == 2)) {
      EXPECT_EQ(player->playedTime, 42u) << "the position, to the nearest second";
      EXPECT_TRUE(playerView().activityIndicator->isAnimating());
    }
    EXPECT_EQ(pings, 1) << "the detail screen is told once";
    EXPECT_TRUE(playerView().lockingBL) << "the view hears the lock state";
    EXPECT_EQ(playerView().playPauseButton->currentImage(),
              ui::Image::named(c.playingAfter ? "suspend_btn" : "play_btn"));
  }
}

TEST_F(PlayerNotificationsTest, ALiveReturnAfterAQualitySwitchLoadsThePageStreamAgain) {
  make(0);
  play(0);
  // The page now names another URL than the one playback started with. The return has to read the
  // page afresh, so the engine's list grows from one URL to two and ends with the new one.
  player->videoPageInfo->setCurrentPlayUrl("http://media.test/live-hd.m3u8");
  interrupt(false);
  interrupt(true);
  EXPECT_EQ(engine().urls.back(), "http://media.test/live-hd.m3u8");
  EXPECT_EQ(engine().urls.size(), 2u);
}

TEST_F(PlayerNotificationsTest, AnInterruptionHoldsPlaybackBackUntilTheReturn) {
  make(1);
  play();
  interrupt(false);
  // A start asked for while inactive must not take effect; the return then starts playback without
  // a second request.
  player->playvideoAfterAsk();
  EXPECT_FALSE(player->isPlaying());
  interrupt(true);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(PlayerNotificationsTest, AnUnpluggedHeadsetPausesAndShowsTheControls) {
  make(1);
  play();
  // Hidden first, so that the alpha of 1 at the end shows that the notice brought the controls
  // back.
  player->hideControlsAnimated(false);
  fnd::NotificationCenter::defaultCenter().post("ununpluggingHeadsetNotification");
  settle();
  advance(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(playerView().playPauseButton->currentImage(), ui::Image::named("play_btn"));
  EXPECT_EQ(playerView().playerControlBar->alpha(), 1);
}

TEST_F(PlayerNotificationsTest, AHeadsetPulledOutOfTheAudioRoutePausesThePlayer) {
  make(1);
  play();
  auto& session = media::AudioSession::shared();
  // A route change by itself must not pause; the reason decides, as the second change shows.
  session.injectRouteChange(static_cast<int>(media::RouteChangeReason::NewDeviceAvailable), "Headphone");
  settle();
  EXPECT_TRUE(player->isPlaying()) << "plugging in goes on playing";
  session.injectRouteChange(static_cast<int>(media::RouteChangeReason::OldDeviceUnavailable), "Speaker");
  settle();
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerNotificationsTest, SettingTheTopViewAgainRegistersOnceAndTheTopViewFadesWithTheControls) {
  make(1);
  play();
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 30});
  host->view()->addSubview(second);
  player->setTopView(second);
  // Setting the same view twice, after the earlier top view, gives repeated chances to register,
  // yet one interruption must still give one ping.
  player->setTopView(second);
  interrupt(false);
  EXPECT_EQ(pings, 1);

  player->hideControlsAnimated(true);
  // At 0.2 s the fade is halfway, so the drawn alpha from presentation() is still above 0. The
  // next 0.3 s bring the total to 0.5 s, past its end.
  advance(0.2);
  EXPECT_GT(second->presentation().alpha, 0) << "fades over 0.4 s";
  advance(0.3);
  EXPECT_EQ(second->alpha(), 0);
  EXPECT_EQ(topView->alpha(), 1) << "the earlier top view is left alone";

  // Another player's notices do not reach this top view.
  auto other = ui::make<TestPlayerKit>();
  other->initWithContainingViewController(host, nullptr, true);
  // The second top view is at 0 here and would go to 1 if the notice were taken without regard to
  // which player sent it.
  other->showControls();
  EXPECT_EQ(second->alpha(), 0);
  player->showControls();
  EXPECT_EQ(second->alpha(), 1) << "shown at once";
}

TEST_F(PlayerNotificationsTest, APlayerThatDoesNotFadeATopViewHearsNothing) {
  make(1, false);
  play();
  interrupt(false);
  fnd::NotificationCenter::defaultCenter().post("ununpluggingHeadsetNotification");
  media::AudioSession::shared().setOutputVolume(0.2f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(pings, 0);
  EXPECT_NE(playerView().voiceslider->value(), 0.2);
}

TEST_F(PlayerNotificationsTest, AnInterruptionDuringAQualitySwitchOrAScrubHoldsPlaybackUntilTheReturn) {
  make(1);
  player->videoPageInfo =
      player_kit_test::page(1, {player_kit_test::stream("8", "http://media.test/a.mp4"),
                                player_kit_test::stream("16", "http://media.test/b.mp4")});
  play();
  engine().now = 100;
  // The new stream is chosen but not ready when the interruption comes. Readiness and a filled
  // buffer then arrive while inactive and must not start it.
  player->selectQualityAtIndex(1, "id");
  interrupt(false);
  engine().ready(600);
  engine().setLikely(true);
  settle();
  EXPECT_FALSE(player->isPlaying()) << "no play while inactive";
  interrupt(true);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(engine().urls.back(), "http://media.test/b.mp4");

  // A scrub under way.
  player->scrubbingDidBegin();
  interrupt(false);
  player->scrubbingDidEnd();
  settle();
  // The extra second gives a delayed resume time to show itself.
  advance(1);
  settle();
  EXPECT_FALSE(player->isPlaying()) << "the scrub's end does not restart playback while inactive";
}

TEST_F(PlayerNotificationsTest, ALiveReturnAfterAFailedStreamLoadsItAgain) {
  make(0);
  play(0);
  engine().fail();
  settle();
  // Counted before the interruption, so going inactive and returning together may add just one
  // engine.
  const auto n = engines.size();
  interrupt(false);
  interrupt(true);
  EXPECT_EQ(engines.size(), n + 1) << "the page's stream is loaded anew";
}

TEST_F(PlayerNotificationsTest, ATopViewSetAgainWithoutFadingKeepsTheObservations) {
  make(1);
  play();
  // Turning the fading off and then setting another top view must neither drop the earlier
  // observations nor double them.
  player->hideTopViewWithControls = false;
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 30});
  player->setTopView(second);
  interrupt(false);
  EXPECT_EQ(pings, 1);
}

TEST_F(PlayerNotificationsTest, NoticesHeardBeforeThePlayersViewLoadsChangeNothing) {
  // The host makes the player, and so registers it, before the player's view loads.
  auto early = ui::make<TestPlayerKit>();
  early->initWithContainingViewController(host, std::make_shared<ui::View>(), true);
  // The preference is stored outside the player, so the end of the test removes it to keep it from
  // later tests.
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kNotifyMobileNetworkKey, true);
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.post("ununpluggingHeadsetNotification");
  media::AudioSession::shared().setOutputVolume(0.3f);
  center.post("fullScreen");
  center.post(VideoPlayerKit::kNetworkNotification, 1);
  interrupt(false);
  interrupt(true);
  // Asking for view() would load it, so this also shows that no handler did so.
  EXPECT_FALSE(early->isViewLoaded());
  EXPECT_EQ(pings, 0);

  // Loaded, it hears them.
  early->view();
  interrupt(false);
  EXPECT_EQ(pings, 1);
  fnd::UserDefaults::standard().remove(VideoPlayerKit::kNotifyMobileNetworkKey);
}

TEST_F(PlayerNotificationsTest, AReleasedPlayerHearsNothing) {
  make(1);
  play();
  std::weak_ptr<TestPlayerKit> gone = player;
  player.reset();
  // The host's view still holds the player's view after the reset. Taking out the last subview
  // relies on the player's view being the one added last.
  host->view()->subviews().back()->removeFromSuperview();
  settle();
  // An expired pointer shows that the observations do not keep the player alive; the posts after
  // it must find nobody to answer.
  EXPECT_TRUE(gone.expired());
  interrupt(false);
  interrupt(true);
  fnd::NotificationCenter::defaultCenter().post("fullScreen");
  EXPECT_EQ(pings, 0);
}

}  // namespace
