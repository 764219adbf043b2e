// The desktop window on an X server of the test's own, clicked and typed into as a person
// would.
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "tests/platform/render/DesktopTest.hpp"

namespace {

class LandscapeScreen : public ui::ViewController {
 public:
  unsigned supportedInterfaceOrientations() const override { return ui::OrientationMask::LandscapeRight; }
  void viewDidLoad() override {
    view()->setBackgroundColor(ui::Color::white());
    // Keeps to the right edge: in landscape it lies where an upright screen has ended.
    auto corner = std::make_shared<ui::View>(ui::Rect{220, 0, 100, 100});
    corner->setBackgroundColor(ui::Color::red());
    corner->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
    view()->addSubview(corner);
  }
};

class DesktopHostTest : public DesktopTest {};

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

  // A window of its own over the status bar shows over the key window, though it is never key.
  auto overlay = std::make_shared<ui::Window>(ui::Rect{0, 0, 320, 20});
  overlay->windowLevel = 1001;
  overlay->setBackgroundColor(ui::Color::black());
  overlay->setHidden(false);
  EXPECT_TRUE(runUntil([&] { return shownAt({10, 10}) == 0x000000; })) << std::hex << shownAt({10, 10});
  EXPECT_EQ(shownAt({10, 30}), 0xFFFFFFu);
  overlay->setHidden(true);
  EXPECT_TRUE(runUntil([&] { return shownAt({10, 10}) == 0xFFFFFF; })) << std::hex << shownAt({10, 10});
}

TEST_F(DesktopHostTest, TheWindowTurnsToLandscapeForALandscapeScreenAndBack) {
  auto home = std::make_shared<ui::ViewController>();
  home->view()->setBackgroundColor(ui::Color::blue());
  window()->setRootViewController(home);
  host_ = std::make_unique<DesktopHost>();
  auto opened = host_->open(1);
  ASSERT_TRUE(opened) << opened.error().message;
  ASSERT_TRUE(runUntil([&] { return shownAt({10, 10}) == 0x0000FF; })) << std::hex << shownAt({10, 10});
  EXPECT_EQ(host_->shownSize(), (ui::Size{320, 568}));

  auto landscape = std::make_shared<LandscapeScreen>();
  home->presentViewController(landscape, false);
  ASSERT_TRUE(runUntil([&] { return host_->shownSize() == ui::Size{568, 320}; }));
  // The picture is landscape: white on the left, the red corner at the far right.
  EXPECT_TRUE(runUntil([&] {
    return shownAt({550, 20}) == 0xFF0000 && shownAt({10, 300}) == 0xFFFFFF;
  })) << std::hex
      << shownAt({550, 20}) << " " << shownAt({10, 300});

  landscape->dismissViewController(false);
  ASSERT_TRUE(runUntil([&] { return host_->shownSize() == ui::Size{320, 568}; }));
  EXPECT_TRUE(runUntil([&] { return shownAt({10, 540}) == 0x0000FF; })) << std::hex << shownAt({10, 540});
}

}  // namespace
