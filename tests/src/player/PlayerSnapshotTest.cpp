/*
 * Draws the player's view in three states, saves each picture as a PNG and counts the pixels that
 * chosen parts contribute. The states are the small player with its menu open, and the full-screen
 * one with the episode grid or the quality list. playing() fills a view by hand with no controller
 * behind it, and fullScreen() puts such a view on a turned window. Each test opens its overlay,
 * then calls write(), which lets animations finish, and counts pixels only after that, so this
 * order has to stay.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/player/VideoPlayerView.hpp"
#include "tests/src/player/SnapshotPixels.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

namespace fs = std::filesystem;
using player_snapshot::pixelsShownBy;

// A screen that stands only in landscape, as the full-screen player does.
class LandscapeScreen : public ui::ViewController {
 public:
  unsigned supportedInterfaceOrientations() const override {
    return ui::OrientationMask::LandscapeLeft | ui::OrientationMask::LandscapeRight;
  }
  // Answers for one orientation what the mask above says for all, so the two have to change
  // together.
  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const override {
    return o == ui::InterfaceOrientation::LandscapeLeft || o == ui::InterfaceOrientation::LandscapeRight;
  }
};

std::shared_ptr<VideoInfo> info(const std::string& series, const std::string& quality) {
  auto record = std::make_shared<VideoInfo>();
  record->setSeriesId(series);
  record->setQuaityId(quality);
  return record;
}

// Pictures of the player's view as a person sees them, for a look by eye: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
class PlayerSnapshotTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    // Time now passes through advance(), so how far an animation has come does not depend on the
    // speed of the machine.
    useManualClock();
  }

  // The screen, or a view alone (a turned window is drawn upright on the screen).
  void write(const std::string& name, ui::View* only = nullptr) {
    // The second of clock time lets running animations end, and the second settle handles what
    // their end sets off.
    settle();
    advance(1);
    settle();
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-player-snapshots");
    // An existing folder is accepted, so repeated runs can write to the same place.
    fs::create_directories(folder);
    const auto picture = only ? render::snapshotView(*only, 2) : render::snapshotScreen(2);
    // A fatal assertion needs a function returning void, and on failure it leaves only this
    // helper; the calling test goes on.
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.writePng(folder / (name + ".png")));
  }

  // A player as the controller leaves it mid-programme: a frame of the video, the times, the
  // buffered range and the position.
  std::shared_ptr<VideoPlayerView> playing(const ui::Rect& frame, bool fullscreen) {
    auto view = VideoPlayerView::initWithFrame(frame, 1);
    view->setFullscreen(fullscreen);
    view->setImage(ui::Image::fromFile(fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data/images/banner3.png"));
    view->setTitle("归途 第12集");
    view->playPauseButton->setImage(ui::Image::named("suspend_btn"));
    view->currentPositionLabel->setText("00:12:34 ");
    view->underline->setText("/");
    view->timeLeftLabel->setText("00:45:00");
    view->progressView->setProgress(0.6);
    // 00:12:34 is 754 s and 00:45:00 is 2700 s, and 754 / 2700 is about 0.28, so the knob agrees
    // with the labels. The buffered 0.6 lies ahead of it.
    view->videoScrubber->setValue(0.28);
    view->setSeriesList({info("1", "2"), info("2", "2"), info("3", "2"), info("4", "2"), info("5", "2"),
                         info("6", "2"), info("7", "2"), info("8", "2"), info("9", "2"), info("10", "2"),
                         info("11", "2"), info("12", "2")});
    // Equals the length of the list just set, as the 3 below does for the qualities; change each
    // list and its number together.
    view->initSeriesNum = 12;
    view->setQualityList({info("", "2"), info("", "8"), info("", "16")});
    view->initQulityNum = 3;
    return view;
  }

  std::shared_ptr<VideoPlayerView> fullScreen() {
    auto screen = std::make_shared<LandscapeScreen>();
    ui::Application::shared().setStatusBarHidden(true);
    window()->setRootViewController(screen);
    settle();
    window()->attemptRotation();
    settle();
    advance(1);
    settle();
    // The frame comes from the screen's bounds, so this has to wait until the rotation is over;
    // read earlier, they could still be the portrait ones.
    auto view = playing(screen->view()->bounds(), true);
    screen->view()->addSubview(view);
    view->layoutIfNeeded();
    return view;
  }
};

TEST_F(PlayerSnapshotTest, SmallPlayerInItsScreen) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(ui::Color::white());
  window()->setRootViewController(screen);
  // Starting at y 20 and 180 high, the player ends at 200, 10 points above the caption, which
  // therefore covers none of it.
  auto view = playing({0, 20, 320, VideoPlayerView::kSmallHeight}, false);
  screen->view()->addSubview(view);
  auto caption = std::make_shared<ui::Label>(ui::Rect{12, 210, 296, 24});
  caption->setText("归途");
  caption->setFont(ui::Font::boldSystem(17));
  screen->view()->addSubview(caption);
  // Opens the menu before the picture is taken; its buttons are among the controls counted below.
  view->share();
  write("player-small");
  EXPECT_EQ(window()->bounds().width(), 320);
  // The lists below spell out ui::ViewRef because the controls have different pointer types, from
  // which a braced list could not deduce a common one.
  auto& root = *screen->view();
  // The small player's bar and its menu show each control at its place.
  for (const ui::ViewRef& shown : std::initializer_list<ui::ViewRef>{
           view->playPauseButton, view->videoScrubber, view->progressView, view->currentPositionLabel,
           view->timeLeftLabel, view->shareBT, view->fullimgs, view->bt_favorate})
    EXPECT_GT(pixelsShownBy(root, shown), 10) << shown->frame().x() << "," << shown->frame().y();
  // The title bar, the full-screen bars and the lock do not.
  for (const ui::ViewRef& absent : std::initializer_list<ui::ViewRef>{
           view->titleVC, view->playerVC, view->playerControlBar, view->actionControlBar, view->bt_lock})
    EXPECT_EQ(pixelsShownBy(root, absent), 0);
}

TEST_F(PlayerSnapshotTest, FullScreenWithTheEpisodeGrid) {
  auto view = fullScreen();
  // Fatal, because the picture and the pixel counts mean nothing for a window still in portrait.
  ASSERT_EQ(view->bounds().width(), 568) << "the window turned";
  view->selectSeries();
  // Passes the root view rather than drawing the screen, so the landscape picture comes out
  // upright.
  write("player-full-episodes", window()->rootViewController()->view().get());
  auto& root = *window()->rootViewController()->view();
  // Stops the test here if there is no grid, before the pointer is used for counting.
  ASSERT_TRUE(view->selectView());
  EXPECT_GT(pixelsShownBy(root, view->selectView()), 1000) << "the episode grid shows";
  for (const ui::ViewRef& shown : std::initializer_list<ui::ViewRef>{view->titleVC, view->playerVC})
    EXPECT_GT(pixelsShownBy(root, shown), 100);
  EXPECT_EQ(pixelsShownBy(root, view->detailControlView), 0) << "the small player's bar does not";
}

TEST_F(PlayerSnapshotTest, FullScreenWithTheQualityList) {
  auto view = fullScreen();
  view->selectQuality();
  write("player-full-quality", window()->rootViewController()->view().get());
  auto& root = *window()->rootViewController()->view();
  ASSERT_TRUE(view->qualityView());
  EXPECT_GT(pixelsShownBy(root, view->qualityView()), 500) << "the quality list shows";
  // The grid may never have been made, since this test does not open it. The null test comes first
  // so that only an existing view is counted, and that one must show nothing.
  EXPECT_TRUE(!view->selectView() || pixelsShownBy(root, view->selectView()) == 0);
  EXPECT_GT(pixelsShownBy(root, view->bt_quality), 50);
}

}  // namespace
