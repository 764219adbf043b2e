/*
 * Declares the record behind a tile and the function that picks one such record for a live
 * channel. Setup fills the private fields from JSON, and the accessors then read or replace them
 * one by one without adjusting any other field. The derived answers are computed from the current
 * fields at each call, so they need no refresh. Live state comes from the date range alone, not
 * from the two separate times, so a caller that changes a time must also set a new range for
 * liveType to follow.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.hpp"
#include "src/model/BPBaseDataModel.hpp"

// Forward declarations are enough here, because these types appear only inside shared and weak
// pointers.
class AreaItemAttribute;
class BPDateRange;
class MediaSectionItemData;
namespace ui {
class ViewController;
}

// One entry of the content index: a programme, a live channel or programme, or any other
// tappable tile of a page. Keys are read in the service's spelling.
class MediaItem : public BPBaseDataModel {
 public:
  using Text = std::optional<std::string>;
  using Date = std::optional<fnd::TimePoint>;

  // Creates the item and runs setup on it in one call.
  static std::shared_ptr<MediaItem> initWithDictionary(const fnd::Json& dictionary);
  // Can run again on the same item: each field read from a key is assigned anew, not merged.
  // Length, item attribute and section link are not read from the dictionary.
  void setupWithDictionary(const fnd::Json& dictionary) override;

  // Derived on every read; they follow the clock.
  // "正在直播：title", "精彩回看：title" or "精彩预告：title" by liveType.
  std::string liveCategoryTitleDescription() const;
  // 0 on air, 1 ended, 2 coming.
  long liveType() const;
  // True when either live id is filled; it says nothing about whether the item is on air now.
  bool forLive() const;
  // The first picture present, in the order imgM7, cover, himgM7; none when all three are absent.
  std::optional<std::string> imageURL() const;
  // The subscript if filled, else the aspect, else a text made from the episode counts; none when
  // the current count is below 1.
  std::optional<std::string> subTitle() const;

  // Opens the item through the router, starting from the screen the user is on.
  void makeFlyFrom(std::shared_ptr<ui::ViewController> from);

  // This and the other getters that return a reference point into the item, so the reference must
  // not outlive it, and it shows later changes made by the setter.
  const Text& liveId() const { return liveId_; }
  void setLiveId(Text v) { liveId_ = std::move(v); }
  const Text& freeLiveId() const { return freeLiveId_; }
  void setFreeLiveId(Text v) { freeLiveId_ = std::move(v); }
  const Text& productId() const { return productId_; }
  void setProductId(Text v) { productId_ = std::move(v); }
  // Returned by value, as are clickParam and clickType, to match the virtual functions of the base
  // class.
  std::optional<std::string> title() const override { return title_; }
  void setTitle(Text v) override { title_ = std::move(v); }
  long clickType() const override { return clickType_; }
  void setClickType(long v) override { clickType_ = v; }
  std::optional<std::string> clickParam() const override { return clickParam_; }
  void setClickParam(Text v) override { clickParam_ = std::move(v); }
  const Text& cover() const { return cover_; }
  // Stores the text as given; only setup joins a relative cover with the image host.
  void setCover(Text v) { cover_ = std::move(v); }
  const Text& recommendid() const { return recommendid_; }
  void setRecommendid(Text v) { recommendid_ = std::move(v); }
  const Date& startTime() const { return startTime_; }
  // Leaves dateRange_ as it was, so liveType does not notice the new time. The same holds for
  // setEndTime.
  void setStartTime(Date v) { startTime_ = v; }
  const Date& endTime() const { return endTime_; }
  void setEndTime(Date v) { endTime_ = v; }
  const std::shared_ptr<BPDateRange>& dateRange() const { return dateRange_; }
  // A null range makes liveType answer 1, ended.
  void setDateRange(std::shared_ptr<BPDateRange> v) { dateRange_ = std::move(v); }
  const std::shared_ptr<AreaItemAttribute>& itemAttribute() const { return itemAttribute_; }
  void setItemAttribute(std::shared_ptr<AreaItemAttribute> v) { itemAttribute_ = std::move(v); }
  // Lock the pointer and test the result before use; the section may be gone or may never have
  // been set.
  const std::weak_ptr<MediaSectionItemData>& sectionItemInfo() const { return sectionItemInfo_; }
  void setSectionItemInfo(std::weak_ptr<MediaSectionItemData> v) { sectionItemInfo_ = std::move(v); }
  const Text& contentId() const { return contentId_; }
  void setContentId(Text v) { contentId_ = std::move(v); }
  const Text& subscript() const { return subscript_; }
  void setSubscript(Text v) { subscript_ = std::move(v); }
  long openType() const { return openType_; }
  void setOpenType(long v) { openType_ = v; }
  const Text& pid() const { return pid_; }
  void setPid(Text v) { pid_ = std::move(v); }
  long length() const { return length_; }
  // The only source of a length, since setup reads none; until then it is 0.
  void setLength(long v) { length_ = v; }
  long status() const { return status_; }
  void setStatus(long v) { status_ = v; }
  bool isrecord() const { return isrecord_; }
  void setIsrecord(bool v) { isrecord_ = v; }
  const Text& lmessageid() const { return lmessageid_; }
  void setLmessageid(Text v) { lmessageid_ = std::move(v); }
  const Text& messagename() const { return messagename_; }
  void setMessagename(Text v) { messagename_ = std::move(v); }
  const Text& aclist() const { return aclist_; }
  void setAclist(Text v) { aclist_ = std::move(v); }
  long duration() const { return duration_; }
  void setDuration(long v) { duration_ = v; }
  bool isEdit() const { return isEdit_; }
  void setIsEdit(bool v) { isEdit_ = v; }
  long state() const { return state_; }
  void setState(long v) { state_ = v; }
  const Text& countryName() const { return countryName_; }
  void setCountryName(Text v) { countryName_ = std::move(v); }
  long siteFolderId() const { return siteFolderId_; }
  void setSiteFolderId(long v) { siteFolderId_ = v; }
  long seriesCount() const { return seriesCount_; }
  void setSeriesCount(long v) { seriesCount_ = v; }
  const Text& categoryId() const { return categoryId_; }
  void setCategoryId(Text v) { categoryId_ = std::move(v); }
  // The path as read, possibly relative; use imageURL for an address joined with the host.
  const Text& imgM7() const { return imgM7_; }
  void setImgM7(Text v) { imgM7_ = std::move(v); }
  const Text& himgM7() const { return himgM7_; }
  void setHimgM7(Text v) { himgM7_ = std::move(v); }
  const Text& contentType() const { return contentType_; }
  void setContentType(Text v) { contentType_ = std::move(v); }
  long ppvStyle() const { return ppvStyle_; }
  void setPpvStyle(long v) { ppvStyle_ = v; }
  // After setup this is either absent or non-empty; the setter does not enforce that.
  const Text& descriptionText() const { return descriptionText_; }
  void setDescriptionText(Text v) { descriptionText_ = std::move(v); }
  long plats() const { return plats_; }
  void setPlats(long v) { plats_ = v; }
  long nowSeriesCount() const { return nowSeriesCount_; }
  void setNowSeriesCount(long v) { nowSeriesCount_ = v; }
  long seriesId() const { return seriesId_; }
  void setSeriesId(long v) { seriesId_ = v; }
  const Text& publishTime() const { return publishTime_; }
  void setPublishTime(Text v) { publishTime_ = std::move(v); }
  const Text& aspect() const { return aspect_; }
  void setAspect(Text v) { aspect_ = std::move(v); }
  const Text& activityJoin() const { return activityJoin_; }
  void setActivityJoin(Text v) { activityJoin_ = std::move(v); }

  // A relative image path joined after the image host of the user default "ZEVO4G_img"; a text
  // that begins with "http" stays as it is.
  static std::string imagePath(const std::string& path);

 private:
  Text liveId_;
  // Preferred over liveId_ when the item is opened.
  Text freeLiveId_;
  Text productId_;
  Text title_;
  // Numbers start at 0 and flags at false, so an item that was never set up can still be read.
  long clickType_ = 0;
  Text clickParam_;
  Text cover_;
  Text recommendid_;
  Date startTime_;
  Date endTime_;
  // Null until setup or the setter provides a range; each setup with a dictionary replaces it with
  // a new object.
  std::shared_ptr<BPDateRange> dateRange_;
  std::shared_ptr<AreaItemAttribute> itemAttribute_;
  // Weak, so that an item does not keep its section alive.
  std::weak_ptr<MediaSectionItemData> sectionItemInfo_;
  Text contentId_;
  Text subscript_;
  long openType_ = 0;
  // Travels as the extra address of the ticket, and only for a content item that also has a
  // product id.
  Text pid_;
  long length_ = 0;
  long status_ = 0;
  bool isrecord_ = false;
  Text lmessageid_;
  Text messagename_;
  Text aclist_;
  long duration_ = 0;
  bool isEdit_ = false;
  long state_ = 0;
  Text countryName_;
  long siteFolderId_ = 0;
  // Compared with nowSeriesCount_ to tell a finished series from a running one.
  long seriesCount_ = 0;
  Text categoryId_;
  Text imgM7_;
  Text himgM7_;
  Text contentType_;
  long ppvStyle_ = 0;
  Text descriptionText_;
  long plats_ = 0;
  long nowSeriesCount_ = 0;
  long seriesId_ = 0;
  Text publishTime_;
  Text aspect_;
  Text activityJoin_;
};

// The item a live channel shows: the first one on air, else the last one that ended, else the
// last one coming; none for a list without items.
std::shared_ptr<MediaItem> validLiveMediaItem(const std::vector<std::shared_ptr<MediaItem>>& items);
