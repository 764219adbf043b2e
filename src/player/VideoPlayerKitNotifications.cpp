// What the player hears from the rest of the application: the system volume, the headset, the
// network, the application going inactive and coming back, live reminders and finished
// downloads; and the top view that fades with the controls.
#include <any>
#include <cmath>

#include "platform/ui/Application.hpp"
#include "src/player/VideoPlayerKit.hpp"

namespace {

// A notification's yes or no, whether it came as a flag or as a number.
bool vpkNotificationFlag(const fnd::Notification& n) {
  const std::any& o = n.object;
  if (auto b = std::any_cast<bool>(&o)) return *b;
  if (auto i = std::any_cast<int>(&o)) return *i != 0;
  if (auto l = std::any_cast<long>(&o)) return *l != 0;
  if (auto d = std::any_cast<double>(&o)) return *d != 0;
  if (n.userInfo.is_boolean()) return n.userInfo.get<bool>();
  if (n.userInfo.is_number()) return n.userInfo.get<double>() != 0;
  return false;
}

}  // namespace

void VideoPlayerKit::registerNotificationObservers() {
  // Registering again starts from nothing, so no observation is ever doubled.
  notifications_.clear();
  std::weak_ptr<VideoPlayerKit> weak = std::static_pointer_cast<VideoPlayerKit>(shared_from_this());
  // The host registers these while it makes the player, before the player's view loads; until
  // then there is no media player to pause or resume and no control to show.
  auto to = [weak](void (VideoPlayerKit::*handler)(const fnd::Notification&)) {
    return [weak, handler](const fnd::Notification& n) {
      auto self = weak.lock();
      if (self && self->isViewLoaded()) ((*self).*handler)(n);
    };
  };
  notifications_.add(kSystemVolumeNotification, to(&VideoPlayerKit::volumeChanged));
  notifications_.add(kUnpluggingHeadsetNotification, to(&VideoPlayerKit::unpluggingHeadset));
  notifications_.add(kNetworkNotification, to(&VideoPlayerKit::netWorkChanged));
  notifications_.add(kFullScreenNotification, [weak](const fnd::Notification&) {
    if (auto self = weak.lock()) self->fullScreenTongZhi();
  });
  // The controller's own notices only: another player's controls leave this top view alone.
  auto topViewOf = [weak](const fnd::Notification& n) -> ui::ViewRef {
    auto self = weak.lock();
    auto* poster = std::any_cast<VideoPlayerKit*>(&n.object);
    if (!self || !poster || *poster != self.get()) return nullptr;
    return self->topView();
  };
  notifications_.add(kWillHideControlsNotification, [topViewOf](const fnd::Notification& n) {
    if (auto top = topViewOf(n)) ui::View::animate(0.4, [&] { top->setAlpha(0); });
  });
  notifications_.add(kWillShowControlsNotification, [topViewOf](const fnd::Notification& n) {
    if (auto top = topViewOf(n)) ui::View::animate(0, [&] { top->setAlpha(1); });
  });
  notifications_.add(kInterruptNotification, to(&VideoPlayerKit::videoBeInterrupt));
  notifications_.add(kDownloadStatusNotification, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->videoDownLoadStatusChanged(n);
  });
}

void VideoPlayerKit::volumeChanged(const fnd::Notification& notification) {
  const auto& info = notification.userInfo;
  if (!info.is_object()) return;
  auto it = info.find(kSystemVolumeParameter);
  if (it == info.end() || !it->is_number()) return;
  const double volume = it->get<double>();
  if (!std::isfinite(volume) || !videoPlayerView_) return;
  videoPlayerView_->voiceslider->setValue(volume);
}

void VideoPlayerKit::unpluggingHeadset(const fnd::Notification&) {
  if (videoPlayer_) videoPlayer_->pause();
  syncPlayPauseButtons();
  showControls();
}

void VideoPlayerKit::videoBeInterrupt(const fnd::Notification& notification) {
  const bool active = vpkNotificationFlag(notification);
  shouldPlay_ = active;
  if (!active) {
    if (videoPlayer_) videoPlayer_->pause();
    syncPlayPauseButtons();
  } else if (!isPlaying()) {
    const long ptype = videoPageInfo ? videoPageInfo->ptype() : -1;
    if (ptype == 0 || ptype == 2) {
      // A live stream picks up where the broadcast is now, not where it stopped.
      const double now = videoPlayer_ ? videoPlayer_->currentTime().toSeconds() : 0;
      playedTime = std::isfinite(now) && now > 0 ? static_cast<unsigned long>(std::lround(now)) : 0;
      const auto& page = *videoPageInfo;
      const bool hasContent = page.contentId() && !page.contentId()->empty();
      playVideoWithTitle(page.title(), pageStreamUrl(), hasContent ? page.contentId() : page.liveId(),
                         std::nullopt, false, false);
    } else {
      playVideo();
    }
  }
  fnd::NotificationCenter::defaultCenter().post(kPlayPingLunNotification);
  showControls();
  ui::Application::shared().setStatusBarHidden(false, false);
  if (videoPlayerView_) videoPlayerView_->lockingBLView(lockingBL);
}
