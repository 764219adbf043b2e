#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Result.hpp"
#include "platform/media/MediaTime.hpp"

namespace media {

class Player;

enum class ItemStatus { Unknown = 0, ReadyToPlay = 1, Failed = 2 };

// The observable keys of an item. Each is reported only when its value changes.
enum class ItemKey { Status, PlaybackBufferEmpty, PlaybackLikelyToKeepUp, LoadedTimeRanges };

// One report: the key and its new value (the flag for the two buffer keys).
struct ItemChange {
  ItemKey key;
  ItemStatus status = ItemStatus::Unknown;
  bool flag = false;
};

// Removes its observer when reset() or destroyed; removing twice does nothing.
class ObserverToken {
 public:
  ObserverToken() = default;
  explicit ObserverToken(std::function<void()> remove) : remove_(std::move(remove)) {}
  ObserverToken(ObserverToken&& o) noexcept : remove_(std::move(o.remove_)) { o.remove_ = nullptr; }
  ObserverToken& operator=(ObserverToken&& o) noexcept;
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  ~ObserverToken() { reset(); }
  void reset();
  bool active() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

using ItemRef = std::shared_ptr<class PlayerItem>;

// A media item made from a URL. It is opened when a player makes it its current item; from
// then on its reports arrive on the main run loop, never inside a call of its owner: status
// Unknown -> ReadyToPlay once open with its duration known (or Failed, once, and nothing more),
// likely-to-keep-up and buffer-empty as the buffer fills and drains, loaded ranges as they grow,
// and one did-play-to-end when playback reaches the end (the item stays loaded there).
class PlayerItem : public std::enable_shared_from_this<PlayerItem> {
 public:
  static ItemRef create(std::string url);
  ~PlayerItem();

  const std::string& url() const { return url_; }
  ItemStatus status() const { return status_; }
  // Why the item failed (empty otherwise).
  const fnd::Error& error() const { return error_; }
  // Invalid until ready; indefinite for a live stream.
  Time duration() const { return duration_; }
  bool isPlaybackLikelyToKeepUp() const { return likely_; }
  bool isPlaybackBufferEmpty() const { return bufferEmpty_; }
  const std::vector<TimeRange>& loadedTimeRanges() const { return loaded_; }
  // The playing position; zero before the item plays.
  Time currentTime() const;

  [[nodiscard]] ObserverToken addObserver(std::function<void(const ItemChange&)> observer);
  [[nodiscard]] ObserverToken addDidPlayToEndObserver(std::function<void()> observer);

 private:
  friend class Player;
  friend class Engine;
  explicit PlayerItem(std::string url) : url_(std::move(url)) {}

  // The engine's side, on the main thread. Each queues the change; the observers hear it on a
  // later turn of the run loop, in order, and only while the item still belongs to `epoch`.
  void post(std::uint64_t epoch, std::function<bool(PlayerItem&)> apply, ItemChange change);
  void reportStatus(std::uint64_t epoch, ItemStatus status, Time duration, fnd::Error error = {});
  void reportFlag(std::uint64_t epoch, ItemKey key, bool value);
  void reportLoaded(std::uint64_t epoch, std::vector<TimeRange> ranges);
  void reportEnd(std::uint64_t epoch);

  std::string url_;
  ItemStatus status_ = ItemStatus::Unknown;
  fnd::Error error_;
  Time duration_;
  bool likely_ = false;
  bool bufferEmpty_ = true;
  std::vector<TimeRange> loaded_;

  // Which attachment to a player the reports belong to; 0 while not attached.
  std::uint64_t epoch_ = 0;
  std::weak_ptr<class Engine> engine_;
  std::uint64_t nextObserver_ = 1;
  std::map<std::uint64_t, std::function<void(const ItemChange&)>> observers_;
  std::map<std::uint64_t, std::function<void()>> endObservers_;
};

}  // namespace media
