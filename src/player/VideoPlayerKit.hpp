#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/PinchGestureRecognizer.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/player/MediaHelper.hpp"
#include "src/player/PlaybackEngine.hpp"
#include "src/player/VideoPlayerDelegate.hpp"
#include "src/player/VideoPlayerView.hpp"
#include "src/service/ZEVO_DataManager.hpp"

class FullScreenViewController;
class VideoInfo;

// The player controller: owns one media player with one item per stream, shows it through its
// VideoPlayerView and keeps the view's controls in step with playback: the play/pause button,
// the seek bar and buffered bar, the clock, the spinner and the fading of the controls. It picks
// the stream of the quality the user prefers and asks before playing over a mobile network.
//
// The host makes it with videoPlayerWithContainingViewController, sets videoType and delegate,
// places its view, then gives it the page (videoPageInfo, playedTime) and calls
// playVideoWithTitle with the page's stream. Everything runs on the main thread.
class VideoPlayerKit : public ui::ViewController, public VideoPlayer {
 public:
  using Text = std::optional<std::string>;
  using VideoInfoRef = std::shared_ptr<VideoInfo>;

  static constexpr const char* kVideoChangedNotification = "VideoPlayerVideoChangedNotification";
  static constexpr const char* kWillShowControlsNotification = "VideoPlayerWillShowControlsNotification";
  static constexpr const char* kWillHideControlsNotification = "VideoPlayerWillHideControlsNotitication";
  static constexpr const char* kScrollbarNotification = "scrollbarGB";
  static constexpr const char* kTrackEventVideoStart = "Video Start";
  static constexpr const char* kTrackEventVideoLiveStart = "Video Live Start";
  static constexpr const char* kTrackEventVideoComplete = "Video Complete";
  static constexpr const char* kTrackEventVideoSeriesChanged = "series chaged";
  static constexpr const char* kPlayErrorText = "播放错误";
  static constexpr const char* kLiveText = "LIVE";
  static constexpr const char* kQualityPreferenceKey = "MyWatchFavrite";
  static constexpr const char* kNotifyMobileNetworkKey = "NOTIFY_CHANGE_TO_3G";
  static constexpr const char* kAutoPlayNextKey = "AUTO_PLAY_NEXT";
  static constexpr const char* kNetworkAlertTitle = "流量提示";
  static constexpr const char* kNetworkAlertMessage =
      "搜索不到Wifi网络。使用2G/3G网络观看视频有可能会产生流量费用，是否继续？";
  static constexpr const char* kNetworkAlertNo = "否";
  static constexpr const char* kNetworkAlertYes = "是,使用2G/3G网络";
  static constexpr double kControlsFadeSeconds = 0.6;
  static constexpr double kControlsHideSeconds = 4.0;
  static constexpr std::int32_t kTimescale = 1000000000;

  static std::shared_ptr<VideoPlayerKit> videoPlayerWithContainingViewController(
      const ui::ViewControllerRef& containing, const ui::ViewRef& optionalTopView,
      bool hideTopViewWithControls);
  VideoPlayerKit();
  ~VideoPlayerKit() override;
  void initWithContainingViewController(const ui::ViewControllerRef& containing, const ui::ViewRef& topView,
                                        bool hideTopViewWithControls);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Host's state.
  std::weak_ptr<ui::ViewController> containingViewController;
  const ui::ViewRef topView() const { return topView_.lock(); }
  void setTopView(const ui::ViewRef& view);
  bool hideTopViewWithControls = false;
  std::weak_ptr<VideoPlayerDelegate> delegate;
  unsigned long videoType = 0;
  std::shared_ptr<VideoPageInfo> videoPageInfo;
  unsigned long playedTime = 0;
  long qualityIndex = 0;
  long seriesIndex = 0;
  bool fullScreenModeToggled = false;
  bool isAlwaysFullscreen = false;
  bool allowPortraitFullscreen = false;
  bool showStaticEndTime = false;
  std::string FavoriteID;
  // Where the present swipe started: the seek bar's fraction or the volume.
  double timeSS = 0;
  const ui::EdgeInsets& controlsEdgeInsets() const { return controlsEdgeInsets_; }
  void setControlsEdgeInsets(const ui::EdgeInsets& insets);

