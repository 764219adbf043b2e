// Goods orders of the service's "order" group: the order list by state, page by page (or one
// order by its number), and the closing of an unpaid order. Each user's order book is made up on first use (ShopStore).
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

fnd::Json queryPayOrder(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  const bool filtered = call.has("status") && !call.param("status").empty();
  const std::string status = call.param("status");
  const bool one = call.has("orderNo");
  fnd::Json matching = fnd::Json::array();
  state.with([&](fnd::Json& store) {
    for (auto& o : shop::userData(store, call, base)["orders"]) {
      if (one && o["orderNo"] != call.param("orderNo")) continue;
      if (!filtered || std::to_string(o["status"].get<int>()) == status) matching.push_back(o);
    }
  });
  fnd::Json result = shop::page(matching, shop::number(call, "page", 1), shop::number(call, "pageSize", 10));
  return okReply({{"info", {{"result", std::move(result)}, {"total", matching.size()}}}});
}

fnd::Json closePayOrder(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  const std::string orderNo = call.param("orderno");
  std::string refusal = "订单不存在";
  state.with([&](fnd::Json& store) {
    for (auto& o : shop::userData(store, call, base)["orders"]) {
      if (o["orderNo"] != orderNo) continue;
      if (o["status"] != 1) {
        refusal = "订单当前状态不能关闭";
        return;
      }
      o["status"] = 9;
      o["lastUpdateTime"] = shop::now();
      refusal.clear();
      return;
    }
  });
  return refusal.empty() ? okReply() : errorReply(shop::kRefused, refusal);
}

const HandlerRegistration kQueryPayOrder{"/Internet", "order", "queryPayOrder", queryPayOrder};
const HandlerRegistration kClosePayOrder{"/Internet", "order", "closePayOrder", closePayOrder};

}  // namespace
}  // namespace standin
