#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.hpp"
#include "src/live/LiveActivityEXT.hpp"
#include "src/live/LiveActivityNotice.hpp"

// One live-show activity: a falling-price auction of one commodity. It is announced at
// `ext.preTime`, bidding opens at `startTime` and closes at `endTime` ("yyyy-MM-dd HH:mm:ss",
// device time zone). Every timing operation judges by the server's clock: `timeOffset` is the
// server's clock minus the device's, in seconds.
class LiveActivityInfo {
 public:
  using Text = std::optional<std::string>;

  // 0 not yet announced, 1 announced (bidding not open), 2 bidding, 3 ended. A boundary
  // instant still belongs to the earlier state.
  enum State : long { NotAnnounced = 0, Announced = 1, Bidding = 2, Ended = 3 };

  // A new record set up from a non-empty dictionary; none otherwise.
  static std::shared_ptr<LiveActivityInfo> moreInfoWithDictionary(const fnd::Json& dictionary);

  // Reads only name, description, startTime and endTime.
  void setupWithDictionary(const fnd::Json& dictionary);
  // A deep copy (ext, rules, goods and notice are copied too). The dates read for the timing
  // are not carried over: the copy reads its texts again.
  std::shared_ptr<LiveActivityInfo> copy() const;
  std::string debugDescription() const;

  // Valid from the pre-time (exclusive) to the end time (inclusive); never without an `ext`
  // whose preTime is a non-empty text, nor when a time cannot be read. The texts are read anew
  // on every call.
  bool isValidWithTimeOffset(double timeOffset) const;
  // The three times are read once, on the first call, and kept. A time that cannot be read
  // leaves the state 0 where it is needed.
  long stateWithTimeOffset(double timeOffset) const;
  // States 1 and 2: seconds since the start (negative before it); 0 otherwise.
  double startTimeIntervalWithTimeOffset(double timeOffset) const;
  // State 2: seconds to the end; state 1: seconds to the start; 0 otherwise.
  double endTimeIntervalWithTimeOffset(double timeOffset) const;

  const Text& activityId() const { return activityId_; }
  void setActivityId(Text v) { activityId_ = std::move(v); }
  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  const Text& descriptionXG() const { return descriptionXG_; }
  void setDescriptionXG(Text v) { descriptionXG_ = std::move(v); }
  const Text& startTime() const { return startTime_; }
  void setStartTime(Text v) { startTime_ = std::move(v); }
  const Text& endTime() const { return endTime_; }
  void setEndTime(Text v) { endTime_ = std::move(v); }
  const Text& serverTime() const { return serverTime_; }
  void setServerTime(Text v) { serverTime_ = std::move(v); }
  const std::shared_ptr<LiveActivityEXT>& ext() const { return ext_; }
  void setExt(std::shared_ptr<LiveActivityEXT> v) { ext_ = std::move(v); }
  const std::shared_ptr<LiveActivityNotice>& notice() const { return notice_; }
  void setNotice(std::shared_ptr<LiveActivityNotice> v) { notice_ = std::move(v); }

 private:
  // Reads the cached dates that are still empty.
  void readDates() const;

  mutable std::optional<fnd::TimePoint> preDate_;
  mutable std::optional<fnd::TimePoint> startDate_;
  mutable std::optional<fnd::TimePoint> endDate_;
  Text activityId_;
  Text name_;
  Text descriptionXG_;
  Text startTime_;
  Text endTime_;
  Text serverTime_;
  std::shared_ptr<LiveActivityEXT> ext_;
  std::shared_ptr<LiveActivityNotice> notice_;
};
