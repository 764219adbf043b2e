#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/model/BPBaseDataModel.hpp"
#include "src/model/MediaSectionItemData.hpp"

// Insets of a section, in points.
struct MediaSectionInsets {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

// One section of a page: its position, its content-index path and its content.
class MediaSectionItem : public BPBaseDataModel {
 public:
  static std::shared_ptr<MediaSectionItem> initWithDictionary(const fnd::Json& dictionary);
  // A usable dictionary always gets a new content record, set up with whatever is under "data".
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // By the content's area code: 1, 74 and 102 (0, 0, 10, 0); any other (0, 6, 0, 6).
  MediaSectionInsets margin() const;
  // The content's title, else its label's name (each when non-empty); none otherwise.
  std::optional<std::string> sectionTitle() const;

  long index() const { return index_; }
  void setIndex(long v) { index_ = v; }
  const std::optional<std::string>& path() const { return path_; }
  void setPath(std::optional<std::string> v) { path_ = std::move(v); }
  const std::shared_ptr<MediaSectionItemData>& data() const { return data_; }
  void setData(std::shared_ptr<MediaSectionItemData> v) { data_ = std::move(v); }

 private:
  long index_ = 0;
  std::optional<std::string> path_;
  std::shared_ptr<MediaSectionItemData> data_;
};
