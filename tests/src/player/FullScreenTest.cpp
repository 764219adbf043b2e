// Full screen: the player view moving into the presented landscape screen and back, the
// always-full-screen player, the buttons and the pinch, the swipes, the volume and the lock.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "src/support/ZEVO_Logic.hpp"
#include "tests/src/player/FullScreenFixture.hpp"
#include "tests/src/player/PlayerTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Drives a test player through presentation, touches, notifications and dropped references, then
// checks which view holds it, its frames, its controls and the calls that reach the engine. A test
// makes the player, starts a stream, asks for full screen and waits with turnUntilStill before it
// reads the settled state; tests of interrupted transitions leave that wait out on purpose.
// Touches enter through the window rather than through handlers, and their results are read from
// the engine's seeks, the audio session and the recorder's toggles. The audio session and
// notification center are shared singletons, so they outlive any one player.
class FullScreenTest : public FullScreenFixture {
 protected:
  // The presented screen's own view, which is the player view's superview while full screen is on.
  // It reads through player, so it must not be called once a test has reset that pointer.
  ui::ViewRef stage() { return player->fullscreenViewController->view(); }
  // Two fingers start 20 points either side of the centre and move in four equal steps to 20 +
  // spread on each side. A spread of 60 goes 35, 50, 65, 80, a fourfold scale; -15 ends at 5, a
  // quarter of the start. Keep the spread above -20, or the fingers meet or cross.
  void pinch(ui::Point centre, double spread) {
    auto w = window();
    w->sendTouches(ui::TouchPhase::Began, {{centre.x - 20, centre.y}, {centre.x + 20, centre.y}});
    for (int i = 1; i <= 4; ++i) {
      advance(0.02);
      const double d = 20 + spread * i / 4;
      w->sendTouches(ui::TouchPhase::Moved, {{centre.x - d, centre.y}, {centre.x + d, centre.y}});
    }
    // The fingers lift where the last move left them, so the end of the pinch adds no change of
    // scale.
    const double d = 20 + spread;
    w->sendTouches(ui::TouchPhase::Ended, {{centre.x - d, centre.y}, {centre.x + d, centre.y}});
    settle();
  }
  // An on-demand stream playing full screen with its controls up; the lock button's place.
  ui::Rect playingFullScreenWithControls() {
    make(1);
    play();
    player->launchFullScreen();
    turnUntilStill();
    // The controls are asked for only after the turn has finished, so that the frame returned
    // below is the lock's settled place in the landscape layout.
    player->showControls();
    turnUntilStill();
    // Returned by value: it stays the unlocked place to compare with after locking has moved the
    // button.
    return playerView().bt_lock->frame();
  }
  // A finger along the given points of the window.
  void swipe(const std::vector<ui::Point>& points) {
    auto w = window();
    w->layoutIfNeeded();
    // The path needs at least one point, because front() and back() on an empty vector are
    // undefined. The loop starts at 1 since the first point is already the touch down.
    w->sendTouch(ui::TouchPhase::Began, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
      // The clock moves 20 ms between points, so the path arrives as a motion over time and not as
      // one jump.
      advance(0.02);
      w->sendTouch(ui::TouchPhase::Moved, points[i]);
    }
    w->sendTouch(ui::TouchPhase::Ended, points.back());
    settle();
  }
};

