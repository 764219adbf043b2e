/*
 * Builds the remote's picture with seven buttons on it and passes taps to TVREMOTE. setUp places
 * the keys around the play key through addKey, which ties five of them to a member function; that
 * function makes one call on TVREMOTE, or none while it is null. TVREMOTE is read at each tap, so
 * it can be set after setUp.
 */
#include "src/player/RemoteControlView.hpp"

#include "platform/ui/Font.hpp"

void RemoteControlView::setUp() {
  const double w = bounds().width(), h = bounds().height();
  BGimg = std::make_shared<ui::ImageView>(ui::Rect{0, 0, w, h});
  BGimg->setImage(ui::Image::named("remote_control.png"));
  // The buttons are subviews of this picture, so it has to accept touches for them to be reached.
  BGimg->setUserInteractionEnabled(true);
  addSubview(BGimg);

  // The other buttons take their height from this one. With w 320 and h 480 it sits at 144.5, 165,
  // and the wide pair at y 391.
  const ui::Rect P{(w - 31) / 2, h / 2 - 75, 36, 46};
  playButton = addKey(P, "play_btn1.png", &RemoteControlView::playBT);
  IncreaseButton = addKey({P.x(), P.y() - 82, 30, 30}, "voice_up_btn.png", &RemoteControlView::IncreaseBT);
  reduceButton = addKey({P.x(), P.y() + 100, 30, 30}, "voice_down_btn.png", &RemoteControlView::reduceBT);
  nextButton = addKey({P.x() + 90, P.y() + 10, 30, 30}, "NEXT_btn.png", &RemoteControlView::nextBT);
  lastButton = addKey({P.x() - 90, P.y() + 10, 30, 30}, "PREV_btn.png", &RemoteControlView::lastBT);

  auto wide = [&](double x, const char* title) {
    auto button = addKey({x, P.y() + 226, 137, 34}, "btn12.png", nullptr);
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::boldSystem(14));
    return button;
  };
  SuperClearButton = wide(20, "超清");
  selectButton = wide(167, "选集");
}

std::shared_ptr<ui::Button> RemoteControlView::addKey(const ui::Rect& frame, const char* picture,
                                                      void (RemoteControlView::*action)()) {
  auto button = std::make_shared<ui::Button>(frame);
  button->setBackgroundColor(ui::Color::clear());
  button->setBackgroundImage(ui::Image::named(picture));
  if (action) {
    // The view owns the button, so the handler holds the view weakly to avoid a cycle.
    // shared_from_this needs an existing owner, so setUp cannot run from the constructor.
    std::weak_ptr<RemoteControlView> weak = std::static_pointer_cast<RemoteControlView>(shared_from_this());
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
  }
  BGimg->addSubview(button);
  return button;
}

void RemoteControlView::playBT() {
  if (TVREMOTE) TVREMOTE->playOrPauseMov();
}

void RemoteControlView::nextBT() {
  if (TVREMOTE) TVREMOTE->actionDown();
}

void RemoteControlView::lastBT() {
  if (TVREMOTE) TVREMOTE->actionUp();
}

void RemoteControlView::IncreaseBT() {
  if (TVREMOTE) TVREMOTE->actionLeft();
}

void RemoteControlView::reduceBT() {
  if (TVREMOTE) TVREMOTE->actionRight();
}
