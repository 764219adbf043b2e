/*
 * Plays the part of a media item by changing the engine's fields and then telling the observers.
 * State is set before the report goes out, because an observer may query the engine from inside
 * its callback. Replacing the item resets that state and drops the observers of the old one.
 */
#include "tests/src/player/FakePlaybackEngine.hpp"

void FakePlaybackEngine::ready(double seconds) {
  duration = media::Time::seconds(seconds);
  status = media::ItemStatus::ReadyToPlay;
  send({media::ItemKey::Status, status});
}

// A live stream becomes ready with an indefinite duration in place of a length in seconds.
void FakePlaybackEngine::readyLive() {
  duration = media::Time::indefiniteTime();
  status = media::ItemStatus::ReadyToPlay;
  send({media::ItemKey::Status, status});
}

void FakePlaybackEngine::fail() {
  status = media::ItemStatus::Failed;
  send({media::ItemKey::Status, status});
}

void FakePlaybackEngine::setLikely(bool flag) {
  likely = flag;
  send({media::ItemKey::PlaybackLikelyToKeepUp, media::ItemStatus::Unknown, flag});
}

void FakePlaybackEngine::setEmpty(bool flag) {
  bufferEmpty = flag;
  // Running empty stops playback. Clearing the flag does not restart it; that takes a call of
  // play().
  if (flag) currentRate = 0;
  send({media::ItemKey::PlaybackBufferEmpty, media::ItemStatus::Unknown, flag});
}

void FakePlaybackEngine::setLoaded(double seconds) {
  loaded = {{media::Time::zero(), media::Time::seconds(seconds)}};
  send({media::ItemKey::LoadedTimeRanges});
}

void FakePlaybackEngine::reachEnd() {
  currentRate = 0;
  auto observers = endObservers_;
  for (auto& [id, observer] : observers)
    if (endObservers_.count(id)) observer();
}

void FakePlaybackEngine::replaceCurrentItem(const std::string& url) {
  urls.push_back(url);
  status = media::ItemStatus::Unknown;
  duration = {};
  bufferEmpty = true;
  likely = false;
  loaded.clear();
  itemObservers_.clear();
  endObservers_.clear();
}

void FakePlaybackEngine::send(const media::ItemChange& change) {
  // Iterates over a copy, since a callback may add or remove observers. The lookup skips one that
  // an earlier callback removed; one added meanwhile waits for the next report.
  auto observers = itemObservers_;
  for (auto& [id, observer] : observers)
    if (itemObservers_.count(id)) observer(change);
}

media::ObserverToken FakePlaybackEngine::observeItem(std::function<void(const media::ItemChange&)> observer) {
  const auto id = next_++;
  itemObservers_.emplace(id, std::move(observer));
  // The token holds the engine weakly, so it may outlive it. shared_from_this needs the engine to
  // be owned by a shared_ptr.
  std::weak_ptr<FakePlaybackEngine> weak = shared_from_this();
  return media::ObserverToken([weak, id] {
    if (auto self = weak.lock()) self->itemObservers_.erase(id);
  });
}

media::ObserverToken FakePlaybackEngine::observeEnd(std::function<void()> observer) {
  const auto id = next_++;
  endObservers_.emplace(id, std::move(observer));
  std::weak_ptr<FakePlaybackEngine> weak = shared_from_this();
  return media::ObserverToken([weak, id] {
    if (auto self = weak.lock()) self->endObservers_.erase(id);
  });
}

fnd::Result<media::TimeObserverHandle> FakePlaybackEngine::addPeriodicTimeObserver(
    media::Time interval, std::function<void(media::Time)>) {
  if (refuseTimeObservers) return fnd::Error{1, "refused"};
  const auto id = next_++;
  // Only the interval is kept. The block is dropped and never called, so no time reports arrive by
  // themselves.
  timeObservers.emplace(id, interval);
  return media::TimeObserverHandle{id};
}
