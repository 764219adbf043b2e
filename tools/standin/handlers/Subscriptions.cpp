// The user's monthly packages (`getUserSubscription`, group "user") and the product bound to
// the packages (`queryBindProductId`, group "sports"). Every user holds the same three packages:
// one whose end comes in seconds, one in milliseconds and one without an end.
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

constexpr int kPageSize = 10;

fnd::Json packages() {
  return fnd::Json::array({
      {{"productName", "院线包月"}, {"fee", 1850}, {"payModeName", "应用商店"}, {"pend", "1782835200"}},
      {{"productName", "少儿包月"}, {"fee", 2000}, {"payModeName", "支付宝"}, {"pend", 1798732800000LL}},
      {{"productName", "纪录片包月"}, {"fee", 1500}, {"payModeName", "话费支付"}},
  });
}

fnd::Json getUserSubscription(const ServiceCall& call, ServerState&) {
  const long long size = shop::number(call, "psize", kPageSize);
  const long long page = shop::number(call, "pno", 1);
  return okReply({{"info", shop::page(packages(), page, size)}});
}

fnd::Json queryBindProductId(const ServiceCall&, ServerState&) {
  return okReply({{"info", fnd::Json::array({{{"productId", "cn.zevo.qn702.monthly"}}})}});
}

const HandlerRegistration kSubscriptions{"/Internet", "user", "getUserSubscription", getUserSubscription};
const HandlerRegistration kBindProduct{"/Internet", "sports", "queryBindProductId", queryBindProductId};

}  // namespace
}  // namespace standin
