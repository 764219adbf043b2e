#pragma once

#include <optional>

#include "src/service/ServiceError.hpp"

// Shows why an account request failed, as a toast: the error's description, or "无返回信息"
// when the service refused without a message (the failure then carries no error). The user
// who asked always learns that it did not work.
void showAccountFailure(const std::optional<ServiceError>& error);
