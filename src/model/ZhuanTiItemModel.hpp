#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/DataModelSetup.hpp"

// One item of a special-topic list. Its cover is kept exactly as the service sends it.
class ZhuanTiItemModel : public DataModelSetup {
 public:
  using Text = std::optional<std::string>;

  // A new item set up from a dictionary with at least one entry; none for anything else.
  static std::shared_ptr<ZhuanTiItemModel> infoFromDic(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary) override;

  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  const Text& descriptionInfo() const { return descriptionInfo_; }
  void setDescriptionInfo(Text v) { descriptionInfo_ = std::move(v); }
  const Text& contentId() const { return contentId_; }
  void setContentId(Text v) { contentId_ = std::move(v); }
  const Text& productId() const { return productId_; }
  void setProductId(Text v) { productId_ = std::move(v); }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& cover() const { return cover_; }
  void setCover(Text v) { cover_ = std::move(v); }
  const Text& recommendId() const { return recommendId_; }
  void setRecommendId(Text v) { recommendId_ = std::move(v); }
  // The token passed on with a tap; not part of the reply.
  const Text& tokenStr() const { return tokenStr_; }
  void setTokenStr(Text v) { tokenStr_ = std::move(v); }

 private:
  Text title_;
  Text descriptionInfo_;
  Text contentId_;
  Text productId_;
  long clickType_ = 0;
  Text clickParam_;
  Text cover_;
  Text recommendId_;
  Text tokenStr_;
};
