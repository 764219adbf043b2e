/*
 * Forwards the player controller's calls to one platform media player held in player_. Questions
 * about the item first fetch the player's current item and, when there is none, answer with a
 * value that reads as not ready: Unknown status, invalid duration, an empty buffer, no loaded
 * ranges. Playback calls and time observers go to the player itself and need no item check here.
 */
#include "src/player/PlaybackEngine.hpp"

// player_ is set only here, and the forwarding methods use it without a null check, so an engine
// must come from create() rather than from make_shared alone.
PlaybackEngineRef MediaPlaybackEngine::create() {
  auto engine = std::make_shared<MediaPlaybackEngine>();
  engine->player_ = media::Player::create();
  return engine;
}

void MediaPlaybackEngine::replaceCurrentItem(const std::string& url) {
  player_->replaceCurrentItem(media::PlayerItem::create(url));
}

bool MediaPlaybackEngine::hasItem() const {
  return player_->currentItem() != nullptr;
}

media::ItemStatus MediaPlaybackEngine::itemStatus() const {
  const auto& item = player_->currentItem();
  return item ? item->status() : media::ItemStatus::Unknown;
}

media::Time MediaPlaybackEngine::itemDuration() const {
  const auto& item = player_->currentItem();
  return item ? item->duration() : media::Time::invalid();
}

bool MediaPlaybackEngine::isPlaybackBufferEmpty() const {
  const auto& item = player_->currentItem();
  return item ? item->isPlaybackBufferEmpty() : true;
}

bool MediaPlaybackEngine::isPlaybackLikelyToKeepUp() const {
  const auto& item = player_->currentItem();
  return item && item->isPlaybackLikelyToKeepUp();
}

std::vector<media::TimeRange> MediaPlaybackEngine::loadedTimeRanges() const {
  const auto& item = player_->currentItem();
  return item ? item->loadedTimeRanges() : std::vector<media::TimeRange>{};
}

// The observer is attached to the item that is current now. Without an item it is dropped and an
// empty token returned, so call this after replaceCurrentItem, and again for each new item.
media::ObserverToken MediaPlaybackEngine::observeItem(
    std::function<void(const media::ItemChange&)> observer) {
  const auto& item = player_->currentItem();
  return item ? item->addObserver(std::move(observer)) : media::ObserverToken{};
}

media::ObserverToken MediaPlaybackEngine::observeEnd(std::function<void()> observer) {
  const auto& item = player_->currentItem();
  return item ? item->addDidPlayToEndObserver(std::move(observer)) : media::ObserverToken{};
}

void MediaPlaybackEngine::play() {
  player_->play();
}
void MediaPlaybackEngine::pause() {
  player_->pause();
}
float MediaPlaybackEngine::rate() const {
  return player_->rate();
}
void MediaPlaybackEngine::seekTo(media::Time time) {
  player_->seekTo(time);
}
media::Time MediaPlaybackEngine::currentTime() const {
  return player_->currentTime();
}

fnd::Result<media::TimeObserverHandle> MediaPlaybackEngine::addPeriodicTimeObserver(
    media::Time interval, std::function<void(media::Time)> block) {
  return player_->addPeriodicTimeObserver(interval, std::move(block));
}

void MediaPlaybackEngine::removeTimeObserver(media::TimeObserverHandle handle) {
  player_->removeTimeObserver(handle);
}

std::size_t MediaPlaybackEngine::timeObserverCount() const {
  return player_->timeObserverCount();
}
