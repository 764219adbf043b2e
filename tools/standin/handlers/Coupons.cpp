// Coupons of the service's "order" group: issuing the coupons due to an account, the search,
// claiming by batch or by channel, binding an exchange code and activating a coupon. Each
// user's coupons are kept with the rest of their shop (ShopStore); exchange codes are bound once
// across all users.
#include <map>

#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

// Gives each user a list of coupons made from fixed offers and lets the user search and activate
// them. The handlers reach the user's shop data through shop::userData inside state.with, and the
// ones that hand out a coupon all pass an Offer to issue, which numbers it and appends it to the
// list. What limits repeats lies outside issue: a welcome flag, the channels already rewarded, or
// the exchange codes already bound. The handlers carry results out of the callback in captured
// variables and build the reply after it.
struct Offer {
  const char* name;
  int fee;
  int scope;
};

// Batches a screen may claim from, and the exchange codes a user may type.
const std::map<std::string, Offer>& batches() {
  // Built on the first call and kept for the whole run, so references and iterators into the table
  // stay valid after the function returns.
  static const std::map<std::string, Offer> offers = {{"B1212", {"双十二兑换券", 2000, 2}},
                                                      {"B0101", {"元旦抢拍券", 600, 1}}};
  return offers;
}
const std::map<std::string, Offer>& exchangeCodes() {
  static const std::map<std::string, Offer> offers = {{"ZEVO2026", {"兑换码专享券", 1000, 2}},
                                                      {"SHOP8888", {"商城兑换券", 888, 2}},
                                                      {"LIVE5000", {"直播间大额券", 5000, 1}}};
  return offers;
}

// Adds a usable coupon to the user's list and returns it.
fnd::Json issue(fnd::Json& data, const Offer& offer) {
  // The counter belongs to this user's data. Without one the serial is 1, giving the code GC5001,
  // and the next coupon gets GC5002. Codes are therefore distinct within one user's numbering, not
  // across users.
  const int serial = data.value("nextCoupon", 1);
  data["nextCoupon"] = serial + 1;
  fnd::Json c = {{"code", "GC" + std::to_string(5000 + serial)},
                 {"fee", offer.fee},
                 {"name", offer.name},
                 {"type", 1},
                 {"scope", offer.scope},
                 {"status", 1},
                 {"start", "2026-12-01 00:00:00"},
                 {"end", "2027-06-30 23:59:59"}};
  data["coupons"].push_back(c);
  return c;
}

// The welcome coupon is issued once per user, guarded by welcomeIssued. The reply is the same
// whether or not a coupon was added.
fnd::Json getBandCoupon(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  state.with([&](fnd::Json& store) {
    fnd::Json& data = shop::userData(store, call, base);
    if (data.value("welcomeIssued", false)) return;
    issue(data, {"新人专享券", 800, 2});
    data["welcomeIssued"] = true;
  });
  return okReply();
}

fnd::Json searchCoupon(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  const std::string type = call.param("type");
  fnd::Json matching = fnd::Json::array();
  state.with([&](fnd::Json& store) {
    for (auto& c : shop::userData(store, call, base)["coupons"])
      if (type.empty() || std::to_string(c["type"].get<int>()) == type) matching.push_back(c);
  });
  // The offset becomes a page number counted from 1: start 40 with count 20 asks for page 3.
  // Testing count first keeps the remainder from dividing by zero. An offset such as 30 with count
  // 20 leaves records empty, while total still counts every match.
  const long long count = shop::number(call, "count", 20);
  const long long start = shop::number(call, "start", 0);
  fnd::Json records = fnd::Json::array();
  if (count > 0 && start >= 0 && start % count == 0) records = shop::page(matching, start / count + 1, count);
  return okReply({{"info", {{"total", matching.size()}, {"records", std::move(records)}}}});
}

fnd::Json getCoupon(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  const std::string batch = call.param("batchId");
  const std::string channel = call.param("channelNo");
  if (batch.empty() && channel.empty()) return errorReply(shop::kRefused, "缺少参数：batchId");
  if (!batch.empty() && !batches().count(batch)) return errorReply(shop::kRefused, "批次不存在");
  // Stays null when the callback returns without issuing, which is how the refusal below
  // recognises a channel already rewarded.
  fnd::Json coupon;
  state.with([&](fnd::Json& store) {
    fnd::Json& data = shop::userData(store, call, base);
    // A batch wins when both parameters are given. This branch records no claim, so each call
    // issues another coupon.
    if (!batch.empty()) {
      coupon = issue(data, batches().at(batch));
      return;
    }
    // The share reward of a channel comes once.
    fnd::Json& rewarded = data["rewardedChannels"];
    if (rewarded.is_array())
      for (auto& c : rewarded)
        if (c == channel) return;
    rewarded.push_back(channel);
    coupon = issue(data, {"分享奖励券", 300, 1});
  });
  if (coupon.is_null()) return errorReply(shop::kRefused, "奖励已领取");
  return okReply({{"info", coupon}});
}

fnd::Json bandCoupon(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  const std::string code = call.param("couponCode");
  auto offer = exchangeCodes().find(code);
  bool bound = false;
  state.with([&](fnd::Json& store) {
    // The end test must come first, since offer->second is read below. The bound codes sit at the
    // top of the store, not in the user's data, so one user's binding refuses the code to everyone
    // else.
    if (offer == exchangeCodes().end() || store["shopBoundCodes"].contains(code)) return;
    store["shopBoundCodes"][code] = true;
    issue(shop::userData(store, call, base), offer->second);
    bound = true;
  });
  return bound ? okReply({{"info", {{"couponCode", code}}}}) : errorReply(shop::kRefused, "兑换码无效");
}

fnd::Json activeCoupon(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  bool found = false;
  state.with([&](fnd::Json& store) {
    // Only the caller's own coupons are searched. Activating sets a separate flag and leaves
    // status alone, and repeating the call succeeds again.
    for (auto& c : shop::userData(store, call, base)["coupons"])
      if (c["code"] == call.param("couponCode")) {
        c["active"] = true;
        found = true;
      }
  });
  return found ? okReply({{"info", {{"recordid", call.param("recordid")}}}}) : errorReply(shop::kRefused, "优惠券不存在");
}

const HandlerRegistration kGetBandCoupon{"/Internet", "order", "getBandCoupon", getBandCoupon};
const HandlerRegistration kSearchCoupon{"/Internet", "order", "searchCoupon", searchCoupon};
const HandlerRegistration kGetCoupon{"/Internet", "order", "getCoupon", getCoupon};
const HandlerRegistration kBandCoupon{"/Internet", "order", "bandCoupon", bandCoupon};
const HandlerRegistration kActiveCoupon{"/Internet", "order", "activeCoupon", activeCoupon};

}  // namespace
}  // namespace standin
