#include "platform/media/AudioSession.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"

namespace media {
namespace {

template <typename Map>
ObserverToken addTo(Map& map, std::uint64_t id, typename Map::mapped_type fn) {
  map.emplace(id, std::move(fn));
  // The session lives for the whole process, so the token may refer to it directly.
  return ObserverToken([&map, id] { map.erase(id); });
}

template <typename Map, typename... Args>
void callAll(const Map& map, Args... args) {
  auto copy = map;  // a listener may remove itself
  for (auto& [id, fn] : copy) {
    if (map.count(id)) fn(args...);
  }
}

}  // namespace

AudioSession& AudioSession::shared() {
  static AudioSession session;
  return session;
}

ObserverToken AudioSession::addRouteChangeListener(std::function<void(RouteChangeReason)> listener) {
  return addTo(routeListeners_, nextId_++, std::move(listener));
}

void AudioSession::changeRoute(std::string route, bool inputAvailable, RouteChangeReason reason) {
  route_ = std::move(route);
  inputAvailable_ = inputAvailable;
  callAll(routeListeners_, reason);
}

void AudioSession::setOutputVolume(float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == volume_) return;
  volume_ = volume;
  callAll(volumeObservers_, volume);
  fnd::NotificationCenter::defaultCenter().post(kVolumeDidChangeNotification, {},
                                                fnd::Json{{kVolumeParameter, volume}});
}

ObserverToken AudioSession::addVolumeObserver(std::function<void(float)> observer) {
  return addTo(volumeObservers_, nextId_++, std::move(observer));
}

void AudioSession::reset() {
  route_ = "Speaker";
  inputAvailable_ = true;
  category_.clear();
  speakerOverride_ = false;
  active_ = false;
  volume_ = 1.0f;
  routeListeners_.clear();
  volumeObservers_.clear();
}

NowPlayingInfo& NowPlayingInfo::shared() {
  static NowPlayingInfo info;
  return info;
}

std::string NowPlayingInfo::title() const {
  auto it = info_.find(kTitle);
  return it == info_.end() ? std::string() : it->second;
}

}  // namespace media
