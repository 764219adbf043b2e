// The controller over the real media engine, against the stand-in's generated media: a clip
// plays to its end, a seek lands, a live stream shows so, a broken address shows the error and
// plays once it is back; transfers cut, stalled or lost, and controllers dropped while they load.
// One picture of the small player playing, for a look by eye.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/player/PlayerKitTest.hpp"
#include "tools/standin/SampleMedia.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

using namespace player_kit_test;

// Runs a real controller and engine against a local media server. Tests let time pass with
// runUntil, which keeps events going until its condition holds or the limit in seconds is reached.
class PlayerKitPlaybackTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    DataCenter::resetSharedDataCenter();
    // No video output by default: most tests look only at state and time, and the one that takes a
    // picture turns it on.
    startWith(false);
  }
  void TearDown() override {
    // The player goes before the server, so that stopping the server is not taken for a broken
    // stream by a player still loading. The base class is torn down last because the player's view
    // lives in its window.
    player.reset();
    server->stop();
    media::Player::configure({});
    DataCenter::resetSharedDataCenter();
    zt::UiTest::TearDown();
  }
  // May be called again in a test: the engine is configured anew and the audio session reset, but
  // a running server is kept, so its address and faults stay valid.
  void startWith(bool videoOutput) {
    media::Player::configure({home() / "Documents" / "downloads", videoOutput, false});
    media::AudioSession::shared().reset();
    if (server) return;
    server = std::make_unique<standin::StandinServer>(standin::Settings{"test-app", "t0p-s3cret", "|"},
                                                      zt::makeTempDir("standin-data"));
    auto started = server->start(0);
    ASSERT_TRUE(started) << started.error().message;
  }
  // Builds a page with one stream and starts it. The played time is set before the player is made,
  // so it is there when playback starts.
  void play(long ptype, const std::string& path, unsigned long playedTime = 0) {
    auto info = page(ptype, {stream("8", server->baseUrl() + path)});
    info->setPlayedTime(playedTime);
    player = placedPlayer(window(), info);
    playPage(*player);
  }
  std::string hudText() {
    auto huds = ui::ProgressHUD::allHUDsForView(window());
    // The newest message is the last one; an empty text means that none is showing.
    return huds.empty() ? "" : huds.back()->labelText();
  }
  // Needs a player, so it can be used only after play() or after player has been set by hand.
  VideoPlayerView& view() { return *player->videoPlayerView(); }

  std::unique_ptr<standin::StandinServer> server;
  // Declared after the server, so it would be destroyed first even without TearDown.
  std::shared_ptr<TestPlayerKit> player;
};

// The end is recognised by seekToZeroBeforePlay: the controller stops, keeps its media player and
// rewinds at the next press of play.
TEST_F(PlayerKitPlaybackTest, AClipPlaysToItsEndAndThePlayButtonStartsItAgain) {
  play(1, standin::media::kShortClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_FALSE(view().activityIndicator->isAnimating());
  // A recorded programme has two time observers; the live test below expects none.
  EXPECT_EQ(player->videoPlayer()->timeObserverCount(), 2u);
  ASSERT_TRUE(runUntil([&] { return player->seekToZeroBeforePlay; }, 8));
  EXPECT_FALSE(player->isPlaying());
  // Searching from position 0 makes this a prefix test: the time left must start with 00:0, which
  // means under ten seconds.
  EXPECT_NE(view().timeLeftLabel->text().rfind("00:0", 0), std::string::npos) << view().timeLeftLabel->text();
  EXPECT_GT(view().videoScrubber->value(), 0.5) << "the seek bar followed playback";
  EXPECT_GT(view().progressView->progress(), 0.5) << "the buffered bar filled";

  player->playPauseHandler();
  EXPECT_TRUE(player->isPlaying());
  // A position below one second shows a real rewind; isPlaying() alone would also be true for a
  // player stuck at the end.
  EXPECT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() < 1.0; }, 2))
      << "from the start";
}

