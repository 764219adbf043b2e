// The player's actions: stepping through episodes, favourites, the play history, downloads,
// AirPlay and leaving the player.
#include <cmath>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HintImageScreen.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/library/HistoryModel.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/player/VideoPlayModel.hpp"
#include "src/player/VideoPlayerKit.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

constexpr int kActionHudMode = 5;
constexpr double kActionHudSeconds = 1.0;

// The stream at `index` of the list, else its first one, else none.
std::shared_ptr<VideoInfo> actionStreamAtOrFirst(const std::vector<std::shared_ptr<VideoInfo>>& streams,
                                                 long index) {
  // The index is checked while still signed, so a negative one is refused before the cast to
  // size_t could turn it into a huge position. With three streams, index 1 gives the second, while
  // 3 and -1 both give the first.
  if (index >= 0 && index < static_cast<long>(streams.size()))
    return streams[static_cast<std::size_t>(index)];
  return streams.empty() ? nullptr : streams.front();
}

// The stream a download takes: the first of quality 16, else the first one.
std::shared_ptr<VideoInfo> actionDownloadStream(const std::vector<std::shared_ptr<VideoInfo>>& streams) {
  // Null entries and streams without a quality id are passed over; the first stream is the
  // fallback when no entry has "16".
  for (const auto& stream : streams)
    if (stream && stream->quaityId() == std::optional<std::string>("16")) return stream;
  return streams.empty() ? nullptr : streams.front();
}

