#pragma once

#include <optional>

#include "platform/foundation/Clock.hpp"

class PullTableView;

// What a pull-to-refresh table reports; every operation is optional.
class PullTableViewDelegate {
 public:
  virtual ~PullTableViewDelegate() = default;
  virtual void pullTableViewDidStartPullDownRefresh(PullTableView&) {}
  virtual void pullTableViewDidStartPullUpLoadMore(PullTableView&) {}
  // The date shown as the last update; now when not given.
  virtual std::optional<fnd::TimePoint> pullTableViewPullDownRefreshFinishedDate() { return std::nullopt; }
  virtual std::optional<fnd::TimePoint> pullTableViewPullUpLoadMoreFinishedDate() { return std::nullopt; }
};
