/*
 * Builds an older list section from its dictionary and keeps its media in two views: data_ for the
 * section's direct items, and mediaList_ for those plus the media of its child blocks. Each record
 * added passes through attach, which gives it layout attributes and a link to this section. Area
 * code first, media second is the order setup relies on, since the attributes are made from the
 * code.
 */
#include "src/model/MediaSectionInfo.hpp"

#include <cstdio>

#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaMoreInfo.hpp"
#include "src/model/MediaSectionChildInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/AreaItemAttribute.hpp"

namespace {

std::string address(const void* object) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", object);
  return text;
}

std::string describe(const std::shared_ptr<MediaInfo>& media) {
  if (!media) return "(null)";
  // The cast finds the runtime class, as the list holds both kinds behind the same pointer type.
  const char* kind = dynamic_cast<const LiveMediaInfo*>(media.get()) ? "LiveMediaInfo" : "MediaInfo";
  return "<" + std::string(kind) + ": " + address(media.get()) + ">";
}

}  // namespace

std::shared_ptr<MediaSectionInfo> MediaSectionInfo::sectionInfoWithDictionary(const fnd::Json& dictionary) {
  auto section = std::make_shared<MediaSectionInfo>();
  section->setupWithDictionary(dictionary);
  return section;
}

void MediaSectionInfo::setupWithDictionary(const fnd::Json& dictionary) {
  if (!record::isDictionary(dictionary)) return;
  const fnd::Json& d = record::at(dictionary, "data");
  sectionIndex_ = static_cast<unsigned long>(record::integer(dictionary, "index"));
  sectionPath_ = record::string(dictionary, "path");
  sectionName_ = record::string(record::at(d, "label"), "name");
  // Has to be set before any media is added, because attach reads it.
  areaCode_ = replyText(d, "areaCode");
  autoRecommend_ = record::flag(d, "autoRecommend");
  recommendParam_ = record::string(d, "recommendParam");
  moreInfo_ = MediaMoreInfo::moreInfoWithDictionary(record::at(d, "more"));
  // The section has no product id of its own in the dictionary; it takes the link's, or 0 without
  // a link.
  productID_ = moreInfo_ ? moreInfo_->productID() : 0;

  // Comes before the refill, since addData and addChild only append and a second setup would
  // otherwise add to the old media.
  removeAllMedias();
  const fnd::Json& items = record::at(d, "data");
  if (record::isArray(items)) {
    // Direct items go first, so in mediaList_ they precede the media of the blocks. Two items and
    // one block of three give two entries in data_ and five in mediaList_.
    for (const auto& item : items) addData(MediaSectionChildInfo::mediaInfoWithItem(item));
  }
  const fnd::Json& blocks = record::at(d, "children");
  if (record::isArray(blocks)) {
    auto me = self<MediaSectionInfo>();
    for (const auto& block : blocks) {
      if (auto child = MediaSectionChildInfo::childInfoWithDictionary(block, me)) addChild(child);
    }
  }
}

long MediaSectionInfo::areaCodeValue() const {
  // A section without an area code counts as code 0, which gets the margin of 6.
  return areaCode_ ? record::integerValue(*areaCode_) : 0;
}

float MediaSectionInfo::margin() const {
  switch (areaCodeValue()) {
    case 1:
    case 74:
    case 102:
      return 0;
    default:
      return 6;
  }
}

void MediaSectionInfo::attach(const std::shared_ptr<MediaInfo>& media, bool asChildren) {
  // The attribute object is built from the area code at this moment; changing the code later does
  // not update media already attached. Callers must pass a non-null record.
  media->setItemAttribute(std::make_shared<AreaItemAttribute>(areaCodeValue(), asChildren));
  media->setSection(self<MediaSectionInfo>());
}

void MediaSectionInfo::addData(const std::shared_ptr<MediaInfo>& media) {
  if (!media) return;
  attach(media, false);
  data_.push_back(media);
  mediaList_.push_back(media);
}

void MediaSectionInfo::addMediaAsChild(const std::shared_ptr<MediaInfo>& media) {
  if (!media) return;
  // Marked as a child and left out of data_, unlike in addData.
  attach(media, true);
  mediaList_.push_back(media);
}

void MediaSectionInfo::addMediaAsChildFromArray(const std::vector<std::shared_ptr<MediaInfo>>& medias) {
  for (const auto& media : medias) addMediaAsChild(media);
}

void MediaSectionInfo::addChild(const std::shared_ptr<MediaSectionChildInfo>& child) {
  if (!child) return;
  for (const auto& media : child->mediaList()) {
    // Null entries stay in the block's own list but are not copied to mediaList_, so positions in
    // the two can differ.
    if (media) attach(media, true);
  }
  children_.push_back(child);
  for (const auto& media : child->mediaList()) {
    if (media) mediaList_.push_back(media);
  }
}

void MediaSectionInfo::addChildren(const std::vector<std::shared_ptr<MediaSectionChildInfo>>& children) {
  for (const auto& child : children) addChild(child);
}

std::string MediaSectionInfo::debugDescription() const {
  auto text = [](const Text& t) { return t.value_or("(null)"); };
  char margin[32];
  // "%f" writes six decimals, so a margin of 6 appears as 6.000000.
  std::snprintf(margin, sizeof margin, "%f", static_cast<double>(this->margin()));
  std::string list = "(";
  for (size_t i = 0; i < mediaList_.size(); ++i) list += (i ? ", " : "") + describe(mediaList_[i]);
  list += ")";
  std::string more = moreInfo_ ? "<MediaMoreInfo: " + address(moreInfo_.get()) + ">" : "(null)";
  return "<MediaSectionInfo: " + address(this) + ">,margin: " + margin +
         ",sectionIndex: " + std::to_string(sectionIndex_) + ",sectionPath: " + text(sectionPath_) +
         ",sectionName: " + text(sectionName_) + ",areaCode: " + text(areaCode_) +
         ",autoRecommend: " + std::to_string(autoRecommend_ ? 1 : 0) + ",recommendParam：" +
         text(recommendParam_) + ",mediaList: " + list + ",moreInfo: " + more;
}
