#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

// The "more" link in the header of an older list section.
class MediaMoreInfo : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new link set up from a dictionary with at least one entry; none for anything else.
  static std::shared_ptr<MediaMoreInfo> moreInfoWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary) override;

  std::string debugDescription() const;

  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  long productID() const { return productID_; }
  void setProductID(long v) { productID_ = v; }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& recommendID() const { return recommendID_; }
  void setRecommendID(Text v) { recommendID_ = std::move(v); }
  const Text& subscript() const { return subscript_; }
  void setSubscript(Text v) { subscript_ = std::move(v); }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }

 private:
  Text name_;
  Text title_;
  long productID_ = 0;
  Text clickParam_;
  Text recommendID_;
  Text subscript_;
  long clickType_ = 0;
};
