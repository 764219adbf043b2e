#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/BPBaseDataModel.hpp"

class MediaItem;
class MediaSectionItemData;

// A tab of a section with its own list of items.
class MediaTab : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaTab> initWithDictionary(const fnd::Json& dictionary);
  // Appends the items of "data"; they take the layout of the section's area code and keep no
  // back pointer.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  const std::optional<std::string>& name() const { return name_; }
  void setName(std::optional<std::string> v) { name_ = std::move(v); }
  std::vector<std::shared_ptr<MediaItem>>& data() { return data_; }
  const std::vector<std::shared_ptr<MediaItem>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<MediaItem>> v) { data_ = std::move(v); }
  const std::weak_ptr<MediaSectionItemData>& sectionItemInfo() const { return sectionItemInfo_; }
  void setSectionItemInfo(std::weak_ptr<MediaSectionItemData> v) { sectionItemInfo_ = std::move(v); }

 private:
  std::optional<std::string> name_;
  std::vector<std::shared_ptr<MediaItem>> data_;
  std::weak_ptr<MediaSectionItemData> sectionItemInfo_;
};
