#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServiceCall.hpp"

// Who a call comes from, for the functions that keep something per user.
namespace standin::sessions {

// The account logged in with the call's token (see Accounts.cpp).
struct User {
  std::string account;
  std::string uid;
  std::string nickName;
};

// The logged-in user of the call; none when its token has no session. Reads the store, so it
// runs inside ServerState::with.
std::optional<User> userOf(const fnd::Json& store, const ServiceCall& call);

}  // namespace standin::sessions
