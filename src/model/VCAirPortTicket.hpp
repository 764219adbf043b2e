#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/model/DataModelSetup.hpp"

class VideoPageInfo;

// What a navigation is to open: a programme, a live channel or programme, a downloaded file, a
// page path or a web page, with its title and product. A plain record.
//
// playtype: 0 live channel (url = live id), 1 on-demand programme (url = content id),
// 2 live programme (url = live id, extraUrl = programme id), 3 downloaded file (url = its path).
class VCAirPortTicket {
 public:
  using Text = std::optional<std::string>;

  std::uint32_t areacode() const { return areacode_; }
  void setAreacode(std::uint32_t areacode) { areacode_ = areacode; }
  const Text& title() const { return title_; }
  void setTitle(Text title) { title_ = std::move(title); }
  std::int32_t clicktype() const { return clicktype_; }
  void setClicktype(std::int32_t clicktype) { clicktype_ = clicktype; }
  const Text& clickProgram() const { return clickProgram_; }
  void setClickProgram(Text clickProgram) { clickProgram_ = std::move(clickProgram); }
  const Text& tokenStr() const { return tokenStr_; }
  void setTokenStr(Text tokenStr) { tokenStr_ = std::move(tokenStr); }
  std::uint32_t tag() const { return tag_; }
  void setTag(std::uint32_t tag) { tag_ = tag; }
  const Text& url() const { return url_; }
  void setUrl(Text url) { url_ = std::move(url); }
  const Text& extraUrl() const { return extraUrl_; }
  void setExtraUrl(Text extraUrl) { extraUrl_ = std::move(extraUrl); }
  const Text& picPath() const { return picPath_; }
  void setPicPath(Text picPath) { picPath_ = std::move(picPath); }
  std::uint32_t playtype() const { return playtype_; }
  void setPlaytype(std::uint32_t playtype) { playtype_ = playtype; }
  std::int32_t datetype() const { return datetype_; }
  void setDatetype(std::int32_t datetype) { datetype_ = datetype; }
  std::uint32_t playedTime() const { return playedTime_; }
  void setPlayedTime(std::uint32_t playedTime) { playedTime_ = playedTime; }
  const Text& productID() const { return productID_; }
  void setProductID(Text productID) { productID_ = std::move(productID); }
  // The play page attached by the router or the detail screen.
  const std::shared_ptr<VideoPageInfo>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<VideoPageInfo> userInfo) { userInfo_ = std::move(userInfo); }
  // The content record the ticket was made from.
  const std::shared_ptr<DataModelSetup>& mediaInfo() const { return mediaInfo_; }
  void setMediaInfo(std::shared_ptr<DataModelSetup> mediaInfo) { mediaInfo_ = std::move(mediaInfo); }

 private:
  std::uint32_t areacode_ = 0;
  Text title_;
  std::int32_t clicktype_ = 0;
  Text clickProgram_;
  Text tokenStr_;
  std::uint32_t tag_ = 0;
  Text url_;
  Text extraUrl_;
  Text picPath_;
  std::uint32_t playtype_ = 0;
  std::int32_t datetype_ = 0;
  std::uint32_t playedTime_ = 0;
  Text productID_;
  std::shared_ptr<VideoPageInfo> userInfo_;
  std::shared_ptr<DataModelSetup> mediaInfo_;
};
