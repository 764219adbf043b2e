/*
 * Fills a content item from one JSON dictionary and derives from the stored fields what a page
 * shows and what a tap opens. Setup also builds the date range that liveType compares with the
 * clock; the live caption and the choice made by validLiveMediaItem both rest on that answer.
 * Opening an item copies its fields into a ticket and hands that to TicketRouter.
 */
#include "src/model/MediaItem.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/TicketRouter.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "src/support/BPDateRange.hpp"

namespace {

using record::nonEmpty;

// The first of the two spellings that holds a text wins; the text must be a full time stamp.
std::optional<fnd::TimePoint> timeStamp(const fnd::Json& dictionary, std::string_view key,
                                        std::string_view other) {
  auto text = record::string(dictionary, key);
  // The second key is tried only when the first gives no text; a first text that does not parse is
  // not replaced by the second.
  if (!text) text = record::string(dictionary, other);
  return record::serverTime(text);
}

}  // namespace

// The result is never null; input that is not a dictionary gives an item whose own fields keep
// their defaults.
std::shared_ptr<MediaItem> MediaItem::initWithDictionary(const fnd::Json& dictionary) {
  auto item = std::make_shared<MediaItem>();
  item->setupWithDictionary(dictionary);
  return item;
}

std::string MediaItem::imagePath(const std::string& path) {
  if (path.starts_with("http")) return path;
  // Plain concatenation without a separator: "h/" and "a.png" give "h/a.png". Without the default
  // the path comes back unchanged.
  return fnd::UserDefaults::standard().string("ZEVO4G_img").value_or("") + path;
}

void MediaItem::setupWithDictionary(const fnd::Json& d) {
  BPBaseDataModel::setupWithDictionary(d);
  if (!record::isDictionary(d)) return;
  liveId_ = record::string(d, "liveId");
  freeLiveId_ = record::string(d, "freeLiveId");
  productId_ = record::string(d, "productId");
  title_ = record::string(d, "title");
  clickParam_ = record::string(d, "clickParam");
  clickType_ = record::integer(d, "clickType");
  cover_ = record::string(d, "cover");
  // Joined already here, while imgM7_ and himgM7_ stay as read until imageURL joins them. imageURL
  // passes the cover through imagePath too, which leaves it alone once it begins with "http".
  if (cover_) cover_ = imagePath(*cover_);
  recommendid_ = record::string(d, "recommendid");
  startTime_ = timeStamp(d, "startTime", "starttime");
  endTime_ = timeStamp(d, "endTime", "endtime");
  contentId_ = record::string(d, "contentId");
  subscript_ = record::string(d, "subscript");
  openType_ = record::integer(d, "openType");
  pid_ = record::string(d, "pid");
  status_ = record::integer(d, "status");
  isrecord_ = record::flag(d, "isrecord");
  lmessageid_ = record::string(d, "lmessageid");
  messagename_ = record::string(d, "messagename");
  aclist_ = record::string(d, "aclist");
  // Has to follow the two time stamps above, since the range takes their values at this point.
  dateRange_ = std::make_shared<BPDateRange>(startTime_, endTime_);
  duration_ = record::integer(d, "duration");
  isEdit_ = record::integer(d, "isedit") != 0;
  state_ = record::integer(d, "state");
  countryName_ = record::string(d, "countryName");
  siteFolderId_ = record::integer(d, "siteFolderId");
  seriesCount_ = record::integer(d, "seriescount");
  categoryId_ = record::string(d, "categoryId");
  imgM7_ = record::string(d, "imgM7");
  himgM7_ = record::string(d, "himgM7");
  contentType_ = record::string(d, "contentType");
  ppvStyle_ = record::integer(d, "ppvStyle");
  descriptionText_ = replyText(d, "description");
  // An empty description is stored as absent, so a presence test is enough after setup.
  if (descriptionText_ && descriptionText_->empty()) descriptionText_.reset();
  plats_ = record::integer(d, "plats");
  nowSeriesCount_ = record::integer(d, "nowseriescount");
  seriesId_ = record::integer(d, "seriesId");
  publishTime_ = record::string(d, "publishTime");
  aspect_ = record::string(d, "aspect");
  activityJoin_ = record::string(d, "activityjoin");
}

