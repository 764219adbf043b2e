/*
 * Chooses between two toast helpers, so a caller can hand over its optional error without testing
 * it first.
 */
#include "src/account/AccountFailure.hpp"

#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/datacenter/ServiceResponse.hpp"

void showAccountFailure(const std::optional<ServiceError>& error) {
  if (error)
    NSErrorBpExtension::makeToast(error);
  else
    NSStringBpToast::makeToast(ServiceResponse::kNoMessageText);
}
