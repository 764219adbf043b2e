// The desktop window on an X server of the test's own, clicked and typed into as a person
// would.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/DesktopHost.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextField.hpp"
#include "tests/platform/render/XServer.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

class DesktopHostTest : public zt::UiTest {
 protected:
  void SetUp() override {
    if (!XServer::isInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    UiTest::SetUp();
    x_ = std::make_unique<XServer>();
    ASSERT_TRUE(x_->isRunning()) << "Xvfb did not start";
    setenv("DISPLAY", x_->name().c_str(), 1);
  }
  void TearDown() override {
    host_.reset();
    x_.reset();
    if (!IsSkipped()) UiTest::TearDown();
  }

  // A point of the phone's screen on the desktop.
  void desktop(ui::Point p, int& x, int& y) const {
    host_->windowOrigin(x, y);
    x += static_cast<int>(p.x * host_->scale());
    y += static_cast<int>(p.y * host_->scale());
  }
  void click(ui::Point p) {
    int x, y;
    desktop(p, x, y);
    x_->click(x, y);
  }
  unsigned long shownAt(ui::Point p) {
    int x, y;
    desktop(p, x, y);
    return x_->colourAt(x, y);
  }

  std::unique_ptr<XServer> x_;
  std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, ShowsTheKeyWindowAndTurnsClicksAndKeysIntoTapsAndText) {
  window()->setBackgroundColor(ui::Color::white());
  auto button = std::make_shared<ui::Button>(ui::Rect{40, 100, 120, 44});
  button->setBackgroundColor(ui::Color::red());
  button->setTitle("Play");
  int taps = 0;
  button->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++taps; });
  window()->addSubview(button);
  auto field = std::make_shared<ui::TextField>(ui::Rect{40, 200, 200, 30});
  window()->addSubview(field);

  host_ = std::make_unique<DesktopHost>();
  auto opened = host_->open(1.5);
  ASSERT_TRUE(opened) << opened.error().message;
  ASSERT_TRUE(runUntil([&] { return host_->framesPresented() > 0; }));
  EXPECT_TRUE(runUntil([&] { return shownAt({45, 105}) == 0xFF0000; })) << std::hex << shownAt({45, 105});
  EXPECT_EQ(shownAt({10, 10}), 0xFFFFFFu);

  click({100, 122});
  EXPECT_TRUE(runUntil([&] { return taps == 1; }));

  // A change in the tree shows by itself; when nothing changes, nothing is drawn.
  button->setBackgroundColor(ui::Color::blue());
  EXPECT_TRUE(runUntil([&] { return shownAt({45, 105}) == 0x0000FF; }));
  runUntil([] { return false; }, 0.2);
  int before = host_->framesPresented();
  runUntil([] { return false; }, 0.2);
  EXPECT_EQ(host_->framesPresented(), before);

  click({60, 215});
  ASSERT_TRUE(runUntil([&] { return field->isFirstResponder(); }));
  for (const char* k : {"a", "b", "BackSpace", "c"}) x_->key(k);
  EXPECT_TRUE(runUntil([&] { return field->text() == "ac"; })) << field->text();
}

}  // namespace
