#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

// One activity tile of the activities list. The cover is kept exactly as the service sends it.
class ActivityItemModel : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new tile set up from a dictionary with at least one entry; none for anything else.
  static std::shared_ptr<ActivityItemModel> infoWithDictionary(const fnd::Json& dictionary);
  // Reads the fields from a dictionary with at least one entry; anything else changes nothing.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  const Text& descriptionInfo() const { return descriptionInfo_; }
  void setDescriptionInfo(Text v) { descriptionInfo_ = std::move(v); }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = static_cast<int>(v); }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& cover() const { return cover_; }
  void setCover(Text v) { cover_ = std::move(v); }
  const Text& activityJoin() const { return activityJoin_; }
  void setActivityJoin(Text v) { activityJoin_ = std::move(v); }
  int openType() const { return openType_; }
  void setOpenType(int v) { openType_ = v; }
  const Text& startTime() const { return startTime_; }
  void setStartTime(Text v) { startTime_ = std::move(v); }
  const Text& endTime() const { return endTime_; }
  void setEndTime(Text v) { endTime_ = std::move(v); }

 private:
  Text title_;
  Text descriptionInfo_;
  int clickType_ = 0;
  Text clickParam_;
  Text cover_;
  Text activityJoin_;
  int openType_ = 0;
  Text startTime_;
  Text endTime_;
};
