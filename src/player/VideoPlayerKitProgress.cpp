// The time observers, the seek bar and the showing and hiding of the controls.
#include <algorithm>
#include <cmath>

#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "src/support/ZEVO_Logic.hpp"

// Runs once the item's length may be known and sorts it into three cases. An invalid duration
// returns with the seek row untouched, an indefinite or zero one gets the live look, and a real
// one gets a seek bar driven by two time observers.
void VideoPlayerKit::updatePlaybackProgress() {
  syncPlayPauseButtons();
  showControls();
  const media::Time duration = playerItemDuration();
  if (!duration.isValid()) return;
  auto& v = *videoPlayerView_;
  if (duration.isIndefinite() || duration.toSeconds() <= 0) {
    v.videoScrubber->setHidden(true);
    v.progressView->setHidden(true);
    // This hides the whole seek row, the position label included, so the label has to be shown
    // again after it, not before.
    v.setPtype(0);
    // A live stream has no seek bar; its clock says so.
    syncPlayClock();
    v.currentPositionLabel->setHidden(false);
    return;
  }
  // A page of type 0, or no page, makes this call hide the seek row. The two lines after it show
  // the bars again, because this item has a real length.
  v.setPtype(videoPageInfo ? videoPageInfo->ptype() : 0);
  v.videoScrubber->setHidden(false);
  v.progressView->setHidden(false);
  const double width = v.videoScrubber->frame().width();
  // Before the first layout the bar has no width and the interval below would divide by zero. The
  // clock is written once and the observers stay as they are.
  if (width <= 0) {
    syncPlayClock();
    return;
  }
  // The old pair must go first: the handles are overwritten below, and an observer whose handle is
  // lost could no longer be removed.
  removePlayerTimeObservers();
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // One tick for each half point of the bar: 600 seconds over 300 points give 0.5 * 600 / 300 = 1
  // second, 60 seconds give 0.1.
  const double interval = 0.5 * duration.toSeconds() / width;
  auto scrubber =
      videoPlayer_->addPeriodicTimeObserver(media::Time::seconds(interval, kTimescale), [weak](media::Time) {
        if (auto self = weak.lock()) self->syncScrubber();
      });
  auto clock =
      videoPlayer_->addPeriodicTimeObserver(media::Time::seconds(1.0, kTimescale), [weak](media::Time) {
        if (auto self = weak.lock()) self->syncPlayClock();
      });
  // Both observers or neither: the one that was made is taken back, and both stored handles stay
  // empty from the removal above.
  if (!scrubber || !clock) {
    if (scrubber) videoPlayer_->removeTimeObserver(*scrubber);
    if (clock) videoPlayer_->removeTimeObserver(*clock);
    ZEVOAlertView::showZVHudWithBody(kPlayErrorText, 5, 1.0);
    return;
  }
  scrubberTimeObserver = *scrubber;
  playClockTimeObserver = *clock;
}

// Handles go back to the player held in videoPlayer_, so call this before that pointer is given
// another player. They are emptied even without a player, and a second call then finds nothing to
// remove.
void VideoPlayerKit::removePlayerTimeObservers() {
  for (auto* handle : {&scrubberTimeObserver, &playClockTimeObserver}) {
    if (*handle && videoPlayer_) videoPlayer_->removeTimeObserver(*handle);
    *handle = {};
  }
}

// A valid result also tells the callers that videoPlayer_ is set, which is why they use it without
// a check of their own.
media::Time VideoPlayerKit::playerItemDuration() const {
  if (!videoPlayer_ || !videoPlayer_->hasItem() ||
      videoPlayer_->itemStatus() != media::ItemStatus::ReadyToPlay)
    return media::Time::invalid();
  return videoPlayer_->itemDuration();
}

void VideoPlayerKit::syncScrubber() {
  auto& scrubber = *videoPlayerView_->videoScrubber;
  const media::Time duration = playerItemDuration();
  if (!duration.isValid()) {
    scrubber.setMinimumValue(0);
    return;
  }
  const double seconds = duration.toSeconds();
  if (!std::isfinite(seconds) || seconds <= 0) return;
  const double now = videoPlayer_->currentTime().toSeconds();
  const double min = scrubber.minimumValue(), max = scrubber.maximumValue();
  // Maps the time linearly onto the slider's range: with a range of 0 to 1, 30 seconds of 120 put
  // the thumb at 0.25.
  scrubber.setValue(min + (max - min) * now / seconds);
}

void VideoPlayerKit::syncPlayClock() {
  auto& v = *videoPlayerView_;
  const media::Time duration = playerItemDuration();
  if (!duration.isValid()) return;
  if (duration.isIndefinite()) {
    v.currentPositionLabel->setText(kLiveText);
    v.timeLeftLabel->setText("");
    return;
  }
  // Whole seconds, not below zero: 61.9 becomes 61. An infinite time passes the maximum and is
  // turned into 0 on the next line.
  const double now = std::max(0.0, std::floor(videoPlayer_->currentTime().toSeconds()));
  v.currentPositionLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(std::isfinite(now) ? now : 0) +
                                  " ");
  v.timeLeftLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(duration.toSeconds()));
  v.underline->setText("/");
  v.underline->setHidden(false);
}

