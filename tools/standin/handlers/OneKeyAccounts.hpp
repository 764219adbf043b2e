#pragma once

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"
#include "tools/standin/ServiceCall.hpp"

namespace standin::onekey {

// The first password of the account one-key registration made for the call's token, named by
// `accountNo` with its `newPassword` and no check code: the service takes it for that number
// from that token, once, and refuses every other such reset.
fnd::Json setInitialPassword(const ServiceCall& call, ServerState& state);

}  // namespace standin::onekey
