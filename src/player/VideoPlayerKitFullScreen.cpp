// Full screen: the player view moves into a presented landscape screen and back; the tap,
// pinch and swipe gestures, the volume slider and the screen lock.
#include <algorithm>
#include <cmath>

#include "platform/media/AudioSession.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/player/FullScreenViewController.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "src/support/ZEVO_Logic.hpp"

namespace {

// How far a swipe across the whole width of the player seeks, in seconds.
constexpr double kSwipeSeekSeconds = 120;
// How far a finger must go up to raise the volume from nothing to full, in points.
constexpr double kSwipeVolumePoints = 320;
// A swipe decides what it does once it has moved this far.
constexpr double kSwipeThreshold = 5;
// How long the lock button stays visible after locking, or after a tap on the locked screen.
constexpr double kLockFadeSeconds = 5.0;

}  // namespace

// Connects gestures and buttons to their handlers. It needs videoPlayerView_ in place and an
// owning shared_ptr, so it cannot run from the constructor. A second call would add the targets
// and recognisers again.
void VideoPlayerKit::setUpFullScreenControls() {
  auto& v = *videoPlayerView_;
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // Turns a member function into a handler that holds the controller weakly. The controller stores
  // the recognisers, so a strong capture would form a cycle.
  auto gesture = [weak](void (VideoPlayerKit::*handler)(ui::GestureRecognizer&)) {
    return [weak, handler](ui::GestureRecognizer& g) {
      if (auto self = weak.lock()) ((*self).*handler)(g);
    };
  };
  // The filter is stored in the recogniser it belongs to, so it captures a plain pointer: a shared
  // one would make the recogniser own itself. The pointer stays valid because the filter cannot
  // outlive its owner.
  auto guarded = [weak](const std::shared_ptr<ui::GestureRecognizer>& g) {
    g->shouldReceiveTouch = [weak, raw = g.get()](const ui::Touch& touch) {
      auto self = weak.lock();
      return !self || self->gestureRecognizerShouldReceiveTouch(*raw, touch);
    };
  };
  tapGesture_ = std::make_shared<ui::TapGestureRecognizer>(gesture(&VideoPlayerKit::videoTapHandler));
  guarded(tapGesture_);
  v.addGestureRecognizer(tapGesture_);
  pinchGesture_ = std::make_shared<ui::PinchGestureRecognizer>(gesture(&VideoPlayerKit::pinchGesture));
  guarded(pinchGesture_);
  view()->addGestureRecognizer(pinchGesture_);

  // The swipe area leaves the title bar, the bottom bars and the side menu free.
  const ui::Rect screen = ui::Screen::bounds();
  // Width comes from the screen's height and the reverse, because the area is used in landscape.
  // With bounds of 375 by 667 it measures 557 by 260, leaving 60 points free at the right and 68
  // at the bottom.
  PanGestureview = std::make_shared<ui::View>(ui::Rect{50, 47, screen.height() - 110, screen.width() - 115});
  PanGestureview->setBackgroundColor(ui::Color::clear());
  // Shown by launchFullScreen and hidden by minimizeVideo, so swipes work in full screen alone.
  PanGestureview->setHidden(true);
  v.addSubview(PanGestureview);
  panGesture = std::make_shared<ui::PanGestureRecognizer>(gesture(&VideoPlayerKit::handlePanGesture));
  PanGestureview->addGestureRecognizer(panGesture);

  auto wire = [weak](const std::shared_ptr<ui::Control>& control, void (VideoPlayerKit::*action)()) {
    if (!control) return;
    control->addTarget(ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
  };
  wire(v.backButton, &VideoPlayerKit::fullScreenButtonHandler);
  wire(v.fullScreenBT, &VideoPlayerKit::fullScreenButtonHandler);
  wire(v.bt_lock, &VideoPlayerKit::lockTheScreen);
  wire(v.shareButton, &VideoPlayerKit::shareButtonHandler);
  // Connected separately because volumeSet needs the slider itself to read its value.
  v.voiceslider->addTarget(ui::ControlEvent::ValueChanged, [weak](ui::Control& slider) {
    if (auto self = weak.lock()) self->volumeSet(slider);
  });
}

ui::ViewControllerRef VideoPlayerKit::presentingScreen() const {
  // Looks for a screen to present from: the top of the player's own navigation stack, or of the
  // containing screen's, then the containing screen, then the key window's root. The result is
  // null when there is no window either.
  auto containing = containingViewController.lock();
  auto nav = navigationController();
  if (!nav && containing) nav = containing->navigationController();
  if (nav && !nav->viewControllers().empty()) return nav->viewControllers().back();
  if (containing) return containing;
  auto window = ui::Application::shared().keyWindow();
  return window ? window->rootViewController() : nullptr;
}

// Entering and leaving.

void VideoPlayerKit::launchFullScreen() {
  // A second entry would record the stage as the place to return to, and minimizing could no
  // longer find the old one.
  if (fullScreenModeToggled) return;
  const ui::ViewRef& playerView = view();
  auto& v = *videoPlayerView_;
  // Set before the button is synced below, which picks its image from this flag.
  fullScreenModeToggled = true;
  PanGestureview->setHidden(false);
  if (!isAlwaysFullscreen) hideControlsAnimated(true);
  syncFullScreenButton(ui::Application::shared().statusBarOrientation());

  if (!fullscreenViewController) fullscreenViewController = ui::make<FullScreenViewController>();
  auto fullScreen = fullscreenViewController;
  fullScreen->allowPortraitFullscreen = allowPortraitFullscreen;
  const ui::ViewRef& stage = fullScreen->view();

  // Must be read before the view is added to the stage, since that replaces its superview.
  previousSuperview_ = playerView->superview();
  v.setFullscreen(true);
  stage->addSubview(playerView);
  if (auto top = topView()) stage->addSubview(top);
  if (isAlwaysFullscreen) {
    // Starts invisible; finishLaunchingFullScreen grows it from the centre and fades it in.
    playerView->setAlpha(0);
  } else {
    // Kept so that minimizeVideo can put the view back where it was.
    previousBounds = playerView->frame();
    playerView->setFrame(stage->bounds());
    playerView->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  }

  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // A dismissal of the screen that is still finishing ends first, so it can be shown again.
  if (fullScreen->presentingViewController()) fullScreen->dismissViewController(false);
  bool presented = false;
  if (auto from = presentingScreen()) {
    from->presentViewController(fullScreen, true, [weak] {
      if (auto self = weak.lock()) self->finishLaunchingFullScreen();
    });
    // The present call reports no result, so success is read from the screen itself. This decides
    // who finishes the launch: the completion above or the direct call below.
    presented = fullScreen->presentingViewController() != nullptr;
  }
  // Without a screen on display to present from, the player is full screen all the same.
  if (!presented) finishLaunchingFullScreen();
}

void VideoPlayerKit::finishLaunchingFullScreen() {
  const ui::ViewRef& playerView = view();
  auto stage = playerView->superview();
  // The view grows from an empty frame at the stage's centre, for example at 333.5, 187.5 on a
  // stage of 667 by 375. previousBounds takes that frame too, so minimizing shrinks the view back
  // to the same point.
  if (isAlwaysFullscreen && stage) {
    const ui::Rect b = stage->bounds();
    previousBounds = {b.midX(), b.midY(), 0, 0};
    playerView->setFrame(previousBounds);
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseInOut;
    ui::View::animate(0.25, options, [&] {
      playerView->setAlpha(1);
      playerView->setFrame(stage->bounds());
      playerView->layoutIfNeeded();
    });
  }
  // Done after the player has its final frame, because the top view takes its width from it.
  if (auto top = topView()) top->setFrame({0, 0, playerView->frame().width(), top->frame().height()});
  if (auto host = delegate.lock()) host->setFullScreenToggled(true);
}

void VideoPlayerKit::minimizeVideo() {
  // Stands before the early return, so the status bar comes back even when the player was not in
  // full screen.
  ui::Application::shared().setStatusBarHidden(false, false);
  if (!fullScreenModeToggled) return;
  const ui::ViewRef& playerView = view();
  auto& v = *videoPlayerView_;
  PanGestureview->setHidden(true);
  fullScreenModeToggled = false;
  v.setFullscreen(false);
  // The lock's button is shown only in full screen: a lock kept outside it could never be
  // undone and would hold the controls back for good.
  if (v.lockScreen) releaseScreenLock();
  // Hidden without animation before the view moves; finishMinimizing shows the controls again.
  hideControlsAnimated(false);
  syncFullScreenButton(ui::Application::shared().statusBarOrientation());

  auto containing = containingViewController.lock();
  // The containing screen's view is preferred to the old superview, which is held weakly and may
  // be gone. If neither exists, nothing is attached again.
  ui::ViewRef home = containing ? containing->view() : previousSuperview_.lock();
  if (auto top = topView(); top && home) home->addSubview(top);

  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  if (isAlwaysFullscreen) {
    // A player that is always full screen has no smaller place to return to, so it shrinks and is
    // then taken off the screen.
    ui::View::animate(
        0.45, [&] { playerView->setFrame(previousBounds); },
        [weak](bool) {
          auto self = weak.lock();
          if (!self) return;
          if (self->showShareOptions_) self->presentShareOptions();
          // Unless full screen came back meanwhile.
          if (!self->fullScreenModeToggled) self->view()->removeFromSuperview();
        });
  } else {
    // The view returns to its old frame and, below, to its old parent. A share request waits for
    // the end of this animation.
    ui::View::animate(
        0.1, [&] { playerView->setFrame(previousBounds); },
        [weak](bool) {
          auto self = weak.lock();
          if (self && self->showShareOptions_) self->presentShareOptions();
        });
    if (v.selectView()) v.selectView()->setHidden(true);
    if (v.qualityView()) v.qualityView()->setHidden(true);
    if (home) home->addSubview(playerView);
  }

  auto fullScreen = fullscreenViewController;
  // Mirrors the launch: if the screen was not presented there is no dismissal to wait for, and the
  // finish is called directly.
  if (fullScreen && fullScreen->presentingViewController()) {
    fullScreen->dismissViewController(true, [weak] {
      if (auto self = weak.lock()) self->finishMinimizing();
    });
  } else {
    finishMinimizing();
  }
}

void VideoPlayerKit::finishMinimizing() {
  // An always full-screen player is leaving the display, so it gets no controls back. The delegate
  // hears of the change last, once the screen is gone.
  if (!isAlwaysFullscreen) showControls();
  ui::Application::shared().setStatusBarHidden(false, true);
  if (auto host = delegate.lock()) host->setFullScreenToggled(false);
}

void VideoPlayerKit::fullScreenButtonHandler() {
  // For a page of ptype 3 this leaves the player instead of switching size. The back button, the
  // full-screen button and the pinch all arrive here, so they behave the same.
  if (videoPageInfo && videoPageInfo->ptype() == 3) {
    backss(true);
    return;
  }
  if (fullScreenModeToggled)
    minimizeVideo();
  else
    launchFullScreen();
}

void VideoPlayerKit::fullScreenTongZhi() {
  if (fullScreenModeToggled) minimizeVideo();
}

void VideoPlayerKit::syncFullScreenButton(ui::InterfaceOrientation) {
  if (!videoPlayerView_) return;
  // The image depends on the flag alone, not on the orientation passed in, so call this after the
  // flag has changed.
  videoPlayerView_->fullScreenButton->setImage(
      ui::Image::named(fullScreenModeToggled ? "minimize-button" : "fullscreen-button"));
}

void VideoPlayerKit::shareButtonHandler() {
  if (fullScreenModeToggled) {
    // Remembered across the move out of full screen; the end of the animation in minimizeVideo
    // picks it up, and presentShareOptions clears it.
    showShareOptions_ = true;
    minimizeVideo();
  } else {
    presentShareOptions();
  }
}

void VideoPlayerKit::presentShareOptions() {
  showShareOptions_ = false;
}

void VideoPlayerKit::forceOrientationChange() {
  // Held for half a second and then released by the timer, which does nothing if the controller is
  // gone by then.
  rotationIsLocked = true;
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  fnd::RunLoop::main().after(0.5, [weak] {
    if (auto self = weak.lock()) self->unlockRotationLock();
  });
  if (auto host = delegate.lock()) host->setFullScreenToggled(fullScreenModeToggled);
}

// Gestures.

bool VideoPlayerKit::gestureRecognizerShouldReceiveTouch(const ui::GestureRecognizer&,
                                                         const ui::Touch& touch) const {
  // Touches on the control bar, the share button or anything inside them are refused, so that
  // using a control does not also count as a tap or pinch on the video. A touch without a view is
  // let through.
  auto touched = touch.view.lock();
  if (!touched || !videoPlayerView_) return true;
  const ui::View* areas[] = {videoPlayerView_->playerControlBar.get(), videoPlayerView_->shareButton.get()};
  for (const ui::View* area : areas) {
    if (area && (touched.get() == area || touched->isDescendantOf(area))) return false;
  }
  return true;
}

void VideoPlayerKit::videoTapHandler(ui::GestureRecognizer&) {
  auto& v = *videoPlayerView_;
  // An alpha of 0 means the controls are hidden. While locked, a tap does not bring them back; it
  // shows the lock button for a few seconds, so the user can unlock.
  if (v.playerControlBar->alpha() == 0) {
    if (!v.lockScreen) showControls();
  } else {
    hideControlsAnimated(true);
  }
  if (v.lockScreen) {
    v.bt_lock->setAlpha(1);
    std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
    fnd::RunLoop::main().after(kLockFadeSeconds, [weak] {
      if (auto self = weak.lock()) self->bt_lockBool();
    });
  }
}

void VideoPlayerKit::pinchGesture(ui::GestureRecognizer& recognizer) {
  // Acting at the end gives one switch per pinch. The scale is not read, so pinching in and out do
  // the same.
  if (videoPlayerView_->lockScreen || recognizer.state() != ui::GestureState::Ended) return;
  fullScreenButtonHandler();
}

// Gives the time a horizontal swipe leads to, or nothing when the duration is not a number, as for
// a live stream, or the player has no width. timeSS holds the scrubber's value from the start of
// the swipe, as a fraction of the duration.
std::optional<double> VideoPlayerKit::swipeTarget(double dx) const {
  const media::Time duration = playerItemDuration();
  if (!duration.isNumeric()) return std::nullopt;
  const double seconds = duration.toSeconds();
  const double width = videoPlayerView_ ? videoPlayerView_->bounds().width() : 0;
  if (!std::isfinite(seconds) || width <= 0) return std::nullopt;
  // With a width of 600, a duration of 1000 s and a start at 0.25, a swipe of 150 gives 30 + 250 =
  // 280 s. The result is capped at the duration here and at 0 below.
  const double target =
      std::min(seconds, std::floor(std::floor(dx / width * kSwipeSeekSeconds) + seconds * timeSS));
  return target > 0 ? target : 0;
}

// The first direction to pass the threshold owns the swipe until it ends: volumes marks a seek and
// plays marks a volume change, each blocking the other. playtime marks that the starting value has
// been taken.
void VideoPlayerKit::handlePanGesture(ui::GestureRecognizer& recognizer) {
  auto& v = *videoPlayerView_;
  const ui::Point move = static_cast<ui::PanGestureRecognizer&>(recognizer).translationIn(view().get());
  const auto state = recognizer.state();
  if (state == ui::GestureState::Changed) {
    // The horizontal test comes first, so a move of 6 across and 10 down becomes a seek.
    if (!plays && std::abs(move.x) > kSwipeThreshold) {
      volumes = true;
      v.timeimgs->setImage(
          ui::Image::named(move.x > kSwipeThreshold ? "Prompt_fastforward@2x.png" : "Prompt_Rewind@2x.png"));
      if (!playtime) {
        playtime = true;
        v.timeVC->setHidden(false);
        // Taken once per swipe. The scrubber moves on with playback, and reading it again would
        // shift the base under the finger.
        timeSS = v.videoScrubber->value();
      }
      // Just a preview in the overlay; the seek itself waits for the end of the swipe.
      if (auto target = swipeTarget(move.x)) {
        const double seconds = playerItemDuration().toSeconds();
        v.LeftLabels->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(*target) + " / " +
                              ZEVO_Logic::stringFormattedTimeFromSeconds(seconds));
      } else {
        // A live stream has no time to go to; nor does the overlay keep the last stream's.
        v.LeftLabels->setText("");
      }
    } else if (!volumes && std::abs(move.y) > kSwipeThreshold) {
      plays = true;
      if (!playtime) {
        playtime = true;
        // In a volume swipe the same field holds the starting volume instead.
        timeSS = v.voiceslider->value();
      }
      // Upward movement is negative, hence the minus: from 0.3, a swipe 160 points up gives 0.5 +
      // 0.3 = 0.8.
      media::AudioSession::shared().setOutputVolume(
          static_cast<float>(move.y / -kSwipeVolumePoints + timeSS));
    }
  } else if (state == ui::GestureState::Ended || state == ui::GestureState::Cancelled) {
    // A cancelled swipe seeks nothing, but its marks go all the same, so the next swipe
    // starts afresh and the overlay does not stay up.
    if (volumes && state == ui::GestureState::Ended) {
      // Worked out with the same formula as the preview, from the final movement. A stream without
      // a duration gives no target and is not moved.
      if (auto target = swipeTarget(move.x); target && videoPlayer_) {
        const double seconds = playerItemDuration().toSeconds();
        v.currentPositionLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(*target) + " ");
        v.timeLeftLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(seconds));
        v.underline->setText("/");
        videoPlayer_->seekTo(media::Time::seconds(*target, kTimescale));
      }
    }
    volumes = plays = playtime = false;
    timeSS = 0;
    v.timeVC->setHidden(true);
  }
}

