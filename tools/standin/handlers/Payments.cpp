// Paying goods orders: the order update that keeps the user's choices on an unpaid order, the
// payment data of a trade, and the payment gateway's notice that marks the order paid. Only the
// notice, signed by the gateway, makes an order paid; a package trade of a paid programme it
// settles with the package (PaidProgrammes.hpp).
#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/RsaSha1.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/PaidProgrammes.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

constexpr const char* kNotifyPath = "/bmspay/mcp/alipay/alipayMcpNotify.action";

// The user's order of the call's "orderNo"; null when there is none.
fnd::Json* orderOf(fnd::Json& data, const std::string& orderNo) {
  for (auto& o : data["orders"])
    if (o["orderNo"] == orderNo) return &o;
  return nullptr;
}

// A text of decimal digits as a number; none for anything else.
std::optional<long long> digits(const std::string& text) {
  if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  return std::stoll(text);
}

long long couponOf(const fnd::Json& order) {
  const fnd::Json& coupon = order.contains("couponAmount") ? order["couponAmount"] : fnd::Json();
  if (coupon.is_number_integer()) return coupon.get<long long>();
  if (coupon.is_string()) return digits(coupon.get<std::string>()).value_or(0);
  return 0;
}

// What the user pays for the order: its amount less the coupon, at least 1 fen.
long long payable(const fnd::Json& order) {
  return std::max(1LL, order["amount"].get<long long>() - couponOf(order));
}

// The user's coupon of that code; null when there is none.
fnd::Json* couponOf(fnd::Json& data, const std::string& code) {
  for (auto& c : data["coupons"])
    if (c["code"] == code) return &c;
  return nullptr;
}

std::string yuan(long long fen) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
  return text;
}

fnd::Json updatePayOrder(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  std::string refusal;
  state.with([&](fnd::Json& store) {
    fnd::Json& data = shop::userData(store, call, base);
    fnd::Json* order = orderOf(data, call.param("orderNo"));
    if (!order) {
      refusal = "订单不存在";
      return;
    }
    if ((*order)["status"] != shop::kUnpaid) {
      refusal = "订单当前状态不能支付";
      return;
    }
    std::optional<long long> coupon = 0;
    if (call.has("couponamount")) coupon = digits(call.param("couponamount"));
    if (!coupon || *coupon < 0) {
      refusal = "兑换券金额无效";
      return;
    }
    const fnd::Json* address = nullptr;
    if (call.has("addressno")) {
      for (const auto& a : data["addresses"])
        if (a["addressNo"] == call.param("addressno")) address = &a;
      if (!address) {
        refusal = "收货地址不存在";
        return;
      }
    }
    fnd::Json& o = *order;
    if (call.has("couponcode")) o["couponCode"] = call.param("couponcode");
    if (call.has("couponamount")) o["couponAmount"] = std::to_string(*coupon);
    o["isNeedReceipt"] = call.param("isneedreceipt") == "1" ? 1 : 0;
    if (address) {
      const fnd::Json& a = *address;
      o["addressNo"] = a["addressNo"];
      o["anUserName"] = a["userName"];
      o["anProvinceName"] = a.contains("provinceName") ? a["provinceName"] : a.value(" provinceName", fnd::Json(""));
      o["anCityName"] = a["cityName"];
      o["anAreaName"] = a["areaName"];
      o["anAddress"] = a["address"];
      o["anPhone"] = a["phone"];
    }
    o["lastUpdateTime"] = shop::now();
  });
  return refusal.empty() ? okReply() : errorReply(shop::kRefused, refusal);
}

std::string newTrade(const std::string& orderNo) {
  static const char* hex = "0123456789abcdef";
  std::random_device device;
  std::string trade = orderNo + "-";
  for (int i = 0; i < 8; ++i) trade += hex[device() % 16];
  return trade;
}

fnd::Json getPaySign(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  std::string refusal, trade;
  state.with([&](fnd::Json& store) {
    const std::string user = shop::userKey(store, call);
    fnd::Json* order = orderOf(shop::userData(store, call, base), call.param("orderNo"));
    if (!order || (*order)["status"] != shop::kUnpaid) {
      refusal = order ? "订单当前状态不能支付" : "订单不存在";
      return;
    }
    const long long amount = payable(*order);
    if (call.param("payMode") != "1" || digits(call.param("amount")) != amount) {
      refusal = "支付金额与订单不符";
      return;
    }
    trade = newTrade(call.param("orderNo"));
    store["payTrades"][trade] = {{"user", user}, {"orderNo", call.param("orderNo")}, {"amount", amount}};
  });
  return refusal.empty() ? okReply({{"out_trade_no", trade}}) : errorReply(shop::kRefused, refusal);
}

// The gateway's notice: its fields other than sign and sign_type, sorted, key=value joined by
// "&", signed with the gateway's key.
bool signedByGateway(const ServiceCall& call, const std::filesystem::path& dataDir) {
  std::string content;
  for (const auto& [name, value] : call.params)
    if (name != "sign" && name != "sign_type") content += (content.empty() ? "" : "&") + name + "=" + value;
  auto signature = fnd::base64Decode(call.param("sign"));
  const auto key = fnd::readFile(dataDir / "payment" / "gateway_public.pem");
  return call.param("sign_type") == "RSA" && signature.ok() && key && fnd::rsaSha1Verify(content, *signature, *key);
}

fnd::Json alipayNotify(const ServiceCall& call, ServerState& state) {
  if (call.method != "POST" || !signedByGateway(call, state.dataDir())) return "fail";
  if (call.param("trade_status") != "TRADE_SUCCESS" && call.param("trade_status") != "TRADE_FINISHED")
    return "fail";
  const std::string base = state.baseUrl();
  return state.with([&](fnd::Json& store) -> fnd::Json {
    // A package trade of a paid programme is settled with the package's own trades.
    if (auto settled = paid::settleNotice(store, call.param("out_trade_no"), call.param("total_fee")))
      return *settled;
    const fnd::Json& trades = store["payTrades"];
    auto trade = trades.find(call.param("out_trade_no"));
    if (trade == trades.end() || yuan((*trade)["amount"].get<long long>()) != call.param("total_fee")) return "fail";
    fnd::Json& data = store["shop"][(*trade)["user"].get<std::string>()];
    fnd::Json* order = data.is_object() ? orderOf(data, (*trade)["orderNo"].get<std::string>()) : nullptr;
    if (!order) return "fail";
    if ((*order)["status"] == shop::kUnpaid) {
      (*order)["status"] = shop::kPaid;
      (*order)["payTime"] = shop::now();
      (*order)["lastUpdateTime"] = shop::now();
      (*order)["realAmount"] = (*trade)["amount"];
      // The coupon the order took is spent.
      if (const auto& code = (*order)["couponCode"]; code.is_string())
        if (fnd::Json* c = couponOf(data, code.get<std::string>())) (*c)["status"] = 2;
    }
    return "success";
  });
}

const HandlerRegistration kUpdatePayOrder{"/Internet", "order", "updatePayOrder", updatePayOrder};
const HandlerRegistration kGetPaySign{"/Internet", "order", "getPaySign", getPaySign};
const OpenPathRegistration kNotify{kNotifyPath, alipayNotify};

}  // namespace
}  // namespace standin