  // Playback state.
  const std::shared_ptr<VideoPlayerView>& videoPlayerView() const { return videoPlayerView_; }
  // The media player; null before the first stream and after a failure.
  const PlaybackEngineRef& videoPlayer() const { return videoPlayer_; }
  // Makes the media player for a stream; the platform's unless a test puts its own.
  std::function<PlaybackEngineRef()> makeEngine;
  // title, videoID, playUrl, isStreaming, shareURL of the stream being played.
  const fnd::Json& currentVideoInfo() const { return currentVideoInfo_; }
  media::TimeObserverHandle scrubberTimeObserver, playClockTimeObserver;
  bool restoreVideoPlayStateAfterScrubbing = false;
  bool seekToZeroBeforePlay = false;
  bool playerIsBuffering = false;
  bool backStop = false;
  bool shouldPlay() const { return shouldPlay_; }
  void setShouldPlay(bool flag) { shouldPlay_ = flag; }
  const std::optional<std::string>& currentUrl() const { return curUrl_; }
  const std::shared_ptr<ui::AlertView>& networkAlert() const { return networkAlert_; }
  // The audio route's helper, made and started when the view loads.
  std::shared_ptr<MediaHelper> mediaHelper;

  // Loading and playing.
  void playVideoWithTitle(const Text& title, const Text& url, const Text& videoID, const Text& shareURL,
                          bool isStreaming, bool playInFullScreen);
  void setURL(const Text& url);
  void playVideo();
  void playvideoAfterAsk();
  void playPauseHandler();
  void pauseVideo();
  void resumeVideoPlay();
  bool isPlaying() const override;
  void removeObserversFromVideoPlayerItem();
  void playerItemDidReachEnd();
  // An item report of the current item.
  void observeItemChange(const media::ItemChange& change);

  // Progress, seek bar and controls.
  void updatePlaybackProgress();
  void removePlayerTimeObservers();
  media::Time playerItemDuration() const;
  void syncScrubber();
  void syncPlayClock();
  void syncPlayPauseButtons();
  double availableDuration() const;
  void scrubbingDidBegin();
  void scrubberIsScrolling();
  void scrubbingDidEnd();
  void showControls();
  void hideControlsAnimated(bool animated);
  // A hide is waiting for its 4.0 s.
  bool hideControlsPending() const { return hideTimer_ && hideTimer_->isValid(); }

  // Quality and network.
  VideoInfoRef getMyFavriteWatchQuality(const std::shared_ptr<VideoPageInfo>& page);
  // A stream's quality id as a number (0 without one), whatever text the reply carried.
  static long long qualityIdOf(const VideoInfoRef& stream);
  void didSelectQuality();
  // The quality list's choice, by index of the page's streams.
  void selectQualityAtIndex(long index, const std::string& videoID);
  void netWorkChanged(const fnd::Notification& notification);
  // The answer to the mobile-network prompt: 0 "否", 1 "是,使用2G/3G网络".
  void networkAlertAnswered(int buttonIndex);

  virtual void launchFullScreen();
  virtual void minimizeVideo();
  // Stops observing every notification the controller observes.
  void removeAllObservers();