TEST_F(PlayerKitPlaybackTest, ASeekBarDragLandsAndPlaybackGoesOnFromThere) {
  play(1, standin::media::kLongClip, 5);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  // From the start it would take 4.5 s of playing to get there.
  EXPECT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() >= 4.5; }, 4))
      << "resumed at the remembered position";
  // The remembered position is used once and then cleared, so later starts do not jump back to it.
  EXPECT_EQ(player->playedTime, 0u);

  player->scrubbingDidBegin();
  // Touching the bar pauses playback until the release.
  EXPECT_FALSE(player->isPlaying());
  view().videoScrubber->setValue(0.5);
  player->scrubberIsScrolling();
  // The label follows the finger before any release: half of a clip of about 30 seconds is 15.
  EXPECT_EQ(view().currentPositionLabel->text(), "00:15 ");
  // Taken before the release, so the time the seek itself needs is part of the allowance below.
  const auto released = std::chrono::steady_clock::now();
  player->scrubbingDidEnd();
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  // Playback goes on from the middle: on a busy machine it may have played on a while already.
  const double position = player->videoPlayer()->currentTime().toSeconds();
  const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - released).count();
  // The seek may land up to 0.8 s to either side of 15. Only the upper limit grows with the time
  // since the release: after 2 s it is 17.8.
  EXPECT_GE(position, 14.2);
  EXPECT_LE(position, 15.8 + since);
}

// Type 0 is the live page. With no seek bar and a fixed text there is nothing to update over time,
// hence no time observers.
TEST_F(PlayerKitPlaybackTest, ALiveStreamShowsLiveWithoutASeekBar) {
  play(0, standin::media::kLiveStream);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_EQ(view().currentPositionLabel->text(), "LIVE");
  EXPECT_FALSE(view().currentPositionLabel->isHidden());
  EXPECT_TRUE(view().videoScrubber->isHidden());
  EXPECT_EQ(player->videoPlayer()->timeObserverCount(), 0u);
}

TEST_F(PlayerKitPlaybackTest, AMissingStreamShowsTheErrorAndTheSameProgrammePlaysOnceItIsBack) {
  play(1, standin::media::kMissing);
  // After a failure the controller lets its media player go, so a null videoPlayer() is what these
  // tests take as the sign of an error.
  ASSERT_TRUE(runUntil([&] { return player->videoPlayer() == nullptr; }));
  EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);

  // With times 0 the fault stays until it is removed by its id, so repeated requests for the clip
  // fail too.
  const int fault = server->faults().add({.file = standin::media::kShortClip, .times = 0, .status = 404});
  auto info = page(1, {stream("8", server->baseUrl() + standin::media::kShortClip)});
  player->videoPageInfo = info;
  playPage(*player);
  ASSERT_TRUE(runUntil([&] { return player->videoPlayer() == nullptr; }));
  server->faults().remove(fault);
  // There is no media player left at this point, so the play button has to build a new one from
  // the current page.
  player->playPauseHandler();
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_EQ(player->currentVideoInfo()["playUrl"], server->baseUrl() + standin::media::kShortClip);
}

TEST_F(PlayerKitPlaybackTest, SnapshotOfTheSmallPlayerPlaying) {
  // Turns video output on for the picture; the server from SetUp is reused.
  startWith(true);
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(ui::Color::white());
  window()->setRootViewController(screen);
  auto info = page(1,
                   {stream("2", server->baseUrl() + standin::media::kLongClip),
                    stream("8", server->baseUrl() + standin::media::kLongClip)},
                   12);
  info->setCurrentPlayUrl(server->baseUrl() + standin::media::kLongClip);
  player = placedPlayer(window(), info);
  // placedPlayer put the view straight into the window; it is moved into the controller's view to
  // sit above the caption like on a real screen.
  player->view()->removeFromSuperview();
  player->view()->setFrame({0, 20, 320, VideoPlayerView::kSmallHeight});
  screen->view()->addSubview(player->view());
  auto caption = std::make_shared<ui::Label>(ui::Rect{12, 210, 296, 24});
  caption->setText("归途 第12集");
  caption->setFont(ui::Font::boldSystem(17));
  screen->view()->addSubview(caption);
  playPage(*player);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  auto engine = player->videoPlayer()->mediaPlayer();
  // Waits for a decoded frame and for more than 3.2 s of playback, so the picture shows the film
  // and not an empty player.
  ASSERT_TRUE(runUntil(
      [&] { return engine->currentFrame() && player->videoPlayer()->currentTime().toSeconds() > 3.2; }, 8));
  player->showControls();
  // The condition never holds, so this simply lets 0.8 s pass for the controls to appear; its
  // result is of no interest.
  runUntil([] { return false; }, 0.8);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->videoPlayerView()->detailControlView->alpha(), 1);

  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const auto folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-player-snapshots");
  std::filesystem::create_directories(folder);
  const auto picture = render::snapshotScreen(2);
  ASSERT_FALSE(picture.isNull());
  ASSERT_TRUE(picture.writePng(folder / "player-playing-small.png"));
}

