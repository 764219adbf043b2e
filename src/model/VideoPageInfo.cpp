/*
 * Builds a play page from the reply's "info" in one pass. The two ids come from the caller, and
 * what is not read here, such as prices, episodes and favourite state, keeps its default until a
 * setter fills it.
 */
#include "src/model/VideoPageInfo.hpp"

#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/model/VideoInfo.hpp"

std::shared_ptr<VideoPageInfo> VideoPageInfo::pageWithPlayInfo(const fnd::Json& info, Text contentId,
                                                               Text currentPid) {
  auto page = std::make_shared<VideoPageInfo>();
  page->addTime_ = replyText(info, "addtime");
  page->channelid_ = replyText(info, "channelid");
  page->playLimit_ = record::flag(info, "playLimit");
  page->tags_ = replyText(info, "tags");
  page->title_ = replyText(info, "title");
  page->producetId_ = replyText(info, "productid");
  page->lengthss_ = replyText(info, "length");
  page->contentId_ = std::move(contentId);
  page->currentPid_ = std::move(currentPid);
  if (const fnd::Json* videos = fnd::json::array(info, "videos")) {
    for (const auto& video : *videos) {
      // Elements that are not objects are skipped, so the list can be shorter than "videos".
      if (video.is_object()) page->qualityVideoList_.push_back(VideoInfo::streamWithDictionary(video));
    }
  }
  return page;
}
