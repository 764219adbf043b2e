#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/live/ActivityRules.hpp"
#include "src/live/CommodityInfo.hpp"
#include "src/model/DataModelSetup.hpp"

// The price parameters of an auction: when it is announced, how long one price step lasts (in
// seconds) and how much one step takes off (in fen), with its goods and its rule pages.
class LiveActivityEXT : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new record from the `ext` dictionary and the two records already read from it; none
  // when the dictionary is not a non-empty one.
  static std::shared_ptr<LiveActivityEXT> moreInfoWithDictionary(const fnd::Json& dictionary,
                                                                 std::shared_ptr<ActivityRules> rules,
                                                                 std::shared_ptr<CommodityInfo> commodityInfo);

  // Reads preTime, frequency and stepSize, and keeps the two records as they are given.
  void setupWithDictionary(const fnd::Json& dictionary, std::shared_ptr<ActivityRules> rules,
                           std::shared_ptr<CommodityInfo> commodityInfo);
  // A copy with copies of the goods and the rules.
  std::shared_ptr<LiveActivityEXT> copy() const;
  std::string debugDescription() const;

  const Text& preTime() const { return preTime_; }
  void setPreTime(Text v) { preTime_ = std::move(v); }
  const Text& frequency() const { return frequency_; }
  void setFrequency(Text v) { frequency_ = std::move(v); }
  const Text& stepSize() const { return stepSize_; }
  void setStepSize(Text v) { stepSize_ = std::move(v); }
  const std::shared_ptr<CommodityInfo>& commodityInfo() const { return commodityInfo_; }
  void setCommodityInfo(std::shared_ptr<CommodityInfo> v) { commodityInfo_ = std::move(v); }
  const std::shared_ptr<ActivityRules>& rules() const { return rules_; }
  void setRules(std::shared_ptr<ActivityRules> v) { rules_ = std::move(v); }

 private:
  Text preTime_;
  Text frequency_;
  Text stepSize_;
  std::shared_ptr<CommodityInfo> commodityInfo_;
  std::shared_ptr<ActivityRules> rules_;
};
