/*
 * Checks a progress overlay: when it leaves the screen, which view it belongs to, which indicator
 * each mode carries and how it blocks touches. Tests put an overlay on a view with
 * showHUDAddedTo() and read the view tree back. Where a delay matters, the manual clock is
 * switched on first, so a hide falls due only when advance() moves the time. Leaving the tree and
 * completing are separate events: an animated hide detaches the overlay before completionBlock
 * runs.
 */
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ProgressView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::ProgressHUD;

class ProgressHUDTest : public zt::UiTest {};

TEST_F(ProgressHUDTest, AHUDShowsItsTextInTheTreeAndHidesAfterItsDelay) {
  useManualClock();
  auto hud = ProgressHUD::showHUDAddedTo(window(), true);
  hud->setMode(ProgressHUD::Mode::Text);
  hud->setLabelText("网络已断开");
  hud->setTag(999);
  hud->layer().zPosition = 999;
  bool completed = false;
  hud->completionBlock = [&] { completed = true; };
  hud->hide(true, 2.0);

  EXPECT_EQ(zt::findTag(window(), 999), hud);
  EXPECT_TRUE(zt::findText(window(), "网络已断开"));
  EXPECT_EQ(hud->frame(), window()->bounds());
  // The delay of 2.0 is split into 1.99 and 0.01 to see both sides of the deadline: still attached
  // just before it, off the window exactly on it.
  advance(1.99);
  EXPECT_TRUE(hud->superview());
  EXPECT_FALSE(completed);
  advance(0.01);
  EXPECT_EQ(hud->superview(), nullptr);
  EXPECT_EQ(zt::findText(window(), "网络已断开"), nullptr);
  advance(0.3);  // the fade
  // The overlay already left the tree at 2.0; the block runs only once the fade has passed as
  // well.
  EXPECT_TRUE(completed);
}

TEST_F(ProgressHUDTest, AnEarlierHideOrANewShowCancelsTheDelayedHide) {
  useManualClock();
  auto hud = ProgressHUD::showHUDAddedTo(window(), false);
  int completions = 0;
  hud->completionBlock = [&] { ++completions; };
  hud->hide(false, 1.0);
  hud->show(false);  // shown again: stays
  // Two seconds go well past the cancelled one-second deadline, so a timer left alive would have
  // hidden the overlay by now.
  advance(2);
  EXPECT_TRUE(hud->isShowing());
  hud->hide(false, 1.0);
  hud->hide(false);
  advance(2);
  settle();
  // The immediate hide replaces the pending one. If the old timer still fired, completions would
  // reach 2.
  EXPECT_EQ(completions, 1);
}

TEST_F(ProgressHUDTest, HideAllRemovesEveryHUDOfTheViewOnly) {
  auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 200});
  window()->addSubview(panel);
  ProgressHUD::showHUDAddedTo(window(), false);
  ProgressHUD::showHUDAddedTo(window(), false);
  auto onPanel = ProgressHUD::showHUDAddedTo(panel, false);
  EXPECT_EQ(ProgressHUD::allHUDsForView(window()).size(), 2u);
  EXPECT_EQ(ProgressHUD::hideAllHUDsForView(window(), false), 2u);
  EXPECT_TRUE(ProgressHUD::allHUDsForView(window()).empty());
  // The panel lies inside the window, yet its overlay is neither counted nor hidden with the
  // window's: the lookup goes by direct owner, not by subtree.
  EXPECT_EQ(ProgressHUD::HUDForView(panel), onPanel);
  EXPECT_EQ(ProgressHUD::hideAllHUDsForView(nullptr, false), 0u);
  EXPECT_EQ(ProgressHUD::showHUDAddedTo(nullptr, false), nullptr);
}

TEST_F(ProgressHUDTest, EachModeShowsItsIndicator) {
  auto hud = ProgressHUD::showHUDAddedTo(window(), false);
  hud->setMode(ProgressHUD::Mode::Indeterminate);
  auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(hud->indicator());
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());
  hud->setMode(ProgressHUD::Mode::DeterminateHorizontalBar);
  hud->setProgress(0.4);
  auto bar = std::dynamic_pointer_cast<ui::ProgressView>(hud->indicator());
  ASSERT_TRUE(bar);
  EXPECT_DOUBLE_EQ(bar->progress(), 0.4);
  hud->setMode(ProgressHUD::Mode::AnnularDeterminate);
  ASSERT_TRUE(hud->indicator());
  EXPECT_EQ(hud->indicator()->bounds().size, (ui::Size{37, 37}));
  auto custom = std::make_shared<ui::View>(ui::Rect{0, 0, 50, 20});
  hud->setCustomView(custom);
  hud->setMode(ProgressHUD::Mode::CustomView);
  EXPECT_EQ(hud->indicator(), custom);
  // Leaving CustomView mode also detaches the caller's view, as the superview check below shows.
  hud->setMode(ProgressHUD::Mode::Text);
  EXPECT_EQ(hud->indicator(), nullptr);
  EXPECT_EQ(custom->superview(), nullptr);

  // The box holds its content, centred in the view; a colour replaces the default.
  hud->setLabelText("正在清除");
  hud->layoutIfNeeded();
  ui::Rect box = hud->bezel()->frame();
  EXPECT_DOUBLE_EQ(box.midX(), window()->bounds().midX());
  EXPECT_DOUBLE_EQ(box.midY(), window()->bounds().midY());
  EXPECT_GE(box.width(), hud->label()->frame().width() + 2 * hud->margin);
  hud->setColor(ui::Color::red());
  EXPECT_EQ(hud->bezel()->backgroundColor(), ui::Color::red());
}

TEST_F(ProgressHUDTest, AShownHUDTakesTheTouchesOfTheViewBelow) {
  auto button = std::make_shared<ui::Button>(ui::Rect{10, 10, 100, 44});
  window()->addSubview(button);
  auto hud = ProgressHUD::showHUDAddedTo(window(), false);
  EXPECT_FALSE(zt::tap(button));
  hud->hide(false);
  EXPECT_TRUE(zt::tap(button));
}

}  // namespace
