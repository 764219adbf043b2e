/*
 * Announces a refresh, then asks the shared data centre for the home page and converts the reply
 * into a MediaAreaItem before passing it on.
 */
#include "src/home/MasterModel.hpp"

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/MediaAreaItem.hpp"

fnd::Json MasterModel::homeParams() {
  return ContentIndexRequest::homeParams(ContentIndexRequest::kHomePath, ContentIndexRequest::kHomeFreePath,
                                         ContentIndexRequest::kHomeVipPath);
}

std::string MasterModel::homeURL() {
  return ContentIndexRequest::url();
}

void MasterModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  // The flag is lowered before the post, so an observer that reads it during the notification
  // already finds false.
  fnd::UserDefaults::standard().setBool(kUpdatesKey, false);
  // Synchronous: the observers (the home screen's version check) run before the page is queued.
  fnd::NotificationCenter::defaultCenter().post(kUpdateNotification);
  // Both blocks are captured by copy, so they outlive this call, and either may be empty.
  DataCenter::sharedDataCenter().requestDataWithParams(
      homeParams(), homeURL(), "GET",
      [finish](const fnd::Json& reply) {
        auto page = MediaAreaItem::initWithDictionary(reply);
        if (finish) finish(page);
      },
      [faild](const std::optional<ServiceError>& error) {
        if (faild) faild(error);
      });
}
