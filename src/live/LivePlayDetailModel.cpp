#include "src/live/LivePlayDetailModel.hpp"

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/BPDateFormatter.hpp"

namespace {

constexpr unsigned long kLiveTimeStyle = 4;  // "yyyyMMddHHmmss"

}  // namespace

void LivePlayDetailModel::queryLiveProgrameInfoWithLiveID(const Text& liveID, LiveInfoBlock finished,
                                                          DataFailedBlock failed) {
  fnd::Json params = fnd::Json::object();
  if (liveID) {
    params["liveid"] = *liveID;
    params["livetime"] = BPDateFormatter::stringFromDate(fnd::Clock::now(), kLiveTimeStyle);
  }
  const std::string url =
      fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + kLiveProgramInfoGroup;
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, url, "GET",
      [finished, failed](const fnd::Json& reply) {
        const fnd::Json& info = record::at(reply, "info");
        auto programme = std::make_shared<LiveMediaInfo>();
        if (info.is_object()) programme->setupWithDictionary(info);
        if (!programme->activityid() || programme->activityid()->empty()) {
          if (failed) failed(NSErrorBpExtension::errorWithCode(0, kNoActivityText));
          return;
        }
        if (finished) finished(programme);
      },
      [failed](const std::optional<ServiceError>& error) {
        if (failed) failed(error);
      });
}
