// The full-screen player on the desktop window, on an X server of the test's own: the window
// turns to landscape when the player goes full screen and back when it leaves.
#include <gtest/gtest.h>

#include "platform/ui/NavigationController.hpp"
#include "tests/platform/render/DesktopTest.hpp"
#include "tests/src/player/PlayerKitTest.hpp"

namespace {

class FullScreenWindowTest : public DesktopTest {
 protected:
  void TearDown() override {
    player_.reset();
    DesktopTest::TearDown();
  }
  std::shared_ptr<TestPlayerKit> player_;
};

TEST_F(FullScreenWindowTest, TheWindowTurnsToLandscapeInFullScreenAndBack) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(ui::Color::blue());
  auto nav = ui::make<ui::NavigationController>(screen);
  window()->setRootViewController(nav);
  // A red strip over the player, as the programme screen's top view lies over it.
  auto top = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 30});
  top->setBackgroundColor(ui::Color::red());
  screen->view()->addSubview(top);
  player_ = ui::make<TestPlayerKit>();
  player_->initWithContainingViewController(screen, top, true);
  player_->view()->setFrame({0, 30, 320, 180});
  screen->view()->insertSubview(player_->view(), 0);

  host_ = std::make_unique<DesktopHost>();
  auto opened = host_->open(1);
  ASSERT_TRUE(opened) << opened.error().message;
  ASSERT_TRUE(runUntil([&] { return shownAt({10, 540}) == 0x0000FF; })) << std::hex << shownAt({10, 540});
  EXPECT_EQ(host_->shownSize(), (ui::Size{320, 568}));

  player_->launchFullScreen();
  ASSERT_TRUE(runUntil([&] { return host_->shownSize() == ui::Size{568, 320}; }));
  // The strip fades with the controls on the way in; they come back as after a tap.
  player_->showControls();
  // Landscape: the red strip across the top to the far right, the black stage below it.
  EXPECT_TRUE(runUntil([&] {
    return shownAt({550, 10}) == 0xFF0000 && shownAt({200, 200}) == 0x000000;
  })) << std::hex
      << shownAt({550, 10}) << " " << shownAt({200, 200});

  player_->minimizeVideo();
  ASSERT_TRUE(runUntil([&] { return host_->shownSize() == ui::Size{320, 568}; }));
  // Upright again: the strip over the player, the screen below it.
  const ui::Point strip = top->convertPoint({300, 10}, nullptr);
  const ui::Point video = player_->view()->convertPoint({300, 100}, nullptr);
  EXPECT_TRUE(runUntil([&] {
    return shownAt({10, 540}) == 0x0000FF && shownAt(strip) == 0xFF0000 && shownAt(video) == 0x000000;
  })) << std::hex
      << shownAt({10, 540}) << " " << shownAt(strip) << " " << shownAt(video);
}

}  // namespace
