#pragma once

#include <memory>
#include <vector>

#include "src/model/BPBaseDataModel.hpp"

class MediaItem;
class MediaSectionItemData;

// A child block of a section or a category, for example one channel's programme list.
class MediaChildItem : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaChildItem> initWithDictionary(const fnd::Json& dictionary);
  // A "data" array replaces the items; they point back to the child's section and take its
  // area code's layout for child blocks.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // The item the block shows now (see validLiveMediaItem).
  std::shared_ptr<MediaItem> validLiveMediaItem() const;

  long index() const { return index_; }
  void setIndex(long v) { index_ = v; }
  std::vector<std::shared_ptr<MediaItem>>& data() { return data_; }
  const std::vector<std::shared_ptr<MediaItem>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<MediaItem>> v) { data_ = std::move(v); }
  const std::weak_ptr<MediaSectionItemData>& sectionItemInfo() const { return sectionItemInfo_; }
  void setSectionItemInfo(std::weak_ptr<MediaSectionItemData> v) { sectionItemInfo_ = std::move(v); }

 private:
  long index_ = 0;
  std::vector<std::shared_ptr<MediaItem>> data_;
  std::weak_ptr<MediaSectionItemData> sectionItemInfo_;
};
