#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"

// The error record that the service client's blocks carry: a transport failure keeps the
// transport's domain and code; a request that could not be built or started has code 1 and the
// failure's reason as its domain.
struct ServiceError {
  std::string domain;
  long long code = 0;
  std::string localizedDescription;
  fnd::Json userInfo = nullptr;
};

// Parameters and form fields: text keys and text values.
using ServiceParams = std::map<std::string, std::string>;

// Called once, on the main thread: the reply body and no error, or no body and the error.
using ServiceFinishBlock =
    std::function<void(const std::optional<std::string>& body, const std::optional<ServiceError>& error)>;

// The record of a failure that stopped a request before it left.
inline ServiceError requestFailure(const std::string& reason) {
  return ServiceError{reason, 1, reason, fnd::Json{{"reason", reason}}};
}
