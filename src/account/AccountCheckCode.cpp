/*
 * Asks the service for an SMS code and turns whatever comes back into one HUD line. The callback
 * captures nothing, so it does not depend on the form that asked still being there.
 */
#include "src/account/AccountCheckCode.hpp"

#include "platform/foundation/Json.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API.hpp"

void AccountCheckCode::request(const std::string& type, const std::string& phone) {
  ZEVO_API::sendMessageWithFinishBlock(
      [](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
        ZEVOAlertView::showZVHudWithBody(replyText(body, error), 5, 1.0);
      },
      type, phone);
}

std::string AccountCheckCode::replyText(const std::optional<std::string>& body,
                                        const std::optional<ServiceError>& error) {
  if (error) return error->localizedDescription;
  if (!body) return ServiceResponse::kNoDataText;
  auto reply = fnd::json::parse(*body);
  // Valid JSON such as `[]` also ends here, so codeOf and the msg lookup only see objects.
  if (!reply.ok() || !reply->is_object()) return ServiceResponse::kNoDataText;
  if (ServiceResponse::codeOf(*reply) == 0) return kSentText;
  return fnd::json::string(*reply, "msg").value_or("");
}
