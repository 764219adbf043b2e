#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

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

// The process's audio session. There is no audio hardware to speak of here: the route is
// "Speaker" until a test or the host says otherwise, and the output volume (0 to 1) is what
// every player plays at.
class AudioSession {
 public:
  static AudioSession& shared();

  // "Speaker", "Headphone", "Headset"...; empty when silent.
  const std::string& currentRoute() const { return route_; }
  bool isInputAvailable() const { return inputAvailable_; }
  const std::string& category() const { return category_; }
  void setCategory(std::string category) { category_ = std::move(category); }
  bool overridesToSpeaker() const { return speakerOverride_; }
  void setOverridesToSpeaker(bool on) { speakerOverride_ = on; }
  bool isActive() const { return active_; }
  // Always succeeds here; the result is the caller's to check.
  bool setActive(bool active) {
    active_ = active;
    return true;
  }

  // Route-change listeners hear the reason after the route was set.
  [[nodiscard]] ObserverToken addRouteChangeListener(std::function<void(RouteChangeReason)> listener);
  // What a plugged or unplugged device does: sets the route (and input) and tells the listeners.
  void changeRoute(std::string route, bool inputAvailable, RouteChangeReason reason);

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
  float volume_ = 1.0f;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::function<void(RouteChangeReason)>> routeListeners_;
  std::map<std::uint64_t, std::function<void(float)>> volumeObservers_;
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
