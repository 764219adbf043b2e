/*
 * Keeps the shared audio session set for playback or recording and reapplies the settings when the
 * audio route changes. initSession registers the listener, and each handled route change goes
 * through resetSettings before a notification is posted. The recording_ flag links the parts:
 * while it is set, resets still choose the output but leave the category alone. Recording
 * therefore runs from checkAndPrepareCategoryForRecording to cleanUpForEndRecording.
 */
#include "src/player/MediaHelper.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

const char* const kPluggInMicrophoneNotification = "pluggInMicrophoneNotification";
const char* const kLostMicroPhoneNotification = "lostMicroPhoneNotification";

// The reasons the route-change listener acts on.
constexpr int kReasonNewDeviceAvailable = 1;
constexpr int kReasonOldDeviceUnavailable = 2;
constexpr int kReasonNoSuitableRouteForCategory = 7;

media::AudioSession& audioSession() {
  return media::AudioSession::shared();
}

void postRouteNotification(const char* name) {
  fnd::NotificationCenter::defaultCenter().post(name);
}

}  // namespace

MediaHelper::~MediaHelper() {
  // The session holds a raw pointer to this object, so the listener must go before the object
  // does.
  if (listening_)
    audioSession().removePropertyListener(media::SessionProperty::AudioRouteChange, &routeChangeListener,
                                          this);
}

void MediaHelper::initSession() {
  // Cleared first, or resetCategory would return without setting playback.
  recording_ = false;
  resetSettings();
  // Repeated calls register the listener only once.
  if (!listening_) {
    audioSession().addPropertyListener(media::SessionProperty::AudioRouteChange, &routeChangeListener, this);
    listening_ = true;
  }
  audioSession().setActive(true);
}

bool MediaHelper::hasMicphone() const {
  return audioSession().isInputAvailable();
}

bool MediaHelper::hasHeadset() const {
  const std::string& route = audioSession().currentRoute();
  if (route.empty()) {
    ZEVO_API_Log::console("AudioRoute: SILENT, do nothing!");
    return false;
  }
  ZEVO_API_Log::console("AudioRoute: " + route);
  // Matches part of the name, so "HeadsetInOut" counts as a headset.
  return route.find("Headphone") != std::string::npos || route.find("Headset") != std::string::npos;
}

void MediaHelper::resetOutputTarget() {
  audioSession().overrideOutput(hasHeadset() ? media::RouteOverride::None : media::RouteOverride::Speaker);
}

void MediaHelper::resetCategory() {
  if (recording_) return;
  ZEVO_API_Log::console("Will Set category to static value = udioSessionCategoryPlayback!");
  audioSession().setCategory(media::AudioSession::kCategoryPlayback);
}

void MediaHelper::resetSettings() {
  resetOutputTarget();
  resetCategory();
  if (!audioSession().setActive(true)) ZEVO_API_Log::console("Reset audio session settings failed!");
}

bool MediaHelper::checkAndPrepareCategoryForRecording() {
  // Set even when no microphone is found, so cleanUpForEndRecording is needed after a false result
  // too; until then resets do not bring back the playback category.
  recording_ = true;
  const bool microphone = hasMicphone();
  ZEVO_API_Log::console(std::string("Will Set category for recording! hasMicophone = ") +
                        (microphone ? "YES" : "NO"));
  if (microphone) audioSession().setCategory(media::AudioSession::kCategoryPlayAndRecord);
  // Comes after the category because play-and-record on iOS uses the earpiece by default; without
  // a headset this selects the speaker.
  resetOutputTarget();
  return microphone;
}

void MediaHelper::cleanUpForEndRecording() {
  recording_ = false;
  resetSettings();
}

void MediaHelper::routeChangeListener(void* context, media::SessionProperty property,
                                      const fnd::Json& change) {
  if (property != media::SessionProperty::AudioRouteChange) return;
  static_cast<MediaHelper*>(context)->routeChanged(change);
}

void MediaHelper::routeChanged(const fnd::Json& change) {
  // A missing or non-integer reason stays 0, which matches no case and only logs the category.
  int reason = 0;
  if (change.is_object()) {
    auto it = change.find(media::AudioSession::kRouteChangeReasonKey);
    if (it != change.end() && it->is_number_integer()) reason = it->get<int>();
  }
  switch (reason) {
    case kReasonNewDeviceAvailable:
      resetSettings();
      if (!hasMicphone()) postRouteNotification(kPluggInMicrophoneNotification);
      break;
    case kReasonNoSuitableRouteForCategory:
      resetSettings();
      postRouteNotification(kLostMicroPhoneNotification);
      break;
    case kReasonOldDeviceUnavailable:
      // Done before posting, so observers find the output already switched.
      resetSettings();
      if (!hasHeadset()) postRouteNotification(kUnunpluggingHeadsetNotification);
      break;
    default:
      break;
  }
  printCurrentCategory();
}
