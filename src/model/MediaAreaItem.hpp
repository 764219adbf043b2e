#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/model/BPBaseDataModel.hpp"
#include "src/model/MediaSectionItem.hpp"

// One page of the content index: its sections in the service's order, without the sections
// filled by automatic recommendation.
class MediaAreaItem : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaAreaItem> initWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary) override;

  std::size_t numberOfSections() const { return data_.size(); }
  // None for a section that does not exist.
  std::shared_ptr<MediaSectionItem> sectionItemAtIndex(std::size_t section) const;
  // Area codes 1, 73, 74 and 102 show the section in one cell (none when the section is empty),
  // 68 one cell per child block, any other one cell per element of the section's list.
  std::size_t numberOfItemsInSection(std::size_t section) const;
  // The record shown at that place: a child block for area code 68, else an element of the
  // section's list. None outside the counts above.
  std::shared_ptr<BPBaseDataModel> mediaItemAtIndexPath(std::size_t section, std::size_t row) const;

  long areaCode() const { return areaCode_; }
  void setAreaCode(long v) { areaCode_ = v; }
  const std::optional<std::string>& areaName() const { return areaName_; }
  void setAreaName(std::optional<std::string> v) { areaName_ = std::move(v); }
  std::vector<std::shared_ptr<MediaSectionItem>>& data() { return data_; }
  const std::vector<std::shared_ptr<MediaSectionItem>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<MediaSectionItem>> v) { data_ = std::move(v); }

 private:
  long areaCode_ = 0;
  std::optional<std::string> areaName_;
  std::vector<std::shared_ptr<MediaSectionItem>> data_;
};
