/*
 * Holds an item's values without parsing or checking them. Text setters take their argument by
 * value and move it in, so a caller can hand over a string without copying it. The title and click
 * accessors override the base class's, so code that knows only the base reaches these fields.
 */
#pragma once

#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// An item of the older content index, filled through its setters.
class BaseDataItemInfo : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  const Text& liveId() const { return liveId_; }
  void setLiveId(Text v) { liveId_ = std::move(v); }
  // Returns a copy, whereas getters such as liveId() return a reference that shows later changes
  // and must not outlive the record.
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& startTime() const { return startTime_; }
  void setStartTime(Text v) { startTime_ = std::move(v); }
  const Text& endTime() const { return endTime_; }
  void setEndTime(Text v) { endTime_ = std::move(v); }
  const Text& productId() const { return productId_; }
  void setProductId(Text v) { productId_ = std::move(v); }
  const Text& contentId() const { return contentId_; }
  void setContentId(Text v) { contentId_ = std::move(v); }
  const Text& subscript() const { return subscript_; }
  void setSubscript(Text v) { subscript_ = std::move(v); }
  const Text& recommendId() const { return recommendId_; }
  void setRecommendId(Text v) { recommendId_ = std::move(v); }

 private:
  Text liveId_;
  Text title_;
  // Starts at 0, so an unset click type can't be told from a set 0.
  long clickType_ = 0;
  Text clickParam_;
  Text startTime_;
  Text endTime_;
  Text productId_;
  Text contentId_;
  Text subscript_;
  Text recommendId_;
};
