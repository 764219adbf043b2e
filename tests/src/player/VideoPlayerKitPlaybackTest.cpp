// The controller over the real media engine, against the stand-in's generated media: a clip
// plays to its end, a seek lands, a live stream shows so, a broken address shows the error and
// plays once it is back. One picture of the small player playing, for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

class PlayerKitPlaybackTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    DataCenter::resetSharedDataCenter();
    startWith(false);
  }
  void TearDown() override {
    player.reset();
    server->stop();
    media::Player::configure({});
    DataCenter::resetSharedDataCenter();
    zt::UiTest::TearDown();
  }
  void startWith(bool videoOutput) {
    media::Player::configure({home() / "Documents" / "downloads", videoOutput, false});
    media::AudioSession::shared().reset();
    if (server) return;
    server = std::make_unique<standin::StandinServer>(standin::Settings{"test-app", "t0p-s3cret", "|"},
                                                      zt::makeTempDir("standin-data"));
    auto started = server->start(0);
    ASSERT_TRUE(started) << started.error().message;
  }
  void play(long ptype, const std::string& path, unsigned long playedTime = 0) {
    auto info = page(ptype, {stream("8", server->baseUrl() + path)});
    info->setPlayedTime(playedTime);
    player = placedPlayer(window(), info);
    playPage(*player);
  }
  std::string hudText() {
    auto huds = ui::ProgressHUD::allHUDsForView(window());
    return huds.empty() ? "" : huds.back()->labelText();
  }
  VideoPlayerView& view() { return *player->videoPlayerView(); }

  std::unique_ptr<standin::StandinServer> server;
  std::shared_ptr<TestPlayerKit> player;
};

TEST_F(PlayerKitPlaybackTest, AClipPlaysToItsEndAndThePlayButtonStartsItAgain) {
  play(1, standin::media::kShortClip);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_FALSE(view().activityIndicator->isAnimating());
  EXPECT_EQ(player->videoPlayer()->timeObserverCount(), 2u);
  ASSERT_TRUE(runUntil([&] { return player->seekToZeroBeforePlay; }, 8));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_NE(view().timeLeftLabel->text().rfind("00:0", 0), std::string::npos) << view().timeLeftLabel->text();
  EXPECT_GT(view().videoScrubber->value(), 0.5) << "the seek bar followed playback";
  EXPECT_GT(view().progressView->progress(), 0.5) << "the buffered bar filled";

  player->playPauseHandler();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() < 1.0; }, 2))
      << "from the start";
}

TEST_F(PlayerKitPlaybackTest, ASeekBarDragLandsAndPlaybackGoesOnFromThere) {
  play(1, standin::media::kLongClip, 5);
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_TRUE(runUntil([&] { return player->videoPlayer()->currentTime().toSeconds() >= 4.5; }, 2))
      << "resumed at the remembered position";
  EXPECT_EQ(player->playedTime, 0u);

  player->scrubbingDidBegin();
  EXPECT_FALSE(player->isPlaying());
  view().videoScrubber->setValue(0.5);
  player->scrubberIsScrolling();
  EXPECT_EQ(view().currentPositionLabel->text(), "00:15 ");
  player->scrubbingDidEnd();
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_NEAR(player->videoPlayer()->currentTime().toSeconds(), 15.0, 0.8);
}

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
  ASSERT_TRUE(runUntil([&] { return player->videoPlayer() == nullptr; }));
  EXPECT_EQ(hudText(), VideoPlayerKit::kPlayErrorText);

  const int fault = server->faults().add({.file = standin::media::kShortClip, .times = 0, .status = 404});
  auto info = page(1, {stream("8", server->baseUrl() + standin::media::kShortClip)});
  player->videoPageInfo = info;
  playPage(*player);
  ASSERT_TRUE(runUntil([&] { return player->videoPlayer() == nullptr; }));
  server->faults().remove(fault);
  player->playPauseHandler();
  ASSERT_TRUE(runUntil([&] { return player->isPlaying(); }));
  EXPECT_EQ(player->currentVideoInfo()["playUrl"], server->baseUrl() + standin::media::kShortClip);
}

TEST_F(PlayerKitPlaybackTest, SnapshotOfTheSmallPlayerPlaying) {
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
  ASSERT_TRUE(runUntil(
      [&] { return engine->currentFrame() && player->videoPlayer()->currentTime().toSeconds() > 3.2; }, 8));
  player->showControls();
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

}  // namespace
