#pragma once

#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace zt {

// A window test of the shell's screens and events, with the HUD clean-up they share.
class ShellTest : public UiTest {
 protected:
  // HUDs still counting down would outlive the test's window.
  void hideHuds() {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    if (auto w = window()) {
      for (const auto& hud : ui::ProgressHUD::allHUDsForView(w)) hud->removeFromSuperview();
    }
    settle();
  }
  // Lets what a second of animations and timers does happen.
  void finish() {
    settle();
    advance(1);
    settle();
  }
};

}  // namespace zt
