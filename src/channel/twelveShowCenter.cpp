/*
 * Supplies the menu's channels, either at once from a list adapted from channelCenter's or by
 * asking the service.
 */
#include "src/channel/twelveShowCenter.hpp"

#include "src/channel/channelCenter.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"

const fnd::Json& twelveShowCenter::builtInChannels() {
  static const fnd::Json list = [] {
    // Works on a copy, leaving channelCenter's list unchanged; the titles are replaced by
    // position, so its order matters.
    fnd::Json channels = channelCenter::builtInChannels();
    auto& entries = channels["data"];
    entries[1]["title"] = "MV";
    entries[5]["title"] = "纪实";
    return channels;
  }();
  return list;
}

void twelveShowCenter::requestDatas(const std::optional<std::string>&) {
  if (modelFinishBlock()) modelFinishBlock()(builtInChannels());
}

void twelveShowCenter::requestData() {
  channelCenter::askService(ContentIndexRequest::kChannelsPath, modelFinishBlock());
}
