/*
 * Delivers the channel list either from JSON text held in the program or from the service's
 * content index. Both ways end in the model's finish block, which has to be set before the request
 * is made, and neither reshapes the result on the way.
 */
#include "src/channel/channelCenter.hpp"

#include "src/datacenter/ContentIndexRequest.hpp"

namespace {

constexpr const char* kChannelList = R"({"data": [
  {"title": "资讯", "clickType": 3, "clickParam": "/clt4/czpd/xw/IPHONE/sy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "音乐", "clickType": 3, "clickParam": "/clt4/czpd/yy/iphoneclient/sy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "原创", "clickType": 3, "clickParam": "/clt4/czpd/yc/iphone/iphonesy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "影视", "clickType": 3, "clickParam": "/clt4/czpd/ys/ysgb/iphone/ys/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "娱乐", "clickType": 3, "clickParam": "/clt4/czpd/yl/tjgj201305/IPONEmh/yule/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "传奇", "clickType": 3, "clickParam": "/clt4/czpd/cq/iPhone/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "体育", "clickType": 3, "clickParam": "/clt4/czpd/ty/iphone/iphone/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "法制", "clickType": 3, "clickParam": "/clt4/czpd/fz/999/2/iphonesy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "综艺", "clickType": 3, "clickParam": "/clt4/czpd/zy/whq/iphone/sy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "动漫", "clickType": 3, "clickParam": "/clt4/czpd/dm/iPhone/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "游戏", "clickType": 3, "clickParam": "/clt4/czpd/yx/yywhgj/iphone/sy/index.json", "cover": "/image/10/998/406.jpg"},
  {"title": "生活", "clickType": 3, "clickParam": "/clt4/czpd/sh/whjd/iphone/index.json", "cover": "/image/10/998/406.jpg"}
]})";

}  // namespace

const fnd::Json& channelCenter::builtInChannels() {
  // Parsed on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The parse result is unwrapped without a fallback, so an edit of the text above must
  // leave it valid JSON.
  static const fnd::Json list = fnd::json::parse(kChannelList).value();
  return list;
}

void channelCenter::requestDatas(const std::string&) {
  if (modelFinishBlock()) modelFinishBlock()(builtInChannels());
}

void channelCenter::requestData() {
  // The block is read at the time of the call; one set afterwards does not get this reply.
  askService(kChannelsPath, modelFinishBlock());
}

void channelCenter::askService(const std::string& path, const ModelFinishBlock& finish) {
  // The block is copied into the reply handler, which touches no channelCenter, so the object that
  // asked need not outlive the request.
  ContentIndexRequest::send(ContentIndexRequest::sectionParams(path),
                            [finish](const fnd::Json& reply) {
                              if (finish) finish(reply);
                            },
                            [](const std::optional<ServiceError>&) {});
}