// Two rounds show that leaving restores enough for the next entry to work just like the first.
// Each round checks both directions: who is on top, whose subviews the player and the top view
// are, the orientation, the frames and the button's image.
TEST_F(FullScreenTest, EnteringAndLeavingTwiceMovesThePlayerAndTurnsTheWindowEachTime) {
  make(1);
  play();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    player->launchFullScreen();
    turnUntilStill();
    ASSERT_TRUE(player->fullScreenModeToggled);
    EXPECT_EQ(window()->topViewController(), player->fullscreenViewController);
    EXPECT_EQ(player->view()->superview(), stage());
    EXPECT_EQ(topView->superview(), stage()) << "the top view goes along";
    EXPECT_TRUE(landscape());
    EXPECT_EQ(player->view()->frame(), stage()->bounds());
    // The small window is 320 by 568, so a width of 568 proves the layout ran after the turn and
    // not before it.
    EXPECT_EQ(player->view()->frame().width(), 568);
    EXPECT_EQ(topView->frame(), (ui::Rect{0, 0, player->view()->frame().width(), 44}));
    EXPECT_TRUE(playerView().isFullscreen());
    EXPECT_FALSE(player->PanGestureview->isHidden());
    EXPECT_EQ(playerView().fullScreenButton->currentImage(), ui::Image::named("minimize-button"));
    EXPECT_EQ(recorder->toggles.back(), true);

    // A second entry changes nothing.
    const auto heard = recorder->toggles.size();
    player->launchFullScreen();
    turnUntilStill();
    EXPECT_EQ(recorder->toggles.size(), heard);

    player->minimizeVideo();
    turnUntilStill();
    EXPECT_FALSE(player->fullScreenModeToggled);
    EXPECT_EQ(window()->topViewController(), nav);
    EXPECT_EQ(player->view()->superview(), host->view());
    EXPECT_EQ(topView->superview(), host->view());
    EXPECT_FALSE(landscape());
    EXPECT_EQ(player->view()->frame(), kSmallFrame);
    EXPECT_FALSE(playerView().isFullscreen());
    EXPECT_TRUE(player->PanGestureview->isHidden());
    EXPECT_EQ(playerView().fullScreenButton->currentImage(), ui::Image::named("fullscreen-button"));
    EXPECT_EQ(playerView().playerControlBar->alpha(), 1) << "the controls come back";
    EXPECT_EQ(recorder->toggles.back(), false);
    // A round adds one true and one false, so the total is 2 after the first round and 4 after the
    // second; a doubled report would show here even if the last value were right.
    EXPECT_EQ(recorder->toggles.size(), 2u * round);
  }
  // Leaving when it is off only shows the status bar.
  ui::Application::shared().setStatusBarHidden(true);
  player->minimizeVideo();
  turnUntilStill();
  EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
  // Still the four toggles of the two rounds: leaving an embedded player is not reported as a
  // change.
  EXPECT_EQ(recorder->toggles.size(), 4u);
  EXPECT_EQ(player->view()->superview(), host->view());
}

// Here the wait between two opposite calls is left out, so the second one arrives during the first
// one's transition. The final state must follow the last call, with neither a stale completion
// moving the player back nor the window left turned.
TEST_F(FullScreenTest, CallsInQuickSuccessionEndWhereTheLastOneSaid) {
  make(1);
  play();
  player->launchFullScreen();
  turnUntilStill();
  // Back in while the screen is still going.
  player->minimizeVideo();
  // No turnUntilStill since the minimizeVideo above: this entry has to overtake a dismissal that
  // is still running.
  player->launchFullScreen();
  turnUntilStill();
  EXPECT_EQ(window()->topViewController(), player->fullscreenViewController);
  EXPECT_EQ(player->view()->superview(), stage());
  EXPECT_TRUE(landscape());
  player->minimizeVideo();
  turnUntilStill();
  // Out while the screen is still coming.
  player->launchFullScreen();
  player->minimizeVideo();
  turnUntilStill();
  EXPECT_EQ(window()->topViewController(), nav);
  EXPECT_EQ(player->view()->superview(), host->view());
  EXPECT_FALSE(landscape());
  // Six calls give six reports in call order. The interrupted ones are reported too, so a listener
  // sees strict alternation and ends on false.
  EXPECT_EQ(recorder->toggles, (std::vector<bool>{true, false, true, false, true, false}));
}