long MediaItem::liveType() const {
  // An item that was never set up has no range and counts as ended.
  if (!dateRange_) return 1;
  // The range numbers its answers differently: its 0 becomes 1 (ended), its 1 becomes 0 (on air),
  // and anything else becomes 2 (coming).
  switch (dateRange_->compareDate(fnd::Clock::now())) {
    case 0:
      return 1;
    case 1:
      return 0;
    default:
      return 2;
  }
}

std::string MediaItem::liveCategoryTitleDescription() const {
  // The label for type 2, which the switch leaves untouched.
  const char* label = "精彩预告";
  switch (liveType()) {
    case 0:
      label = "正在直播";
      break;
    case 1:
      label = "精彩回看";
      break;
  }
  return std::string(label) + "：" + title_.value_or("");
}

bool MediaItem::forLive() const {
  return nonEmpty(liveId_) || nonEmpty(freeLiveId_);
}

std::optional<std::string> MediaItem::imageURL() const {
  // Presence decides, not content: an empty imgM7_ still wins over a filled cover_.
  const Text& chosen = imgM7_ ? imgM7_ : cover_ ? cover_ : himgM7_;
  if (!chosen) return std::nullopt;
  return imagePath(*chosen);
}

std::optional<std::string> MediaItem::subTitle() const {
  if (nonEmpty(subscript_)) return subscript_;
  if (nonEmpty(aspect_)) return aspect_;
  if (nowSeriesCount_ >= 1) {
    // With 12 of 12 episodes the text is "已完结", with 8 of 12 it is "更新至8集"; a count of 0 gives no
    // subtitle.
    if (nowSeriesCount_ == seriesCount_) return "已完结";
    return "更新至" + std::to_string(nowSeriesCount_) + "集";
  }
  return std::nullopt;
}

void MediaItem::makeFlyFrom(std::shared_ptr<ui::ViewController> from) {
  auto ticket = TicketRouter::makeTicket();
  // The first filled id decides the address and play type. With none of the three, neither is set
  // here, yet the ticket still flies with its click type and parameter.
  if (nonEmpty(freeLiveId_)) {
    ticket->setUrl(freeLiveId_);
    ticket->setPlaytype(0);
  } else if (nonEmpty(liveId_)) {
    ticket->setUrl(liveId_);
    ticket->setPlaytype(0);
  } else if (nonEmpty(contentId_)) {
    ticket->setUrl(contentId_);
    ticket->setPlaytype(1);
    // Play type 2 needs both ids; with just one of them the content stays at play type 1.
    if (nonEmpty(productId_) && nonEmpty(pid_)) {
      ticket->setPlaytype(2);
      ticket->setExtraUrl(pid_);
    }
  }
  ticket->setClickProgram(clickParam_);
  ticket->setClicktype(static_cast<std::int32_t>(clickType_));
  ticket->setMediaInfo(MediaInfo::infoWithMediaItem(self<MediaItem>()));
  ticket->setProductID(productId_);
  ticket->setPicPath(cover_);
  ticket->setTitle(title_);
  TicketRouter::fly(std::move(ticket), std::move(from));
}

std::shared_ptr<MediaItem> validLiveMediaItem(const std::vector<std::shared_ptr<MediaItem>>& items) {
  std::shared_ptr<MediaItem> ended, coming;
  for (const auto& item : items) {
    // Null entries are skipped. For ended A, coming B, ended C the result is C, as each ended item
    // replaces the one before.
    if (!item) continue;
    switch (item->liveType()) {
      case 0:
        return item;
      case 1:
        ended = item;
        break;
      case 2:
        coming = item;
        break;
    }
  }
  return ended ? ended : coming;
}
