// Paid and log-in programmes: the play refusals, the subscription, the payment trade of a
// package and what the gateway's notice of it settles.
#include "tools/standin/handlers/PaidProgrammes.hpp"

#include <cstdio>
#include <random>

#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/Sessions.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin::paid {
namespace {

constexpr const char* kPaidProgramme = "zv7001";
constexpr const char* kLoginProgramme = "zv7002";
// The named package is paid through the payment service; the monthly package (the client's
// configured monthly product) is taken at once.
constexpr const char* kCinemaPackage = "zvpk-cinema";
constexpr const char* kMonthlyPackage = "cn.zevo.qn702.monthly";
constexpr long long kCinemaFee = 1899;
constexpr int kPayThroughService = 709997;
constexpr int kNoSuchProduct = 4610;

// playRefusal sends this list as `Products` and holds() walks the same list, so a package added
// here is both offered and accepted as opening the programme.
fnd::Json offers() {
  return fnd::Json::array({
      {{"productID", kCinemaPackage},
       {"productName", "会员影院包"},
       {"productDesc", "会员影院片库随心看，院线新片抢先看，一个月不限次数。"},
       {"fee", kCinemaFee},
       {"purchaseType", "2"}},
      {{"productID", kMonthlyPackage}, {"fee", 1800}, {"purchaseType", "1"}},
  });
}

// The programme itself or one of its episodes ("zv7001e02").
bool isOf(const std::string& contentId, const std::string& programme) {
  // The size test asks for at least one character after the "e": with the programme "zv7001",
  // "zv7001e02" has 9 characters, more than 7, and matches, while "zv7001e" has just 7 and does
  // not. What follows the "e" is not looked at.
  return contentId == programme ||
         (contentId.size() > programme.size() + 1 && contentId.starts_with(programme + "e"));
}

// The store's objects keep their members in order, in one block: a reference into them is
// taken only after every key that could be added was added.
bool holds(fnd::Json& store, const ServiceCall& call) {
  // The key is worked out first because userKey gets the whole store to work with: a member it
  // added there could move the list that `owned` refers to.
  const std::string user = shop::userKey(store, call);
  const fnd::Json& owned = store["packages"][user];
  // The lookup above leaves a null for a user who never bought anything; that counts as holding
  // nothing.
  if (!owned.is_array()) return false;
  for (const auto& offer : offers())
    for (const auto& id : owned)
      if (id == offer["productID"]) return true;
  return false;
}

// Granting twice leaves one entry, which is what lets the gateway repeat its notice. The first
// package of a user turns the null made by the lookup into a list.
void grant(fnd::Json& store, const std::string& user, const std::string& productId) {
  fnd::Json& owned = store["packages"][user];
  if (!owned.is_array()) owned = fnd::Json::array();
  for (const auto& id : owned)
    if (id == productId) return;
  owned.push_back(productId);
}

// The gateway names amounts in this form, always with two decimals: 1899 gives "18.99" and 1805
// gives "18.05". settleNotice compares texts, so "18.9" would not equal 1890 fen.
std::string yuan(long long fen) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
  return text;
}

// `digits` counts the random hex characters after the prefix: "zvpk" with 16 makes a trade number
// of 20 characters.
std::string fresh(const char* prefix, int digits) {
  static const char* hex = "0123456789abcdef";
  std::random_device device;
  std::string text = prefix;
  for (int i = 0; i < digits; ++i) text += hex[device() % 16];
  return text;
}

fnd::Json subscribe(const ServiceCall& call, ServerState& state) {
  const std::string product = call.param("productId");
  // Tested before the general check below, which would otherwise answer that this package does not
  // exist instead of sending the client to the payment service.
  if (product == kCinemaPackage) return errorReply(kPayThroughService, "该套餐请通过支付宝购买");
  if (product != kMonthlyPackage) return errorReply(kNoSuchProduct, "套餐不存在");
  state.with([&](fnd::Json& store) { grant(store, shop::userKey(store, call), product); });
  return okReply();
}

fnd::Json alipayPay(const ServiceCall& call, ServerState& state) {
  if (call.param("productId") != kCinemaPackage) return errorReply(kNoSuchProduct, "套餐不存在");
  const std::string trade = fresh("zvpk", 16);
  state.with([&](fnd::Json& store) {
    const std::string user = shop::userKey(store, call);
    // The trade keeps the user because the gateway's notice carries no session to find one by:
    // settleNotice reads the buyer, the package and the price from here.
    store["packageTrades"][trade] = {{"user", user}, {"productId", kCinemaPackage}, {"amount", kCinemaFee}};
  });
  return okReply({{"out_trade_no", trade}, {"sign", fresh("", 32)}});
}

const HandlerRegistration kSubscribe{"/Internet", "user", "Subscribe", subscribe};
const HandlerRegistration kAlipayPay{"/Internet", "user", "alipayPay", alipayPay};

}  // namespace

std::optional<fnd::Json> playRefusal(const ServiceCall& call, ServerState& state, const std::string& contentId) {
  if (isOf(contentId, kLoginProgramme)) {
    const bool loggedIn = state.with([&](fnd::Json& store) { return sessions::userOf(store, call).has_value(); });
    if (!loggedIn) return errorReply(917, "请先登录");
  } else if (isOf(contentId, kPaidProgramme)) {
    // Each question to the store takes its own turn in `with`; the refusal is put together after
    // it has returned.
    if (!state.with([&](fnd::Json& store) { return holds(store, call); })) {
      fnd::Json refusal = errorReply(136, "该节目需要购买");
      refusal["Products"] = offers();
      return refusal;
    }
  }
  return std::nullopt;
}

std::optional<std::string> settleNotice(fnd::Json& store, const std::string& tradeNo, const std::string& totalFee) {
  const fnd::Json& trades = store["packageTrades"];
  auto trade = trades.find(tradeNo);
  if (trade == trades.end()) return std::nullopt;
  // A copy, not a reference: grant() may add "packages" to the store, which can move
  // "packageTrades" and everything found in it.
  const fnd::Json settled = *trade;
  // The trade stays in the store whether the notice fails or succeeds, so a later notice with the
  // right amount still settles it and a repeated one answers "success" again.
  if (yuan(settled["amount"].get<long long>()) != totalFee) return "fail";
  grant(store, settled["user"].get<std::string>(), settled["productId"].get<std::string>());
  return "success";
}

}  // namespace standin::paid
