#pragma once

#include <optional>

#include "platform/ui/View.hpp"
#include "src/datacenter/TextArg.hpp"
#include "src/service/ServiceError.hpp"

// Errors that the client makes from replies, and errors shown as toasts.
class NSErrorBpExtension {
 public:
  static constexpr const char* kDomain = "cn.wopral.error.domain";
  // The one entry of such an error's user information.
  static constexpr const char* kLocalizedDescriptionKey = "localizedDescription";

  // An error of the client's domain with the code and the description; none at all when the
  // description is absent, not text, or empty.
  static std::optional<ServiceError> errorWithCode(long long code, const TextArg& desc);

  // The error's description as a toast on the view (the window when none); no error, nothing.
  static void makeToastOnView(const std::optional<ServiceError>& error, const ui::ViewRef& view);
  static void makeToast(const std::optional<ServiceError>& error);
};
