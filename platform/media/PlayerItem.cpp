/*
 * Carries reports from the engine's side into an item's fields and on to its observers, by way of
 * the main run loop. Each report is queued with the epoch it belongs to and a closure that updates
 * the fields and says whether anything changed; observers are called only if it did. Changing the
 * epoch is what cancels reports already queued. Observers are kept under increasing numbers, and a
 * token removes its own by that number.
 */
#include "platform/media/PlayerItem.hpp"

#include "platform/foundation/RunLoop.hpp"
#include "platform/media/Engine.hpp"

namespace media {

ObserverToken& ObserverToken::operator=(ObserverToken&& o) noexcept {
  if (this != &o) {
    // The observer this token held is removed before the other one is taken over.
    reset();
    remove_ = std::move(o.remove_);
    o.remove_ = nullptr;
  }
  return *this;
}

void ObserverToken::reset() {
  if (!remove_) return;
  // The function is taken out before it runs, so a nested reset() finds nothing left to call. A
  // moved-from std::function has no specified state, hence the explicit null.
  auto remove = std::move(remove_);
  remove_ = nullptr;
  remove();
}

ItemRef PlayerItem::create(std::string url) {
  return ItemRef(new PlayerItem(std::move(url)));
}

PlayerItem::~PlayerItem() = default;

Time PlayerItem::currentTime() const {
  auto engine = engine_.lock();
  // A replaced or failed item must not answer with the position of whatever the engine plays now.
  if (!engine || epoch_ == 0 || status_ != ItemStatus::ReadyToPlay) return Time::zero();
  return engine->currentTime();
}

ObserverToken PlayerItem::addObserver(std::function<void(const ItemChange&)> observer) {
  std::uint64_t id = nextObserver_++;
  observers_.emplace(id, std::move(observer));
  // The token may outlive the item, and then its removal does nothing; nor does it keep the item
  // alive.
  std::weak_ptr<PlayerItem> weak = weak_from_this();
  return ObserverToken([weak, id] {
    if (auto self = weak.lock()) self->observers_.erase(id);
  });
}

ObserverToken PlayerItem::addDidPlayToEndObserver(std::function<void()> observer) {
  std::uint64_t id = nextObserver_++;
  endObservers_.emplace(id, std::move(observer));
  std::weak_ptr<PlayerItem> weak = weak_from_this();
  return ObserverToken([weak, id] {
    if (auto self = weak.lock()) self->endObservers_.erase(id);
  });
}

void PlayerItem::post(std::uint64_t epoch, std::function<bool(PlayerItem&)> apply, ItemChange change) {
  std::weak_ptr<PlayerItem> weak = weak_from_this();
  fnd::RunLoop::main().post([weak, epoch, apply = std::move(apply), change] {
    auto self = weak.lock();
    // A replaced item, or one that failed, hears nothing more.
    if (!self || epoch == 0 || self->epoch_ != epoch || self->status_ == ItemStatus::Failed) return;
    // The fields change here and not when the report is queued, so the getters keep their old
    // values until just before the observers are told.
    if (!apply(*self)) return;
    auto observers = self->observers_;  // an observer may remove itself or others
    for (auto& [id, observer] : observers) {
      // An observer may replace the item; the remaining ones then hear nothing of this report.
      if (self->epoch_ != epoch) return;
      // The copy still holds observers removed during the loop, so each is looked up again. One
      // added during the loop is not in the copy and first hears the next report.
      if (self->observers_.count(id)) observer(change);
    }
  });
}

void PlayerItem::reportStatus(std::uint64_t epoch, ItemStatus status, Time duration, fnd::Error error) {
  ItemChange change{ItemKey::Status, status, false};
  post(
      epoch,
      [status, duration, error](PlayerItem& item) {
        // The status alone decides: repeating ReadyToPlay with another duration changes nothing.
        if (item.status_ == status) return false;
        item.status_ = status;
        item.duration_ = duration;
        item.error_ = error;
        return true;
      },
      change);
}

void PlayerItem::reportFlag(std::uint64_t epoch, ItemKey key, bool value) {
  post(
      epoch,
      [key, value](PlayerItem& item) {
        // Every key but PlaybackBufferEmpty lands in likely_, so callers may pass only the two
        // buffer keys.
        bool& field = key == ItemKey::PlaybackBufferEmpty ? item.bufferEmpty_ : item.likely_;
        if (field == value) return false;
        field = value;
        return true;
      },
      ItemChange{key, ItemStatus::Unknown, value});
}

void PlayerItem::reportLoaded(std::uint64_t epoch, std::vector<TimeRange> ranges) {
  post(
      epoch,
      [ranges = std::move(ranges)](PlayerItem& item) {
        // Compares the stored numbers, not the moments they mean: 1/1 and 2/2 count as different
        // and are reported.
        auto same = [](const TimeRange& a, const TimeRange& b) {
          return a.start.value == b.start.value && a.start.timescale == b.start.timescale &&
                 a.duration.value == b.duration.value && a.duration.timescale == b.duration.timescale;
        };
        if (ranges.size() == item.loaded_.size() &&
            std::equal(ranges.begin(), ranges.end(), item.loaded_.begin(), same))
          return false;
        item.loaded_ = ranges;
        return true;
      },
      ItemChange{ItemKey::LoadedTimeRanges});
}

void PlayerItem::reportEnd(std::uint64_t epoch) {
  std::weak_ptr<PlayerItem> weak = weak_from_this();
  fnd::RunLoop::main().post([weak, epoch] {
    auto self = weak.lock();
    // Stricter than post(): an end that arrives while the status is still Unknown is dropped too.
    if (!self || epoch == 0 || self->epoch_ != epoch || self->status_ != ItemStatus::ReadyToPlay) return;
    auto observers = self->endObservers_;
    for (auto& [id, observer] : observers) {
      if (self->epoch_ != epoch) return;
      if (self->endObservers_.count(id)) observer();
    }
  });
}

}  // namespace media
