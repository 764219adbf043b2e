/*
 * Checks the player view by building it for a play type and a mode, forcing a layout pass, then
 * comparing frames, parents and visibility with fixed numbers. One set of controls serves both
 * modes: layout moves the seek controls and the favourite button between containers, so many tests
 * check a control's parent as well as its frame. The episode grid, quality list and small-player
 * menu are created on first use, then shown and hidden as the same object. Their callbacks report
 * zero-based indexes, while their buttons and initial selections count from one. Mode, frame and
 * play type must be set before the layout pass that is being checked.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/media/AudioSession.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/player/VideoPlayerView.hpp"
#include "tests/src/player/PlayerTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// Stands in for the player behind the view's `delegate`. A test flips `playing` between layout
// passes to change what the view is told.
class FakeController : public VideoPlayer {
 public:
  bool playing = false;
  bool isPlaying() const override { return playing; }
};

std::shared_ptr<VideoInfo> episode(const std::string& number) {
  auto info = std::make_shared<VideoInfo>();
  info->setSeriesId(number);
  return info;
}

std::shared_ptr<VideoInfo> stream(const std::string& qualityId) {
  auto info = std::make_shared<VideoInfo>();
  info->setQuaityId(qualityId);
  return info;
}

// Both sizes matter to the expected numbers: the bottom bar is 40 high, so it starts at 180 - 40 =
// 140 in the small player and at 320 - 40 = 280 in full screen.
const ui::Rect kSmall{0, 0, 320, 180};
const ui::Rect kFull{0, 0, 568, 320};

class VideoPlayerViewTest : public zt::UiTest {
 protected:
  // The view starts with an empty frame and gets its real one afterwards, so the checked frames
  // come from layout and not from construction. The title is set before the pass because the title
  // label's height follows its text.
  std::shared_ptr<VideoPlayerView> player(long type, bool fullscreen) {
    auto view = VideoPlayerView::initWithFrame({}, type);
    view->setFrame(fullscreen ? kFull : kSmall);
    view->setFullscreen(fullscreen);
    view->setTitle("归途 第3集");
    window()->addSubview(view);
    layout(*view);
    return view;
  }
  // Marking the view first guarantees a pass even when nothing has changed. Tests that check
  // whether a change asks for layout by itself call `layoutIfNeeded` directly instead.
  static void layout(ui::View& view) {
    view.setNeedsLayout();
    view.layoutIfNeeded();
  }
  // The bare pointer serves for identity checks only and owns nothing.
  static ui::View* parentOf(const ui::ViewRef& view) { return view->superview().get(); }
};

TEST_F(VideoPlayerViewTest, SmallPlayerLayout) {
  auto v = player(1, false);
  // The height is measured rather than written down, because it depends on the font available
  // where the test runs.
  const double titleHeight =
      ui::measureText("归途 第3集", ui::Font::named("Forza-Medium", 16), 320, 0, ui::LineBreakMode::CharWrap)
          .height;
  // Each frame is relative to the control's current parent, so equal numbers in different bars are
  // different places. Bars that are hidden in this mode still get a frame. Right-hand items follow
  // the width: `actionControlBar` starts at 320 - 70 = 250 here and at 568 - 70 = 498 in full
  // screen.
  const std::vector<std::pair<const char*, std::pair<ui::ViewRef, ui::Rect>>> frames = {
      {"playerControlBar", {v->playerControlBar, {0, 114, 320, 26}}},
      {"playerVC", {v->playerVC, {0, 140, 320, 40}}},
      {"titleVC", {v->titleVC, {0, 20, 320, 31}}},
      {"detailControlView", {v->detailControlView, {0, 140, 320, 40}}},
      {"backButton", {v->backButton, {5, 1, 50, 28}}},
      {"pushBT", {v->pushBT, {240, 1, 70, 35}}},
      {"titleLabel", {v->titleLabel, {70, 0, 180, titleHeight}}},
      {"actionControlBar", {v->actionControlBar, {250, 60, 60, 40}}},
      {"bt_favorate", {v->bt_favorate, {4, 5, 50, 30}}},
      {"bt_lock", {v->bt_lock, {250, 100, 60, 30}}},
      {"iv_lock", {v->iv_lock, {24, 9, 12, 12}}},
      {"bt_series", {v->bt_series, {10, 6, 60, 30}}},
      {"bt_quality", {v->bt_quality, {80, 6, 60, 30}}},
      {"voiceslider", {v->voiceslider, {190, 10, 100, 20}}},
      {"iv_voice", {v->iv_voice, {154, 7, 26, 26}}},
      {"playPauseButton", {v->playPauseButton, {10, 6, 28, 28}}},
      {"videoScrubber", {v->videoScrubber, {54, 20, 181, 2}}},
      {"progressView", {v->progressView, {55, 19.5, 181, 2}}},
      {"shareBT", {v->shareBT, {251, 8, 25, 25}}},
      {"fullScreenBT", {v->fullScreenBT, {291, 7, 30, 30}}},
      {"fullimgs", {v->fullimgs, {291, 7, 20, 26}}},
      {"currentPositionLabel", {v->currentPositionLabel, {145, 21, 56, 26}}},
      {"underline", {v->underline, {196, 21, 56, 26}}},
      {"timeLeftLabel", {v->timeLeftLabel, {177, 21, 92, 26}}},
  };
  for (const auto& [name, pair] : frames) EXPECT_EQ(pair.first->frame(), pair.second) << name;

  // In the small player the seek controls sit in `detailControlView`. They have to be moved there,
  // since the bars that hold them in full screen are hidden and would hide them too.
  for (auto& view : std::initializer_list<ui::ViewRef>{v->playPauseButton, v->videoScrubber, v->progressView,
                                                       v->currentPositionLabel, v->timeLeftLabel,
                                                       v->underline, v->shareBT, v->fullScreenBT})
    EXPECT_EQ(parentOf(view), v->detailControlView.get()) << zt::dump(v);
  EXPECT_FALSE(v->detailControlView->isHidden());
  for (auto& bar : std::initializer_list<ui::ViewRef>{v->playerControlBar, v->titleVC, v->actionControlBar,
                                                      v->bt_lock, v->playerVC})
    EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(v->currentPositionLabel->font(), ui::Font::system(12));
  EXPECT_EQ(v->autoresizingMask(), ui::Autoresize::None);
}

TEST_F(VideoPlayerViewTest, FullScreenLayout) {
  auto v = player(1, true);
  const double titleHeight =
      ui::measureText("归途 第3集", ui::Font::named("Forza-Medium", 16), 568, 0, ui::LineBreakMode::CharWrap)
          .height;
  // The time prompt is centred on the window's width, not the view's, so its position is derived
  // from the window.
  const double promptX = (window()->bounds().width() - 150) / 2;
  // The bars stack up from the bottom: `playerVC` at 320 - 40 = 280, then `playerControlBar` at
  // 280 - 26 = 254. The play button is centred, 270 + 28 / 2 = 284, half of 568. The title is
  // centred in a band 40 high that starts at y 15, which gives the formula for its y.
  const std::vector<std::pair<const char*, std::pair<ui::ViewRef, ui::Rect>>> frames = {
      {"playerControlBar", {v->playerControlBar, {0, 254, 568, 26}}},
      {"playerVC", {v->playerVC, {0, 280, 568, 40}}},
      {"timeVC", {v->timeVC, {promptX, 100, 150, 110}}},
      {"timeimgs", {v->timeimgs, {25, 0, 100, 100}}},
      {"LeftLabels", {v->LeftLabels, {0, 60, 150, 50}}},
      {"rightLabels", {v->rightLabels, {65, 60, 100, 50}}},
      {"titleVC", {v->titleVC, {0, 0, 568, 51}}},
      {"backButton", {v->backButton, {5, 21, 50, 28}}},
      {"pushBT", {v->pushBT, {488, 21, 70, 27}}},
      {"titleLabel", {v->titleLabel, {70, (40 - titleHeight) / 2 + 15, 413, titleHeight}}},
      {"playPauseButton", {v->playPauseButton, {270, 6, 28, 28}}},
      {"last", {v->last, {230, 8.5, 15, 23}}},
      {"next", {v->next, {322, 8.5, 15, 23}}},
      {"currentPositionLabel", {v->currentPositionLabel, {0, 0, 71, 26}}},
      {"timeLeftLabel", {v->timeLeftLabel, {484, -2, 102, 26}}},
      {"videoScrubber", {v->videoScrubber, {68, 11.25, 429, 2}}},
      {"progressView", {v->progressView, {69, 11, 429, 2}}},
      {"bt_series", {v->bt_series, {10, 6, 60, 30}}},
      {"bt_quality", {v->bt_quality, {80, 6, 60, 30}}},
      {"voiceslider", {v->voiceslider, {438, 10, 100, 20}}},
      {"iv_voice", {v->iv_voice, {402, 7, 26, 26}}},
      {"actionControlBar", {v->actionControlBar, {498, 130, 60, 30}}},
      {"bt_favorate", {v->bt_favorate, {4, 5, 50, 30}}},
      {"bt_lock", {v->bt_lock, {498, 160, 60, 30}}},
  };
  for (const auto& [name, pair] : frames) EXPECT_EQ(pair.first->frame(), pair.second) << name;

  // The seek controls now belong to the seek bar, while the play button goes to the bottom bar.
  // The small player's container is hidden, so a control left behind in it would vanish.
  for (auto& view : std::initializer_list<ui::ViewRef>{v->currentPositionLabel, v->timeLeftLabel,
                                                       v->progressView, v->videoScrubber})
    EXPECT_EQ(parentOf(view), v->playerControlBar.get());
  EXPECT_EQ(parentOf(v->playPauseButton), v->playerVC.get());
  EXPECT_EQ(parentOf(v->bt_favorate), v->actionControlBar.get());
  EXPECT_TRUE(v->detailControlView->isHidden());
  EXPECT_TRUE(v->timeVC->isHidden());
  for (auto& bar : std::initializer_list<ui::ViewRef>{v->playerControlBar, v->titleVC, v->actionControlBar,
                                                      v->bt_lock, v->playerVC})
    EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(v->timeLeftLabel->font(), ui::Font::named("DINRoundCompPro", 12));
  EXPECT_EQ(v->autoresizingMask(), ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
}

// Starts in full screen so that the controls have been moved away once. The flag is checked before
// the frame changes, which shows that the mode change alone asks for the layout.
TEST_F(VideoPlayerViewTest, BackToTheSmallPlayerBringsTheSeekBarHome) {
  auto v = player(1, true);
  v->setFullscreen(false);
  EXPECT_TRUE(v->needsLayout());
  v->setFrame(kSmall);
  v->layoutIfNeeded();
  for (auto& view : std::initializer_list<ui::ViewRef>{v->playPauseButton, v->videoScrubber, v->progressView,
                                                       v->currentPositionLabel, v->timeLeftLabel})
    EXPECT_EQ(parentOf(view), v->detailControlView.get());
  EXPECT_EQ(v->videoScrubber->frame(), (ui::Rect{54, 20, 181, 2}));
  EXPECT_TRUE(zt::isShown(*v->videoScrubber));
}

// The flags are read straight after construction, with no layout pass, so the initializer itself
// has to apply the play type. Types 1, 3 and 4 behave alike here.
TEST_F(VideoPlayerViewTest, PlayTypesEnableAndHide) {
  struct Row {
    // Enabled and grey are separate columns because they do not go together: type 0 disables the
    // download button but leaves its title white, while type 2 disables it and greys it.
    long type;
    bool seekShown, underlineShown, downloadEnabled, downloadGrey, favouriteEnabled, favouriteGrey,
        seriesHidden;
  };
  const std::vector<Row> rows = {
      {0, false, false, false, false, true, false, false}, {1, true, true, true, false, true, false, false},
      {2, true, true, false, true, false, true, true},     {3, true, true, true, false, true, false, false},
      {4, true, true, true, false, true, false, false},
  };
  const ui::Color grey = ui::Color::fromWhite(0.333), white = ui::Color::white();
  for (const auto& row : rows) {
    SCOPED_TRACE("play type " + std::to_string(row.type));
    auto v = VideoPlayerView::initWithFrame({}, row.type);
    for (auto& view :
         std::initializer_list<ui::ViewRef>{v->playerControlBar, v->shareBT, v->currentPositionLabel,
                                            v->timeLeftLabel, v->progressView, v->videoScrubber})
      EXPECT_EQ(view->isHidden(), !row.seekShown);
    EXPECT_EQ(v->underline->isHidden(), !row.underlineShown);
    EXPECT_EQ(v->bt_download->isEnabled(), row.downloadEnabled);
    EXPECT_EQ(v->bt_download->titleColorForState(ui::ControlState::Normal), row.downloadGrey ? grey : white);
    EXPECT_EQ(v->bt_favorate->isEnabled(), row.favouriteEnabled);
    EXPECT_EQ(v->bt_favorate->titleColorForState(ui::ControlState::Normal), row.favouriteGrey ? grey : white);
    EXPECT_EQ(v->bt_series->isHidden(), row.seriesHidden);
  }
}

TEST_F(VideoPlayerViewTest, LayoutByPlayType) {
  struct Row {
    long type;
    bool fullscreen;
    // The quality button moves from x 80 to x 12 when it takes the series button's place. Type 0
    // does so in both modes, type 2 just in full screen, and type 4 in neither mode that is
    // tested.
    ui::Rect quality;
    // Empty means that the button's frame is not checked for that row.
    std::optional<ui::Rect> fullScreenButton;
    bool seekRowShown;
  };
  const std::vector<Row> rows = {
      {0, false, {12, 6, 60, 30}, ui::Rect{53, 7, 30, 30}, false},
      {0, true, {12, 6, 60, 30}, std::nullopt, false},
      {2, false, {80, 6, 60, 30}, ui::Rect{291, 7, 30, 30}, false},
      {2, true, {12, 6, 60, 30}, std::nullopt, true},
      {4, true, {80, 6, 60, 30}, std::nullopt, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("play type " + std::to_string(row.type) + (row.fullscreen ? " full screen" : " small"));
    auto v = player(row.type, row.fullscreen);
    EXPECT_EQ(v->bt_quality->frame(), row.quality);
    if (row.fullScreenButton) {
      EXPECT_EQ(v->fullScreenBT->frame(), *row.fullScreenButton);
    }
    EXPECT_EQ(zt::isShown(*v->playerControlBar), row.seekRowShown);
    // The scrubber is shown in the small player even though `playerControlBar` is not, because it
    // has moved to another container. With type 0 it stays hidden in both modes.
    const bool live = row.type == 0;
    EXPECT_EQ(zt::isShown(*v->videoScrubber), !live);
    EXPECT_EQ(zt::isShown(*v->timeLeftLabel), !live);
    EXPECT_EQ(zt::isShown(*v->underline), !live && !row.fullscreen);
    // Each view leaves the window before the next row adds its own, so the rows do not pile up in
    // the shared window.
    v->removeFromSuperview();
  }
}

// An available route takes its button's width from the time label. For a button 30 wide, the label
// would move from 484 to 454 and the volume view would start at 568 - 26 - 30 - 8 = 504, centred
// vertically on y 20.
TEST_F(VideoPlayerViewTest, RouteButtonMakesRoomForItself) {
  auto v = player(1, true);
  const ui::Rect before = v->volumeView->frame();
  EXPECT_EQ(v->timeLeftLabel->frame().x(), 484);
  v->volumeView->setExternalRouteAvailable(true);
  // Checked before `layoutIfNeeded`, which would clear the flag. The view has to notice the change
  // itself, as nothing else here asks for a pass.
  EXPECT_TRUE(v->needsLayout()) << "a change of the route button's alpha asks for a layout";
  v->layoutIfNeeded();
  const ui::Rect route = v->volumeView->routeButtonRectForBounds(v->bounds());
  EXPECT_EQ(v->timeLeftLabel->frame().x(), 484 - route.width());
  EXPECT_EQ(v->volumeView->frame(),
            (ui::Rect{568 - 26 - route.width() - 8, 20 - route.height() / 2, route.width(), route.height()}));
  EXPECT_NE(v->volumeView->frame(), before);

  // The label takes back the space, but the volume view is not placed again while no route is
  // available.
  v->volumeView->setExternalRouteAvailable(false);
  const ui::Rect kept = v->volumeView->frame();
  v->layoutIfNeeded();
  EXPECT_EQ(v->timeLeftLabel->frame().x(), 484);
  EXPECT_EQ(v->volumeView->frame(), kept) << "with no route the volume view keeps its last frame";
}

TEST_F(VideoPlayerViewTest, RouteObserverEndsWithTheView) {
  // Held outside the inner scope so that it outlives the player view. Its next change would then
  // reach a destroyed object if the observer were still registered.
  std::shared_ptr<media::VolumeView> volume;
  {
    auto v = VideoPlayerView::initWithFrame(kSmall, 1);
    volume = v->volumeView;
  }
  volume->setExternalRouteAvailable(true);  // must not reach the view that went away
  EXPECT_EQ(volume->routeButton()->alpha(), 1.0);
}

// One view goes through the steps in order, because the result depends on what came before.
// Locking moves the button by (20, 90), from (498, 160) to (518, 250), but only in full screen and
// once something has played.
TEST_F(VideoPlayerViewTest, LockPlacement) {
  auto controller = std::make_shared<FakeController>();
  const ui::Rect unlocked{498, 160, 60, 30}, locked{518, 250, 60, 30};
  struct Step {
    const char* what;
    bool playing, lockScreen, fullscreen;
    ui::Rect expected;
  };
  const std::vector<Step> steps = {
      {"locked before anything played", false, true, true, unlocked},
      {"playing, not locked", true, false, true, unlocked},
      {"playing and locked", true, true, true, locked},
      {"another pass keeps the offset once", true, true, true, locked},
      {"paused after playing, still locked", false, true, true, locked},
      {"unlocked", false, false, true, unlocked},
      {"small player: no lock placement", true, true, false, {250, 100, 60, 30}},
      {"full screen again", true, true, true, locked},
  };
  auto v = player(1, true);
  v->delegate = controller;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    controller->playing = step.playing;
    v->lockScreen = step.lockScreen;
    v->setFullscreen(step.fullscreen);
    v->setFrame(step.fullscreen ? kFull : kSmall);
    layout(*v);
    EXPECT_EQ(v->bt_lock->frame(), step.expected);
    // The flag must be down again after each pass, whichever placement was chosen.
    EXPECT_FALSE(v->lockingBL);
  }
  EXPECT_TRUE(v->oldPlayStatus);
}

TEST_F(VideoPlayerViewTest, EpisodeGridIsMadeOnceAndToggles) {
  auto v = player(1, true);
  v->setSeriesList({episode("1"), episode("2"), episode("3"), episode("4"), episode("5")});
  // Counts from one: 3 marks the third button as the current episode, while the callback reports a
  // zero-based index, so a tap on button 5 gives 4.
  v->initSeriesNum = 3;
  std::vector<long> chosen;
  v->selectSerialIndex = [&](long index) { chosen.push_back(index); };

  // The grid does not exist until it is first asked for, so the episode list and the initial
  // number are set before `selectSeries`.
  EXPECT_FALSE(v->selectView());
  v->selectSeries();
  auto grid = v->selectView();
  ASSERT_TRUE(grid);
  EXPECT_TRUE(zt::isShown(*grid));
  EXPECT_EQ(grid->frame(), (ui::Rect{0, 50, 150, window()->bounds().height() - 20 - 98}));
  EXPECT_EQ(grid->programArr, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(grid->buttonAt(3)->backgroundImageForState(0)->name(), "episode_btn_now.png");
  EXPECT_EQ(grid->buttonAt(2)->frame(), (ui::Rect{53, 6, 44, 24}));

  ASSERT_TRUE(zt::tap(grid->buttonAt(5)));
  EXPECT_EQ(chosen, std::vector<long>{4});

  // Further calls toggle the same grid: this one hides it and the next shows it again. Comparing
  // the pointers makes sure that it is not rebuilt on the way.
  v->selectSeries();
  EXPECT_EQ(v->selectView(), grid);
  EXPECT_TRUE(grid->isHidden());

  // The grid and the quality list never stand together.
  v->selectSeries();
  v->selectQuality();
  EXPECT_TRUE(grid->isHidden());
  EXPECT_FALSE(v->qualityView()->isHidden());
  v->selectSeries();
  EXPECT_FALSE(grid->isHidden());
  EXPECT_TRUE(v->qualityView()->isHidden());
  EXPECT_EQ(v->selectView(), grid);
}

TEST_F(VideoPlayerViewTest, QualityListSitsOverItsButton) {
  auto v = player(1, true);
  v->setQualityList({stream("2"), stream("8"), stream("16")});
  v->initQulityNum = 2;
  std::vector<long> chosen;
  v->selectQualityBlock = [&](long index) { chosen.push_back(index); };
  v->selectQuality();
  auto list = v->qualityView();
  ASSERT_TRUE(list);
  // The button sits at (80, 6) in the bottom bar at y 280.
  EXPECT_EQ(list->frame(), (ui::Rect{82, 286 - 120, 56, 120}));
  EXPECT_EQ(list->programArr, (std::vector<std::string>{"标清", "高清", "超清"}));
  EXPECT_EQ(list->buttonAt(2)->frame(), (ui::Rect{3, 45, 50, 24}));
  ASSERT_TRUE(zt::tap(list->buttonAt(3)));
  EXPECT_EQ(chosen, std::vector<long>{2});
  v->selectQuality();
  EXPECT_TRUE(list->isHidden());
  EXPECT_EQ(v->qualityView(), list);
}

TEST_F(VideoPlayerViewTest, QualityListFollowsANewListOfStreams) {
  auto v = player(1, true);
  v->setQualityList({stream("2"), stream("8"), stream("16")});
  std::vector<long> chosen;
  v->selectQualityBlock = [&](long index) { chosen.push_back(index); };
  v->selectQuality();
  auto list = v->qualityView();
  // A copy of the callback as it was before the rebuild, standing for a choice that was already
  // under way when the streams changed.
  auto stale = list->selectIndex;

  // Two streams remain, so the valid indexes are 0 and 1 and the height drops from 120 to 80. The
  // bottom edge stays at 286, which moves the top from 166 to 206.
  v->setQualityList({stream("8"), stream("4096")});
  EXPECT_EQ(v->qualityView(), list) << "the same list, built again";
  EXPECT_EQ(list->programArr, (std::vector<std::string>{"高清", "原画"}));
  // The old buttons must be removed in the rebuild. If they stayed, there would be five subviews,
  // not two.
  EXPECT_EQ(list->scrollView()->subviews().size(), 2u);
  EXPECT_EQ(list->frame(), (ui::Rect{82, 286 - 80, 56, 80}));
  EXPECT_FALSE(list->isHidden()) << "a shown list stays shown";

  // An index chosen on the old list that the new one lacks goes nowhere.
  stale(2);
  list->selectIndex(2);
  // A negative index has to be dropped just like one past the end, so the later tap is the first
  // choice the owner hears of.
  list->selectIndex(-1);
  EXPECT_TRUE(chosen.empty());
  ASSERT_TRUE(zt::tap(list->buttonAt(2)));
  EXPECT_EQ(chosen, std::vector<long>{1});
}

TEST_F(VideoPlayerViewTest, SmallPlayerMenu) {
  struct Row {
    long type;
    bool greyFavourite, greyDownload;
  };
  // Type 0 differs from its state after construction: the download title is white then and grey
  // once the menu has been opened, so opening the menu sets the colours itself.
  for (const auto& row : {Row{1, false, false}, Row{2, true, true}, Row{0, false, true}}) {
    SCOPED_TRACE(row.type);
    auto v = player(row.type, false);
    EXPECT_FALSE(v->shareView());
    v->share();
    auto menu = v->shareView();
    ASSERT_TRUE(menu);
    // The menu is placed from the window's width: 320 would give x 175.
    EXPECT_EQ(menu->frame(), (ui::Rect{window()->bounds().width() - 145, 105, 110, 40}));
    EXPECT_EQ(v->bt_download->frame(), (ui::Rect{59, 5, 50, 30}));
    EXPECT_EQ(parentOf(v->bt_favorate), menu.get());
    EXPECT_EQ(parentOf(v->bt_download), menu.get());
    EXPECT_EQ(v->bt_favorate->titleLabel()->font(), ui::Font::system(14));
    const ui::Color grey = ui::Color::fromWhite(0.333);
    EXPECT_EQ(v->bt_favorate->titleColorForState(0) == grey, row.greyFavourite);
    EXPECT_EQ(v->bt_download->titleColorForState(0) == grey, row.greyDownload);
    // A layout pass while the menu is open must leave the favourite button in it, at the same
    // frame, since layout also decides which container the button belongs to.
    layout(*v);
    EXPECT_EQ(v->bt_favorate->frame(), (ui::Rect{4, 5, 50, 30}));
    EXPECT_TRUE(zt::isShown(*v->bt_favorate));
    v->share();
    EXPECT_TRUE(menu->isHidden());
    v->share();
    EXPECT_FALSE(menu->isHidden());
    EXPECT_EQ(v->shareView(), menu);
    // Unlike `share`, which toggles, this call is used to close the menu.
    v->deleteShare();
    EXPECT_TRUE(menu->isHidden());
    // Full screen takes the favourite button to the side menu and hides this one.
    v->share();
    v->setFullscreen(true);
    v->setFrame(kFull);
    layout(*v);
    EXPECT_TRUE(menu->isHidden());
    EXPECT_EQ(parentOf(v->bt_favorate), v->actionControlBar.get());
    v->removeFromSuperview();
  }
}

// Goes through a tap rather than a direct call, so it also covers the link from the button to the
// menu.
TEST_F(VideoPlayerViewTest, MenuButtonOpensTheMenu) {
  auto v = player(1, false);
  ASSERT_TRUE(zt::tap(v->shareBT));
  ASSERT_TRUE(v->shareView());
  EXPECT_TRUE(zt::isShown(*v->shareView()));
}

TEST_F(VideoPlayerViewTest, HeightForWidth) {
  auto v = VideoPlayerView::initWithFrame({}, 1);
  const ui::Font font = ui::Font::named("Forza-Medium", 16);
  const double twoLines = ui::measureText("M\nM", font, 320).height;
  // Guards the expected value itself: if the measurement counted a single line, the equality below
  // could still hold with both sides wrong.
  EXPECT_GT(twoLines, font.lineHeight() * 1.5);
  EXPECT_EQ(v->heightForWidth(320), 180 + twoLines);
  v->padding = 10;
  // Padding narrows just the title, on both sides: 568 - 2 * 10 = 548. The picture keeps the full
  // width and adds 568 * 9 / 16 = 319.5.
  EXPECT_EQ(v->heightForWidth(568), 568.0 * 9 / 16 + ui::measureText("M\nM", font, 548).height);
}

// These names are what the quality list shows: a stream with id "8" appears there as "高清".
TEST_F(VideoPlayerViewTest, QualityNames) {
  const std::map<long, std::string> names = {{2, "标清"},    {8, "高清"}, {16, "超清"},
                                             {4096, "原画"}, {4, ""},     {-1, ""}};
  for (const auto& [id, name] : names) EXPECT_EQ(VideoPlayerView::getQualitystrByQid(id), name) << id;
}

TEST_F(VideoPlayerViewTest, QualityListMadeEmptyFillsWhenTheStreamsCome) {
  auto v = player(1, true);
  std::vector<long> chosen;
  v->selectQualityBlock = [&](long index) { chosen.push_back(index); };
  // Opening the list before any stream is known still creates it, with no rows and no height. It
  // is then filled in place when the streams arrive.
  v->selectQuality();
  auto list = v->qualityView();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->programArr.empty());
  EXPECT_EQ(list->frame().height(), 0);

  // Set before the streams, because the selection is applied when the list is rebuilt. It counts
  // from one, so 2 selects the second stream.
  v->initQulityNum = 2;
  v->setQualityList({stream("2"), stream("16")});
  EXPECT_EQ(list->programArr, (std::vector<std::string>{"标清", "超清"}));
  EXPECT_EQ(list->frame(), (ui::Rect{82, 286 - 80, 56, 80}));
  EXPECT_EQ(list->selectedIndex(), 2);
  ASSERT_TRUE(zt::tap(list->buttonAt(2)));
  EXPECT_EQ(chosen, std::vector<long>{1});

  // Emptying the list must also invalidate index 0, which was valid a moment ago. `chosen` keeps
  // just the earlier tap.
  v->setQualityList({});
  EXPECT_TRUE(list->scrollView()->subviews().empty());
  list->selectIndex(0);
  EXPECT_EQ(chosen, std::vector<long>{1}) << "no stream left to choose";
}

// Starting from type 2 matters, since it disables and greys both buttons. The later types have to
// undo that explicitly: type 0 restores the favourite button and turns the download title white
// while the download button stays disabled.
TEST_F(VideoPlayerViewTest, ChangingThePlayTypeAppliesItsRow) {
  const ui::Color grey = ui::Color::fromWhite(0.333), white = ui::Color::white();
  auto v = player(2, false);
  v->setPtype(0);
  layout(*v);
  EXPECT_FALSE(zt::isShown(*v->videoScrubber));
  EXPECT_FALSE(zt::isShown(*v->underline));
  EXPECT_TRUE(v->bt_favorate->isEnabled());
  EXPECT_EQ(v->bt_favorate->titleColorForState(0), white);
  EXPECT_FALSE(v->bt_download->isEnabled());
  EXPECT_EQ(v->bt_download->titleColorForState(0), white);
  EXPECT_EQ(v->fullScreenBT->frame(), (ui::Rect{53, 7, 30, 30}));

  v->setPtype(1);
  layout(*v);
  EXPECT_TRUE(zt::isShown(*v->videoScrubber));
  EXPECT_TRUE(zt::isShown(*v->underline));
  EXPECT_TRUE(v->bt_download->isEnabled());
  EXPECT_NE(v->bt_download->titleColorForState(0), grey);
  EXPECT_EQ(v->fullScreenBT->frame(), (ui::Rect{291, 7, 30, 30}));
}

}  // namespace

namespace {

TEST_F(VideoPlayerViewTest, VolumeSliderStartsAtTheVolumeAndMovesInTenths) {
  // The volume is set before the view exists, because the slider takes its starting value when the
  // view is built.
  media::AudioSession::shared().setOutputVolume(0.35f);
  auto v = player(1, true);
  // The starting value is not rounded to a tenth. Stepping applies when the user moves the slider:
  // 0.57 becomes 0.6.
  EXPECT_NEAR(v->voiceslider->value(), 0.35, 1e-6);
  EXPECT_FALSE(v->voiceslider->continuous);
  double heard = -1;
  v->voiceslider->addTarget(ui::ControlEvent::ValueChanged,
                            [&](ui::Control& c) { heard = static_cast<ui::Slider&>(c).value(); });
  // Setting the value in code sends no action, so the event is sent by hand. The view's own
  // handler must round before this later-added one reads the value.
  v->voiceslider->setValue(0.57);
  v->voiceslider->sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
  EXPECT_NEAR(heard, 0.6, 1e-9) << "the owner's action reads the stepped value";
  // The audio session is shared by the whole process, so a changed volume would carry over into
  // later tests.
  media::AudioSession::shared().reset();
}

}  // namespace