  // Episodes. Next on the last episode and previous on the first stay where they are (the
  // latter says so); a host chooses one by setting seriesIndex and calling playSeriesVideo.
  static constexpr const char* kFirstEpisodeText = "本集是第一集!";
  static constexpr const char* kSelectSeriesNotification = "selectSeries";
  virtual void playTheNext();
  virtual void playTheLast();
  void playSeriesVideo();
  // Fetches the episode's streams into the page, then runs `finished`. A reply without a
  // stream to play is a failure: the page keeps its fields and the error shows.
  void playSelectSeriesByInfo(const VideoInfoRef& episode, std::function<void()> finished);
  // The episode grid's choice, by index of the page's current episodes.
  virtual void selectSerialAtIndex(long index);
  void didSelectSeries();
  void changeAllControlByStatus(bool enabled);

  // Favourites and history; they need a network and do nothing without one.
  static constexpr const char* kFavoriteAddedText = "恭喜您,收藏成功!";
  static constexpr const char* kFavoriteDeletedText = "删除收藏成功!";
  static constexpr const char* kFavoriteTitle = "收藏";
  static constexpr const char* kFavoriteDoneTitle = "已收藏";
  void addToFavoriteList();
  void changeFavorateStatus();
  // Records the play at the current whole second (none at 0). The request is nobody's, so it
  // goes out even when the player is left at once.
  void addToHistory();

  // Downloads.
  static constexpr const char* kNotLoggedInText = "用户未登录";
  static constexpr const char* kDownloadFinishedText = "已经下载完成!";
  static constexpr const char* kDownloadListedText = "已经在下载列表中!";
  static constexpr const char* kDownloadTitle = "下载";
  static constexpr const char* kDownloadingTitle = "下载中";
  static constexpr const char* kDownloadedTitle = "已下载";
  void addDownLoadList();
  // Queues the programme or episode for download; YES when the request went out. Only a
  // download of the page being played changes the page's status, titles and button.
  bool addDownLoadList(const Text& contentId, const ui::ViewRef& progressView);
  void changeDownLoadStatusWithProgressView(const ui::ViewRef& progressView);
  void videoDownLoadStatusChanged(const fnd::Notification& notification);

  // AirPlay and leaving.
  static constexpr const char* kNoAirPlayText = "未找到AirServer,未能进行大屏播放";
  void playByAirPlay();
  // Leaves the player: records the play, leaves full screen, stops and drops the player and
  // the page, cancels the requests this controller made, and closes the host screen.
  virtual void backss(bool animated);
  void shoucangsuoxialai();
  void stopPlay();
  void removePlayerItem();
  void showCannotFetchStreamError();
  void getTheVideoPic();
  const std::shared_ptr<ui::AlertView>& streamErrorAlert() const { return streamErrorAlert_; }

  // The owner tag of the requests this controller sends.
  ZEVO_DataManager::Owner requestOwner() const { return requestOwner_; }

  // Full screen, gestures and the screen lock.
  std::shared_ptr<FullScreenViewController> fullscreenViewController;
  ui::Rect previousBounds;
  std::shared_ptr<ui::PanGestureRecognizer> panGesture;
  std::shared_ptr<ui::View> PanGestureview;
  bool rotationIsLocked = false;
  bool lockingBL = false;
  // The present swipe seeks (volumes), sets the volume (plays), has taken its start (playtime).
  bool volumes = false;
  bool plays = false;
  bool playtime = false;
  // The back button, the full-screen button and a pinch: a downloaded file leaves the player,
  // anything else goes in or out of full screen.
  void fullScreenButtonHandler();
  void fullScreenTongZhi();
  void syncFullScreenButton(ui::InterfaceOrientation orientation);
  void shareButtonHandler();
  void presentShareOptions();
  void videoTapHandler(ui::GestureRecognizer& recognizer);
  void pinchGesture(ui::GestureRecognizer& recognizer);
  void handlePanGesture(ui::GestureRecognizer& recognizer);
  void volumeSet(ui::Control& slider);
  void volumeChanged(const fnd::Notification& notification);
  void lockTheScreen();
  void bt_lockBool();
  bool gestureRecognizerShouldReceiveTouch(const ui::GestureRecognizer& recognizer,
                                           const ui::Touch& touch) const;
  bool gestureRecognizerShouldRecognizeSimultaneously() const { return true; }
  void forceOrientationChange();
  void unlockRotationLock() { rotationIsLocked = false; }
  void emptyGesture() {}

