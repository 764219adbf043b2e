#pragma once

#include <memory>
#include <string>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "tests/src/live/LiveFixture.hpp"

namespace lt {

// The activity tab bar's pages as the detail screen shows them: a child screen of a host on a
// navigation stack (the router's placeholders registered), in the tab frame under the player (180 points under the 64 of the
// navigation bar) and the tab control (44), over the stand-in.
class ActivityPagesFixture : public LiveFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  static ui::Rect tabFrame(const ui::Window& window);
  // Adds the page as the host's child in the tab frame and lets it appear.
  void show(const ui::ViewControllerRef& page);
  // The stand-in's auction "act-501" with its goods and rule pages, as the auction view has it.
  std::shared_ptr<LiveActivityInfo> standinActivity();
  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const ui::ViewRef& view, const std::string& name);

  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<ui::NavigationController> navigation;
};

}  // namespace lt
