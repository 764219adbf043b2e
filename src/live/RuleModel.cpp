/*
 * Sends the rules request and separately splits a rules dictionary into its two pages; the
 * request's reply is only logged and does not reach the splitting code.
 */
#include "src/live/RuleModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/ReplyText.hpp"
#include "src/service/ZEVO_API_Log.hpp"

void RuleModel::requestData(ModelFinishBlock, ModelFailedBlock) {
  // An unset "ZEVO4G" default reads as empty, so the address is then just "/Internet?ac=order&".
  const std::string url = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=order&";
  DataCenter::sharedDataCenter().requestDataWithParams(
      fnd::Json::object(), url, "GET",
      [](const fnd::Json& reply) { ZEVO_API_Log::info("rules", reply.dump()); },
      [](const std::optional<ServiceError>& error) { NSErrorBpExtension::makeToast(error); });
}

std::vector<std::shared_ptr<RuleModel>> RuleModel::upDateDataWith(const fnd::Json& d) {
  auto text = [&](const char* key) { return replyText(d, key).value_or(""); };
  return {std::make_shared<RuleModel>(text("tab1"), text("tab1Msg")),
          std::make_shared<RuleModel>(text("tab2"), text("tab2Msg"))};
}
