#pragma once

#include "platform/foundation/Json.hpp"
#include "platform/media/AudioSession.hpp"

// Posted when a device went away and no headset is left: the player pauses.
inline constexpr const char* kUnunpluggingHeadsetNotification = "ununpluggingHeadsetNotification";

// Keeps the audio session fit for playing video: the playback category, sound to the
// loudspeaker while no headset is plugged in, and the audio route's changes turned into
// notifications on the default centre (no object, no user info):
// - kUnunpluggingHeadsetNotification: a device went away and no headset remains;
// - "pluggInMicrophoneNotification": a device came and no input is available;
// - "lostMicroPhoneNotification": no route suits the category any more.
// The recording pair prepares the session for recording and undoes it.
//
// The player controller makes one when its view loads and starts it with initSession. Its
// route-change listener is removed when it goes away. Main thread only.
class MediaHelper {
 public:
  MediaHelper() = default;
  ~MediaHelper();
  MediaHelper(const MediaHelper&) = delete;
  MediaHelper& operator=(const MediaHelper&) = delete;

  // Playback settings, then the route-change listener, then the session activated.
  void initSession();
  bool hasMicphone() const;
  // Whether the current route is a headphone or headset route.
  bool hasHeadset() const;
  // No override with a headset, else the loudspeaker.
  void resetOutputTarget();
  // The playback category, unless the session is prepared for recording.
  void resetCategory();
  void resetSettings();
  // Whether a microphone is there; with one, the play-and-record category.
  bool checkAndPrepareCategoryForRecording();
  void cleanUpForEndRecording();
  void printCurrentCategory() const {}

  // The session is prepared for recording.
  bool recording() const { return recording_; }
  bool isListening() const { return listening_; }

 private:
  static void routeChangeListener(void* context, media::SessionProperty property, const fnd::Json& change);
  void routeChanged(const fnd::Json& change);

  bool recording_ = false;
  bool listening_ = false;
};
