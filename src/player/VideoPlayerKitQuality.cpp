// The stream of the preferred quality, quality switches and the mobile-network rules.
#include <cmath>
#include <cstdlib>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/support/ReplyInteger.hpp"
#include "src/player/VideoPlayerKit.hpp"

namespace {

// How far apart two quality ids lie, for any two ids the service may send.
unsigned long long vpkDistance(long long a, long long b) {
  const auto ua = static_cast<unsigned long long>(a), ub = static_cast<unsigned long long>(b);
  return a >= b ? ua - ub : ub - ua;
}

bool vpkIsMobileStatus(int status) {
  return status == 1 || status == 3 || status == 4;
}

}  // namespace

long long VideoPlayerKit::qualityIdOf(const VideoInfoRef& stream) {
  return stream && stream->quaityId() ? ReplyInteger::leadingInteger(*stream->quaityId()) : 0;
}

VideoPlayerKit::VideoInfoRef VideoPlayerKit::getMyFavriteWatchQuality(
    const std::shared_ptr<VideoPageInfo>& page) {
  if (!page) return nullptr;
  const auto& streams = page->qualityVideoList();
  const auto saved = fnd::UserDefaults::standard().string(kQualityPreferenceKey);
  if (saved) {
    if (streams.empty()) return nullptr;
    const long long wanted = ReplyInteger::leadingInteger(*saved);
    long best = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (vpkDistance(qualityIdOf(streams[i]), wanted) <= vpkDistance(qualityIdOf(streams[best]), wanted))
        best = static_cast<long>(i);
    }
    qualityIndex = best;
    return streams[best];
  }
  if (qualityIndex >= 0 && qualityIndex < static_cast<long>(streams.size())) return streams[qualityIndex];
  return nullptr;
}

void VideoPlayerKit::didSelectQuality() {
  showControls();
  showControls();
  videoPlayerView_->selectQuality();
}

void VideoPlayerKit::selectQualityAtIndex(long index, const std::string& videoID) {
  auto& v = *videoPlayerView_;
  if (v.qualityView()) v.qualityView()->setHidden(true);
  showControls();
  if (index == qualityIndex || !videoPageInfo) return;
  const auto& streams = videoPageInfo->qualityVideoList();
  if (index < 0 || index >= static_cast<long>(streams.size())) return;
  const auto stream = streams[index];
  // A stream without an address cannot be played: the one playing stays, and so does the choice.
  if (!stream || stream->playUrl().value_or("").empty()) return;
  qualityIndex = index;
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setString(kQualityPreferenceKey, stream->quaityId().value_or(""));
  defaults.synchronize();
  v.bt_quality->setTitle(VideoPlayerView::getQualitystrByQid(qualityIdOf(stream)));
  // The page follows the stream that plays, so that a retry or a consent plays this one.
  videoPageInfo->setCurrentPlayUrl(stream->playUrl());
  // Another quality served from the address already playing: the stream goes on as it is.
  if (videoPlayer_ && stream->playUrl() == curUrl_) {
    v.initQulityNum = static_cast<unsigned long>(qualityIndex + 1);
    return;
  }
  // Before the item is ready its time is 0, and the position still waiting for it stands.
  if (videoPlayer_ && videoPlayer_->itemStatus() == media::ItemStatus::ReadyToPlay) {
    const double now = videoPlayer_->currentTime().toSeconds();
    playedTime = std::isfinite(now) && now > 0 ? static_cast<unsigned long>(std::lround(now)) : 0;
  }
  playVideoWithTitle(videoPageInfo->title(), stream->playUrl(), videoID, std::nullopt, false, false);
}

VideoPlayerKit::Text VideoPlayerKit::pageStreamUrl() const {
  if (!videoPageInfo) return std::nullopt;
  const auto& url = videoPageInfo->currentPlayUrl();
  if (!url || url->empty()) return std::nullopt;
  if (videoPageInfo->ptype() == 3 && url->rfind("file://", 0) != 0) return "file://" + *url;
  return url;
}

void VideoPlayerKit::playVideo() {
  const long ptype = videoPageInfo ? videoPageInfo->ptype() : 0;
  if (ptype != 3 && fnd::UserDefaults::standard().boolForKey(kNotifyMobileNetworkKey) &&
      vpkIsMobileStatus(currentNetworkStatus()) && !DataCenter::sharedDataCenter().shouldWatchIn3G()) {
    if (networkAlert_ && networkAlert_->isVisible()) return;
    networkAlert_ =
        ui::AlertView::make(kNetworkAlertTitle, kNetworkAlertMessage, kNetworkAlertNo, {kNetworkAlertYes});
    std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
    networkAlert_->onClickedButton = [weak](int index) {
      if (auto self = weak.lock()) self->networkAlertAnswered(index);
    };
    networkAlert_->show();
    return;
  }
  playvideoAfterAsk();
  if (networkAlert_ && networkAlert_->isVisible()) networkAlert_->dismissWithClickedButtonIndex(0, true);
}

void VideoPlayerKit::networkAlertAnswered(int buttonIndex) {
  auto& center = DataCenter::sharedDataCenter();
  if (buttonIndex != 1) {
    center.setShouldWatchIn3G(false);
    shouldPlay_ = false;
    return;
  }
  center.setShouldWatchIn3G(true);
  shouldPlay_ = true;
  const Text url = pageStreamUrl();
  const bool sameStream = url && url == curUrl_ && videoPlayer_;
  playVideoWithTitle(videoPageInfo ? videoPageInfo->title() : std::nullopt, url,
                     videoPageInfo ? videoPageInfo->contentId() : std::nullopt, std::nullopt, false, false);
  if (sameStream) {
    // The item is kept as it was: nothing would start it, so start it now.
    playvideoAfterAsk();
    videoPlayerView_->activityIndicator->stopAnimating();
    syncPlayPauseButtons();
  }
}

void VideoPlayerKit::netWorkChanged(const fnd::Notification& notification) {
  const int* status = std::any_cast<int>(&notification.object);
  if (!status || !fnd::UserDefaults::standard().boolForKey(kNotifyMobileNetworkKey)) return;
  if (vpkIsMobileStatus(*status) && previousNetworkStatus() == 2) pauseVideo();
}
