#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/kit/TWView.hpp"
#include "src/player/ZEVO_TV_REMOTE.hpp"

// An overlay drawn as a TV remote control. Its five keys go to TVREMOTE, which whoever shows
// the view sets; without one they do nothing. The two wide buttons at the bottom ("超清",
// "选集") have no action. Made with ui::make<RemoteControlView>(frame): the layout follows
// the frame it is made with.
class RemoteControlView : public TWView {
 public:
  using TWView::TWView;
  void setUp() override;

  std::shared_ptr<ui::ImageView> BGimg;
  std::shared_ptr<ui::Button> playButton, nextButton, lastButton, IncreaseButton, reduceButton;
  std::shared_ptr<ui::Button> SuperClearButton, selectButton;
  std::shared_ptr<ZEVO_TV_REMOTE> TVREMOTE;

  void playBT();
  void nextBT();
  void lastBT();
  void IncreaseBT();
  void reduceBT();

 private:
  std::shared_ptr<ui::Button> addKey(const ui::Rect& frame, const char* picture,
                                     void (RemoteControlView::*action)());
};
