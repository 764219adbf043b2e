/*
 * Runs the life of one stream at a time, from opening through buffering, playing and pausing to
 * its end or failure. playVideoWithTitle resets the view, records and announces the stream, then
 * hands the URL to setURL, which loads the item and subscribes to its reports. Playback normally
 * starts later, when observeItemChange learns that the item can keep up; a few flags decide
 * whether such a report may start it. A failure drops the engine and the URL but keeps
 * currentVideoInfo_, from which retryForgottenStream can open the stream again.
 */
#include "src/player/VideoPlayerKit.hpp"

#include <cmath>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"

namespace {

std::string vpkTextOrEmpty(const std::optional<std::string>& text) {
  return text.value_or("");
}

}  // namespace

// Construction has two steps because loadView and hookUpControls call shared_from_this, which
// needs a shared_ptr that already owns the controller.
std::shared_ptr<VideoPlayerKit> VideoPlayerKit::videoPlayerWithContainingViewController(
    const ui::ViewControllerRef& containing, const ui::ViewRef& optionalTopView,
    bool hideTopViewWithControls) {
  auto player = ui::make<VideoPlayerKit>();
  player->initWithContainingViewController(containing, optionalTopView, hideTopViewWithControls);
  return player;
}

// Only the factory is stored here; setURL calls it when a stream is loaded and no engine exists.
VideoPlayerKit::VideoPlayerKit() : makeEngine(&MediaPlaybackEngine::create) {}

// Callbacks are cut off before the engine goes, so no notification, timer or item report reaches a
// half-destroyed controller. The alert's handler is cleared too, since the alert may outlive its
// owner.
VideoPlayerKit::~VideoPlayerKit() {
  notifications_.clear();
  cancelHide();
  removeObserversFromVideoPlayerItem();
  removePlayerTimeObservers();
  if (networkAlert_) networkAlert_->onClickedButton = nullptr;
  videoPlayer_.reset();
  // The view may stay a while in its host's hierarchy; the media player goes with the controller.
  if (videoPlayerView_) videoPlayerView_->setPlayer(nullptr);
}

void VideoPlayerKit::initWithContainingViewController(const ui::ViewControllerRef& containing,
                                                      const ui::ViewRef& topView, bool hideTopView) {
  containingViewController = containing;
  // Must precede setTopView, which reads this flag to decide whether to register the notification
  // observers.
  hideTopViewWithControls = hideTopView;
  setTopView(topView);
  videoPageInfo = std::make_shared<VideoPageInfo>();
}

void VideoPlayerKit::setTopView(const ui::ViewRef& view) {
  topView_ = view;
  if (hideTopViewWithControls) registerNotificationObservers();
}

void VideoPlayerKit::removeAllObservers() {
  notifications_.clear();
}

// May run before the view has loaded. The insets are kept in the controller as well as in the
// view, because loadView makes a new view and copies them from here.
void VideoPlayerKit::setControlsEdgeInsets(const ui::EdgeInsets& insets) {
  if (!videoPlayerView_) videoPlayerView_ = VideoPlayerView::initWithFrame({}, static_cast<long>(videoType));
  controlsEdgeInsets_ = insets;
  videoPlayerView_->controlsEdgeInsets = insets;
  if (isViewLoaded()) view()->setNeedsLayout();
}

void VideoPlayerKit::loadView() {
  videoPlayerView_ = VideoPlayerView::initWithFrame(ui::Rect{0, 0, 320, VideoPlayerView::kSmallHeight},
                                                    static_cast<long>(videoType));
  videoPlayerView_->controlsEdgeInsets = controlsEdgeInsets_;
  videoPlayerView_->delegate = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  setView(videoPlayerView_);
}

