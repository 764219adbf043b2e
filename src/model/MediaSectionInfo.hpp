#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/model/BaseCellInfo.hpp"

class MediaInfo;
class MediaMoreInfo;
class MediaSectionChildInfo;

// One section of an older list page: its header (name, picture, "more" link) and the records it
// shows. `mediaList` holds every record shown, in display order: the section's own records,
// then those of its child blocks. Records added here get their layout attribute and a weak
// back pointer to the section.
class MediaSectionInfo : public BaseCellInfo {
 public:
  // A new section read from a section dictionary of the content index.
  static std::shared_ptr<MediaSectionInfo> sectionInfoWithDictionary(const fnd::Json& dictionary);
  void setupWithDictionary(const fnd::Json& dictionary);

  // One of the section's own records: laid out by the section's area code, shown and kept.
  void addData(const std::shared_ptr<MediaInfo>& media);
  // A record shown as part of a child block, without being one of the section's own.
  void addMediaAsChild(const std::shared_ptr<MediaInfo>& media);
  void addMediaAsChildFromArray(const std::vector<std::shared_ptr<MediaInfo>>& medias);
  // A child block: kept, and its records shown after those already there.
  void addChild(const std::shared_ptr<MediaSectionChildInfo>& child);
  void addChildren(const std::vector<std::shared_ptr<MediaSectionChildInfo>>& children);
  // Empties the shown list; `data` and `children` stay.
  void removeAllMedias() { mediaList_.clear(); }

  // 0 for the area codes 1, 74 and 102, whose tiles span the width; 6 otherwise.
  float margin() const;
  std::string debugDescription() const;

  const Text& sectionName() const { return sectionName_; }
  void setSectionName(Text v) { sectionName_ = std::move(v); }
  const Text& sectionPath() const { return sectionPath_; }
  void setSectionPath(Text v) { sectionPath_ = std::move(v); }
  unsigned long sectionIndex() const { return sectionIndex_; }
  void setSectionIndex(unsigned long v) { sectionIndex_ = v; }
  // The area code as text; the service sends it as text or as a number.
  const Text& areaCode() const { return areaCode_; }
  void setAreaCode(Text v) { areaCode_ = std::move(v); }
  long productID() const { return productID_; }
  void setProductID(long v) { productID_ = v; }
  const std::vector<std::shared_ptr<MediaInfo>>& data() const { return data_; }
  void setData(std::vector<std::shared_ptr<MediaInfo>> v) { data_ = std::move(v); }
  const std::vector<std::shared_ptr<MediaSectionChildInfo>>& children() const { return children_; }
  void setChildren(std::vector<std::shared_ptr<MediaSectionChildInfo>> v) { children_ = std::move(v); }
  // Null until a loader sets the categories.
  const fnd::Json& categorys() const { return categorys_; }
  void setCategorys(fnd::Json v) { categorys_ = std::move(v); }
  const Text& recommendParam() const { return recommendParam_; }
  void setRecommendParam(Text v) { recommendParam_ = std::move(v); }
  bool autoRecommend() const { return autoRecommend_; }
  void setAutoRecommend(bool v) { autoRecommend_ = v; }
  const std::shared_ptr<MediaMoreInfo>& moreInfo() const { return moreInfo_; }
  void setMoreInfo(std::shared_ptr<MediaMoreInfo> v) { moreInfo_ = std::move(v); }
  const std::vector<std::shared_ptr<MediaInfo>>& mediaList() const { return mediaList_; }
  void setMediaList(std::vector<std::shared_ptr<MediaInfo>> v) { mediaList_ = std::move(v); }
  const Text& headerImage() const { return headerImage_; }
  void setHeaderImage(Text v) { headerImage_ = std::move(v); }
  const Text& areaName() const { return areaName_; }
  void setAreaName(Text v) { areaName_ = std::move(v); }
  const Text& morename() const { return morename_; }
  void setMorename(Text v) { morename_ = std::move(v); }
  long sectiontype() const { return sectiontype_; }
  void setSectiontype(long v) { sectiontype_ = v; }
  // Tab dictionaries ("title", "clickParam", "clickType"); null when the section has none.
  const fnd::Json& tabList() const { return tabList_; }
  void setTabList(fnd::Json v) { tabList_ = std::move(v); }
  // The "more" link's dictionary as delivered; null when the section has none.
  const fnd::Json& morePath() const { return morePath_; }
  void setMorePath(fnd::Json v) { morePath_ = std::move(v); }

 private:
  long areaCodeValue() const;
  void attach(const std::shared_ptr<MediaInfo>& media, bool asChildren);

  Text sectionName_;
  Text sectionPath_;
  unsigned long sectionIndex_ = 0;
  Text areaCode_;
  long productID_ = 0;
  std::vector<std::shared_ptr<MediaInfo>> data_;
  std::vector<std::shared_ptr<MediaSectionChildInfo>> children_;
  fnd::Json categorys_;
  Text recommendParam_;
  bool autoRecommend_ = false;
  std::shared_ptr<MediaMoreInfo> moreInfo_;
  std::vector<std::shared_ptr<MediaInfo>> mediaList_;
  Text headerImage_;
  Text areaName_;
  Text morename_;
  long sectiontype_ = 0;
  fnd::Json tabList_;
  fnd::Json morePath_;
};
