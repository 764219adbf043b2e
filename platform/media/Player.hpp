#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/foundation/Result.hpp"
#include "platform/media/MediaTime.hpp"
#include "platform/media/PlayerItem.hpp"

namespace ui {
class Image;
}

namespace media {

class Engine;

// Identifies a periodic time observer for removeTimeObserver.
struct TimeObserverHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

using PlayerRef = std::shared_ptr<class Player>;

// The media player: plays one item at a time on its own engine (libmpv), headless unless the
// process turned video output on. Everything it reports arrives on the main run loop.
//
// The rate is 1 while playing and 0 when paused, at the end of the item and while stalled for
// buffering; a stall pauses for good: once the buffer refills the item reports likely-to-keep-up
// and the owner calls play() again. Every seek ends with a fresh likely-to-keep-up NO then YES;
// seeks made while one is running are folded into the last target.
class Player {
 public:
  // Process-wide settings, read when a player is made.
  struct Settings {
    // Files are played only from inside this folder (the downloads folder).
    std::filesystem::path allowedFolder;
    // Draw the video (for a window) and play the sound; headless runs leave both off.
    bool videoOutput = false;
    bool audioOutput = false;
  };
  static void configure(Settings settings);
  static const Settings& settings();

  static PlayerRef create(ItemRef item = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  const ItemRef& currentItem() const { return item_; }
  // Opens the new item in place of the current one, whose reports stop at once; nothing to
  // stop playing. The rate is kept.
  void replaceCurrentItem(ItemRef item);

  void play();
  void pause();
  float rate() const;

  void seekTo(Time time);
  Time currentTime() const;

  // Calls `block` with the current time every `interval` while playing, and once after each
  // seek and each change of the rate. Intervals below 20 ms count as 20 ms; an interval that is
  // not a positive number is refused.
  fnd::Result<TimeObserverHandle> addPeriodicTimeObserver(Time interval, std::function<void(Time)> block);
  // Removing a removed or unknown handle does nothing.
  void removeTimeObserver(TimeObserverHandle handle);
  std::size_t timeObserverCount() const;

  // The last video frame drawn (null when video output is off or no frame came yet), and a
  // call for each new one.
  std::shared_ptr<const ui::Image> currentFrame() const;
  [[nodiscard]] ObserverToken addFrameObserver(std::function<void()> observer);

 private:
  Player();
  friend class Engine;
  std::shared_ptr<Engine> engine_;
  ItemRef item_;
};

}  // namespace media
