#pragma once

#include "tests/support/ui/UiTest.hpp"

namespace kt {

// A key window of the screen's size on the manual clock.
class KitTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
  }
  // Lets every animation started so far run to its end and its completion run.
  void finishAnimations(double seconds = 1.0) {
    settle();
    advance(seconds);
    settle();
  }
};

}  // namespace kt
