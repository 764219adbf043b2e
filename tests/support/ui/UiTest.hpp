#pragma once

#include <memory>

#include "platform/ui/Window.hpp"
#include "tests/support/AppTest.hpp"

namespace zt {

// AppTest with a fresh application: no delegate, keyboard down, no alert, empty pasteboard,
// and a visible key window of the screen's size.
class UiTest : public AppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::shared_ptr<ui::Window>& window() const { return window_; }
  // Runs what is queued on the run loop (completions, layout passes) without moving time.
  void settle();
  // Turns the run loop until no navigation stack is changing its top screen any more (under
  // the manual clock, moving it on as far as the slides need); false after `timeout` seconds.
  bool finishTransitions(double timeout = 5.0);

 private:
  std::shared_ptr<ui::Window> window_;
};

}  // namespace zt
