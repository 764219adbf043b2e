/*
 * Supplies a black view the size of the screen and the rotation rules for it. Both orientation
 * methods depend on allowPortraitFullscreen and have to agree.
 */
#include "src/player/FullScreenViewController.hpp"

#include "platform/ui/Screen.hpp"

FullScreenView::FullScreenView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::black());
  setAutoresizesSubviews(true);
}

FullScreenViewController::FullScreenViewController() {
  modalTransitionStyle = ui::ModalTransitionStyle::CrossDissolve;
}

void FullScreenViewController::loadView() {
  // fullScreenView() is null until this has run.
  fullScreenView_ = std::make_shared<FullScreenView>(ui::Screen::bounds());
  // Lets the stage follow its parent's size when the interface turns.
  fullScreenView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  setView(fullScreenView_);
}

unsigned FullScreenViewController::supportedInterfaceOrientations() const {
  if (allowPortraitFullscreen) return ui::OrientationMask::All;
  return ui::OrientationMask::LandscapeLeft | ui::OrientationMask::LandscapeRight;
}

bool FullScreenViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation o) const {
  // The flag admits any orientation, including upside down.
  return allowPortraitFullscreen || o == ui::InterfaceOrientation::LandscapeLeft ||
         o == ui::InterfaceOrientation::LandscapeRight;
}