// Runs once the view is loaded, which playVideoWithTitle can trigger itself. It resets seriesIndex
// to 0, so an episode index set before loading is lost.
void VideoPlayerKit::viewDidLoad() {
  shouldPlay_ = true;
  backStop = true;
  const auto& streams = videoPageInfo ? videoPageInfo->qualityVideoList() : std::vector<VideoInfoRef>{};
  if (!streams.empty()) {
    // Prefers the first stream whose id is "16" and otherwise stays at the first one: ids "8",
    // "16", "32" give index 1, while "8", "32" give 0. Without streams the index keeps its value.
    qualityIndex = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (streams[i] && streams[i]->quaityId() && *streams[i]->quaityId() == "16") {
        qualityIndex = static_cast<long>(i);
        break;
      }
    }
  }
  seriesIndex = 0;
  timeSS = 0;
  currentVideoInfo_ = fnd::Json::object();
  (mediaHelper = std::make_shared<MediaHelper>())->initSession();
  hookUpControls();
  setUpFullScreenControls();
}

void VideoPlayerKit::hookUpControls() {
  auto& v = *videoPlayerView_;
  // The handlers hold the controller weakly: it owns the view and the view its controls, so a
  // strong reference would form a cycle and the destructor would never run.
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  auto wire = [weak](const std::shared_ptr<ui::Control>& control, unsigned events,
                     void (VideoPlayerKit::*action)()) {
    // A control the view did not make is skipped.
    if (!control) return;
    control->addTarget(events, [weak, action](ui::Control&) {
      // A call through a member pointer still dispatches virtually, so a subclass's playTheNext or
      // playTheLast is the one that runs.
      if (auto self = weak.lock()) ((*self).*action)();
    });
  };
  const unsigned up = ui::ControlEvent::TouchUpInside;
  wire(v.playPauseButton, up, &VideoPlayerKit::playPauseHandler);
  wire(v.next, up, &VideoPlayerKit::playTheNext);
  wire(v.last, up, &VideoPlayerKit::playTheLast);
  wire(v.bt_series, up, &VideoPlayerKit::didSelectSeries);
  wire(v.bt_favorate, up, &VideoPlayerKit::addToFavoriteList);
  wire(v.bt_favorateSP, up, &VideoPlayerKit::addToFavoriteList);
  wire(v.bt_download, up, &VideoPlayerKit::addDownLoadList);
  wire(v.bt_downloadSP, up, &VideoPlayerKit::addDownLoadList);
  wire(v.pushBT, up, &VideoPlayerKit::playByAirPlay);
  wire(v.bt_quality, up, &VideoPlayerKit::didSelectQuality);
  wire(v.videoScrubber, ui::ControlEvent::TouchDown, &VideoPlayerKit::scrubbingDidBegin);
  wire(v.videoScrubber, ui::ControlEvent::ValueChanged, &VideoPlayerKit::scrubberIsScrolling);
  // A finger lifted outside the bar ends the drag as well; otherwise scrubbingDidBegin would have
  // no matching end.
  wire(v.videoScrubber, up | ui::ControlEvent::TouchUpOutside, &VideoPlayerKit::scrubbingDidEnd);
}

void VideoPlayerKit::viewWillAppear(bool) {
  auto& app = ui::Application::shared();
  const bool barHidden =
      videoPlayerView_->playerControlBar && videoPlayerView_->playerControlBar->alpha() == 0;
  // The status bar hides only when full screen is on and the control bar has faded to alpha 0, so
  // the two disappear together.
  app.setStatusBarHidden(fullScreenModeToggled && barHidden, false);
}

void VideoPlayerKit::viewWillDisappear(bool) {
  // The status bar belongs to the whole application, so it is shown again for the next screen.
  ui::Application::shared().setStatusBarHidden(false, true);
}

// Without an application delegate the answer is 0, the same as no network.
int VideoPlayerKit::currentNetworkStatus() const {
  auto app = ZEVO_AppDelegate::sharedDelegate();
  return app ? app->currentStatus() : 0;
}

int VideoPlayerKit::previousNetworkStatus() const {
  auto app = ZEVO_AppDelegate::sharedDelegate();
  return app ? app->oldStatus() : 0;
}

// Starting a stream.

