/*
 * Turns the item dictionaries of a child block into media records and picks the live programme to
 * show. The record class chosen while reading matters later, because the pick considers only
 * LiveMediaInfo objects.
 */
#include "src/model/MediaSectionChildInfo.hpp"

#include "src/model/LiveMediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/BPDateFormatter.hpp"

using record::serverTime;

std::shared_ptr<MediaInfo> MediaSectionChildInfo::mediaInfoWithItem(const fnd::Json& item) {
  auto liveId = record::string(item, "liveId");
  std::shared_ptr<MediaInfo> info;
  if (liveId && !liveId->empty()) {
    info = std::make_shared<LiveMediaInfo>();
  } else {
    info = std::make_shared<MediaInfo>();
  }
  info->setupWithDictionary(item);
  return info;
}

std::shared_ptr<MediaSectionChildInfo> MediaSectionChildInfo::childInfoWithDictionary(
    const fnd::Json& dictionary, const std::shared_ptr<MediaSectionInfo>& section) {
  if (!record::isDictionary(dictionary)) return nullptr;
  auto child = std::make_shared<MediaSectionChildInfo>();
  child->setupWithDictionary(dictionary, section);
  return child;
}

void MediaSectionChildInfo::setupWithDictionary(const fnd::Json& d,
                                                const std::shared_ptr<MediaSectionInfo>&) {
  if (!record::isDictionary(d)) return;
  index_ = record::integer(d, "index");
  const fnd::Json& data = record::at(d, "data");
  // Without an array the former list stays, though index_ has already been replaced.
  if (!record::isArray(data)) return;
  std::vector<std::shared_ptr<MediaInfo>> list;
  list.reserve(data.size());
  // One record per array entry, so positions in the list match those in the reply.
  for (const auto& item : data) list.push_back(mediaInfoWithItem(item));
  mediaList_ = std::move(list);
}

std::shared_ptr<MediaInfo> MediaSectionChildInfo::mediaAtIndex(long index) const {
  // The negative test comes first, as the cast would turn -1 into a huge number.
  if (index < 0 || static_cast<unsigned long>(index) >= mediaList_.size()) return nullptr;
  return mediaList_[static_cast<size_t>(index)];
}

std::shared_ptr<LiveMediaInfo> MediaSectionChildInfo::mediaInfoForLive() {
  // Read once, so all programmes are judged against the same instant.
  const fnd::TimePoint now = fnd::Clock::now();
  std::shared_ptr<LiveMediaInfo> onAir, lastEnded, firstComing;
  for (const auto& media : mediaList_) {
    auto live = std::dynamic_pointer_cast<LiveMediaInfo>(media);
    if (!live) continue;
    auto start = serverTime(live->startTime());
    auto end = serverTime(live->endTime());
    // A programme without a readable start and end cannot be placed in time; it waits like a
    // coming one rather than claim to be on air.
    bool coming = !start || !end || now < *start;
    if (coming) {
      // Only the first coming programme is marked; later ones keep the live type they had.
      if (!firstComing) {
        live->setLiveType(2);
        firstComing = live;
      }
    } else if (now > *end) {
      live->setLiveType(1);
      lastEnded = live;
    } else {
      // Both ends count as on air: at 11:00 a programme from 10:00 to 11:00 still wins over a
      // following one that starts at 11:00. The loop ends here, so later records are not marked.
      live->setLiveType(0);
      onAir = live;
      break;
    }
  }
  if (onAir) return onAir;
  if (lastEnded) return lastEnded;
  return firstComing;
}