// This player has no small place to return to: it starts transparent, shows once its screen is up,
// and after leaving has no superview at all instead of going back to the host's view.
TEST_F(FullScreenTest, AnAlwaysFullScreenPlayerFadesInAndIsTakenAwayWhenItLeaves) {
  make(1);
  player_kit_test::playPage(*player);
  // playPage has to run first, because it is videoPageInfo that supplies the title, address and id
  // for the second play call below.
  const auto& info = *player->videoPageInfo;
  player->playVideoWithTitle(info.title(), info.currentPlayUrl(), info.contentId(), std::nullopt, false,
                             true);
  ASSERT_TRUE(player->isAlwaysFullscreen);
  // Checked before the transition is allowed to run; after turnUntilStill the alpha is already 1.
  EXPECT_EQ(player->view()->alpha(), 0) << "transparent until the screen is up";
  EXPECT_EQ(playerView().playerControlBar->alpha(), 1) << "the controls are not hidden on entry";
  turnUntilStill();
  EXPECT_TRUE(landscape());
  EXPECT_EQ(player->view()->alpha(), 1);
  EXPECT_EQ(player->view()->frame(), stage()->bounds());
  // An empty size here means that no embedded bounds were stored on entry, as there is no small
  // frame to restore.
  EXPECT_EQ(player->previousBounds.size, (ui::Size{0, 0}));

  player->minimizeVideo();
  // Read before any time passes: the controls go at once when leaving starts, and line for line
  // with the check after the turn they must stay gone.
  EXPECT_EQ(playerView().playerControlBar->alpha(), 0);
  turnUntilStill();
  EXPECT_EQ(player->view()->superview(), nullptr) << "the player goes with its screen";
  EXPECT_EQ(playerView().playerControlBar->alpha(), 0) << "and its controls are not shown again";
  EXPECT_FALSE(landscape());
  EXPECT_EQ(recorder->toggles, (std::vector<bool>{true, false}));
}

// Runs through the different ways in and out on one player, in sequence, so each step relies on
// the state the step before asserted. leaveCalls separates leaving full screen from closing the
// player.
TEST_F(FullScreenTest, TheButtonsAndThePinchToggleFullScreenAndADownloadedFileLeaves) {
  make(1);
  // The host's top view lies over the title bar; this one lets taps through to it.
  topView->setUserInteractionEnabled(false);
  play();
  ASSERT_TRUE(zt::tap(playerView().fullScreenBT));
  turnUntilStill();
  ASSERT_TRUE(player->fullScreenModeToggled);
  // The controls are brought up again before the back button is tapped, so the tap does not depend
  // on whether they were still showing after the turn.
  player->showControls();
  settle();
  ASSERT_TRUE(zt::tap(playerView().backButton));
  turnUntilStill();
  EXPECT_FALSE(player->fullScreenModeToggled);

  // The centre lies in the small player in portrait; the second pinch uses the middle of the 568
  // by 320 screen, 284 by 160.
  pinch({160, 150}, 60);
  turnUntilStill();
  EXPECT_TRUE(player->fullScreenModeToggled) << "a pinch goes in";
  pinch({284, 160}, -15);
  turnUntilStill();
  EXPECT_FALSE(player->fullScreenModeToggled) << "and out";

  // The share button in full screen only leaves it.
  player->launchFullScreen();
  turnUntilStill();
  player->shareButtonHandler();
  turnUntilStill();
  EXPECT_FALSE(player->fullScreenModeToggled);
  // The share button's handler was used up by leaving full screen; it did not go on to close the
  // player.
  EXPECT_EQ(player->leaveCalls, 0);

  // A live reminder opened from outside leaves full screen.
  player->launchFullScreen();
  turnUntilStill();
  fnd::NotificationCenter::defaultCenter().post("fullScreen");
  turnUntilStill();
  EXPECT_FALSE(player->fullScreenModeToggled);

  // With type 3 set, the same button that toggled full screen before must take the leaving path.
  // The player is embedded at this point, so a toggle by mistake would turn the flag on.
  player->videoPageInfo->setPtype(3);
  player->fullScreenButtonHandler();
  EXPECT_EQ(player->leaveCalls, 1);
  EXPECT_FALSE(player->fullScreenModeToggled) << "a downloaded file closes the player instead";
}

