/*
 * Gives each test a clean UI: the shared UI state is reset both before and after it, so nothing
 * leaks in from an earlier test or out to a later one. The window is made after the first reset
 * and let go before the second.
 */
#include "tests/support/ui/UiTest.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/DeviceOrientation.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/MenuController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Pasteboard.hpp"

namespace zt {
namespace {
void resetUi() {
  ui::Application::shared().reset();
  ui::AlertView::reset();
  ui::Keyboard::reset();
  ui::DeviceOrientation::reset();
  ui::Pasteboard::general().reset();
  ui::MenuController::sharedMenuController().reset();
}
}  // namespace

void UiTest::SetUp() {
  AppTest::SetUp();
  resetUi();
  window_ = std::make_shared<ui::Window>();
  window_->makeKeyAndVisible();
}

void UiTest::TearDown() {
  window_.reset();
  resetUi();
  AppTest::TearDown();
}

void UiTest::settle() {
  // The limit of 100 turns keeps work that queues itself again from hanging the test.
  for (int i = 0; i < 100 && fnd::RunLoop::main().runOnce(0); ++i) {
  }
}

bool UiTest::finishTransitions(double timeout) {
  return runUntil(
      [this] {
        if (ui::NavigationController::runningTransitionCount() == 0) return true;
        // Under the manual clock a slide moves only if time is pushed on; the count is read again
        // at the next check.
        if (fnd::Clock::isManual()) advance(0.05);
        return false;
      },
      timeout);
}

}  // namespace zt