void VideoPlayerKit::playVideoWithTitle(const Text& title, const Text& url, const Text& videoID,
                                        const Text& shareURL, bool isStreaming, bool playInFullScreen) {
  // Forces the view to load, since videoPlayerView_ may be null until loadView has run.
  view();
  auto& v = *videoPlayerView_;
  if (videoPlayer_) videoPlayer_->pause();
  // Lets the new stream start by itself once: the first report that it can keep up sets the flag
  // again.
  IOSSeven_ = false;
  v.activityIndicator->startAnimating();
  v.progressView->setProgress(0);
  const long ptype = videoPageInfo ? videoPageInfo->ptype() : 0;
  v.setPtype(ptype);
  videoType = static_cast<unsigned long>(ptype);

  const std::string urlText = vpkTextOrEmpty(url);
  const std::string id = vpkTextOrEmpty(videoID);
  // Without a URL nothing is announced and currentVideoInfo_ still describes the stream before,
  // which stays paused.
  if (urlText.empty()) return;

  currentVideoInfo_ = {{"title", vpkTextOrEmpty(title)},
                       {"videoID", id},
                       {"playUrl", urlText},
                       {"isStreaming", isStreaming},
                       {"shareURL", vpkTextOrEmpty(shareURL)}};
  // Posted after currentVideoInfo_ is filled, so an observer that reads it from the controller
  // sees the new stream.
  fnd::NotificationCenter::defaultCenter().postFrom(this, kVideoChangedNotification, this, currentVideoInfo_);
  if (auto host = delegate.lock()) {
    host->trackEvent(isStreaming ? kTrackEventVideoLiveStart : kTrackEventVideoStart, id, title);
    host->trackEvent(kTrackEventVideoSeriesChanged, seriesIndex);
  }

  v.currentPositionLabel->setText("");
  v.timeLeftLabel->setText("");
  v.underline->setText("");
  v.videoScrubber->setValue(0);

  const auto& series = videoPageInfo ? videoPageInfo->SeriesVideoList() : std::vector<VideoInfoRef>{};
  v.setSeriesList(series);
  for (const auto& button : {v.bt_series, v.next, v.last}) {
    if (button) button->setHidden(series.empty());
  }

  const auto& streams = videoPageInfo ? videoPageInfo->qualityVideoList() : std::vector<VideoInfoRef>{};
  if (!streams.empty()) {
    v.setQualityList(streams);
    // The index may be out of range for this page's list. This block sets only the selection and
    // the button's title; the stream loaded is the url argument. initQulityNum counts from one, so
    // index 2 gives 3.
    if (qualityIndex >= 0 && qualityIndex < static_cast<long>(streams.size())) {
      auto chosen = getMyFavriteWatchQuality(videoPageInfo);
      v.initQulityNum = static_cast<unsigned long>(qualityIndex + 1);
      v.bt_quality->setTitle(VideoPlayerView::getQualitystrByQid(qualityIdOf(chosen)));
    }
    v.bt_quality->setHidden(false);
  } else {
    v.bt_quality->setHidden(true);
  }

  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // id is captured by value, so a choice made later still carries the video id this list was set
  // up for.
  v.selectQualityBlock = [weak, id](long index) {
    if (auto self = weak.lock()) self->selectQualityAtIndex(index, id);
  };
  v.selectSerialIndex = [weak](long index) {
    if (auto self = weak.lock()) self->selectSerialAtIndex(index);
  };

  // The buttons tell this programme's favourite and download state, not the one played before.
  changeFavorateStatus();
  changeDownLoadStatusWithProgressView(nullptr);
  v.setTitle(vpkTextOrEmpty(title));
  media::NowPlayingInfo::shared().setInfo({{media::NowPlayingInfo::kTitle, title ? *title : " "}});

  // Comes after the callbacks and labels are in place, so item reports find the view ready for
  // this stream.
  setURL(url);
  syncPlayPauseButtons();
  if (playInFullScreen) {
    isAlwaysFullscreen = true;
    launchFullScreen();
  }
  showControls();
}

