/*
 * Makes an error from a code and a description, and hands an error's description to the toast
 * code.
 */
#include "src/datacenter/NSErrorBpExtension.hpp"

#include "src/datacenter/NSStringBpToast.hpp"

std::optional<ServiceError> NSErrorBpExtension::errorWithCode(long long code, const TextArg& desc) {
  // The code alone makes no error, so a caller with an empty description gets nothing even for a
  // failure code.
  if (!desc.isText() || desc.text().empty()) return std::nullopt;
  return ServiceError{kDomain, code, desc.text(), fnd::Json{{kLocalizedDescriptionKey, desc.text()}}};
}

void NSErrorBpExtension::makeToastOnView(const std::optional<ServiceError>& error, const ui::ViewRef& view) {
  if (error) NSStringBpToast::makeToastOnView(error->localizedDescription, view);
}

void NSErrorBpExtension::makeToast(const std::optional<ServiceError>& error) {
  makeToastOnView(error, nullptr);
}
