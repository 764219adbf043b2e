#pragma once

#include <optional>
#include <string>

// The event names the player hands to its delegate's trackEvent.
inline constexpr const char* kTrackEventVideoStart = "Video Start";
inline constexpr const char* kTrackEventVideoLiveStart = "Video Live Start";
inline constexpr const char* kTrackEventVideoSeriesChanged = "series chaged";

// What the player tells its host. Every operation is optional: each has a body that does
// nothing, so a host overrides only those it wants to hear, and a player without a host
// tells no one.
class VideoPlayerDelegate {
 public:
  virtual ~VideoPlayerDelegate() = default;
  // A stream started ("Video Start", "Video Live Start") or ended ("Video Complete").
  virtual void trackEvent(const std::string& /*event*/, const std::string& /*videoID*/,
                          const std::optional<std::string>& /*title*/) {}
  // The episode of the stream that started ("series chaged").
  virtual void trackEvent(const std::string& /*event*/, long /*seriesIndex*/) {}
  virtual void backToParentVC() {}
  virtual bool fullScreenToggled() const { return false; }
  // Full screen was entered (true) or left (false), once the screen has finished turning.
  virtual void setFullScreenToggled(bool /*toggled*/) {}
};