// The server answers with a page of HTML instead of an error status, so the failure can only come
// from reading the content.
TEST_F(PlayerKitPlaybackTest, AReplyThatIsNoMediaShowsTheError) {
  server->faults().add({.file = standin::media::kShortClip, .times = 0, .body = "<html>not here</html>"});
  play(1, standin::media::kShortClip);
  ASSERT_TRUE(runUntil([&] { return player->videoPlayer() == nullptr; }, 8));
  EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);
  EXPECT_FALSE(player->videoPlayerView()->activityIndicator->isAnimating());
}

// Every connection is cut a third of the way in: the engine picks the transfer up where it
// stopped, and the clip plays to its real end.
TEST_F(PlayerKitPlaybackTest, TransfersCutShortArePickedUpAndTheClipPlaysToItsEnd) {
  // Set before the player is made, so that reaching the end calls for the next episode and
  // nextCalls can prove it.
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kAutoPlayNextKey, true);
  server->faults().add({.file = standin::media::kShortClip, .times = 0, .closeAfterBytes = 15000});
  player = placedPlayer(window(), page(1, {stream("8", server->baseUrl() + standin::media::kShortClip)}, 3));
  playPage(*player);
  // Waits for the end or for a failure, whichever comes first; the next line tells them apart
  // without sitting out the full limit.
  ASSERT_TRUE(runUntil([&] { return player->seekToZeroBeforePlay || player->videoPlayer() == nullptr; }, 10));
  ASSERT_TRUE(player->videoPlayer());
  EXPECT_GT(player->videoPlayer()->currentTime().toSeconds(), 1.8);
  // Exactly one call: the cut connections must not each count as an end.
  EXPECT_EQ(player->nextCalls, 1);
}

TEST_F(PlayerKitPlaybackTest, AControllerDroppedWhileItsStreamLoadsHearsNothingMore) {
  // Dropped at once, after 0.05 s and after 0.3 s, to catch loading at different stages.
  for (double after : {0.0, 0.05, 0.3}) {
    SCOPED_TRACE(after);
    play(1, standin::media::kLongClip);
    runUntil([] { return false; }, after);
    std::weak_ptr<TestPlayerKit> weak = player;
    player->view()->removeFromSuperview();
    player.reset();
    // The test held the last reference, so a controller that is still alive means a callback or
    // observer keeps it.
    EXPECT_TRUE(weak.expired());
    // Gives late callbacks a second to arrive; one that still used the dead controller would show
    // up here.
    runUntil([] { return false; }, 1.0);
  }
}

