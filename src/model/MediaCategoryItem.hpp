#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/BPBaseDataModel.hpp"

class AreaItemAttribute;
class MediaChildItem;
class MediaMore;
class MediaSectionItemData;

// A category block inside a section, with its own "more" link and child blocks.
class MediaCategoryItem : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaCategoryItem> initWithDictionary(const fnd::Json& dictionary);
  // The link and the child blocks point back to the category's section; the category takes the
  // layout of the section's area code.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  const std::optional<std::string>& categoryname() const { return categoryname_; }
  void setCategoryname(std::optional<std::string> v) { categoryname_ = std::move(v); }
  const std::shared_ptr<MediaMore>& more() const { return more_; }
  void setMore(std::shared_ptr<MediaMore> v) { more_ = std::move(v); }
  std::vector<std::shared_ptr<MediaChildItem>>& children() { return children_; }
  const std::vector<std::shared_ptr<MediaChildItem>>& children() const { return children_; }
  void setChildren(std::vector<std::shared_ptr<MediaChildItem>> v) { children_ = std::move(v); }
  const std::shared_ptr<AreaItemAttribute>& itemAttribute() const { return itemAttribute_; }
  void setItemAttribute(std::shared_ptr<AreaItemAttribute> v) { itemAttribute_ = std::move(v); }
  const std::weak_ptr<MediaSectionItemData>& sectionItemInfo() const { return sectionItemInfo_; }
  void setSectionItemInfo(std::weak_ptr<MediaSectionItemData> v) { sectionItemInfo_ = std::move(v); }

 private:
  std::optional<std::string> categoryname_;
  std::shared_ptr<MediaMore> more_;
  std::vector<std::shared_ptr<MediaChildItem>> children_;
  std::shared_ptr<AreaItemAttribute> itemAttribute_;
  std::weak_ptr<MediaSectionItemData> sectionItemInfo_;
};
