/*
 * Passes playback calls to one engine, made together with the player, and keeps track of the
 * current item. If no engine can be made the player still exists: controls do nothing, getters
 * answer with zero or null, and each item given to it fails. An item is detached by setting its
 * epoch to 0, which happens before the engine loads the next one.
 */
#include "platform/media/Player.hpp"

#include "platform/media/Engine.hpp"

namespace media {
namespace {

Player::Settings& processSettings() {
  static Player::Settings settings;
  return settings;
}

}  // namespace

void Player::configure(Settings settings) {
  processSettings() = std::move(settings);
}

const Player::Settings& Player::settings() {
  return processSettings();
}

Player::Player() = default;
Player::~Player() {
  // The item may outlive the player; at epoch 0, reports still waiting on the run loop are dropped
  // when their turn comes.
  if (item_) item_->epoch_ = 0;
}

PlayerRef Player::create(ItemRef item) {
  PlayerRef player(new Player());
  auto engine = Engine::create(settings());
  if (engine) player->engine_ = *engine;
  player->replaceCurrentItem(std::move(item));
  return player;
}

void Player::replaceCurrentItem(ItemRef item) {
  // Setting the same item again does not reopen it. A player created without an item also returns
  // here, so its engine is not asked to load anything.
  if (item == item_) return;
  if (item_) {
    item_->epoch_ = 0;
    item_->engine_.reset();
  }
  item_ = std::move(item);
  if (engine_) {
    engine_->load(item_);
  } else if (item_) {
    // No engine could be made: the item fails like any unplayable one.
    static std::uint64_t epochs = 1ull << 62;
    // Must not be 0, or the report below would be dropped. The first such item gets 2^62 + 1 and
    // each later one a new number, so reports from an earlier attachment do not match.
    item_->epoch_ = ++epochs;
    // The failure is queued, so an owner on the main thread can add its observer after create()
    // and still hear it.
    item_->reportStatus(item_->epoch_, ItemStatus::Failed, Time::invalid(),
                        fnd::failure(1, "no media engine"));
  }
}

void Player::play() {
  if (engine_) engine_->play();
}
void Player::pause() {
  if (engine_) engine_->pause();
}
float Player::rate() const {
  return engine_ ? engine_->rate() : 0.0f;
}
void Player::seekTo(Time time) {
  if (engine_ && time.isNumeric()) engine_->seekTo(time.toSeconds());
}
Time Player::currentTime() const {
  return engine_ ? engine_->currentTime() : Time::zero();
}

fnd::Result<TimeObserverHandle> Player::addPeriodicTimeObserver(Time interval,
                                                                std::function<void(Time)> block) {
  if (!engine_) return fnd::failure(1, "no media engine");
  return engine_->addTimeObserver(interval, std::move(block));
}
void Player::removeTimeObserver(TimeObserverHandle handle) {
  if (engine_) engine_->removeTimeObserver(handle);
}
std::size_t Player::timeObserverCount() const {
  return engine_ ? engine_->timeObserverCount() : 0;
}

std::shared_ptr<const ui::Image> Player::currentFrame() const {
  return engine_ ? engine_->frame() : nullptr;
}
ObserverToken Player::addFrameObserver(std::function<void()> observer) {
  if (!engine_) return {};
  return engine_->addFrameObserver(std::move(observer));
}

}  // namespace media
