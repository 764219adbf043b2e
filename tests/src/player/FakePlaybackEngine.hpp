/*
 * Keeps a player's whole state in public fields that a test sets and reads directly, while the
 * code under test sees it through the engine interface. The report methods change that state and
 * notify observers, and the interface methods record what was asked, such as the urls, the seeks
 * and the number of plays. No clock runs: the position moves only when a seek or the test changes
 * it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/player/PlaybackEngine.hpp"

// A media player driven by hand: the test sets what the item knows and sends its reports.
class FakePlaybackEngine : public PlaybackEngine, public std::enable_shared_from_this<FakePlaybackEngine> {
 public:
  // Every url loaded, oldest first; an item exists as soon as one is there.
  std::vector<std::string> urls;
  std::vector<double> seeks;
  int plays = 0;
  media::ItemStatus status = media::ItemStatus::Unknown;
  media::Time duration;
  bool bufferEmpty = true;
  bool likely = false;
  std::vector<media::TimeRange> loaded;
  float currentRate = 0;
  double now = 0;
  // Makes adding a time observer return an error, for the path where the player gets none.
  bool refuseTimeObservers = false;
  // Observers still registered, by id, so a test can detect one that was not removed.
  std::map<std::uint64_t, media::Time> timeObservers;

  // Reports, as the item sends them.
  void ready(double seconds);
  void readyLive();
  void fail();
  void setLikely(bool flag);
  void setEmpty(bool flag);
  void setLoaded(double seconds);
  void reachEnd();

  void replaceCurrentItem(const std::string& url) override;
  bool hasItem() const override { return !urls.empty(); }
  media::ItemStatus itemStatus() const override { return status; }
  media::Time itemDuration() const override {
    // The duration stays hidden until the item is ready, even when the test has set the field.
    return status == media::ItemStatus::ReadyToPlay ? duration : media::Time{};
  }
  bool isPlaybackBufferEmpty() const override { return bufferEmpty; }
  bool isPlaybackLikelyToKeepUp() const override { return likely; }
  std::vector<media::TimeRange> loadedTimeRanges() const override { return loaded; }
  media::ObserverToken observeItem(std::function<void(const media::ItemChange&)> observer) override;
  media::ObserverToken observeEnd(std::function<void()> observer) override;
  void play() override {
    ++plays;
    currentRate = 1;
  }
  void pause() override { currentRate = 0; }
  float rate() const override { return currentRate; }
  // A seek lands at once, with no completion to wait for.
  void seekTo(media::Time time) override {
    seeks.push_back(time.toSeconds());
    now = time.toSeconds();
  }
  media::Time currentTime() const override { return media::Time::seconds(now); }
  fnd::Result<media::TimeObserverHandle> addPeriodicTimeObserver(
      media::Time interval, std::function<void(media::Time)> block) override;
  void removeTimeObserver(media::TimeObserverHandle handle) override { timeObservers.erase(handle.id); }
  std::size_t timeObserverCount() const override { return timeObservers.size(); }

 private:
  void send(const media::ItemChange& change);
  // One counter serves all three kinds of observer and is not reset with the item, so an old token
  // cannot erase a newer observer.
  std::uint64_t next_ = 1;
  std::map<std::uint64_t, std::function<void(const media::ItemChange&)>> itemObservers_;
  std::map<std::uint64_t, std::function<void()>> endObservers_;
};
