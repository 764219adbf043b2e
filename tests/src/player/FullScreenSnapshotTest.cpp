// Pictures of the full-screen player for a look by eye: with its controls, mid-swipe and
// locked. Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "tests/src/player/FullScreenFixture.hpp"
#include "tests/src/player/SnapshotPixels.hpp"

namespace {

// Brings the player to one fixed moment of a programme and writes what its full-screen view shows
// as a PNG.
class FullScreenSnapshotTest : public FullScreenFixture {
 protected:
  // A programme 45 minutes long, 12:34 in, full screen with its controls up.
  void fullScreenMidProgramme() {
    make(1);
    player->videoPageInfo = player_kit_test::page(1,
                                                  {player_kit_test::stream("2", "http://media.test/sd.mp4"),
                                                   player_kit_test::stream("16", "http://media.test/hd.mp4")},
                                                  12);
    // 45 minutes are 2700 seconds. The page with two qualities has to be in place before this, as
    // make installed one with a single stream.
    play(2700);
    playerView().setImage(ui::Image::fromFile(std::filesystem::path(ZEVO_SOURCE_DIR) /
                                              "tools/standin/data/images/banner3.png"));
    // 12 * 60 + 34 = 754 seconds.
    engine().now = 754;
    player->launchFullScreen();
    turnUntilStill();
    // The fake engine sends no time reports, so clock, scrubber and loaded bar are set by hand to
    // agree: 754 / 2700 is about 0.28, behind the loaded 0.4.
    player->syncPlayClock();
    playerView().videoScrubber->setValue(754.0 / 2700);
    playerView().progressView->setProgress(0.4);
    player->showControls();
    settle();
  }
  void write(const std::string& name) {
    // Lets pending layout and animations finish, so the picture shows a state at rest.
    settle();
    advance(1);
    settle();
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const auto folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-fullscreen-snapshots");
    std::filesystem::create_directories(folder);
    const auto picture = render::snapshotView(*player->fullscreenViewController->view(), 2);
    // A failed assertion leaves only this helper, not the test that called it.
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.writePng(folder / (name + ".png")));
  }
};

TEST_F(FullScreenSnapshotTest, FullScreenWithItsControls) {
  fullScreenMidProgramme();
  ASSERT_TRUE(landscape());
  write("player-fullscreen");
}

TEST_F(FullScreenSnapshotTest, FullScreenWhileSwipingForward) {
  fullScreenMidProgramme();
  auto w = window();
  w->sendTouch(ui::TouchPhase::Began, {150, 150});
  // Four moves of 50 points, 20 ms apart, carry the finger from x = 150 to 350 at the same height,
  // a purely horizontal swipe.
  for (int i = 1; i <= 4; ++i) {
    advance(0.02);
    w->sendTouch(ui::TouchPhase::Moved, {150.0 + 50 * i, 150});
  }
  ASSERT_FALSE(playerView().timeVC->isHidden());
  // Taken before the finger lifts, while the time display is still up.
  write("player-fullscreen-seek");
  w->sendTouch(ui::TouchPhase::Ended, {350, 150});
}

TEST_F(FullScreenSnapshotTest, FullScreenLockedWithTheLockButtonBroughtBackByATap) {
  fullScreenMidProgramme();
  player->lockTheScreen();
  turnUntilStill();
  advance(3);
  settle();
  // The handler is called directly, so no touch has to find its way through the locked screen; the
  // gesture passed is just an argument at hand.
  player->videoTapHandler(*player->panGesture);
  advance(1);
  write("player-fullscreen-locked");
  auto& root = *player->fullscreenViewController->view();
  using player_snapshot::pixelsShownBy;
  // Counting pixels catches a button that is present but covered or transparent, which a check of
  // its hidden flag would miss.
  EXPECT_GT(pixelsShownBy(root, playerView().bt_lock), 50) << "the lock button shows";
  for (const ui::ViewRef& absent : std::initializer_list<ui::ViewRef>{
           playerView().titleVC, playerView().playerControlBar, playerView().playerVC})
    EXPECT_EQ(pixelsShownBy(root, absent), 0) << "the bars stay away while locked";
}

}  // namespace
