/*
 * Holds the state of a play page as plain fields that callers read and replace through getters and
 * setters; no setter checks its value or updates another field. pageWithPlayInfo makes a page with
 * the part the play-info reply supplies, and later steps add the rest through the setters. Getters
 * for texts, lists and pointers return references into the page, so copy a value that must outlive
 * the page or the next call of its setter.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

// Forward declarations are enough for the shared pointers below; code that reads the records needs
// their own headers.
class MediaInfo;
class VideoInfo;

// The state of one play page: what is played (ids, titles, the streams by quality, the episodes,
// the programme detail, the URL being played) and the page's favourite and download state.
class VideoPageInfo {
 public:
  using Text = std::optional<std::string>;

  // A page from the play-info reply's "info", for the programme and live programme ids the
  // ticket named. One stream per element of "videos", in reply order.
  static std::shared_ptr<VideoPageInfo> pageWithPlayInfo(const fnd::Json& info, Text contentId,
                                                         Text currentPid);

  const Text& addTime() const { return addTime_; }
  void setAddTime(Text v) { addTime_ = std::move(v); }
  const Text& channelid() const { return channelid_; }
  void setChannelid(Text v) { channelid_ = std::move(v); }
  // The price and code texts from here to monthVipcode are not read by pageWithPlayInfo, so they
  // are unset on a new page.
  const Text& eachPrice() const { return eachPrice_; }
  void setEachPrice(Text v) { eachPrice_ = std::move(v); }
  const Text& eachVipcode() const { return eachVipcode_; }
  void setEachVipcode(Text v) { eachVipcode_ = std::move(v); }
  const Text& marketPrice() const { return marketPrice_; }
  void setMarketPrice(Text v) { marketPrice_ = std::move(v); }
  const Text& monthPrice() const { return monthPrice_; }
  void setMonthPrice(Text v) { monthPrice_ = std::move(v); }
  const Text& monthPriceName() const { return monthPriceName_; }
  void setMonthPriceName(Text v) { monthPriceName_ = std::move(v); }
  const Text& monthVipcode() const { return monthVipcode_; }
  void setMonthVipcode(Text v) { monthVipcode_ = std::move(v); }
  // Differs by one letter from playLimit below: this one is a text that pageWithPlayInfo leaves
  // unset, the other a flag it reads from the reply.
  const Text& payLimit() const { return payLimit_; }
  void setPayLimit(Text v) { payLimit_ = std::move(v); }
  bool playLimit() const { return playLimit_; }
  void setPlayLimit(bool v) { playLimit_ = v; }
  const Text& tags() const { return tags_; }
  void setTags(Text v) { tags_ = std::move(v); }
  const Text& title() const { return title_; }
  void setTitle(Text v) { title_ = std::move(v); }
  // Comes from the caller of pageWithPlayInfo, like currentPid, and is not compared with the
  // reply.
  const Text& contentId() const { return contentId_; }
  void setContentId(Text v) { contentId_ = std::move(v); }
  // Filled from the reply's "productid", all in lower case.
  const Text& producetId() const { return producetId_; }
  void setProducetId(Text v) { producetId_ = std::move(v); }
  const Text& currentPid() const { return currentPid_; }
  void setCurrentPid(Text v) { currentPid_ = std::move(v); }
  const Text& liveId() const { return liveId_; }
  void setLiveId(Text v) { liveId_ = std::move(v); }
  // The page shares its streams with whoever else holds the pointers, so a change made through one
  // of them shows here too. The list is empty when the reply has no "videos" array.
  const std::vector<std::shared_ptr<VideoInfo>>& qualityVideoList() const { return qualityVideoList_; }
  void setQualityVideoList(std::vector<std::shared_ptr<VideoInfo>> v) { qualityVideoList_ = std::move(v); }
  const std::vector<std::shared_ptr<VideoInfo>>& SeriesVideoList() const { return SeriesVideoList_; }
  // Replaces the whole list and keeps the order given; sorting is done earlier, in
  // VideoInfo::episodesWithInfo.
  void setSeriesVideoList(std::vector<std::shared_ptr<VideoInfo>> v) { SeriesVideoList_ = std::move(v); }
  // Kept as raw JSON, so a reader has to check its shape before using it.
  const fnd::Json& videPoints() const { return videPoints_; }
  void setVidePoints(fnd::Json v) { videPoints_ = std::move(v); }
  // Null until a detail record is set, so test it before use.
  const std::shared_ptr<VideoInfo>& detailsVideoInfo() const { return detailsVideoInfo_; }
  void setDetailsVideoInfo(std::shared_ptr<VideoInfo> v) { detailsVideoInfo_ = std::move(v); }
  const std::shared_ptr<MediaInfo>& mediaInfo() const { return mediaInfo_; }
  void setMediaInfo(std::shared_ptr<MediaInfo> v) { mediaInfo_ = std::move(v); }
  // Separate from the picture inside detailsVideoInfo: setting one does not change the other.
  const Text& picURL() const { return picURL_; }
  void setPicURL(Text v) { picURL_ = std::move(v); }
  const Text& currentPlayUrl() const { return currentPlayUrl_; }
  void setCurrentPlayUrl(Text v) { currentPlayUrl_ = std::move(v); }
  long ptype() const { return ptype_; }
  void setPtype(long v) { ptype_ = v; }
  // Unsigned, so subtracting a larger time from it wraps round to a huge value instead of going
  // below zero.
  unsigned long playedTime() const { return playedTime_; }
  void setPlayedTime(unsigned long v) { playedTime_ = v; }
  // The reply's "length" as text; convert it before any arithmetic with playedTime.
  const Text& lengthss() const { return lengthss_; }
  void setLengthss(Text v) { lengthss_ = std::move(v); }
  // False on a new page whatever the user has marked, because pageWithPlayInfo does not read it;
  // it means little until the setter has been called.
  bool isFavorite() const { return isFavorite_; }
  void setIsFavorite(bool v) { isFavorite_ = v; }
  // Likewise 0 on a new page until the setter is called.
  long downLoadStatus() const { return downLoadStatus_; }
  void setDownLoadStatus(long v) { downLoadStatus_ = v; }

 private:
  Text addTime_;
  Text channelid_;
  Text eachPrice_;
  Text eachVipcode_;
  Text marketPrice_;
  Text monthPrice_;
  Text monthPriceName_;
  Text monthVipcode_;
  Text payLimit_;
  bool playLimit_ = false;
  Text tags_;
  Text title_;
  Text contentId_;
  Text producetId_;
  Text currentPid_;
  Text liveId_;
  std::vector<std::shared_ptr<VideoInfo>> qualityVideoList_;
  std::vector<std::shared_ptr<VideoInfo>> SeriesVideoList_;
  fnd::Json videPoints_;
  std::shared_ptr<VideoInfo> detailsVideoInfo_;
  std::shared_ptr<MediaInfo> mediaInfo_;
  Text picURL_;
  Text currentPlayUrl_;
  long ptype_ = 0;
  unsigned long playedTime_ = 0;
  Text lengthss_;
  bool isFavorite_ = false;
  long downLoadStatus_ = 0;
};