// The target is start * duration + dx / 568 * 120, in whole seconds and kept within 0 and the
// duration. Half the width gives 0.5 * 600 + 60 = 360; 100 points give 900 + 21.1, so 921. Going
// back, 60 - 63.4 is clamped to 0, and 90 + 60 on a 100 s stream to 100.
TEST_F(FullScreenTest, ASeekSwipeMovesTwoMinutesPerWidthFromWhereTheSeekBarStood) {
  struct Case {
    const char* name;
    double dx;
    double duration;  // 0: live
    double start;     // the seek bar's fraction
    double target;    // -1: no seek
  };
  const Case cases[] = {
      {"half the width forward", 284, 600, 0.5, 360},
      {"a little forward of an hour", 100, 3600, 0.25, 921},
      {"back to the start", -284, 600, 0.1, 0},
      {"back past the start is clamped to 0", -300, 600, 0.1, 0},
      {"forward past the end is clamped to the duration", 284, 100, 0.9, 100},
      {"a live stream does not move", 284, 0, 0.5, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engines.clear();
    // The previous case ended in full screen, so its player leaves and the screen settles before a
    // new one is made. On the first pass there may be no player yet.
    if (player) player->minimizeVideo();
    turnUntilStill();
    make(1);
    play(c.duration);
    player->launchFullScreen();
    turnUntilStill();
    // The expected targets are worked out for a width of 568; with any other width the case table
    // would not apply.
    ASSERT_EQ(player->view()->bounds().width(), 568);
    playerView().videoScrubber->setValue(c.start);
    // Seeks are counted from here, so whatever starting the stream caused is not mistaken for the
    // swipe's seek.
    const auto seeksBefore = engine().seeks.size();
    // Forward swipes start at 70 and backward ones at 480, which keeps the whole path inside the
    // screen: 70 + 284 = 354 and 480 - 300 = 180.
    const double y = 150, x = c.dx > 0 ? 70 : 480;
    bool overlayShown = false;
    auto w = window();
    w->layoutIfNeeded();
    w->sendTouch(ui::TouchPhase::Began, {x, y});
    for (int i = 1; i <= 4; ++i) {
      advance(0.02);
      w->sendTouch(ui::TouchPhase::Moved, {x + c.dx * i / 4, y});
      // Gathered over all moves, because the overlay is gone again once the finger has lifted and
      // could not be checked afterwards.
      overlayShown = overlayShown || !playerView().timeVC->isHidden();
    }
    w->sendTouch(ui::TouchPhase::Ended, {x + c.dx, y});
    settle();
    EXPECT_TRUE(overlayShown);
    EXPECT_TRUE(playerView().timeVC->isHidden()) << "the overlay goes when the finger lifts";
    if (c.target < 0) {
      EXPECT_EQ(engine().seeks.size(), seeksBefore);
      // Without a duration there is no time left to show, so the label must be empty although the
      // overlay itself appeared.
      EXPECT_EQ(playerView().LeftLabels->text(), "");
    } else {
      ASSERT_EQ(engine().seeks.size(), seeksBefore + 1);
      EXPECT_DOUBLE_EQ(engine().seeks.back(), c.target);
      // The position label carries a trailing space that the time-left label does not, so the two
      // comparisons differ.
      EXPECT_EQ(playerView().currentPositionLabel->text(),
                ZEVO_Logic::stringFormattedTimeFromSeconds(c.target) + " ");
      EXPECT_EQ(playerView().timeLeftLabel->text(), ZEVO_Logic::stringFormattedTimeFromSeconds(c.duration));
    }
    // The three flags mark what kind of swipe is under way. They and timeSS must be back at rest,
    // or the next swipe would start out as the last one's kind or from its offset.
    EXPECT_FALSE(player->volumes || player->plays || player->playtime);
    EXPECT_EQ(player->timeSS, 0);
  }
}

// The overlay's label keeps its text between swipes, so a live stream played on the same player
// has to clear what an on-demand stream wrote there.
TEST_F(FullScreenTest, ASeekSwipeOverALiveStreamShowsNoTimeLeftFromTheStreamBefore) {
  make(1);
  play();
  player->launchFullScreen();
  turnUntilStill();
  swipe({{100, 200}, {140, 200}, {200, 200}});
  // This must hold for the test to mean anything: the empty text expected later is only telling if
  // the label was filled before.
  ASSERT_NE(playerView().LeftLabels->text(), "");

  // The same player goes on to a live stream.
  player->playVideoWithTitle("live", "http://media.test/live.m3u8", "9", std::nullopt, true, false);
  engine().readyLive();
  engine().setLikely(true);
  settle();
  // The touches are sent one by one instead of through swipe(), because the overlay has to be
  // inspected while the finger is still down.
  auto w = window();
  w->layoutIfNeeded();
  w->sendTouch(ui::TouchPhase::Began, {100, 200});
  for (double x : {120, 140, 160}) {
    advance(0.02);
    w->sendTouch(ui::TouchPhase::Moved, {x, 200});
  }
  EXPECT_FALSE(playerView().timeVC->isHidden());
  EXPECT_EQ(playerView().LeftLabels->text(), "");
  w->sendTouch(ui::TouchPhase::Ended, {160, 200});
  settle();
}

// The direction of the first leg settles whether a swipe changes the volume or seeks, and later
// turns do not change that. The volume checks build on each other: 0.3 from the system, 0.8 after
// the swipe, 0.4 from the slider.
TEST_F(FullScreenTest, ASwipeKeepsWhatItStartedAsAndTheVolumeSliderFollowsTheSystemVolume) {
  make(1);
  play();
  player->launchFullScreen();
  turnUntilStill();
  media::AudioSession::shared().setOutputVolume(0.3f);
  EXPECT_FLOAT_EQ(playerView().voiceslider->value(), 0.3f) << "the system volume reaches the slider";

  // Up by half of 320 points raises the volume by a half; turning sideways then seeks nothing.
  const auto seeks = engine().seeks.size();
  // From y 230 to 70 is 160 points up, half of 320, so 0.3 + 0.5 = 0.8. The last leg goes 200
  // points sideways, which as a seek swipe would have moved about 42 s.
  swipe({{280, 230}, {280, 200}, {280, 150}, {280, 70}, {480, 70}});
  EXPECT_NEAR(media::AudioSession::shared().outputVolume(), 0.8, 1e-6);
  EXPECT_NEAR(playerView().voiceslider->value(), 0.8, 1e-6);
  EXPECT_EQ(engine().seeks.size(), seeks);

  // A seek swipe that turns upwards never touches the volume.
  swipe({{100, 200}, {140, 200}, {200, 200}, {200, 60}});
  EXPECT_NEAR(media::AudioSession::shared().outputVolume(), 0.8, 1e-6);
  // Exactly one seek more: the sideways legs count once, when the finger lifts, and the upward leg
  // adds none.
  EXPECT_EQ(engine().seeks.size(), seeks + 1);

  // A swipe the system cancels seeks nothing and leaves no overlay or marks behind.
  auto w = window();
  w->sendTouch(ui::TouchPhase::Began, {100, 200});
  for (double x : {120.0, 160.0, 220.0}) {
    advance(0.02);
    w->sendTouch(ui::TouchPhase::Moved, {x, 200});
  }
  // Makes sure the swipe had been recognised before it is cancelled; otherwise the checks below
  // would pass for a touch that never became a swipe.
  ASSERT_FALSE(playerView().timeVC->isHidden());
  w->sendTouch(ui::TouchPhase::Cancelled, {220, 200});
  settle();
  EXPECT_TRUE(playerView().timeVC->isHidden());
  EXPECT_EQ(engine().seeks.size(), seeks + 1);
  EXPECT_FALSE(player->volumes || player->plays || player->playtime);

  // The slider sets the output volume, in tenths.
  playerView().voiceslider->setValue(0.42);
  playerView().voiceslider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  // 0.42 is brought to the nearest step of a tenth, 0.4, before it reaches the session.
  EXPECT_NEAR(media::AudioSession::shared().outputVolume(), 0.4, 1e-6);
}

// While locked, showControls, taps and the pinch have no effect on the controls or the screen, but
// a tap still reveals the lock button, since it is the way to unlock. Seek swipes go on working.
TEST_F(FullScreenTest, TheLockFreezesTheControlsAndThePinchButNotTheSwipes) {
  const ui::Rect unlocked = playingFullScreenWithControls();

  ASSERT_TRUE(zt::tap(playerView().bt_lock));
  turnUntilStill();
  advance(2.1);
  settle();
  ASSERT_TRUE(playerView().lockScreen);
  EXPECT_TRUE(player->lockingBL);
  EXPECT_EQ(playerView().iv_lock->image(), ui::Image::named("locking.png"));
  // Locking shifts the button 20 points right and 90 down and keeps its size.
  EXPECT_EQ(playerView().bt_lock->frame(),
            (ui::Rect{unlocked.x() + 20, unlocked.y() + 90, unlocked.width(), unlocked.height()}));
  EXPECT_EQ(playerView().playerControlBar->alpha(), 0);
  EXPECT_EQ(playerView().bt_lock->alpha(), 0) << "the lock fades 5 s after locking";

  int shows = 0;
  // The observer captures shows by reference, so it has to be removed before the test returns; the
  // last line does that with this token.
  auto token = fnd::NotificationCenter::defaultCenter().addObserver(
      VideoPlayerKit::kWillShowControlsNotification, [&](const fnd::Notification&) { ++shows; });
  // Both ways of asking for the controls, the direct call and a tap on the video, come before the
  // count is checked, so neither may announce them.
  player->showControls();
  zt::tapAt(*window(), {300, 160});
  settle();
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(playerView().playerControlBar->alpha(), 0) << "a tap does not bring the controls";
  EXPECT_EQ(playerView().bt_lock->alpha(), 1) << "only the lock";
  advance(5.1);
  settle();
  EXPECT_EQ(playerView().bt_lock->alpha(), 0);

  // The same pinch that leaves full screen in the buttons test, so its lack of effect here is due
  // to the lock.
  pinch({284, 160}, -15);
  turnUntilStill();
  EXPECT_TRUE(player->fullScreenModeToggled) << "the pinch is ignored while locked";

  const auto seeks = engine().seeks.size();
  swipe({{100, 200}, {140, 200}, {200, 200}});
  EXPECT_EQ(engine().seeks.size(), seeks + 1) << "seek swipes still work";

  player->bt_lockBool();
  // The button had faded to alpha 0, so it is made visible before it is tapped.
  playerView().bt_lock->setAlpha(1);
  ASSERT_TRUE(zt::tap(playerView().bt_lock));
  turnUntilStill();
  EXPECT_FALSE(playerView().lockScreen);
  EXPECT_FALSE(player->lockingBL);
  EXPECT_EQ(playerView().iv_lock->image(), ui::Image::named("unlocking.png"));
  // Unlocking announces the controls again; the count was 0 throughout the locked part until it
  // was last checked.
  EXPECT_GT(shows, 0);
  fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

// Covers two ways the lock ends, by leaving full screen and by unlocking. After both, the button
// must stand at the frame recorded before any locking, so the shift may not be left in place or
// undone twice.
TEST_F(FullScreenTest, TheLockGoesWithFullScreenAndItsButtonComesBackToItsPlace) {
  const ui::Rect unlocked = playingFullScreenWithControls();

  // Left by the live reminder while locked: the lock's button is not shown outside full
  // screen, so the lock goes with it and the controls come back.
  player->lockTheScreen();
  turnUntilStill();
  fnd::NotificationCenter::defaultCenter().post("fullScreen");
  turnUntilStill();
  EXPECT_FALSE(player->fullScreenModeToggled);
  EXPECT_FALSE(playerView().lockScreen);
  EXPECT_FALSE(player->lockingBL);
  EXPECT_EQ(playerView().iv_lock->image(), ui::Image::named("unlocking.png"));
  EXPECT_EQ(playerView().detailControlView->alpha(), 1) << "the embedded controls are there";
  zt::tapAt(*window(), {100, 150});
  settle();
  EXPECT_EQ(playerView().detailControlView->alpha(), 0) << "a tap hides them";
  zt::tapAt(*window(), {100, 150});
  settle();
  EXPECT_EQ(playerView().detailControlView->alpha(), 1) << "and the next brings them back";

  player->launchFullScreen();
  turnUntilStill();
  player->showControls();
  turnUntilStill();
  EXPECT_EQ(playerView().bt_lock->frame(), unlocked);

  // Locked while paused (the layout does not shift the button then), then unlocked after a
  // layout: the button ends under the menu, not above it.
  player->pauseVideo();
  player->lockTheScreen();
  player->view()->setNeedsLayout();
  turnUntilStill();
  // lockTheScreen is a toggle: the call before the layout locked the screen, this one unlocks it.
  player->lockTheScreen();
  turnUntilStill();
  EXPECT_EQ(playerView().bt_lock->frame(), unlocked);
}

// The first pass drops the player once it is fully in, the second while the screen is still
// coming. Pending animations and observers must then neither keep it alive nor call into it.
TEST_F(FullScreenTest, APlayerDroppedInFullScreenOrWhileTheScreenComesHearsNothingMore) {
  for (int early = 0; early < 2; ++early) {
    SCOPED_TRACE(early);
    engines.clear();
    make(1);
    play();
    player->launchFullScreen();
    if (!early) turnUntilStill();
    // Held separately because the test needs the presented screen after its player is gone, to
    // dismiss it.
    auto fs = player->fullscreenViewController;
    // A weak pointer does not extend the player's life; it expires only if nothing else, such as a
    // pending completion, still owns the player.
    std::weak_ptr<TestPlayerKit> gone = player;
    player.reset();
    turnUntilStill();
    fnd::NotificationCenter::defaultCenter().post("fullScreen");
    fnd::NotificationCenter::defaultCenter().post(VideoPlayerKit::kInterruptNotification, true);
    media::AudioSession::shared().injectRouteChange(2, "Speaker");
    turnUntilStill();
    EXPECT_TRUE(gone.expired());
    // The full-screen screen is its host's to take down now.
    if (fs->presentingViewController()) fs->dismissViewController(false);
    turnUntilStill();
  }
}

// The always-full-screen player is removed when its screen has gone, so an entry made during that
// dismissal must keep the late removal from taking it away or leaving it transparent.
TEST_F(FullScreenTest, AnAlwaysFullScreenPlayerOutAndBackInQuicklyStaysShown) {
  make(1);
  player_kit_test::playPage(*player);
  const auto& info = *player->videoPageInfo;
  player->playVideoWithTitle(info.title(), info.currentPlayUrl(), info.contentId(), std::nullopt, false,
                             true);
  turnUntilStill();
  player->minimizeVideo();
  player->launchFullScreen();
  turnUntilStill();
  EXPECT_TRUE(player->fullScreenModeToggled);
  EXPECT_EQ(player->view()->superview(), stage());
  EXPECT_EQ(player->view()->alpha(), 1);
  EXPECT_EQ(player->view()->frame(), stage()->bounds());
  EXPECT_EQ(window()->topViewController(), player->fullscreenViewController);
  EXPECT_EQ(recorder->toggles.back(), true);
  // The reverse order: leaving while the screen is still coming must end with the player removed
  // and the navigation controller on top.
  player->launchFullScreen();
  player->minimizeVideo();
  turnUntilStill();
  EXPECT_EQ(player->view()->superview(), nullptr);
  EXPECT_EQ(window()->topViewController(), nav);
  EXPECT_EQ(recorder->toggles.back(), false);
}

TEST_F(FullScreenTest, InAndOutOfFullScreenWhileTheStreamFailsEndsEmbedded) {
  make(1);
  player_kit_test::playPage(*player);
  player->launchFullScreen();
  // The failure arrives while the screen is still being presented, so handling it overlaps with
  // the transition and the two calls that follow.
  engine().fail();
  player->minimizeVideo();
  player->launchFullScreen();
  turnUntilStill();
  EXPECT_TRUE(player->fullScreenModeToggled);
  EXPECT_EQ(player->view()->superview(), stage());
  player->minimizeVideo();
  turnUntilStill();
  EXPECT_EQ(player->view()->superview(), host->view());
  EXPECT_EQ(player->view()->frame(), kSmallFrame);
  EXPECT_FALSE(landscape());
}

TEST_F(FullScreenTest, TapsOnTheControlBarOrTheShareButtonAreNotTakenForTapsOnTheVideo) {
  make(1);
  play();
  player->launchFullScreen();
  turnUntilStill();
  // Only one gesture may answer a tap: on the bar it must not also toggle the controls, while on
  // the video each tap flips them.
  player->showControls();
  settle();
  ASSERT_EQ(playerView().playerControlBar->alpha(), 1);
  const ui::Rect bar = playerView().playerControlBar->frame();
  zt::tapAt(*window(), {bar.x() + 30, bar.midY()});
  settle();
  EXPECT_EQ(playerView().playerControlBar->alpha(), 1) << "a tap on the seek row keeps the controls";
  zt::tapAt(*window(), {300, 160});
  settle();
  EXPECT_EQ(playerView().playerControlBar->alpha(), 0) << "a tap on the video hides them";
  zt::tapAt(*window(), {300, 160});
  settle();
  EXPECT_EQ(playerView().playerControlBar->alpha(), 1) << "and the next brings them back";
}

// Back in the small player after full screen, each control of its bar takes its own taps: the
// seek bar, moved back, lies behind the buttons as before and takes touches only over its own
// track, and its thumb is its own, not the buffered bar's drawn along it.
TEST_F(FullScreenTest, AfterFullScreenTheSmallPlayersButtonsTakeTheirOwnTaps) {
  make(1);
  topView->setUserInteractionEnabled(false);
  play();
  engine().now = 300;
  // Both passes run the same checks. The first ends with a trip into full screen and back, so the
  // second tests the small player after its views have been moved twice.
  for (int trip = 0; trip < 2; ++trip) {
    SCOPED_TRACE(trip == 0 ? "before full screen" : "after full screen");
    player->showControls();
    settle();
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(zt::tap(playerView().playPauseButton)) << "the play button gets its tap";
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(zt::tap(playerView().playPauseButton));
    EXPECT_TRUE(player->isPlaying());
    // Shows that the taps did not fall through to the seek bar behind the button; it relies on the
    // list being empty at the start of a pass.
    EXPECT_TRUE(engine().seeks.empty()) << "no tap sought";
    EXPECT_EQ(engine().now, 300);
    ASSERT_TRUE(zt::tap(playerView().shareBT));
    ASSERT_TRUE(playerView().shareView());
    EXPECT_FALSE(playerView().shareView()->isHidden()) << "the menu button opens its menu";
    playerView().deleteShare();
    // The seek bar, mid-way, takes a finger on its thumb (not the buffered bar drawn along it).
    player->syncScrubber();
    const auto& bar = playerView().videoScrubber;
    // The engine stands at 300 s, so half way along the bar means a stream of about 600 s.
    ASSERT_NEAR(bar->value(), 0.5, 0.01);
    // The centre is worked out in the bar's own coordinates from its track and value, so the drag
    // begins on the thumb wherever the layout has put the bar.
    const ui::Point thumb = bar->thumbRectForBounds(bar->bounds(), bar->trackRectForBounds(bar->bounds()),
                                                    bar->value()).center();
    zt::drag(bar, thumb, {thumb.x + 40, thumb.y});
    settle();
    EXPECT_FALSE(engine().seeks.empty()) << "the thumb was dragged";
    EXPECT_GT(engine().now, 300);
    engine().setLikely(false);
    engine().setLikely(true);
    settle();
    ASSERT_TRUE(player->isPlaying());
    // Seeks and position go back to their starting values, or the drag of this pass would fail the
    // next pass's check that no tap sought.
    engine().seeks.clear();
    engine().now = 300;
    ASSERT_TRUE(zt::tap(playerView().fullScreenBT));
    turnUntilStill();
    ASSERT_TRUE(player->fullScreenModeToggled);
    player->minimizeVideo();
    turnUntilStill();
    ASSERT_FALSE(player->fullScreenModeToggled);
  }
}

TEST(FullScreenContainerTest, LandscapeOnlyUnlessPortraitIsAllowed) {
  const ui::InterfaceOrientation all[] = {
      ui::InterfaceOrientation::Portrait, ui::InterfaceOrientation::PortraitUpsideDown,
      ui::InterfaceOrientation::LandscapeRight, ui::InterfaceOrientation::LandscapeLeft};
  for (bool portrait : {false, true}) {
    auto container = std::make_shared<FullScreenViewController>();
    container->allowPortraitFullscreen = portrait;
    EXPECT_EQ(container->modalTransitionStyle, ui::ModalTransitionStyle::CrossDissolve);
    for (auto o : all) {
      const bool landscape =
          o == ui::InterfaceOrientation::LandscapeRight || o == ui::InterfaceOrientation::LandscapeLeft;
      EXPECT_EQ(container->shouldAutorotateToInterfaceOrientation(o), portrait || landscape);
      // The supported orientations are a bit mask with one bit at each orientation's number. It
      // must agree with the autorotate answer: only the two landscape bits by default, all four,
      // upside down included, when portrait is allowed.
      EXPECT_EQ((container->supportedInterfaceOrientations() >> static_cast<unsigned>(o)) & 1u,
                portrait || landscape ? 1u : 0u);
    }
    EXPECT_EQ(container->view(), container->fullScreenView());
  }
}

}  // namespace
