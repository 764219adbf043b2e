#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/BPBaseDataModel.hpp"

class MediaSectionItemData;
namespace ui {
class ViewController;
}

// The "more" link of a section or of a category.
class MediaMore : public BPBaseDataModel {
 public:
  using Text = std::optional<std::string>;

  static std::shared_ptr<MediaMore> initWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // Opens the link through the router, starting from the screen the user is on. The ticket
  // carries the area code of the enclosing section; a link of area code 68 opens click type 5.
  void makeFlyFrom(std::shared_ptr<ui::ViewController> from);

  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  long imgtype() const { return imgtype_; }
  void setImgtype(long v) { imgtype_ = v; }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& productId() const { return productId_; }
  void setProductId(Text v) { productId_ = std::move(v); }
  const Text& recommendid() const { return recommendid_; }
  void setRecommendid(Text v) { recommendid_ = std::move(v); }
  const Text& subscript() const { return subscript_; }
  void setSubscript(Text v) { subscript_ = std::move(v); }
  // Set by a category for its own link; unset for a section's link.
  const std::weak_ptr<MediaSectionItemData>& sectionItemInfo() const { return sectionItemInfo_; }
  void setSectionItemInfo(std::weak_ptr<MediaSectionItemData> v) { sectionItemInfo_ = std::move(v); }

 private:
  Text name_;
  Text title_;
  long imgtype_ = 0;
  long clickType_ = 0;
  Text clickParam_;
  Text productId_;
  Text recommendid_;
  Text subscript_;
  std::weak_ptr<MediaSectionItemData> sectionItemInfo_;
};
