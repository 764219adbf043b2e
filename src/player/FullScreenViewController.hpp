#pragma once

#include <memory>

#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

// The black stage of the full-screen player: whatever is put into it follows its size.
class FullScreenView : public ui::View {
 public:
  explicit FullScreenView(const ui::Rect& frame = {});
};

// The screen the player presents to show its view full screen. It turns the interface to
// landscape (either side), or any way when portrait full screen is allowed, and comes and
// goes with a cross dissolve.
class FullScreenViewController : public ui::ViewController {
 public:
  FullScreenViewController();
  void loadView() override;

  const std::shared_ptr<FullScreenView>& fullScreenView() const { return fullScreenView_; }
  // Full screen may also stand upright; set by the player when it makes the screen.
  bool allowPortraitFullscreen = false;

  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const override;

 private:
  std::shared_ptr<FullScreenView> fullScreenView_;
};