void VideoPlayerKit::setURL(const Text& url) {
  // An equal URL, or null after null, leaves the loaded item, its observers and
  // seekToZeroBeforePlay untouched.
  if (url == curUrl_) return;
  curUrl_ = url;
  // Null pauses but keeps the engine and its item. As curUrl_ is now empty, giving the earlier URL
  // again loads it afresh.
  if (!url) {
    pauseVideo();
    return;
  }
  if (videoPlayer_) {
    // The old item's observers go before the item is replaced, so its late reports are not taken
    // for the new stream's.
    removeObserversFromVideoPlayerItem();
  } else {
    // Reached for the first stream and after a failure, which drops the engine; the view must then
    // be given the new media player.
    videoPlayer_ = makeEngine();
    if (auto player = videoPlayer_->mediaPlayer()) videoPlayerView_->setPlayer(player);
  }
  videoPlayer_->replaceCurrentItem(*url);
  // The end of the stream before is not this one's: the play button does not send it to 0.
  seekToZeroBeforePlay = false;
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // Subscribed after the replacement, so that the observations concern the new item.
  itemObservation_ = videoPlayer_->observeItem([weak](const media::ItemChange& change) {
    if (auto self = weak.lock()) self->observeItemChange(change);
  });
  endObservation_ = videoPlayer_->observeEnd([weak] {
    if (auto self = weak.lock()) self->playerItemDidReachEnd();
  });
}

void VideoPlayerKit::removeObserversFromVideoPlayerItem() {
  itemObservation_.reset();
  endObservation_.reset();
}

void VideoPlayerKit::observeItemChange(const media::ItemChange& change) {
  if (!videoPlayer_) return;
  auto& v = *videoPlayerView_;
  switch (change.key) {
    case media::ItemKey::Status:
      if (change.status == media::ItemStatus::Failed) {
        // Observers are removed while the engine still exists, and the view lets go of the media
        // player as well.
        removeObserversFromVideoPlayerItem();
        removePlayerTimeObservers();
        videoPlayer_.reset();
        v.setPlayer(nullptr);
        // The failed stream is forgotten, so that play, a resume or a consent loads it afresh.
        curUrl_.reset();
        playWhenReady_ = playerIsBuffering = scrubBuffering_ = IOSSeven_ = false;
        seekToZeroBeforePlay = restoreVideoPlayStateAfterScrubbing = false;
        v.activityIndicator->stopAnimating();
        syncPlayPauseButtons();
        ZEVOAlertView::showZVHudWithBody(kPlayErrorText, 5, 1.0);
      } else if (change.status == media::ItemStatus::ReadyToPlay) {
        // True only if the stream has not yet had its automatic start; a later ready report
        // therefore does not start it again.
        playWhenReady_ = !IOSSeven_;
        const double duration = videoPlayer_->itemDuration().toSeconds();
        const long ptype = videoPageInfo ? videoPageInfo->ptype() : 0;
        // These two types do not resume at playedTime, and its value is left as it is.
        if (ptype == 0 || ptype == 4) break;
        // A position at or past the end starts from the beginning: with a duration of 1200 s, 1300
        // becomes 0 while 600 is sought. A duration that is not finite cannot be compared, so the
        // position is kept.
        if (std::isfinite(duration) && static_cast<double>(playedTime) >= duration) playedTime = 0;
        if (playedTime != 0) {
          videoPlayer_->seekTo(media::Time::seconds(static_cast<double>(playedTime), kTimescale));
          // Used once; a second ready report must not throw the viewer back to this position.
          playedTime = 0;
        }
      }
      break;
    case media::ItemKey::PlaybackBufferEmpty:
      if (videoPlayer_->isPlaybackBufferEmpty()) {
        playerIsBuffering = true;
        v.activityIndicator->startAnimating();
        syncPlayPauseButtons();
      }
      break;
    case media::ItemKey::PlaybackLikelyToKeepUp:
      if (videoPlayer_->isPlaybackLikelyToKeepUp()) {
        // The first such report of a stream arms the start even if the ready report has not come
        // yet.
        if (!IOSSeven_) playWhenReady_ = IOSSeven_ = true;
        // Starts for a first start, after a stall or after a seek that had to buffer. With none of
        // these flags set, a viewer's pause is left alone. backStop must also hold.
        if (!isPlaying() && (playWhenReady_ || playerIsBuffering || scrubBuffering_) && backStop) playVideo();
        v.activityIndicator->stopAnimating();
      }
      break;
    case media::ItemKey::LoadedTimeRanges: {
      const auto duration = videoPlayer_->itemDuration();
      // An unknown or zero duration would make the fraction meaningless. With 300 s available of
      // 1200 s the bar shows 0.25.
      if (duration.isNumeric() && duration.toSeconds() > 0)
        v.progressView->setProgress(availableDuration() / duration.toSeconds());
      break;
    }
  }
}

