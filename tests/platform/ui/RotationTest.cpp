/*
 * Logs what view controllers hear while the interface turns to fit the screen on show, and
 * compares that with the expected sequence. Turning appends its name, the call and its current
 * view size to the fixture's log, so both the order of calls and the moment the bounds change can
 * be read from it. The test starts upright, presents a landscape-only screen, dismisses it, and at
 * last presents one whose orientation cannot be used. settle() has to follow each of these steps
 * before the log is read.
 */
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Log = std::vector<std::string>;
using ui::InterfaceOrientation;

std::string sizeText(ui::Size s) {
  return std::to_string(int(s.width)) + "x" + std::to_string(int(s.height));
}

// A screen that writes the rotation calls, with what its view measures at each.
class Turning : public ui::ViewController {
 public:
  Turning(std::string name, Log& log, unsigned mask) : name_(std::move(name)), log_(log), mask_(mask) {}
  unsigned supportedInterfaceOrientations() const override { return mask_; }
  void willRotateToInterfaceOrientation(InterfaceOrientation to, double) override {
    write("willRotate " + std::to_string(int(to)));
  }
  void viewWillTransitionToSize(ui::Size size) override { write("toSize " + sizeText(size)); }
  void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double) override {
    write("willAnimate");
  }
  void didRotateFromInterfaceOrientation(InterfaceOrientation from) override {
    write("didRotate " + std::to_string(int(from)));
  }

 private:
  // The size is added only when the view is loaded, so a call that comes earlier leaves just the
  // name and the event.
  void write(const std::string& what) {
    log_.push_back(name_ + " " + what + (isViewLoaded() ? " view " + sizeText(view()->bounds().size) : ""));
  }
  std::string name_;
  // Held by reference: the fixture owns the log, which must be alive whenever a rotation call
  // arrives.
  Log& log_;
  unsigned mask_;
};

class RotationTest : public zt::UiTest {
 protected:
  Log log;
};

TEST_F(RotationTest, ALandscapeScreenTurnsTheInterfaceAndItsDismissalTurnsItBack) {
  auto home = std::make_shared<Turning>("home", log, ui::OrientationMask::AllButUpsideDown);
  auto nav = ui::make<ui::NavigationController>(home);
  window()->setRootViewController(nav);
  settle();
  EXPECT_TRUE(log.empty());  // upright already allowed: nothing turns
  EXPECT_EQ(sizeText(window()->bounds().size), "320x568");

  auto player = std::make_shared<Turning>(
      "player", log, ui::OrientationMask::LandscapeLeft | ui::OrientationMask::LandscapeRight);
  nav->presentViewController(player, false);
  settle();
  const std::string right = std::to_string(int(InterfaceOrientation::LandscapeRight));
  const std::string up = std::to_string(int(InterfaceOrientation::Portrait));
  // Both screens get willRotate while their views still measure 320x568. Then each in turn gets
  // its new size and willAnimate at 568x320. didRotate comes last and names the orientation that
  // was left, so it carries up and not right.
  EXPECT_EQ(log,
            (Log{"home willRotate " + right + " view 320x568", "player willRotate " + right + " view 320x568",
                 "home toSize 568x320 view 568x320", "home willAnimate view 568x320",
                 "player toSize 568x320 view 568x320", "player willAnimate view 568x320",
                 "home didRotate " + up + " view 568x320", "player didRotate " + up + " view 568x320"}));
  EXPECT_EQ(ui::Application::shared().statusBarOrientation(), InterfaceOrientation::LandscapeRight);
  EXPECT_EQ(sizeText(window()->bounds().size), "568x320");
  EXPECT_EQ(player->view()->frame(), (ui::Rect{0, 0, 568, 320}));

  // Upright again once the landscape screen leaves (the device is held upright).
  log.clear();
  player->dismissViewController(false);
  settle();
  EXPECT_EQ(ui::Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
  EXPECT_EQ(sizeText(window()->bounds().size), "320x568");
  EXPECT_EQ(nav->view()->frame(), (ui::Rect{0, 0, 320, 568}));
  ASSERT_FALSE(log.empty());
  // On the way back the roles swap: willRotate names the upright target at the landscape size,
  // didRotate the landscape orientation left behind, at 320x568.
  EXPECT_EQ(log.front(), "home willRotate " + up + " view 568x320");
  EXPECT_EQ(log.back(), "home didRotate " + right + " view 320x568");

  // A screen that allows nothing the application allows stays as it is.
  log.clear();
  nav->presentViewController(std::make_shared<Turning>("odd", log, ui::OrientationMask::PortraitUpsideDown),
                             false);
  settle();
  EXPECT_TRUE(log.empty());
}

}  // namespace
