#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

class VCAirPortTicket;
class VideoInfo;
class VideoPageInfo;

// The play-information request model: turns a ticket into a play page with its streams, and
// fetches a programme's details, its episodes and the related-items page. It keeps nothing
// between calls; a running chain of requests holds the caller's blocks and the page itself, so
// it finishes even when the model is released. Every request goes through the data centre to
// "<ZEVO4G>/Internet?<group>" and every block runs on the main thread.
//
// Each operation calls exactly one of its two blocks, exactly once (an empty block drops that
// outcome), except mediaAuthByPlayType, which calls neither.
class VideoPlayModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using PageBlock = std::function<void(const std::shared_ptr<VideoPageInfo>& page)>;
  using DetailsBlock = std::function<void(const std::shared_ptr<VideoInfo>& details)>;
  using SeriesBlock = std::function<void(const std::vector<std::shared_ptr<VideoInfo>>& episodes)>;
  using FailedBlock = DataFailedBlock;

  // Play types of a ticket and a page.
  static constexpr long kLiveChannel = 0;
  static constexpr long kOnDemand = 1;
  static constexpr long kLiveProgramme = 2;
  static constexpr long kDownloadedFile = 3;
  static constexpr long kDownloadInfo = 4;

  // The error of a ticket without an id, a play type that has no request, and a reply that
  // is not what it should be: -1 "数据错误".
  static constexpr long kDataErrorCode = -1;
  static constexpr const char* kDataErrorText = "数据错误";
  // How long the text HUD of a failed play-information request stays.
  static constexpr double kFailureHudSeconds = 1.0;

  // The play page of the ticket. The id sent is the ticket's url, or when it has none the
  // content record's live id (play types 0 and 2) or content id (1 and 4); without one, and
  // for play type 3 or a type not listed above, the failed block gets -1 "数据错误" at once
  // and nothing is sent. Play types 1 and 4 complete the page with the programme's details
  // (portrait pictures for 1, landscape for 4); a failure of the details still delivers the
  // page, without them. A failure of the play information itself goes to the failed block and
  // is shown as a text HUD.
  void requestDataByType(long playType, const std::shared_ptr<VCAirPortTicket>& ticket, PageBlock finished,
                         FailedBlock faild);
  // The send step of requestDataByType: sends the prepared request and builds the page. No
  // parameters or no URL: the failed block gets -1 "数据错误" at once.
  void fetchMeidaInfoByType(long playType, const std::optional<fnd::Json>& requestDic, const Text& baseURL,
                            const std::shared_ptr<VCAirPortTicket>& ticket, PageBlock finished,
                            FailedBlock faild);
  // The programme's details. When the reply has no picture of the kind asked for, a second
  // request for the other kind follows after the details were delivered and fills picURL of the
  // same record when it answers; a failure of that second request is only logged.
  void fetchVODMediaInfo(const Text& contentId, bool isVerticalPic, DetailsBlock finishedBlock,
                         FailedBlock failedBlock);
  // The episodes of a programme, lowest episode number first.
  void fetchSeriesInfo(const Text& contentId, SeriesBlock finishedBlock, FailedBlock failedBlock);
  // The related-items page (the same page for every programme: neither id is sent), as the
  // reply came.
  void requestLikeProgramWithContentID(const Text& contentId, const Text& productId,
                                       DataFinishedBlock finishedBlock, FailedBlock failedBlock);
  // Sends nothing and calls neither block.
  void mediaAuthByPlayType(long /*playType*/, const Text& /*contentId*/, const Text& /*productId*/,
                           ModelFinishBlock /*finish*/, FailedBlock /*failed*/) {}

  // "<ZEVO4G>/Internet?" followed by the group text.
  static std::string requestURL(const std::string& group);
};
