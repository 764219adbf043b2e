#pragma once

#include <memory>
#include <vector>

class LiveActivityInfo;
class LiveActivityNotice;

// Lookups in a list of activities, sorted by start time, earliest first.
class NSArrayBpValid {
 public:
  using Activities = std::vector<std::shared_ptr<LiveActivityInfo>>;

  // The first activity valid now, or none.
  static std::shared_ptr<LiveActivityInfo> validActivityInfoWithTimeOffset(const Activities& list,
                                                                          double timeOffset);
  // The whole notice of the first activity whose notice has an item valid now, or none.
  static std::shared_ptr<LiveActivityNotice> validNoticeWithTimeOffset(const Activities& list, double timeOffset);
};