// Unset and empty text count alike, so callers can dereference the value once this has returned
// true.
bool actionHasText(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

// Episodes.

void VideoPlayerKit::playTheNext() {
  // Moves on by one and plays, or stays on the last episode without a message. With three episodes
  // and index 2, the index becomes 3, fails the test and is set back to 2. Without a page the
  // count is 0 and the index ends at 0, not -1.
  const long count = videoPageInfo ? static_cast<long>(videoPageInfo->SeriesVideoList().size()) : 0;
  ++seriesIndex;
  if (seriesIndex < count) {
    playSeriesVideo();
    return;
  }
  seriesIndex = std::max(count - 1, 0L);
}

// Steps to the episode before the current one, not to the end of the list. At index 0 the step
// gives -1, which is put back to 0 so the index stays valid for the next call.
void VideoPlayerKit::playTheLast() {
  --seriesIndex;
  if (seriesIndex >= 0) {
    playSeriesVideo();
    return;
  }
  seriesIndex = 0;
  ZEVOAlertView::showZVHudWithBody(kFirstEpisodeText, kActionHudMode, kActionHudSeconds);
}

void VideoPlayerKit::selectSerialAtIndex(long index) {
  // The returned view is not needed; the call comes first because videoPlayerView_ is dereferenced
  // below without a null check.
  view();
  if (const auto& grid = videoPlayerView_->selectView()) grid->setHidden(true);
  showControls();
  // The grid is built once; the page's episodes may have changed since.
  const long count = videoPageInfo ? static_cast<long>(videoPageInfo->SeriesVideoList().size()) : 0;
  // The grid is already hidden and the controls are back when a choice is refused here. Choosing
  // the current episode is refused too, so it is not fetched and started again.
  if (index < 0 || index >= count || index == seriesIndex) return;
  seriesIndex = index;
  playSeriesVideo();
}

void VideoPlayerKit::didSelectSeries() {
  showControls();
  videoPlayerView_->selectSeries();
}

// Plays the episode at seriesIndex, which callers set beforehand. The start is asynchronous:
// playSelectSeriesByInfo fetches the stream and fills in the page, and the callback given to it
// then opens the stream from the page.
void VideoPlayerKit::playSeriesVideo() {
  // Paused ahead of the request, so the old episode does not run on while the next one is fetched.
  if (videoPlayer_) videoPlayer_->pause();
  if (!videoPageInfo) return;
  const auto& series = videoPageInfo->SeriesVideoList();
  if (seriesIndex < 0 || seriesIndex >= static_cast<long>(series.size())) return;
  // The answer may come after the player is gone, so the callback holds a weak reference: it
  // neither keeps the controller alive nor touches a dead one.
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  playSelectSeriesByInfo(series[static_cast<std::size_t>(seriesIndex)], [weak] {
    auto self = weak.lock();
    if (!self || !self->videoPageInfo) return;
    auto& page = *self->videoPageInfo;
    // Compared before playVideoWithTitle is called, while curUrl_ still stands for the stream
    // loaded before this episode.
    const bool sameStream = self->videoPlayer_ && self->curUrl_ && page.currentPlayUrl() == self->curUrl_;
    self->playVideoWithTitle(page.title(), page.currentPlayUrl(),
                             actionHasText(page.contentId()) ? page.contentId() : page.liveId(), std::nullopt,
                             false, false);
    if (sameStream) self->startLoadedStreamAtPlayedTime();
    // The object is a std::string even when the page has no title, so a listener can cast it to
    // that type without a special case.
    fnd::NotificationCenter::defaultCenter().postFrom(self.get(), kSelectSeriesNotification,
                                                      std::any(page.title().value_or("")));
    auto& v = *self->videoPlayerView_;
    // The view counts episodes from one while seriesIndex counts from zero: index 0 is shown as
    // number 1, in the grid as well.
    v.initSeriesNum = static_cast<unsigned long>(self->seriesIndex + 1);
    if (const auto& grid = v.selectView()) grid->setSelectedIndex(self->seriesIndex + 1);
    // Undoes the disabling and the spinner that playSelectSeriesByInfo began. On success that
    // method leaves both to its callback, so another callback passed to it has to do the same.
    self->changeAllControlByStatus(true);
    v.activityIndicator->stopAnimating();
  });
}

// The episode is served from the address already loaded, so no new item opens to seek and start
// it: it goes to the episode's position here, shows its clock and plays once it can keep up.
void VideoPlayerKit::startLoadedStreamAtPlayedTime() {
  if (!videoPlayer_ || videoPlayer_->itemStatus() != media::ItemStatus::ReadyToPlay) return;
  // Copied out before the reset, because the seek needs the old value while the member is cleared
  // so the position is used once.
  const double at = static_cast<double>(playedTime);
  playedTime = 0;
  seekToZeroBeforePlay = false;
  videoPlayer_->seekTo(media::Time::seconds(at, kTimescale));
  scrubBuffering_ = true;
  syncScrubber();
  syncPlayClock();
}

// Fetches the episode and writes it into the current page. The order is controls off, stream
// request, page update, favourite lookup when logged in, then the finished callback. That callback
// also runs when the favourite lookup fails, but not when the stream request fails or its answer
// is stale. It may be empty.
void VideoPlayerKit::playSelectSeriesByInfo(const VideoInfoRef& episode, std::function<void()> finished) {
  if (!episode) return;
  view();
  changeAllControlByStatus(false);
  videoPlayerView_->activityIndicator->startAnimating();
  // The content id travels in the ticket's url field. The answer handler captures the ticket and
  // copies id and title from it into the page, so the page names what was asked for.
  auto ticket = std::make_shared<VCAirPortTicket>();
  ticket->setUrl(episode->contentId());
  ticket->setTitle(episode->title());
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // An episode chosen after this one makes this one's answer stale: it must not change the page
  // nor bring the controls back while the later one loads.
  const unsigned long fetch = ++episodeFetch_;
  // Serves both a failed request and a reply without a stream. If fetch 4 fails after fetch 5 has
  // begun, the numbers differ and nothing happens, so the controls stay off until 5 is answered.
  // Once backss has cleared backStop, failures are silent.
  auto failed = [weak, fetch](const std::optional<ServiceError>& error) {
    auto self = weak.lock();
    if (!self || !self->backStop || self->episodeFetch_ != fetch) return;
    self->changeAllControlByStatus(true);
    self->videoPlayerView_->activityIndicator->stopAnimating();
    if (auto window = ui::Application::shared().keyWindow())
      ZEVOAlertView::hideAllHudViewInview(window, true);
    ZEVOAlertView::hideAllHudViewInview(self->view(), true);
    NSErrorBpExtension::makeToast(error);
  };
  // Requests made while this object lives carry requestOwner_, which lets backss cancel them
  // together. It must stay in scope until the request below has been made.
  ZEVO_DataManager::OwnerScope owned(requestOwner_);
  VideoPlayModel().requestDataByType(
      VideoPlayModel::kOnDemand, ticket,
      [weak, fetch, ticket, finished = std::move(finished),
       failed](const std::shared_ptr<VideoPageInfo>& reply) {
        auto self = weak.lock();
        if (!self || !self->videoPageInfo || !self->backStop || self->episodeFetch_ != fetch) return;
        // The quality chosen earlier is carried over by position; if this episode offers fewer
        // streams, its first one is taken.
        auto stream = actionStreamAtOrFirst(reply->qualityVideoList(), self->qualityIndex);
        // Without a stream to play the episode cannot start: the page stays as it is.
        if (!stream || !actionHasText(stream->playUrl())) {
          failed(NSErrorBpExtension::errorWithCode(VideoPlayModel::kDataErrorCode,
                                                   VideoPlayModel::kDataErrorText));
          return;
        }
        // The old position belonged to the previous episode and must not be carried into this one.
        self->playedTime = 0;
        auto& page = *self->videoPageInfo;
        page.setQualityVideoList(reply->qualityVideoList());
        page.setCurrentPlayUrl(stream->playUrl());
        page.setTitle(ticket->title());
        page.setContentId(ticket->url());
        // Stored before the refresh on the next line, which reads the status from the page.
        page.setDownLoadStatus(DownLoadManager::sharedInstance()->isIndownLoadListById(reply->contentId()));
        self->changeDownLoadStatusWithProgressView(nullptr);
        if (!DataCenter::sharedDataCenter().isLogin()) {
          if (finished) finished();
          return;
        }
        // Both answers call the finished callback, so playback waits for this lookup but does not
        // depend on its result.
        FavoriteModel().isParagramInFavoriteListByContentID(
            ticket->url(),
            [weak, fetch, finished](bool isFavorite) {
              auto self = weak.lock();
              // backss resets videoPageInfo, so the null check also covers an answer that arrives
              // after leaving.
              if (!self || !self->videoPageInfo || self->episodeFetch_ != fetch) return;
              self->videoPageInfo->setIsFavorite(isFavorite);
              self->changeFavorateStatus();
              if (finished) finished();
            },
            [weak, fetch, finished](const std::optional<ServiceError>& error) {
              auto self = weak.lock();
              if (!self || self->episodeFetch_ != fetch) return;
              NSErrorBpExtension::makeToast(error);
              if (finished) finished();
            });
      },
      failed);
}

// Switches the playback controls as a group around a load. The back button is not in the list, so
// loading does not stop the user from leaving. Controls that do not exist are skipped.
void VideoPlayerKit::changeAllControlByStatus(bool enabled) {
  auto& v = *videoPlayerView_;
  for (const std::shared_ptr<ui::Control>& control : std::initializer_list<std::shared_ptr<ui::Control>>{
           v.videoScrubber, v.pushBT, v.bt_quality, v.bt_series, v.bt_download, v.bt_favorate, v.next,
           v.playPauseButton, v.last})
    if (control) control->setEnabled(enabled);
}

// Favourites.

ui::ViewRef VideoPlayerKit::actionMessageView() {
  // Full screen is tested first because the player's view then sits on another screen's stage,
  // where a message on the parent's view would not be seen. Otherwise the parent comes before the
  // containing screen, and the player's own view is the last resort.
  if (fullScreenModeToggled) return view();
  if (auto parent = parentViewController()) return parent->view();
  if (auto host = containingViewController.lock()) return host->view();
  return view();
}

// Takes the title from the page's flag, so callers set isFavorite first. Without a page the video
// counts as not a favourite.
void VideoPlayerKit::changeFavorateStatus() {
  const bool favourite = videoPageInfo && videoPageInfo->isFavorite();
  auto& v = *videoPlayerView_;
  for (const auto& button : {v.bt_favorate, v.bt_favorateSP})
    if (button) button->setTitle(favourite ? kFavoriteDoneTitle : kFavoriteTitle);
}

void VideoPlayerKit::addToFavoriteList() {
  if (currentNetworkStatus() == 0 || !videoPageInfo || !actionHasText(videoPageInfo->contentId())) return;
  // The add names the video that plays; before one plays there is nothing to add, and the
  // button must not wait for an answer that never comes.
  const auto videoID = fnd::json::string(currentVideoInfo_, "videoID");
  // Removal goes by the page's content id, so a missing videoID stops just the add.
  if (!videoPageInfo->isFavorite() && !actionHasText(videoID)) return;
  auto& v = *videoPlayerView_;
  // Off until the server answers. The flag does not change before then, so a second tap would send
  // the same request again.
  v.bt_favorate->setEnabled(false);
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  auto failed = [weak](const std::optional<ServiceError>& error) {
    auto self = weak.lock();
    if (!self) return;
    // isFavorite is left as it was, so the button's title still fits and needs no refresh.
    self->videoPlayerView_->bt_favorate->setEnabled(true);
    NSErrorBpExtension::makeToastOnView(error, self->actionMessageView());
  };
  ZEVO_DataManager::OwnerScope owned(requestOwner_);
  const long ptype = videoPageInfo->ptype();
  if (videoPageInfo->isFavorite()) {
    FavoriteModel().deleSingleFaoriteItemWithContentId(
        videoPageInfo->contentId(), ptype,
        [weak] {
          auto self = weak.lock();
          if (!self || !self->videoPageInfo) return;
          self->videoPlayerView_->bt_favorate->setEnabled(true);
          // Changed once the server has confirmed the removal, and before changeFavorateStatus,
          // which reads it.
          self->videoPageInfo->setIsFavorite(false);
          self->changeFavorateStatus();
          ZEVOAlertView::showZVHudWithBody(kFavoriteDeletedText, self->actionMessageView(), kActionHudMode,
                                           kActionHudSeconds);
        },
        failed);
    return;
  }
  FavoriteModel().addFavoriteToServerWithContentId(
      videoID, ptype,
      [weak] {
        auto self = weak.lock();
        if (!self || !self->videoPageInfo) return;
        ZEVOAlertView::showZVHudWithBody(kFavoriteAddedText, self->actionMessageView(), kActionHudMode,
                                         kActionHudSeconds);
        self->videoPlayerView_->bt_favorate->setEnabled(true);
        self->videoPageInfo->setIsFavorite(true);
        self->changeFavorateStatus();
      },
      failed);
}

// History.

void VideoPlayerKit::addToHistory() {
  // The position comes from the player, so this must run before the player is released; backss
  // calls it ahead of its resets.
  if (currentNetworkStatus() == 0 || !videoPlayer_) return;
  const double now = videoPlayer_->currentTime().toSeconds();
  // A position that is not finite counts as 0 and is not sent. A position of 0.4 rounds to 0 and
  // is dropped, while 0.5 rounds to 1 and is sent.
  const double seconds = std::isfinite(now) ? std::round(now) : 0;
  if (seconds < 1) return;
  const auto videoID = fnd::json::string(currentVideoInfo_, "videoID");
  if (!actionHasText(videoID)) return;
  // Sent for nobody: leaving the player cancels the player's requests, not this one.
  ZEVO_DataManager::OwnerScope nobody(ZEVO_DataManager::kNoOwner);
  // The cap keeps the conversion in range even where long has 32 bits, and a negative episode
  // index is raised to 0 before it becomes unsigned. Both callbacks are empty because nothing here
  // waits for the result.
  HistoryModel().addHistoryToServerWithContentId(
      videoID, videoPageInfo ? videoPageInfo->ptype() : 0, static_cast<unsigned>(std::max(seriesIndex, 0L)),
      seconds > 2e9 ? 2000000000L : static_cast<long>(seconds), [] {},
      [](const std::optional<ServiceError>&) {});
}

// Downloads.

bool VideoPlayerKit::isCurrentPageContent(const Text& contentId) const {
  // An unset id is refused explicitly: two unset optionals compare equal, so a page without an id
  // would otherwise match. A true result also means videoPageInfo is not null, which callers rely
  // on.
  return videoPageInfo && contentId && videoPageInfo->contentId() == contentId;
}

void VideoPlayerKit::setDownloadButtonEnabled(bool enabled) {
  if (videoPlayerView_ && videoPlayerView_->bt_download) videoPlayerView_->bt_download->setEnabled(enabled);
}

void VideoPlayerKit::addDownLoadList() {
  addDownLoadList(fnd::json::string(currentVideoInfo_, "videoID"), nullptr);
}

bool VideoPlayerKit::addDownLoadList(const Text& contentId, const ui::ViewRef& progressView) {
  // Returns true once the information request has been handed over, not when the download has
  // begun or ended. A false result means no request was made, and the progress view has not been
  // touched.
  if (currentNetworkStatus() == 0) return false;
  view();
  // The button is turned off only once the request goes out, so no early return leaves it off.
  if (!actionHasText(contentId)) return false;
  if (!DataCenter::sharedDataCenter().isLogin()) {
    ZEVOAlertView::showZVHudWithBody(kNotLoggedInText, kActionHudMode, kActionHudSeconds);
    return false;
  }
  // A failed or unlisted programme reaches the default case and can be requested again, while a
  // paused one is treated as already listed.
  switch (DownLoadManager::sharedInstance()->isIndownLoadListById(contentId)) {
    case DownLoadInfo::kStatusFinished:
      ZEVOAlertView::showZVHudWithBody(kDownloadFinishedText, kActionHudMode, kActionHudSeconds);
      return false;
    case DownLoadInfo::kStatusPaused:
    case DownLoadInfo::kStatusDownloading:
      ZEVOAlertView::showZVHudWithBody(kDownloadListedText, kActionHudMode, kActionHudSeconds);
      return false;
    default:
      break;
  }
  // Button and page change just when the id belongs to the page on display; another programme's
  // download leaves them alone. The status is set ahead of the reply so the title changes at once,
  // and the failure handler below takes it back.
  if (isCurrentPageContent(contentId)) {
    setDownloadButtonEnabled(false);
    videoPageInfo->setDownLoadStatus(DownLoadInfo::kStatusDownloading);
    changeDownLoadStatusWithProgressView(progressView);
  }
  auto ticket = std::make_shared<VCAirPortTicket>();
  ticket->setPlaytype(static_cast<std::uint32_t>(VideoPlayModel::kDownloadInfo));
  ticket->setUrl(contentId);
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // Copied because the callbacks can run long after the caller's reference has ended.
  const std::string id = *contentId;
  // Held weakly, so a pending request does not keep the progress view alive.
  std::weak_ptr<ui::View> weakProgress = progressView;
  ZEVO_DataManager::OwnerScope owned(requestOwner_);
  VideoPlayModel().requestDataByType(
      VideoPlayModel::kDownloadInfo, ticket,
      [weak, id](const std::shared_ptr<VideoPageInfo>& reply) {
        if (auto self = weak.lock()) self->queueDownloadOfReply(id, reply);
      },
      [weak, id, weakProgress](const std::optional<ServiceError>&) {
        auto self = weak.lock();
        // The page may have moved to another episode since the request, so its button and status
        // are touched just if it still shows this one. The progress view is removed in either
        // case.
        if (self && self->isCurrentPageContent(id)) {
          self->setDownloadButtonEnabled(true);
          self->videoPageInfo->setDownLoadStatus(DownLoadInfo::kStatusFailed);
          self->changeDownLoadStatusWithProgressView(nullptr);
        }
        if (auto progress = weakProgress.lock()) {
          progress->setHidden(true);
          progress->removeFromSuperview();
        }
      });
  return true;
}

void VideoPlayerKit::queueDownloadOfReply(const std::string& contentId,
                                          const std::shared_ptr<VideoPageInfo>& reply) {
  // Turns the reply into a download record and starts it. The record takes the requested id rather
  // than the reply's, so the later comparisons with the page use the same value.
  auto record = std::make_shared<DownLoadInfo>();
  const auto& streams = reply->qualityVideoList();
  // Null when the reply has no streams; the record's url and duration are then unset.
  auto chosen = actionDownloadStream(streams);
  record->setName(reply->title());
  record->setUrl(chosen ? chosen->playUrl() : std::nullopt);
  record->setProductID(reply->producetId());
  record->setContentID(contentId);
  record->setLengths(reply->lengthss());
  // Both names derive from the id, which keeps programmes apart: id 123 gives 123zove.3gp for the
  // file and 123.temp for the cache.
  record->setFilePath(contentId + "zove.3gp");
  record->setCachePath(contentId + ".temp");
  const auto& details = reply->detailsVideoInfo();
  record->setDiscription(details ? details->description() : std::nullopt);
  record->setProductname(details ? details->description() : std::nullopt);
  // The length of the stream being downloaded, from this programme's own reply.
  record->setDuration(chosen ? chosen->duration() : std::nullopt);
  record->setPic_url(details ? details->picURL() : std::nullopt);

  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // The record stores settle in its own blocks, so a strong reference here would make it own
  // itself and never be freed.
  std::weak_ptr<DownLoadInfo> weakRecord = record;
  auto settle = [weak, weakRecord, contentId] {
    auto self = weak.lock();
    auto done = weakRecord.lock();
    if (!self || !done || !self->isCurrentPageContent(contentId)) return;
    self->setDownloadButtonEnabled(true);
    self->videoPageInfo->setDownLoadStatus(done->downStatus());
    self->changeDownLoadStatusWithProgressView(nullptr);
  };
  // Success and failure can share settle because it reads the outcome from downStatus(). The
  // blocks are set before startDownload, so an immediate end is not missed.
  record->setFinishBlock(settle);
  record->setFailedBlock([settle](const ServiceError&) { settle(); });
  const bool current = isCurrentPageContent(contentId);
  // The page may have become current only after the request went out, in which case the button has
  // not been turned off yet.
  if (current) setDownloadButtonEnabled(false);
  record->startDownload();
  // Checked again after the start, so the status is written only if the page still shows this
  // programme.
  if (current && isCurrentPageContent(contentId)) {
    videoPageInfo->setDownLoadStatus(record->downStatus());
    changeDownLoadStatusWithProgressView(nullptr);
  }
}

void VideoPlayerKit::changeDownLoadStatusWithProgressView(const ui::ViewRef& /*progressView*/) {
  const long status = videoPageInfo ? videoPageInfo->downLoadStatus() : 0;
  ZEVO_API_Log::console("--------下载状态 ---- " + std::to_string(status));
  // A paused download reads as downloading. A status outside these three, such as a failed one,
  // brings back the plain download title.
  const char* title = status == DownLoadInfo::kStatusFinished ? kDownloadedTitle
                      : (status == DownLoadInfo::kStatusPaused || status == DownLoadInfo::kStatusDownloading)
                          ? kDownloadingTitle
                          : kDownloadTitle;
  auto& v = *videoPlayerView_;
  for (const auto& button : {v.bt_download, v.bt_downloadSP})
    if (button) button->setTitle(title);
}

void VideoPlayerKit::videoDownLoadStatusChanged(const fnd::Notification& notification) {
  // The pointer form of any_cast gives null for an object of another type instead of throwing, so
  // such a notification is ignored.
  const auto* id = std::any_cast<std::string>(&notification.object);
  if (!id || !isCurrentPageContent(*id)) return;
  setDownloadButtonEnabled(true);
  // The notification itself is taken to mean that the download has finished; no status is read
  // from it.
  videoPageInfo->setDownLoadStatus(DownLoadInfo::kStatusFinished);
  changeDownLoadStatusWithProgressView(nullptr);
}

// AirPlay.

void VideoPlayerKit::playByAirPlay() {
  view();
  const auto& route = videoPlayerView_->airplayButton;
  // An alpha of 0 is taken as having no route to offer. Otherwise a tap is sent to the route
  // button, which does the rest itself.
  if (route && route->alpha() != 0) {
    route->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    return;
  }
  ZEVOAlertView::showZVHudWithBody(kNoAirPlayText, kActionHudMode, kActionHudSeconds);
}

// Leaving.

void VideoPlayerKit::backss(bool animated) {
  // Cleared first, so that an episode answer arriving from here on is dropped.
  backStop = false;
  // History needs the player's position and the episode index, and minimizing needs the view still
  // in place, so both come before the resets below.
  addToHistory();
  minimizeVideo();
  if (videoPlayer_) videoPlayer_->pause();
  ui::Application::shared().setStatusBarHidden(false, false);

  // Observers come off while the player still exists; stopPlay keeps the same order.
  removeAllObservers();
  qualityIndex = 0;
  seriesIndex = 0;
  videoPageInfo.reset();
  cancelHide();
  removeObserversFromVideoPlayerItem();
  removePlayerTimeObservers();
  videoPlayer_.reset();
  if (videoPlayerView_) videoPlayerView_->setPlayer(nullptr);
  // Forgotten with the player, so the next episode is not taken for a stream that is already
  // loaded.
  curUrl_.reset();

  // Only what this controller asked for: other screens' requests go on.
  DataCenter::sharedDataCenter().cancelRequestsOfOwner(requestOwner_);

  // The strong reference keeps the host alive through the pop, which may release the navigation
  // stack's own.
  auto host = containingViewController.lock();
  if (!host) return;
  if (auto navigation = host->navigationController()) {
    // The channel-group screens under the host put their once-a-day hints away.
    for (const auto& screen : navigation->viewControllers())
      if (auto hints = std::dynamic_pointer_cast<HintImageScreen>(screen)) hints->hintImageShouldShow(false);
    navigation->popViewController(animated);
  }
  if (host->presentedViewController()) host->dismissViewController(animated);
}

void VideoPlayerKit::shoucangsuoxialai() {
  view();
  videoPlayerView_->deleteShare();
}

// Releases the player but keeps the page, the episode index and the view, and records no history,
// unlike backss.
void VideoPlayerKit::stopPlay() {
  removeAllObservers();
  removeObserversFromVideoPlayerItem();
  removePlayerTimeObservers();
  if (videoPlayer_) videoPlayer_->pause();
  videoPlayer_.reset();
  if (videoPlayerView_) videoPlayerView_->setPlayer(nullptr);
  curUrl_.reset();
}

// Also takes the view off the screen, which stopPlay does not. The player is released even when
// there is no view.
void VideoPlayerKit::removePlayerItem() {
  if (videoPlayer_) videoPlayer_->pause();
  removeObserversFromVideoPlayerItem();
  videoPlayer_.reset();
  curUrl_.reset();
  if (!videoPlayerView_) return;
  videoPlayerView_->setPlayer(nullptr);
  videoPlayerView_->removeFromSuperview();
}

void VideoPlayerKit::showCannotFetchStreamError() {
  // Kept in a member so that the alert outlives this method.
  streamErrorAlert_ = ui::AlertView::make(
      "Sad Panda says...", "I can't seem to fetch that stream. Please try again later.", "Bummer!", {});
  streamErrorAlert_->show();
}

void VideoPlayerKit::getTheVideoPic() {
  if (!videoPlayer_) {
    ZEVO_API_Log::console("Failed with error: no current item");
    return;
  }
  // Read just before the frame is fetched. The frame comes back directly, so the log gives this
  // one time as both requested and actual.
  const double requested = videoPlayer_->currentTime().toSeconds();
  auto player = videoPlayer_->mediaPlayer();
  auto frame = player ? player->currentFrame() : nullptr;
  if (!frame) {
    ZEVO_API_Log::console("Failed with error: no picture at this time");
    return;
  }
  // The platform keeps no photo album: the still is taken and reported, not stored.
  ZEVO_API_Log::console("Requested: " + std::to_string(requested) + "; actual " + std::to_string(requested));
}
