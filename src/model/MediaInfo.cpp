/*
 * Turns an item dictionary into the flat fields of a list row and works out two of them, the cover
 * and the corner badge, from several keys. A new record starts with placeholders, and setup
 * overwrites the fields it reads even when their key is absent. infoWithMediaItem runs the same
 * path on a live record.
 */
#include "src/model/MediaInfo.hpp"

#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/AreaItemAttribute.hpp"

namespace {

using record::nonEmpty;

// The portrait picture, else the landscape one, else the cover: the first key that holds a text.
std::optional<std::string> coverText(const fnd::Json& d) {
  // The order is the preference: a dictionary with both "himgM7" and "cover" yields the "himgM7"
  // picture.
  for (const char* key : {"imgM7", "himgM7", "cover"}) {
    if (auto text = record::string(d, key)) return MediaItem::imagePath(*text);
  }
  return std::nullopt;
}

}  // namespace

// Setup does not read name, product name, picture address, path, provider, position or play count,
// so these keep their placeholders until a setter runs. The content and product ids lose theirs,
// becoming none when the key is missing.
MediaInfo::MediaInfo()
    : name_("null"),
      productname_("null"),
      pic_url_("null"),
      path_("null"),
      contentProvider_("null"),
      position_("0"),
      playCount_("0"),
      contentID_("null"),
      productID_("null"),
      clickType_(-1) {
  setCellHeight(83.0f);
}

void MediaInfo::setupWithDictionary(const fnd::Json& d) {
  if (!record::isDictionary(d)) return;
  title_ = record::string(d, "title");
  liveId_ = record::string(d, "liveId");
  contentID_ = record::string(d, "contentId");
  productID_ = record::string(d, "productId");
  clickParam_ = record::string(d, "clickParam");
  clickType_ = record::integer(d, "clickType");
  subscript_ = record::string(d, "subscript");
  aspect_ = record::string(d, "aspect");
  cover_ = coverText(d);
  recommendID_ = record::string(d, "recommendid");
  countryName_ = record::string(d, "countryName");
  siteFolderID_ = record::string(d, "siteFolderId");
  seriesCount_ = record::integer(d, "seriescount");
  categoryID_ = record::string(d, "categoryId");
  contentType_ = record::string(d, "contentType");
  ppvStyle_ = record::integer(d, "ppvStyle");
  descriptionText_ = record::string(d, "description");
  length_ = record::integer(d, "length");
  plats_ = record::integer(d, "plats");
  nowSeriesCount_ = record::integer(d, "nowseriescount");
  publishTime_ = record::string(d, "publishTime");
  time_ = record::integer(d, "time");

  // The corner badge: the service's subscript, else the aspect line; the series caption wins
  // over both once episodes are published.
  if (!nonEmpty(subscript_)) subscript_ = record::string(d, "aspect");
  // With 24 episodes in all, 12 published gives "更新至12集" and 24 gives "已完结"; 0 leaves the badge
  // chosen above. Both counts must have been read by now.
  if (nowSeriesCount_ > 0) {
    subscript_ = nowSeriesCount_ == seriesCount_ ? std::string("已完结")
                                                 : "更新至" + std::to_string(nowSeriesCount_) + "集";
  }
}

std::shared_ptr<LiveMediaInfo> MediaInfo::infoWithMediaItem(const std::shared_ptr<MediaItem>& item) {
  // The virtual setup runs as LiveMediaInfo's, so the live keys are read as well; a null item
  // gives a fresh record.
  auto info = std::make_shared<LiveMediaInfo>();
  if (item) info->setupWithDictionary(item->dictionaryValue());
  return info;
}
