/*
 * Posts a card's number and password and passes the outcome to one of two callbacks, either of
 * which may be empty.
 */
#include "src/commerce/KaJiHuoModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ServiceResponse.hpp"

void KaJiHuoModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  const std::string path = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=user&";
  // shared_from_this throws unless a shared_ptr owns the model, so it can't be a plain local
  // object.
  auto self = shared_from_this();
  DataCenter::sharedDataCenter().requestDataWithPostValues(
      fnd::Json{{"f", kFunction}, {"carNum", carNum_}}, fnd::Json{{"carPass", carPass_}}, path,
      [self, finish, faild](const fnd::Json& reply) {
        // A null, an array or {} ends here as a failure with code 0.
        if (!reply.is_object() || reply.empty()) {
          if (faild) faild(NSErrorBpExtension::errorWithCode(0, ServiceResponse::kNoDataText));
          return;
        }
        if (finish) finish(reply);
      },
      [self, faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}