  // Notifications.
  static constexpr const char* kPlayPingLunNotification = "playpinglun";
  static constexpr const char* kSystemVolumeNotification = media::AudioSession::kVolumeDidChangeNotification;
  static constexpr const char* kSystemVolumeParameter = media::AudioSession::kVolumeParameter;
  static constexpr const char* kUnpluggingHeadsetNotification = kUnunpluggingHeadsetNotification;
  static constexpr const char* kNetworkNotification = "AppNetWorkIsIn3G";
  static constexpr const char* kFullScreenNotification = "fullScreen";
  static constexpr const char* kInterruptNotification = "VideoPlayerVideoIntertuptNotification";
  static constexpr const char* kDownloadStatusNotification = "VideoDownLoadStatusChangedNotification";
  // The application went inactive (NO) or came back (YES).
  void videoBeInterrupt(const fnd::Notification& notification);
  void unpluggingHeadset(const fnd::Notification& notification);
  // A programme or episode on the stream already loaded: to its position, with its clock.
  void startLoadedStreamAtPlayedTime();

 protected:
  // The network status as the application tracks it: 0 none, 2 wireless LAN, 1, 3, 4 mobile.
  virtual int currentNetworkStatus() const;
  virtual int previousNetworkStatus() const;

 private:
  void hookUpControls();
  // The stream that failed, loaded again from the start of its opening.
  bool retryForgottenStream();
  // A URL from the page's current stream: a file URL for a downloaded file.
  Text pageStreamUrl() const;
  std::vector<ui::ViewRef> controlViews() const;
  void cancelHide();
  void registerNotificationObservers();
  void setUpFullScreenControls();
  // The screen full screen is presented from and dismissed by.
  ui::ViewControllerRef presentingScreen() const;
  void finishLaunchingFullScreen();
  void finishMinimizing();
  // The lock off, its icon and the button's place back as they are unlocked.
  void releaseScreenLock();
  // The seek swipe's target in seconds for a translation, when the duration is finite.
  std::optional<double> swipeTarget(double dx) const;

  // The view that the favourite HUDs and toasts go to.
  ui::ViewRef actionMessageView();
  // Whether the content id is that of the page being played.
  bool isCurrentPageContent(const Text& contentId) const;
  void setDownloadButtonEnabled(bool enabled);
  void queueDownloadOfReply(const std::string& contentId, const std::shared_ptr<VideoPageInfo>& reply);

  std::weak_ptr<ui::View> topView_;
  ui::EdgeInsets controlsEdgeInsets_;
  ZEVO_DataManager::Owner requestOwner_ = ZEVO_DataManager::newOwner();
  // Counts the episode fetches; only the answer of the latest one changes the page.
  unsigned long episodeFetch_ = 0;
  std::shared_ptr<ui::AlertView> streamErrorAlert_;
  std::shared_ptr<VideoPlayerView> videoPlayerView_;
  PlaybackEngineRef videoPlayer_;
  fnd::Json currentVideoInfo_ = fnd::Json::object();
  std::optional<std::string> curUrl_;
  bool shouldPlay_ = false;
  bool playWhenReady_ = false;
  bool scrubBuffering_ = false;
  bool IOSSeven_ = false;
  std::shared_ptr<ui::AlertView> networkAlert_;
  media::ObserverToken itemObservation_, endObservation_;
  fnd::TimerRef hideTimer_;
  fnd::ObserverBag notifications_;
  bool showShareOptions_ = false;
  std::weak_ptr<ui::View> previousSuperview_;
  std::shared_ptr<ui::TapGestureRecognizer> tapGesture_;
  std::shared_ptr<ui::PinchGestureRecognizer> pinchGesture_;
};
