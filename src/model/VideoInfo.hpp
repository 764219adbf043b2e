#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"

// One stream of a play page, one programme's details, or one episode of a series. All fields
// are texts; a number in the reply is kept as its decimal text.
class VideoInfo {
 public:
  using Text = std::optional<std::string>;

  // One element of the play-info reply's "videos": length, URL, quality name and id, stream id.
  static std::shared_ptr<VideoInfo> streamWithDictionary(const fnd::Json& video);
  // The programme detail reply's "info". `portrait` asks for the portrait picture ("imgM7")
  // with the credits, else the landscape one ("himgM7").
  static std::shared_ptr<VideoInfo> detailWithDictionary(const fnd::Json& info, bool portrait);
  // When the first detail reply had no picture, a second one fills it from the other key.
  void fillPictureFromSecondDetail(const fnd::Json& info, bool portrait);
  // One episode: title, episode number, content and product ids.
  static std::shared_ptr<VideoInfo> episodeWithDictionary(const fnd::Json& episode);
  // The episodes of the episode list reply's "info" (its "data"), highest episode number first.
  // Numbers, and texts that read as whole numbers, compare by value (episode 10 after 9);
  // other texts compare character by character and follow the numbers.
  static std::vector<std::shared_ptr<VideoInfo>> episodesWithInfo(const fnd::Json& info);

  // The name the player shows for a quality id: 2 "标清", 8 "高清", 16 "超清", 4096 "原画";
  // empty for any other id.
  static std::string qualityNameForId(long qualityId);

  const Text& duration() const { return duration_; }
  void setDuration(Text v) { duration_ = std::move(v); }
  const Text& playUrl() const { return playUrl_; }
  void setPlayUrl(Text v) { playUrl_ = std::move(v); }
  const Text& qualityName() const { return qualityName_; }
  void setQualityName(Text v) { qualityName_ = std::move(v); }
  const Text& quaityId() const { return quaityId_; }
  void setQuaityId(Text v) { quaityId_ = std::move(v); }
  const Text& vid() const { return vid_; }
  void setVid(Text v) { vid_ = std::move(v); }
  const Text& title() const { return title_; }
  void setTitle(Text v) { title_ = std::move(v); }
  const Text& seriesId() const { return seriesId_; }
  void setSeriesId(Text v) { seriesId_ = std::move(v); }
  const Text& productId() const { return productId_; }
  void setProductId(Text v) { productId_ = std::move(v); }
  const Text& contentId() const { return contentId_; }
  void setContentId(Text v) { contentId_ = std::move(v); }
  const Text& categoryName() const { return categoryName_; }
  void setCategoryName(Text v) { categoryName_ = std::move(v); }
  const Text& subcategoryName() const { return subcategoryName_; }
  void setSubcategoryName(Text v) { subcategoryName_ = std::move(v); }
  const Text& seriescount() const { return seriescount_; }
  void setSeriescount(Text v) { seriescount_ = std::move(v); }
  const Text& cast() const { return cast_; }
  void setCast(Text v) { cast_ = std::move(v); }
  // The programme's description text.
  const Text& description() const { return description_; }
  void setDescription(Text v) { description_ = std::move(v); }
  const Text& releasyear() const { return releasyear_; }
  void setReleasyear(Text v) { releasyear_ = std::move(v); }
  const Text& picURL() const { return picURL_; }
  void setPicURL(Text v) { picURL_ = std::move(v); }
  const Text& contenttype() const { return contenttype_; }
  void setContenttype(Text v) { contenttype_ = std::move(v); }
  const Text& lengths() const { return lengths_; }
  void setLengths(Text v) { lengths_ = std::move(v); }
  const Text& guests() const { return guests_; }
  void setGuests(Text v) { guests_ = std::move(v); }
  const Text& director() const { return director_; }
  void setDirector(Text v) { director_ = std::move(v); }
  const Text& host() const { return host_; }
  void setHost(Text v) { host_ = std::move(v); }
  const Text& updatetime() const { return updatetime_; }
  void setUpdatetime(Text v) { updatetime_ = std::move(v); }
  const Text& originalcountry() const { return originalcountry_; }
  void setOriginalcountry(Text v) { originalcountry_ = std::move(v); }

 private:
  Text duration_;
  Text playUrl_;
  Text qualityName_;
  Text quaityId_;
  Text vid_;
  Text title_;
  Text seriesId_;
  Text productId_;
  Text contentId_;
  Text categoryName_;
  Text subcategoryName_;
  Text seriescount_;
  Text cast_;
  Text description_;
  Text releasyear_;
  Text picURL_;
  Text contenttype_;
  Text lengths_;
  Text guests_;
  Text director_;
  Text host_;
  Text updatetime_;
  Text originalcountry_;
};
