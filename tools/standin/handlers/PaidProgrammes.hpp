#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServerState.hpp"
#include "tools/standin/ServiceCall.hpp"

// The two programmes of the home page that do not play for everybody: "zv7001" needs one of
// its packages (its play information answers 136 with the packages on offer until the caller's
// user holds one), "zv7002" a logged-in user (917 until then). Their episodes ("zv7001e02")
// are held back the same way.
//
// A package is bought with `Subscribe` (group "user"): the monthly package at once, the named
// package only through the payment service (709997); `alipayPay` gives that payment its trade
// number, priced by the service whatever amount the client names, and the gateway's notice of
// that trade makes the package the user's.
namespace standin::paid {

// The refusal the play information of `contentId` gets for this call; none when it plays.
std::optional<fnd::Json> playRefusal(const ServiceCall& call, ServerState& state, const std::string& contentId);

// The gateway's notice of a package trade, inside ServerState::with: "success" once the trade
// is the user's package (again for a repeated notice), "fail" when the amount is not the
// trade's; none when `tradeNo` is no package trade.
std::optional<std::string> settleNotice(fnd::Json& store, const std::string& tradeNo, const std::string& totalFee);

}  // namespace standin::paid
