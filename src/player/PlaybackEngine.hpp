#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Result.hpp"
#include "platform/media/Player.hpp"
#include "platform/media/PlayerItem.hpp"

// What the player controller asks of a media player: one current item made from a URL, its
// reports, play, pause, seek and the periodic time observers. The controller reaches the media
// layer only through this, so that its behaviour can be driven by hand.
class PlaybackEngine {
 public:
  virtual ~PlaybackEngine() = default;

  // Opens a new item for `url` as the current one; reports of the item before stop at once.
  virtual void replaceCurrentItem(const std::string& url) = 0;
  virtual bool hasItem() const = 0;
  virtual media::ItemStatus itemStatus() const = 0;
  // Invalid with no item or before the item is ready; indefinite for a live stream.
  virtual media::Time itemDuration() const = 0;
  virtual bool isPlaybackBufferEmpty() const = 0;
  virtual bool isPlaybackLikelyToKeepUp() const = 0;
  virtual std::vector<media::TimeRange> loadedTimeRanges() const = 0;
  // The current item's reports, while it stays current and the token lives.
  [[nodiscard]] virtual media::ObserverToken observeItem(
      std::function<void(const media::ItemChange&)> observer) = 0;
  [[nodiscard]] virtual media::ObserverToken observeEnd(std::function<void()> observer) = 0;

  virtual void play() = 0;
  virtual void pause() = 0;
  virtual float rate() const = 0;
  virtual void seekTo(media::Time time) = 0;
  virtual media::Time currentTime() const = 0;

  virtual fnd::Result<media::TimeObserverHandle> addPeriodicTimeObserver(
      media::Time interval, std::function<void(media::Time)> block) = 0;
  virtual void removeTimeObserver(media::TimeObserverHandle handle) = 0;
  virtual std::size_t timeObserverCount() const = 0;

  // The platform player to show in a view; null for an engine that draws nothing.
  virtual media::PlayerRef mediaPlayer() const { return nullptr; }
};

using PlaybackEngineRef = std::shared_ptr<PlaybackEngine>;

// The engine over the platform's media player.
class MediaPlaybackEngine : public PlaybackEngine {
 public:
  static PlaybackEngineRef create();

  void replaceCurrentItem(const std::string& url) override;
  bool hasItem() const override;
  media::ItemStatus itemStatus() const override;
  media::Time itemDuration() const override;
  bool isPlaybackBufferEmpty() const override;
  bool isPlaybackLikelyToKeepUp() const override;
  std::vector<media::TimeRange> loadedTimeRanges() const override;
  media::ObserverToken observeItem(std::function<void(const media::ItemChange&)> observer) override;
  media::ObserverToken observeEnd(std::function<void()> observer) override;
  void play() override;
  void pause() override;
  float rate() const override;
  void seekTo(media::Time time) override;
  media::Time currentTime() const override;
  fnd::Result<media::TimeObserverHandle> addPeriodicTimeObserver(
      media::Time interval, std::function<void(media::Time)> block) override;
  void removeTimeObserver(media::TimeObserverHandle handle) override;
  std::size_t timeObserverCount() const override;
  media::PlayerRef mediaPlayer() const override { return player_; }

 private:
  media::PlayerRef player_;
};
