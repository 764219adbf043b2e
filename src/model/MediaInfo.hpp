/*
 * Holds the fields shared by the older list rows and their subclasses, and answers the click and
 * title questions of DataModelSetup from them. A record is filled by setupWithDictionary, by
 * setters, or by both, and a later write replaces an earlier one. Setters store what they are
 * given and recompute nothing, so values derived during setup do not follow later changes to their
 * sources.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/model/BaseCellInfo.hpp"
#include "src/model/DataModelSetup.hpp"

class AreaItemAttribute;
// A forward declaration is needed here: LiveMediaInfo derives from MediaInfo, so including its
// header would make the two headers depend on each other.
class LiveMediaInfo;
class MediaItem;
class MediaSectionInfo;

// One row of the older list family: a programme, a live channel or programme, an order line, a
// history or download entry. Built from an item dictionary or filled field by field by the
// screens' loaders. A fresh record carries the texts "null" and "0" where the download store and
// the history expect a value, click type -1 and a row height of 83.
class MediaInfo : public BaseCellInfo, public DataModelSetup {
 public:
  MediaInfo();

  // Reads the item keys of a dictionary with at least one entry; anything else changes nothing.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // The older live record of a content item, set up from the dictionary the item was built
  // from; a live record whatever the item is.
  static std::shared_ptr<LiveMediaInfo> infoWithMediaItem(const std::shared_ptr<MediaItem>& item);

  // Kept for the cells that call it; a record has no size or spacing of its own to update.
  void updateItemSizeAndSepForProductID(const Text& /*productID*/) {}

  // These getters return references into the record; take a copy if the text must outlive the
  // record or a later setter call.
  const Text& name() const { return name_; }
  void setName(Text v) { name_ = std::move(v); }
  // The aspect line as read; setup also uses it as the badge when the subscript is empty.
  const Text& aspect() const { return aspect_; }
  void setAspect(Text v) { aspect_ = std::move(v); }
  const Text& productname() const { return productname_; }
  void setProductname(Text v) { productname_ = std::move(v); }
  // The base setup leaves this alone; LiveMediaInfo's setup fills it from "duration".
  const Text& duration() const { return duration_; }
  void setDuration(Text v) { duration_ = std::move(v); }
  const Text& categoryName() const { return categoryName_; }
  void setCategoryName(Text v) { categoryName_ = std::move(v); }
  // Separate from cover: the base setup puts its picture in cover, and this stays "null" until
  // set.
  const Text& pic_url() const { return pic_url_; }
  void setPic_url(Text v) { pic_url_ = std::move(v); }
  const Text& path() const { return path_; }
  void setPath(Text v) { path_ = std::move(v); }
  const Text& contentProvider() const { return contentProvider_; }
  void setContentProvider(Text v) { contentProvider_ = std::move(v); }
  // A text, not a number: "0" in a fresh record, and empty in a fresh DownLoadInfo.
  const Text& position() const { return position_; }
  void setPosition(Text v) { position_ = std::move(v); }
  const Text& orders() const { return orders_; }
  void setOrders(Text v) { orders_ = std::move(v); }
  // Not the same field as endTime below. LiveMediaInfo's setup writes endTime even when the key is
  // spelled "endtime".
  const Text& endtime() const { return endtime_; }
  void setEndtime(Text v) { endtime_ = std::move(v); }
  unsigned long money() const { return money_; }
  void setMoney(unsigned long v) { money_ = v; }
  const Text& playCount() const { return playCount_; }
  void setPlayCount(Text v) { playCount_ = std::move(v); }
  // For live records this holds the "addtime" text.
  const Text& updateTime() const { return updateTime_; }
  void setUpdateTime(Text v) { updateTime_ = std::move(v); }
  long time() const { return time_; }
  void setTime(long v) { time_ = v; }
  long ptype() const { return ptype_; }
  void setPtype(long v) { ptype_ = v; }
  const Text& subtitle() const { return subtitle_; }
  void setSubtitle(Text v) { subtitle_ = std::move(v); }
  // Separate from descriptionText, which is where setup puts the "description" key.
  const Text& discription() const { return discription_; }
  void setDiscription(Text v) { discription_ = std::move(v); }
  unsigned long playedTime() const { return playedTime_; }
  void setPlayedTime(unsigned long v) { playedTime_ = v; }
  const fnd::Json& array_quality() const { return array_quality_; }
  void setArray_quality(fnd::Json v) { array_quality_ = std::move(v); }
  const fnd::Json& array_series() const { return array_series_; }
  void setArray_series(fnd::Json v) { array_series_ = std::move(v); }
  // A text field independent of the numeric length; setting one does not change the other.
  const Text& lengths() const { return lengths_; }
  void setLengths(Text v) { lengths_ = std::move(v); }
  bool isSelect() const { return isSelect_; }
  void setIsSelect(bool v) { isSelect_ = v; }
  // Returned by value because the DataModelSetup method it overrides returns by value; a reference
  // here would not compile.
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  const Text& liveId() const { return liveId_; }
  void setLiveId(Text v) { liveId_ = std::move(v); }
  const Text& contentID() const { return contentID_; }
  void setContentID(Text v) { contentID_ = std::move(v); }
  const Text& productID() const { return productID_; }
  void setProductID(Text v) { productID_ = std::move(v); }
  const Text& startTime() const { return startTime_; }
  void setStartTime(Text v) { startTime_ = std::move(v); }
  const Text& endTime() const { return endTime_; }
  void setEndTime(Text v) { endTime_ = std::move(v); }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  // A fresh record answers -1, unlike the interface's default of 0. Setup replaces it with the
  // number read from "clickType".
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }
  // After setup this is the finished badge, which may be the series caption rather than the
  // service's own text. Changing the episode counts later does not rebuild it.
  const Text& subscript() const { return subscript_; }
  void setSubscript(Text v) { subscript_ = std::move(v); }
  // Setup stores a path already passed through MediaItem::imagePath, while setCover stores its
  // text unchanged.
  const Text& cover() const { return cover_; }
  void setCover(Text v) { cover_ = std::move(v); }
  const Text& recommendID() const { return recommendID_; }
  void setRecommendID(Text v) { recommendID_ = std::move(v); }
  const Text& countryName() const { return countryName_; }
  void setCountryName(Text v) { countryName_ = std::move(v); }
  const Text& siteFolderID() const { return siteFolderID_; }
  void setSiteFolderID(Text v) { siteFolderID_ = std::move(v); }
  long seriesCount() const { return seriesCount_; }
  void setSeriesCount(long v) { seriesCount_ = v; }
  const Text& categoryID() const { return categoryID_; }
  void setCategoryID(Text v) { categoryID_ = std::move(v); }
  const Text& contentType() const { return contentType_; }
  void setContentType(Text v) { contentType_ = std::move(v); }
  // Setup uses the "himgM7" key only as a candidate for the cover and does not write this field.
  const Text& himgM7() const { return himgM7_; }
  void setHimgM7(Text v) { himgM7_ = std::move(v); }
  long ppvStyle() const { return ppvStyle_; }
  void setPpvStyle(long v) { ppvStyle_ = v; }
  const Text& descriptionText() const { return descriptionText_; }
  void setDescriptionText(Text v) { descriptionText_ = std::move(v); }
  long length() const { return length_; }
  void setLength(long v) { length_ = v; }
  long plats() const { return plats_; }
  void setPlats(long v) { plats_ = v; }
  // The number of episodes published so far. Above 0 it makes setup replace the badge, and
  // equality with seriesCount marks the series as complete.
  long nowSeriesCount() const { return nowSeriesCount_; }
  void setNowSeriesCount(long v) { nowSeriesCount_ = v; }
  const Text& publishTime() const { return publishTime_; }
  void setPublishTime(Text v) { publishTime_ = std::move(v); }
  // Null until a caller sets it; setup does not create a layout.
  const std::shared_ptr<AreaItemAttribute>& itemAttribute() const { return itemAttribute_; }
  void setItemAttribute(std::shared_ptr<AreaItemAttribute> v) { itemAttribute_ = std::move(v); }
  // Does not keep the section alive, so lock it and check the result before each use.
  const std::weak_ptr<MediaSectionInfo>& section() const { return section_; }
  void setSection(std::weak_ptr<MediaSectionInfo> v) { section_ = std::move(v); }

 private:
  // Texts without a placeholder from the constructor start as none, which is different from the
  // text "null"; a test for a missing value has to allow for both.
  Text name_;
  Text aspect_;
  Text productname_;
  Text duration_;
  Text categoryName_;
  Text pic_url_;
  Text path_;
  Text contentProvider_;
  Text position_;
  Text orders_;
  Text endtime_;
  unsigned long money_ = 0;
  Text playCount_;
  Text updateTime_;
  long time_ = 0;
  long ptype_ = 0;
  Text subtitle_;
  Text discription_;
  unsigned long playedTime_ = 0;
  fnd::Json array_quality_;
  fnd::Json array_series_;
  Text lengths_;
  bool isSelect_ = false;
  Text title_;
  Text liveId_;
  Text contentID_;
  Text productID_;
  Text startTime_;
  Text endTime_;
  Text clickParam_;
  // The constructor's initialiser list overrides this 0 with -1.
  long clickType_ = 0;
  Text subscript_;
  Text cover_;
  Text recommendID_;
  Text countryName_;
  Text siteFolderID_;
  long seriesCount_ = 0;
  Text categoryID_;
  Text contentType_;
  Text himgM7_;
  long ppvStyle_ = 0;
  Text descriptionText_;
  long length_ = 0;
  long plats_ = 0;
  long nowSeriesCount_ = 0;
  Text publishTime_;
  std::shared_ptr<AreaItemAttribute> itemAttribute_;
  std::weak_ptr<MediaSectionInfo> section_;
};