// A drag to the very end has to count as an end like normal playback does, rather than leave the
// player waiting for data that will not come.
TEST_F(PlayerKitPlaybackTest, ADragToTheEndEndsTheStreamAndThePlayButtonStartsAgain) {
  play(1, standin::media::kLongClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  player->scrubbingDidBegin();
  player->videoPlayerView()->videoScrubber->setValue(1.0);
  player->scrubberIsScrolling();
  player->scrubbingDidEnd();
  ASSERT_TRUE(runUntil([&] { return player->seekToZeroBeforePlay; }, 5));
  EXPECT_FALSE(player->isPlaying());
  // Time for a late buffering notice to turn the spinner on again, which the next line rules out.
  runUntil([] { return false; }, 0.5);
  EXPECT_FALSE(player->videoPlayerView()->activityIndicator->isAnimating());
  player->playPauseHandler();
  EXPECT_TRUE(runUntil([&] { return player->isPlaying(); }, 3));
}

// In the earlier drag test the release comes right after the move. Here the seek has a second to
// finish first, so the release cannot rely on its completion to resume playback.
TEST_F(PlayerKitPlaybackTest, ReleasingTheSeekBarAfterTheSeekLandedResumes) {
  play(1, standin::media::kLongClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  player->scrubbingDidBegin();
  player->videoPlayerView()->videoScrubber->setValue(0.5);
  player->scrubberIsScrolling();
  runUntil([] { return false; }, 1.0);  // the finger rests on the bar
  player->scrubbingDidEnd();
  EXPECT_TRUE(runUntil([&] { return player->isPlaying(); }, 3));
  EXPECT_FALSE(player->videoPlayerView()->activityIndicator->isAnimating());
}

// The stall of 60 s outlasts the waits in this test, so playback can go on only because the test
// lifts it.
TEST_F(PlayerKitPlaybackTest, ATransferThatStallsShowsBufferingThenPlaysOn) {
  const int stall = server->faults().add(
      {.file = standin::media::kLongClip, .times = 0, .stallAfterBytes = 100000, .stallSeconds = 60});
  play(1, standin::media::kLongClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  ASSERT_TRUE(runUntil([&] { return player->playerIsBuffering; }, 10)) << "the buffer ran dry";
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->videoPlayerView()->activityIndicator->isAnimating());
  const double stalledAt = player->videoPlayer()->currentTime().toSeconds();
  // The fault is removed before the waiting transfers are released, so that a new request by the
  // engine does not stall again.
  server->faults().remove(stall);
  server->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }, 10)) << "playing again once the bytes came";
  EXPECT_FALSE(player->videoPlayerView()->activityIndicator->isAnimating());
  // The position must really move on by half a second; the playing flag alone could be set with no
  // data behind it.
  EXPECT_TRUE(
      runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() > stalledAt + 0.5; }, 3));
}

// The server goes away part of the way in: what was played is not the whole programme, so it is
// an error, not an end (no next episode, no completion).
TEST_F(PlayerKitPlaybackTest, AServerThatGoesAwayMidStreamIsAnErrorNotAnEnd) {
  // With automatic play on, a false end would raise nextCalls, which gives the zero below its
  // meaning.
  fnd::UserDefaults::standard().setBool(VideoPlayerKit::kAutoPlayNextKey, true);
  server->faults().add(
      {.file = standin::media::kLongClip, .times = 0, .stallAfterBytes = 100000, .stallSeconds = 60});
  player = placedPlayer(window(), page(1, {stream("8", server->baseUrl() + standin::media::kLongClip)}, 3));
  playPage(*player);
  // Stopping the server only once the buffer is empty makes sure that the loss comes in the middle
  // of playback.
  ASSERT_TRUE(runUntil([&] { return player->playerIsBuffering; }, 10))
      << "a few seconds play, then none come";
  server->stop();
  // Either outcome ends the wait; the checks after it accept only the error. The long limit leaves
  // the engine time to give up on the server.
  ASSERT_TRUE(runUntil([&] { return player->seekToZeroBeforePlay || player->videoPlayer() == nullptr; }, 30));
  EXPECT_EQ(player->videoPlayer(), nullptr);
  EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);
  EXPECT_EQ(player->nextCalls, 0);
  EXPECT_FALSE(player->seekToZeroBeforePlay);
}

// A host may keep the player's view a moment longer than the controller (a transition holds it):
// the media player goes with the controller all the same, and stops.
TEST_F(PlayerKitPlaybackTest, AControllerDroppedWhilePlayingStopsItsPlayerEvenIfTheViewStays) {
  play(1, standin::media::kLongClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  // A weak pointer watches the engine without keeping it alive, which would spoil the check.
  std::weak_ptr<media::Player> engine = player->videoPlayer()->mediaPlayer();
  // This strong reference plays the part of the host that still holds the view.
  auto view = player->videoPlayerView();
  player.reset();
  runUntil([] { return false; }, 0.3);
  // The engine may be gone or merely stopped; lock() is reached only when the pointer has not
  // expired.
  EXPECT_TRUE(engine.expired() || engine.lock()->rate() == 0);
  // The view must let go of its player too, or it would keep the media player alive after the
  // controller.
  EXPECT_EQ(view->player(), nullptr);
}

}  // namespace
