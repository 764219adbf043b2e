#include "src/player/VideoPlayModel.hpp"

#include <algorithm>

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/model/VideoInfo.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/service/ZEVO_API_Log.hpp"

namespace {

using Text = VideoPlayModel::Text;

constexpr const char* kPlayGroup = "ac=play&";
constexpr const char* kFreePlayGroup = "ac=play&freeflag=1&";
// The service client drops the empty piece after a trailing "&", so this is "ac=play&" on the wire.
constexpr const char* kDownloadInfoGroup = "ac=play";
constexpr const char* kProgramGroup = "ac=program&";
constexpr const char* kIndexGroup = "ac=index&";

// The attributes asked of a programme's details: the landscape list, and the portrait list with
// the credits. Repeated names are sent as they stand.
constexpr const char* kDetailAttrs =
    "contentId,productId,seriescount,playcount,guests,releasyear,categoryName,subcategoryName,"
    "averageScoreValue,description,cast,contenttype,averageScoreValue,recommendations,contenttype,";
constexpr const char* kPortraitExtraAttrs = ",director,host,updatetime,originalcountry,ismulti,clickparam";

std::string detailAttrs(bool portrait) {
  return std::string(kDetailAttrs) + (portrait ? "imgM7" : "himgM7") + ",length" +
         (portrait ? kPortraitExtraAttrs : "");
}

// The parameters of a programme request (details, episodes): the function, the content id,
// the attributes asked for, and the fixed paging and order.
fnd::Json programParams(const char* function, const Text& contentId, const std::string& otherAttrs) {
  return {{"f", function},
          {"pcode", "4"},
          {"contentid", contentId.value_or("")},
          {"lan", "1"},
          {"eggpain", "true"},
          {"orderby", "createtime"},
          {"otherAttrs", otherAttrs},
          {"pno", "1"},
          {"psize", "1000"},
          {"ptype", "1"}};
}

std::optional<ServiceError> dataError() {
  return NSErrorBpExtension::errorWithCode(VideoPlayModel::kDataErrorCode, VideoPlayModel::kDataErrorText);
}

void logError(const std::optional<ServiceError>& error) {
  if (!error) {
    ZEVO_API_Log::console("error -- (null)");
    return;
  }
  ZEVO_API_Log::console("error -- Error Domain=" + error->domain + " Code=" + std::to_string(error->code) +
                        " \"" + error->localizedDescription + "\"");
}

void fail(const VideoPlayModel::FailedBlock& failed, const std::optional<ServiceError>& error) {
  if (failed) failed(error);
}

bool nonEmpty(const Text& text) {
  return text && !text->empty();
}

// Whether the live id is what the play type sends (else the content id).
bool sendsLiveId(long playType) {
  return playType == VideoPlayModel::kLiveChannel || playType == VideoPlayModel::kLiveProgramme;
}

// The id a play-information request names: the ticket's url, else the id of the sent kind
// that the ticket's content record carries; none when neither is there.
Text playId(long playType, const VCAirPortTicket& ticket) {
  if (nonEmpty(ticket.url())) return ticket.url();
  if (auto record = std::dynamic_pointer_cast<MediaInfo>(ticket.mediaInfo())) {
    const Text& id = sendsLiveId(playType) ? record->liveId() : record->contentID();
    if (nonEmpty(id)) return id;
  }
  return std::nullopt;
}

struct PlayRequest {
  fnd::Json params;
  std::string group;
};

std::optional<PlayRequest> playRequest(long playType, const std::string& id, const VCAirPortTicket& ticket) {
  switch (playType) {
    case VideoPlayModel::kLiveChannel:
      return PlayRequest{{{"f", "mobileLivePlayInfo"}, {"pcode", "4"}, {"liveid", id}, {"protocols", "0,1"}},
                         kPlayGroup};
    case VideoPlayModel::kOnDemand:
      return PlayRequest{{{"f", "mobilePlayInfo"}, {"pcode", "4"}, {"contentid", id}, {"plat", "32"}},
                         kFreePlayGroup};
    case VideoPlayModel::kLiveProgramme:
      return PlayRequest{{{"f", "mobileScheduleInfo"},
                          {"pcode", "4"},
                          {"liveid", id},
                          {"contentid", ticket.extraUrl().value_or("")},
                          {"protocols", "0,1"}},
                         kFreePlayGroup};
    case VideoPlayModel::kDownloadInfo:
      return PlayRequest{{{"f", "DownLoadInfo"}, {"pcode", "4"}, {"contentid", id}, {"plat", "32"}},
                         kDownloadInfoGroup};
    default:
      return std::nullopt;
  }
}

// Whether a reply value may stand where a list is expected: a list, or nothing at all.
bool isListOrAbsent(const fnd::Json& value) {
  return value.is_array() || value.is_null();
}

// The page of a play-information reply; none when its "info" is not a dictionary or its
// "videos" is something other than a list.
std::shared_ptr<VideoPageInfo> pageOfReply(const fnd::Json& reply, Text contentId, Text currentPid) {
  const fnd::Json& info = record::at(reply, "info");
  if (!record::isDictionary(info) || !isListOrAbsent(record::at(info, "videos"))) return nullptr;
  return VideoPageInfo::pageWithPlayInfo(info, std::move(contentId), std::move(currentPid));
}

void sendProgramRequest(const fnd::Json& params, DataFinishedBlock finished, DataFailedBlock failed) {
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(params, VideoPlayModel::requestURL(kProgramGroup),
                                                            std::move(finished), std::move(failed));
}

// The details request, free of the model so that a chain outlives it. The picture fallback is
// sent after the details were delivered; its answer only completes the delivered record.
void fetchDetails(const Text& contentId, bool portrait, VideoPlayModel::DetailsBlock finished,
                  VideoPlayModel::FailedBlock failed) {
  sendProgramRequest(
      programParams("pinfo", contentId, detailAttrs(portrait)),
      [contentId, portrait, finished = std::move(finished), failed](const fnd::Json& reply) {
        const fnd::Json& info = record::at(reply, "info");
        if (!record::isDictionary(info)) {
          fail(failed, dataError());
          return;
        }
        auto details = VideoInfo::detailWithDictionary(info, portrait);
        if (!nonEmpty(details->picURL())) {
          sendProgramRequest(
              programParams("pinfo", contentId, detailAttrs(!portrait)),
              [details, portrait](const fnd::Json& second) {
                const fnd::Json& secondInfo = record::at(second, "info");
                if (record::isDictionary(secondInfo))
                  details->fillPictureFromSecondDetail(secondInfo, portrait);
              },
              // The details are with the caller already; a second answer would reach it twice.
              [](const std::optional<ServiceError>& error) { logError(error); });
        }
        if (finished) finished(details);
      },
      [portrait, failed](const std::optional<ServiceError>& error) {
        if (!portrait) logError(error);
        fail(failed, error);
      });
}

}  // namespace

