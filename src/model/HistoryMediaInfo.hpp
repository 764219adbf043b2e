#pragma once

#include <optional>

#include "platform/foundation/Clock.hpp"
#include "src/model/MediaInfo.hpp"

// One entry of the play history: a programme record with the moment it was added.
class HistoryMediaInfo : public MediaInfo {
 public:
  const std::optional<fnd::TimePoint>& createDate() const { return createDate_; }
  void setCreateDate(std::optional<fnd::TimePoint> v) { createDate_ = v; }

 private:
  std::optional<fnd::TimePoint> createDate_;
};
