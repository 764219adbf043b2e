#pragma once

#include <memory>

#include "src/player/VideoPlayerDelegate.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// A screen that plays one prepared play page, full screen from the start: its ticket's
// userInfo is the page. It turns to landscape only.
class VideoPlayerViewController : public ZEVO_BaseViewController, public VideoPlayerDelegate {
 public:
  static constexpr const char* kClassName = "VideoPlayerViewController";

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  // Leaves full screen when the player is in it, else enters it.
  void fullScreen();

  // The player it owns; a player put here before the view loads is used as it is.
  std::shared_ptr<VideoPlayerKit> videoPlayerViewController;

  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const override;
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override { return true; }
};

// Registers the player's screens by class name, replacing placeholders. The host calls it at
// start-up, before the application delegate is made.
void registerPlayerScreens();
