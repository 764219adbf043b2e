#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

// The two rule pages of an auction: their titles and texts.
class ActivityRules : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new record from a non-empty dictionary; none otherwise.
  static std::shared_ptr<ActivityRules> moreInfoWithDictionary(const fnd::Json& dictionary);

  void setupWithDictionary(const fnd::Json& dictionary) override;
  std::shared_ptr<ActivityRules> copy() const { return std::make_shared<ActivityRules>(*this); }
  std::string debugDescription() const;

  const Text& tab1() const { return tab1_; }
  void setTab1(Text v) { tab1_ = std::move(v); }
  const Text& tab2() const { return tab2_; }
  void setTab2(Text v) { tab2_ = std::move(v); }
  const Text& tab1Msg() const { return tab1Msg_; }
  void setTab1Msg(Text v) { tab1Msg_ = std::move(v); }
  const Text& tab2Msg() const { return tab2Msg_; }
  void setTab2Msg(Text v) { tab2Msg_ = std::move(v); }

 private:
  Text tab1_;
  Text tab2_;
  Text tab1Msg_;
  Text tab2Msg_;
};
