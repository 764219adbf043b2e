#pragma once

#include <string>

#include "platform/foundation/Json.hpp"
#include "tools/standin/ServiceCall.hpp"

// The shop's data of each user (orders, shipping addresses, coupons), kept in memory in the
// server's store under "shop", by the account logged in with the call's token, else by the token
// itself. A user's data is made up the first time it is asked for.
namespace standin::shop {

// Business refusals of the shop's functions.
constexpr int kRefused = 4600;

// The user's data, made up on first use: {"account", "orders", "addresses", "coupons", ...}.
// `baseUrl` is the server's own address, for the goods pictures. Call inside ServerState::with.
fnd::Json& userData(fnd::Json& store, const ServiceCall& call, const std::string& baseUrl);

// The key of the call's user in the store's "shop": the same for every call of one user.
std::string userKey(fnd::Json& store, const ServiceCall& call);
// The unpaid-order state, and the states of an order the service counts as paid.
constexpr int kUnpaid = 1;
constexpr int kPaid = 2;

// A call's decimal parameter, or `fallback` when it is missing or not a number.
long long number(const ServiceCall& call, const std::string& key, long long fallback);
// The page of `entries` that `page` (from 1) and `size` name.
fnd::Json page(const fnd::Json& entries, long long page, long long size);
// "yyyy-MM-dd HH:mm:ss" of the stand-in's clock, in Beijing time.
std::string now();

}  // namespace standin::shop