// The volume.

void VideoPlayerKit::volumeSet(ui::Control& slider) {
  // The cast relies on this being connected to a slider. Showing the controls follows each change,
  // so they come back while the volume is being set.
  media::AudioSession::shared().setOutputVolume(static_cast<float>(static_cast<ui::Slider&>(slider).value()));
  showControls();
}

// The screen lock.

void VideoPlayerKit::lockTheScreen() {
  auto& v = *videoPlayerView_;
  const ui::Rect f = v.bt_lock->frame();
  // One button locks and unlocks. Locking moves it by 20 and 90 points and unlocking subtracts the
  // same: from 10, 100 to 30, 190 and back.
  if (!v.lockScreen) {
    v.lockScreen = true;
    v.iv_lock->setImage(ui::Image::named("locking.png"));
    v.bt_lock->setFrame({f.x() + 20, f.y() + 90, f.width(), f.height()});
    lockingBL = true;
    // The controls go away with the lock, and videoTapHandler does not show them again until it is
    // released.
    hideControlsAnimated(true);
    std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
    fnd::RunLoop::main().after(kLockFadeSeconds, [weak] {
      if (auto self = weak.lock()) self->bt_lockBool();
    });
  } else {
    v.bt_lock->setFrame({f.x() - 20, f.y() - 90, f.width(), f.height()});
    releaseScreenLock();
    showControls();
  }
}

// Ends the lock for both lockTheScreen and minimizeVideo. It leaves the controls alone, since the
// callers differ in when they show them.
void VideoPlayerKit::releaseScreenLock() {
  auto& v = *videoPlayerView_;
  v.lockScreen = false;
  v.iv_lock->setImage(ui::Image::named("unlocking.png"));
  // A layout since the lock may have put the button back under the menu already; the next
  // one puts it there whatever happened in between.
  v.setNeedsLayout();
  lockingBL = false;
}

void VideoPlayerKit::bt_lockBool() {
  // Called by timers, so the lock is checked again: if the screen was unlocked in the meantime,
  // the button stays visible.
  if (videoPlayerView_->lockScreen) videoPlayerView_->bt_lock->setAlpha(0);
}
