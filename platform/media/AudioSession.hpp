#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/media/PlayerItem.hpp"

namespace media {

// Why the audio route changed (the codes the route-change listener hands on).
enum class RouteChangeReason : int {
  Unknown = 0,
  NewDeviceAvailable = 1,
  OldDeviceUnavailable = 2,
  CategoryChange = 3,
  Override = 4,
  WakeFromSleep = 6,
  NoSuitableRouteForCategory = 7,
};

// Where sound goes besides the current route: nowhere else, or to the loudspeaker.
enum class RouteOverride { None, Speaker };

// Properties of the session that property listeners can be registered for.
enum class SessionProperty { AudioRouteChange };

// A property listener: the context it was registered with, the property, and a record of the
// change (for a route change, the reason code under kRouteChangeReasonKey).
using SessionPropertyListener = void (*)(void* context, SessionProperty property, const fnd::Json& change);

// The process's audio session. There is no audio hardware to speak of here: the route is
// "Speaker" until a test or the host says otherwise, and the output volume (0 to 1) is what
// every player plays at.
class AudioSession {
 public:
  static AudioSession& shared();

  // "Speaker", "Headphone", "Headset"...; empty when silent.
  const std::string& currentRoute() const { return route_; }
  bool isInputAvailable() const { return inputAvailable_; }
  // Tests: whether an input (a microphone) is there.
  void setInputAvailable(bool available) { inputAvailable_ = available; }

  static constexpr const char* kCategoryPlayback = "Playback";
  static constexpr const char* kCategoryPlayAndRecord = "PlayAndRecord";
  const std::string& category() const { return category_; }
  void setCategory(std::string category) { category_ = std::move(category); }

  bool overridesToSpeaker() const { return speakerOverride_; }
  void setOverridesToSpeaker(bool on) { speakerOverride_ = on; }
  RouteOverride outputOverride() const {
    return speakerOverride_ ? RouteOverride::Speaker : RouteOverride::None;
  }
  void overrideOutput(RouteOverride to) { speakerOverride_ = to == RouteOverride::Speaker; }

  bool isActive() const { return active_; }
  // False, with the state left as it was, while a test makes activation fail.
  bool setActive(bool active) {
    if (activationFails_) return false;
    active_ = active;
    return true;
  }
  // Tests: make every later setActive fail (or succeed again).
  void setActivationFails(bool fails) { activationFails_ = fails; }

  // Property listeners, told on the main run loop. A listener is known by its function and
  // context together; once removed it hears nothing more, also of a change made before.
  static constexpr const char* kRouteChangeReasonKey = "OutputDeviceDidChange_Reason";
  void addPropertyListener(SessionProperty property, SessionPropertyListener listener, void* context);
  // True when that listener was registered.
  bool removePropertyListener(SessionProperty property, SessionPropertyListener listener, void* context);
  std::size_t propertyListenerCount(SessionProperty property) const;

  // Route-change listeners hear the reason after the route was set.
  [[nodiscard]] ObserverToken addRouteChangeListener(std::function<void(RouteChangeReason)> listener);
  // What a plugged or unplugged device does: sets the route (and input) and tells the listeners,
  // the property listeners on a later turn of the main run loop. Called from another thread, it
  // happens on the main thread, on a later turn.
  void changeRoute(std::string route, bool inputAvailable, RouteChangeReason reason);
  // Tests: a route change by reason code (any code, known or not), the input left as it is.
  void injectRouteChange(int reasonCode, std::string route);

  float outputVolume() const { return volume_; }
  // Clamped to 0..1; observers hear every change, and the system's volume notification is
  // posted with the new volume under kVolumeParameter.
  void setOutputVolume(float volume);
  static constexpr const char* kVolumeDidChangeNotification =
      "AVSystemController_SystemVolumeDidChangeNotification";
  static constexpr const char* kVolumeParameter = "AVSystemController_AudioVolumeNotificationParameter";
  [[nodiscard]] ObserverToken addVolumeObserver(std::function<void(float)> observer);

  // Tests: the session as a fresh process has it.
  void reset();

 private:
  AudioSession() = default;
  std::string route_ = "Speaker";
  bool inputAvailable_ = true;
  std::string category_;
  bool speakerOverride_ = false;
  bool active_ = false;
  bool activationFails_ = false;
  float volume_ = 1.0f;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::function<void(RouteChangeReason)>> routeListeners_;
  std::map<std::uint64_t, std::function<void(float)>> volumeObservers_;
  struct PropertyListenerEntry {
    SessionProperty property;
    SessionPropertyListener listener;
    void* context;
    bool operator==(const PropertyListenerEntry&) const = default;
  };
  std::vector<PropertyListenerEntry> propertyListeners_;
};

// The title and the other facts shown by the system's now-playing display.
class NowPlayingInfo {
 public:
  static NowPlayingInfo& shared();
  // Replaces everything; an empty map clears it.
  void setInfo(std::map<std::string, std::string> info) { info_ = std::move(info); }
  const std::map<std::string, std::string>& info() const { return info_; }
  std::string title() const;

  static constexpr const char* kTitle = "title";

 private:
  std::map<std::string, std::string> info_;
};

}  // namespace media
