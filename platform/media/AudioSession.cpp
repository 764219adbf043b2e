/*
 * Holds the process's audio route, volume and now-playing facts and tells listeners when route or
 * volume change. changeRoute() moves itself to the main thread, sets the state, calls the route
 * listeners at once and leaves the property listeners to a later block. setOutputVolume() calls
 * its observers and then posts a notification, all before it returns.
 */
#include "platform/media/AudioSession.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"

namespace media {
namespace {

// The token's function erases by id, which does nothing if the entry is already gone.
template <typename Map>
ObserverToken addTo(Map& map, std::uint64_t id, typename Map::mapped_type fn) {
  map.emplace(id, std::move(fn));
  // The session lives for the whole process, so the token may refer to it directly.
  return ObserverToken([&map, id] { map.erase(id); });
}

template <typename Map, typename... Args>
void callAll(const Map& map, Args... args) {
  // Calling from the copy keeps a function alive while it erases its own entry. The count check
  // skips listeners removed by an earlier one, and those added during the round are not told.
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
  // A device comes and goes on a thread of its own; the session is the main thread's.
  if (!fnd::RunLoop::main().isMainThread()) {
    fnd::dispatchMain([this, route = std::move(route), inputAvailable, reason]() mutable {
      changeRoute(std::move(route), inputAvailable, reason);
    });
    return;
  }
  // Route and input are set first, so a listener that asks the session sees the new state.
  route_ = std::move(route);
  inputAvailable_ = inputAvailable;
  callAll(routeListeners_, reason);
  fnd::Json change = {{kRouteChangeReasonKey, static_cast<int>(reason)}};
  fnd::dispatchMain([this, change = std::move(change)] {
    // Those registered when the change arrives, each only while it still is.
    auto listeners = propertyListeners_;
    for (const auto& entry : listeners) {
      if (entry.property != SessionProperty::AudioRouteChange) continue;
      if (std::find(propertyListeners_.begin(), propertyListeners_.end(), entry) == propertyListeners_.end())
        continue;
      entry.listener(entry.context, entry.property, change);
    }
  });
}

void AudioSession::injectRouteChange(int reasonCode, std::string route) {
  // The enum has int as its fixed underlying type, so a code without a name is still a valid
  // value.
  changeRoute(std::move(route), inputAvailable_, static_cast<RouteChangeReason>(reasonCode));
}

void AudioSession::addPropertyListener(SessionProperty property, SessionPropertyListener listener,
                                       void* context) {
  // The same registration made twice is kept twice and called twice; removePropertyListener()
  // takes away one at a time.
  if (listener) propertyListeners_.push_back({property, listener, context});
}

bool AudioSession::removePropertyListener(SessionProperty property, SessionPropertyListener listener,
                                          void* context) {
  auto it = std::find(propertyListeners_.begin(), propertyListeners_.end(),
                      PropertyListenerEntry{property, listener, context});
  if (it == propertyListeners_.end()) return false;
  propertyListeners_.erase(it);
  return true;
}

std::size_t AudioSession::propertyListenerCount(SessionProperty property) const {
  return static_cast<std::size_t>(
      std::count_if(propertyListeners_.begin(), propertyListeners_.end(),
                    [property](const auto& e) { return e.property == property; }));
}

void AudioSession::setOutputVolume(float volume) {
  // NaN would pass through clamp and differ from every stored volume.
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping: 1.5 becomes 1.0, and at full volume nobody is told.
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
  activationFails_ = false;
  volume_ = 1.0f;
  // nextId_ is not set back, so a token from before the reset cannot erase a listener added later.
  // A route change still queued finds no property listeners from before.
  routeListeners_.clear();
  volumeObservers_.clear();
  propertyListeners_.clear();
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
