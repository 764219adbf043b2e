/*
 * Both lookups walk the list from the front and stop at the first match, so the list's order
 * decides which of several matches is returned. The offset is passed on unchanged.
 */
#include "src/live/NSArrayBpValid.hpp"

#include "src/live/LiveActivityInfo.hpp"

std::shared_ptr<LiveActivityInfo> NSArrayBpValid::validActivityInfoWithTimeOffset(const Activities& list,
                                                                                 double timeOffset) {
  for (const auto& activity : list)
    if (activity && activity->isValidWithTimeOffset(timeOffset)) return activity;
  return nullptr;
}

std::shared_ptr<LiveActivityNotice> NSArrayBpValid::validNoticeWithTimeOffset(const Activities& list,
                                                                             double timeOffset) {
  for (const auto& activity : list) {
    // Null entries and activities without a notice are passed over.
    if (!activity || !activity->notice()) continue;
    if (activity->notice()->validNoticeItemWithTimeOffset(timeOffset)) return activity->notice();
  }
  return nullptr;
}