// Playing and pausing.

void VideoPlayerKit::playvideoAfterAsk() {
  // Nothing plays while shouldPlay_ is off or the view is not placed in a superview.
  if (!shouldPlay_ || !view()->superview()) return;
  // A reopened stream starts through its item reports, so there is nothing to play yet.
  if (retryForgottenStream()) return;
  if (!videoPlayer_) return;
  // Cleared before playing, so that a later keep-up report does not restart a stream the viewer
  // has since paused.
  playerIsBuffering = scrubBuffering_ = playWhenReady_ = false;
  videoPlayer_->play();
  updatePlaybackProgress();
}

bool VideoPlayerKit::retryForgottenStream() {
  // No engine and no URL is the state a failure leaves. It is also the state before the first
  // stream, which the playUrl check below sorts out.
  if (videoPlayer_ || curUrl_ || !backStop) return false;
  const auto& info = currentVideoInfo_;
  // Returns copies, which matters because playVideoWithTitle overwrites currentVideoInfo_ while
  // its arguments are in use.
  auto text = [&](const char* key) -> Text { return fnd::json::string(info, key); };
  if (text("playUrl").value_or("").empty()) return false;
  // Opening it again arms the start for the moment it can keep up.
  playVideoWithTitle(text("title"), text("playUrl"), text("videoID"), std::nullopt, false, false);
  return true;
}

void VideoPlayerKit::playPauseHandler() {
  // Set when the stream ended: play then rewinds to 0, unless playedTime holds a position before
  // the end and ptype is not 0. The flag is cleared first, so this happens once per ending.
  if (seekToZeroBeforePlay) {
    seekToZeroBeforePlay = false;
    const double duration = playerItemDuration().toSeconds();
    const long ptype = videoPageInfo ? videoPageInfo->ptype() : 0;
    const bool resume = playedTime != 0 && std::isfinite(duration) && playedTime < duration && ptype != 0;
    if (!resume && videoPlayer_) videoPlayer_->seekTo(media::Time::zero());
  }
  if (isPlaying()) {
    videoPlayer_->pause();
  } else {
    playVideo();
    videoPlayerView_->activityIndicator->stopAnimating();
  }
  syncPlayPauseButtons();
  showControls();
}

void VideoPlayerKit::pauseVideo() {
  if (videoPlayer_) videoPlayer_->pause();
  syncPlayPauseButtons();
}

void VideoPlayerKit::resumeVideoPlay() {
  // Without an engine the request goes through playVideo; with one it plays directly, without the
  // shouldPlay_ and superview checks of playvideoAfterAsk.
  if (!videoPlayer_) {
    playVideo();
    return;
  }
  videoPlayer_->play();
  syncPlayPauseButtons();
}

bool VideoPlayerKit::isPlaying() const {
  // Any rate other than 0 counts as playing, and no engine counts as paused.
  return videoPlayer_ && videoPlayer_->rate() != 0;
}

void VideoPlayerKit::playerItemDidReachEnd() {
  syncPlayPauseButtons();
  videoPlayerView_->iv_lock->setImage(ui::Image::named("unlocking.png"));
  showControls();
  // Set before the branches below, because a new stream opened by one of them clears it in setURL.
  seekToZeroBeforePlay = true;
  if (auto host = delegate.lock()) {
    const auto& info = currentVideoInfo_;
    host->trackEvent(kTrackEventVideoComplete, fnd::json::string(info, "videoID").value_or(""),
                     fnd::json::string(info, "title"));
  }
  const long ptype = videoPageInfo ? videoPageInfo->ptype() : 0;
  const auto series = videoPageInfo ? videoPageInfo->SeriesVideoList().size() : 0;
  // Type 3 leaves the player. Otherwise the next episode plays if the setting is on and one
  // exists: of 12 episodes, index 10 moves on (11 < 12) but index 11 does not. When neither
  // applies, full screen is left.
  if (ptype == 3) {
    backss(true);
  } else if (fnd::UserDefaults::standard().boolForKey(kAutoPlayNextKey) &&
             seriesIndex + 1 < static_cast<long>(series)) {
    playTheNext();
  } else if (fullScreenModeToggled) {
    minimizeVideo();
  }
}
