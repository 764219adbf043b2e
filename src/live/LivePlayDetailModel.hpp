#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

class LiveMediaInfo;

// The request model behind a live programme's detail: what the programme detail screen asks of
// the service about a live channel. Every request is a GET through the data centre to
// "<ZEVO4G>/Internet?<group>"; each calls exactly one of its blocks, on the main thread, with
// the data centre's error unchanged on failure. It keeps nothing between calls.
class LivePlayDetailModel : public TWModel {
 public:
  using Text = std::optional<std::string>;
  using LiveInfoBlock = std::function<void(const std::shared_ptr<LiveMediaInfo>& info)>;

  static constexpr const char* kLiveProgramInfoGroup = "ac=program&f=liveProgramInfo";
  static constexpr const char* kNoActivityText = "无活动信息";

  // The channel's programme on air that carries a flash-sale activity: sends `liveid` and
  // `livetime` (now as "yyyyMMddHHmmss" in the device's zone); without a live id neither is sent.
  // The reply's `info` becomes one record; a record without an activity id (or no `info`)
  // fails with code 0 "无活动信息".
  void queryLiveProgrameInfoWithLiveID(const Text& liveID, LiveInfoBlock finished, DataFailedBlock failed);
};
