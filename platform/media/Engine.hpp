#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/foundation/RunLoop.hpp"
#include "platform/media/Player.hpp"

struct mpv_handle;
struct mpv_event;
struct mpv_render_context;
struct mpv_node;

namespace media {

// One libmpv core behind a player. The core runs on threads of its own; its wake-up call only
// posts a drain to the main queue, and everything below runs on the main thread.
class Engine : public std::enable_shared_from_this<Engine> {
 public:
  static fnd::Result<std::shared_ptr<Engine>> create(const Player::Settings& settings);
  ~Engine();

  void load(const ItemRef& item);
  void play();
  void pause();
  float rate() const { return rate_; }
  void seekTo(double seconds);
  Time currentTime() const;

  fnd::Result<TimeObserverHandle> addTimeObserver(Time interval, std::function<void(Time)> block);
  void removeTimeObserver(TimeObserverHandle handle);
  std::size_t timeObserverCount() const { return timeObservers_.size(); }

  std::shared_ptr<const ui::Image> frame() const { return frame_; }
  ObserverToken addFrameObserver(std::function<void()> observer);

 private:
  struct Waker {
    std::atomic<bool> events{false};
    std::atomic<bool> frames{false};
    std::weak_ptr<Engine> engine;
  };
  struct TimeObserver {
    std::function<void(Time)> block;
    fnd::TimerRef timer;
  };

  Engine() = default;
  static void wakeUp(void* waker);
  static void frameReady(void* waker);
  void drain();
  void handle(const mpv_event& event);
  void followPlaylist(std::int64_t firstId, int count);
  void onFileLoaded();
  void onRestart();
  void onPausedForCache(bool paused);
  void onEndReached(bool atEnd);
  void onCacheState(const mpv_node& node);
  bool endedEarly() const;
  void fail(const std::string& why);
  void issueSeek(double seconds);
  void setLikely(bool likely);
  void setBufferEmpty(bool empty);
  void setPaused(bool paused);
  void fireTimeObservers();
  void renderFrame();
  bool current() const { return item_ && live_ && startedId_ == entryId_; }

  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  Waker* waker_ = nullptr;

  ItemRef item_;
  std::uint64_t epoch_ = 0;
  bool live_ = false;            // the current item was handed to the core
  std::int64_t entryId_ = -1;    // the playlist entry of the current item
  std::int64_t startedId_ = -2;  // the entry the core started last
  bool loaded_ = false, network_ = false, atEnd_ = false, stalled_ = false;
  bool likely_ = false, bufferEmpty_ = true;
  bool seekRunning_ = false;
  int redirects_ = 0;
  std::optional<double> pendingSeek_;
  float rate_ = 0;

  std::uint64_t nextObserver_ = 1;
  std::map<std::uint64_t, TimeObserver> timeObservers_;
  std::shared_ptr<const ui::Image> frame_;
  std::map<std::uint64_t, std::function<void()>> frameObservers_;
  ObserverToken volumeToken_;
};

}  // namespace media
