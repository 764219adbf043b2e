#include "src/live/LiveViewModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/RecordValue.hpp"
#include "src/support/BPDateFormatter.hpp"

namespace {

std::string interfaceUrl(const char* group) {
  std::string base = fnd::UserDefaults::standard().string("ZEVO4G").value_or("");
  return base + "/Internet?" + group;
}

std::optional<fnd::TimePoint> stamp(const fnd::Json& entry, const char* key) {
  auto text = record::string(entry, key);
  if (!text) return std::nullopt;
  return BPDateFormatter::dateFromString(*text, 0);
}

}  // namespace

void LiveViewModel::mergeNowPlaying(const fnd::Json& info, const ItemList& list) {
  if (!info.is_array()) return;
  for (const auto& item : list) {
    if (!item || !item->liveId()) continue;
    for (const auto& entry : info) {
      if (!entry.is_object() || record::string(entry, "liveid") != item->liveId()) continue;
      item->setDuration(record::integer(entry, "duration"));
      item->setIsEdit(record::integer(entry, "isedit") != 0);
      item->setIsrecord(record::integer(entry, "isrecord") != 0);
      item->setState(record::integer(entry, "state"));
      item->setTitle(record::string(entry, "title"));
      item->setStartTime(stamp(entry, "starttime"));
      item->setEndTime(stamp(entry, "endtime"));
      item->setPid(record::string(entry, "pid"));
      break;
    }
  }
}

void LiveViewModel::requestCurrentLiveParamByLiveID(const std::string& liveIds, const ItemList& list,
                                                    CurrentFinishBlock finishBlock,
                                                    CurrentFailedBlock faild) {
  if (list.empty()) {
    if (faild) faild();
    return;
  }
  fnd::Json params = {{"liveid", liveIds}};
  DataCenter::sharedDataCenter().requestDataWithParams(
      params, interfaceUrl(kNowProgramGroup), "GET",
      [list, finishBlock](const fnd::Json& reply) {
        mergeNowPlaying(record::at(reply, "info"), list);
        if (finishBlock) finishBlock(list);
      },
      [faild](const std::optional<ServiceError>&) {
        if (faild) faild();
      });
}