std::string VideoPlayModel::requestURL(const std::string& group) {
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + group;
}

void VideoPlayModel::requestDataByType(long playType, const std::shared_ptr<VCAirPortTicket>& ticket,
                                       PageBlock finished, FailedBlock faild) {
  Text id = ticket ? playId(playType, *ticket) : std::nullopt;
  auto request = id ? playRequest(playType, *id, *ticket) : std::nullopt;
  if (!request) {
    fail(faild, dataError());
    return;
  }
  fetchMeidaInfoByType(playType, request->params, requestURL(request->group), ticket, std::move(finished),
                       std::move(faild));
}

void VideoPlayModel::fetchMeidaInfoByType(long playType, const std::optional<fnd::Json>& requestDic,
                                          const Text& baseURL, const std::shared_ptr<VCAirPortTicket>& ticket,
                                          PageBlock finished, FailedBlock faild) {
  if (!requestDic || !nonEmpty(baseURL) || !ticket) {
    fail(faild, dataError());
    return;
  }
  auto failed = [faild](const std::optional<ServiceError>& error) {
    logError(error);
    fail(faild, error);
    if (error && !DataCenter::isAnsweredByNotification(error))
      ZEVOAlertView::showZVHudWithBody(error->localizedDescription, 5, kFailureHudSeconds);
  };
  Text contentId = playId(playType, *ticket);
  Text currentPid = ticket->extraUrl();
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      *requestDic, *baseURL,
      [playType, contentId, currentPid, finished = std::move(finished), failed](const fnd::Json& reply) {
        auto page = pageOfReply(reply, contentId, currentPid);
        if (!page) {
          failed(dataError());
          return;
        }
        if (playType != kOnDemand && playType != kDownloadInfo) {
          if (finished) finished(page);
          return;
        }
        fetchDetails(
            contentId, playType == kOnDemand,
            [page, finished](const std::shared_ptr<VideoInfo>& details) {
              page->setDetailsVideoInfo(details);
              if (finished) finished(page);
            },
            [page, finished](const std::optional<ServiceError>&) {
              if (finished) finished(page);
            });
      },
      failed);
}

void VideoPlayModel::fetchVODMediaInfo(const Text& contentId, bool isVerticalPic, DetailsBlock finishedBlock,
                                       FailedBlock failedBlock) {
  fetchDetails(contentId, isVerticalPic, std::move(finishedBlock), std::move(failedBlock));
}

void VideoPlayModel::fetchSeriesInfo(const Text& contentId, SeriesBlock finishedBlock,
                                     FailedBlock failedBlock) {
  auto failed = [failedBlock](const std::optional<ServiceError>& error) {
    logError(error);
    fail(failedBlock, error);
  };
  sendProgramRequest(
      programParams("programSearch", contentId, "contentId,productId"),
      [finishedBlock = std::move(finishedBlock), failed](const fnd::Json& reply) {
        const fnd::Json& info = record::at(reply, "info");
        if (!info.is_null() && !info.is_object()) return failed(dataError());
        if (info.is_object() && !isListOrAbsent(record::at(info, "data"))) return failed(dataError());
        // The records list the highest episode first; the list shows the first one first.
        auto episodes = VideoInfo::episodesWithInfo(info);
        std::reverse(episodes.begin(), episodes.end());
        if (finishedBlock) finishedBlock(episodes);
      },
      failed);
}

void VideoPlayModel::requestLikeProgramWithContentID(const Text& /*contentId*/, const Text& /*productId*/,
                                                     DataFinishedBlock finishedBlock,
                                                     FailedBlock failedBlock) {
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      ContentIndexRequest::pageParams(ContentIndexRequest::kRelatedProgrammesPath), requestURL(kIndexGroup),
      [finishedBlock = std::move(finishedBlock)](const fnd::Json& reply) {
        ZEVO_API_Log::debug("VideoPlayModel", "-requestLikeProgramWithContentID---" + fnd::json::dump(reply));
        if (finishedBlock) finishedBlock(reply);
      },
      [failedBlock](const std::optional<ServiceError>& error) {
        logError(error);
        fail(failedBlock, error);
      });
}
