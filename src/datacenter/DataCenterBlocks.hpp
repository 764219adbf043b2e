#pragma once

#include <functional>
#include <optional>

#include "platform/foundation/Json.hpp"
#include "src/service/ServiceError.hpp"

// The two blocks of a request through the data centre. The finished block gets the whole reply
// object. The failed block gets the error; an empty error is a real outcome (a server failure
// that came without a message) and every receiver must take it.
using DataFinishedBlock = std::function<void(const fnd::Json& reply)>;
using DataFailedBlock = std::function<void(const std::optional<ServiceError>& error)>;
