#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// One announcement of a live show, shown from its start time up to and including its end time.
class LiveActivityNoticeItem : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // Reads title, description, activityid, cover, startTime and endTime; a cover that does not
  // begin with "http" gets the image base (user default ZEVO4G_img) in front.
  void setupWithDictionary(const fnd::Json& dictionary) override;
  std::shared_ptr<LiveActivityNoticeItem> copy() const { return std::make_shared<LiveActivityNoticeItem>(*this); }
  std::string description() const;

  // start < now + timeOffset <= end; a time that cannot be read makes it not valid.
  bool isValidWithTimeOffset(double timeOffset) const;

  Text title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  const Text& descriptionText() const { return descriptionText_; }
  void setDescriptionText(Text v) { descriptionText_ = std::move(v); }
  const Text& activityId() const { return activityId_; }
  void setActivityId(Text v) { activityId_ = std::move(v); }
  const Text& cover() const { return cover_; }
  void setCover(Text v) { cover_ = std::move(v); }
  const Text& startTime() const { return startTime_; }
  void setStartTime(Text v) { startTime_ = std::move(v); }
  const Text& endTime() const { return endTime_; }
  void setEndTime(Text v) { endTime_ = std::move(v); }

 private:
  Text title_;
  Text descriptionText_;
  Text activityId_;
  Text cover_;
  Text startTime_;
  Text endTime_;
};