void VideoPlayerKit::syncPlayPauseButtons() {
  if (isPlaying()) {
    videoPlayerView_->playPauseButton->setImage(ui::Image::named("suspend_btn"));
    // Posted on each call made while playing, not just when playback starts.
    fnd::NotificationCenter::defaultCenter().post(kScrollbarNotification);
  } else {
    videoPlayerView_->playPauseButton->setImage(ui::Image::named("play_btn"));
  }
}

double VideoPlayerKit::availableDuration() const {
  if (!videoPlayer_) return 0;
  const auto ranges = videoPlayer_->loadedTimeRanges();
  if (ranges.empty()) return 0;
  // The end of the first loaded range on the item's timeline, not its length: a range from 30
  // seconds that lasts 45 gives 75.
  const double end = ranges.front().start.toSeconds() + ranges.front().duration.toSeconds();
  return std::isfinite(end) ? end : 0;
}

void VideoPlayerKit::scrubbingDidBegin() {
  // A video that is already paused sets no flag, so the end of the drag will not start it.
  if (!isPlaying()) return;
  videoPlayer_->pause();
  syncPlayPauseButtons();
  restoreVideoPlayStateAfterScrubbing = true;
  // Comes after the pause: showControls then starts no hide timer and the controls stay up during
  // the drag.
  showControls();
}

void VideoPlayerKit::scrubberIsScrolling() {
  const media::Time duration = playerItemDuration();
  if (!duration.isNumeric()) return;
  const double seconds = duration.toSeconds();
  if (!std::isfinite(seconds)) return;
  auto& v = *videoPlayerView_;
  // The slider's value is taken as a fraction of the length: 0.333 of 200 seconds is 66.6, floored
  // to 66.
  const double target = std::max(0.0, std::floor(seconds * v.videoScrubber->value()));
  v.currentPositionLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(target) + " ");
  v.timeLeftLabel->setText(ZEVO_Logic::stringFormattedTimeFromSeconds(seconds));
  v.underline->setText("/");
  videoPlayer_->seekTo(media::Time::seconds(static_cast<float>(target), kTimescale));
}

void VideoPlayerKit::scrubbingDidEnd() {
  // The wish to resume passes from the drag's flag to scrubBuffering_, which is what the task
  // posted below looks at.
  if (restoreVideoPlayStateAfterScrubbing) {
    restoreVideoPlayStateAfterScrubbing = false;
    scrubBuffering_ = true;
  }
  videoPlayerView_->activityIndicator->startAnimating();
  showControls();
  // The seek may have landed while the finger was down, or none was made: then no later report
  // says the item can keep up. Once the reports already queued (a seek just made) have come in,
  // act on what the item says.
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  fnd::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self || !self->videoPlayer_ || !self->videoPlayer_->isPlaybackLikelyToKeepUp()) return;
    if (self->scrubBuffering_ && !self->isPlaying() && self->backStop) self->playVideo();
    self->videoPlayerView_->activityIndicator->stopAnimating();
  });
}

std::vector<ui::ViewRef> VideoPlayerKit::controlViews() const {
  const auto& v = *videoPlayerView_;
  // The share, episode and quality views are made on first use and may be null here, so whoever
  // walks this list tests each entry.
  std::vector<ui::ViewRef> views{v.playerControlBar,  v.playerVC,   v.shareView(),  v.titleVC,
                                 v.detailControlView, v.lockButton, v.titleLabel,   v.shareButton,
                                 v.actionControlBar,  v.bt_lock,    v.selectView(), v.qualityView()};
  return views;
}

void VideoPlayerKit::cancelHide() {
  if (hideTimer_) hideTimer_->invalidate();
  hideTimer_.reset();
}

void VideoPlayerKit::showControls() {
  if (!videoPlayerView_ || videoPlayerView_->lockScreen) return;
  fnd::NotificationCenter::defaultCenter().post(kWillShowControlsNotification, this);
  const auto views = controlViews();
  ui::View::animate(kControlsFadeSeconds, [&] {
    for (const auto& view : views)
      if (view) view->setAlpha(1);
  });
  if (fullScreenModeToggled) ui::Application::shared().setStatusBarHidden(false, true);
  // Dropping the old timer on each call makes the countdown start from the latest one. A player
  // that is not playing gets no new timer, so its controls stay.
  cancelHide();
  if (isPlaying()) {
    std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
    hideTimer_ = fnd::RunLoop::main().after(kControlsHideSeconds, [weak] {
      if (auto self = weak.lock()) self->hideControlsAnimated(true);
    });
    view()->setUserInteractionEnabled(true);
  }
}

void VideoPlayerKit::hideControlsAnimated(bool animated) {
  view();
  cancelHide();
  fnd::NotificationCenter::defaultCenter().post(kWillHideControlsNotification, this);
  auto& v = *videoPlayerView_;
  const auto views = controlViews();
  if (animated) {
    // While the screen is locked, the lock button stays visible, as it is the way to unlock.
    ui::View::animate(kControlsFadeSeconds, [&] {
      for (const auto& view : views)
        if (view && (view != v.bt_lock || !v.lockScreen)) view->setAlpha(0);
    });
    if (fullScreenModeToggled) ui::Application::shared().setStatusBarHidden(true, true);
  } else {
    // Without animation the side menu and the lock button keep the alpha they have.
    for (const auto& view : views)
      if (view && view != v.actionControlBar && view != v.bt_lock) view->setAlpha(0);
    if (fullScreenModeToggled) ui::Application::shared().setStatusBarHidden(true, false);
  }
}
