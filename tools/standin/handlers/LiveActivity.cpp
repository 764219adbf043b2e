// Live-show flash sales (`ac=liveActivity`): two falling-price auctions in every hour of the
// stand-in's server clock (its clock plus the skew a test keeps under
// store["liveActivity"]["serverSkew"], in seconds). "act-501" is announced just before the
// hour, bids from :05 to :30; "act-502" is announced at :30, bids from :35 to the next hour;
// so one of them is always announced or running.
//   queryActivityInfo (`activityIds`, comma-joined): both auctions when the ids name one of
//     them, with goods, two rule pages and a notice; `serverTime` is the server clock.
//   auction (`activityId`, `commodityId`, `auctionFee`, `scopeCode`, ...): one bid per account
//     and auction while bidding runs; a second answers code 1. The bid's coupon (`couponCode`)
//     turns used (status 2) in the account's coupons.
//   queryUserAction: the account's bids, newest first: status 1 while bidding runs, then 2 for
//     the auction's first bidder and 3 for the others; with them, the records that
//     DATA/account/auction-records.json keeps for the account (made that many minutes before
//     the server clock).
//   queryWinningUser (`date` "yyyyMMdd"): the winners of that day's ended auctions, newest
//     first, then three made-up winners of the day (`headUrl` a text, a one-element list, none).
// Bids and the records need a logged-in account (917 otherwise).
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/Files.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/LiveDays.hpp"
#include "tools/standin/handlers/Sessions.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

constexpr int kReLogin = 917;
constexpr int kBidPlaced = 1;
constexpr int kNotBidding = 2;
constexpr int kNoSuchAuction = 3;

struct Auction {
  const char* id;
  const char* name;
  minutes pre;  // from the hour; act-501's announcement is a second earlier still
  minutes start;
  minutes end;
  const char* goodsId;
  const char* goodsName;
  const char* goodsText;
  const char* picture;
  const char* price;  // fen
  const char* stepSize;
  const char* count;
};

constexpr Auction kAuctions[] = {
    {"act-501", "整点抢拍·第一场", minutes(0), minutes(5), minutes(30), "goods-501", "无线蓝牙耳机",
     "降噪蓝牙耳机，续航二十小时，附充电仓。", "/images/goods1.png", "29900", "17", "10"},
    {"act-502", "整点抢拍·第二场", minutes(30), minutes(35), minutes(60), "goods-502", "双人电影兑换券",
     "全国影院通用的双人观影券，含两份爆米花。", "/images/goods2.png", "12000", "7", "20"},
};

fnd::TimePoint serverNow(fnd::Json& store) {
  fnd::Json& mine = store["liveActivity"];
  if (!mine.is_object()) mine = fnd::Json::object();
  const double skew = mine.value("serverSkew", 0.0);
  return fnd::Clock::now() + std::chrono::duration_cast<fnd::TimePoint::duration>(fnd::Seconds(skew));
}

struct Window {
  fnd::TimePoint pre, start, end;
};

Window windowOf(const Auction& a, fnd::TimePoint now) {
  const auto hour = std::chrono::floor<std::chrono::hours>(now);
  const auto early = a.pre == minutes(0) ? seconds(1) : seconds(0);
  return {hour + a.pre - early, hour + a.start, hour + a.end};
}

const Auction* auctionNamed(const std::string& id) {
  for (const auto& a : kAuctions)
    if (id == a.id) return &a;
  return nullptr;
}

std::string clock(fnd::TimePoint t) { return fnd::DateFormat::format(t, "HH:mm", livedays::kDayZone); }

fnd::Json activityOf(const Auction& a, const Window& w, const std::string& base) {
  const std::string goods = a.goodsName;
  const std::string opens = clock(w.start) + " — " + clock(w.end) + "，准时开抢";
  return {{"activityId", a.id},
          {"name", a.name},
          {"description", goods + " 0元起拍，价格每秒下降，先拍先得。"},
          {"startTime", livedays::stamp(w.start)},
          {"endTime", livedays::stamp(w.end)},
          {"ext",
           {{"preTime", livedays::stamp(w.pre)},
            {"frequency", "1"},
            {"stepSize", a.stepSize},
            {"rules",
             {{"tab1", "活动规则"},
              {"tab2", "领奖须知"},
              {"tab1Msg", "1. 每场竞拍开始后价格每秒下降；\n2. 每位用户每场限出价一次，需使用一张抢拍券；\n3. "
                          "本场结束时出价最早者获得商品。"},
              {"tab2Msg", "获奖后请在30分钟内完成支付，逾期订单将被取消；商品将在7个工作日内寄出。"}}},
            {"commodityInfo",
             {{"name", goods},
              {"id", a.goodsId},
              {"description", a.goodsText},
              {"pic", base + a.picture},
              {"price", a.price},
              {"count", a.count}}}}},
          {"notice",
           {{"name", "直播间公告"},
            {"data",
             {{{"title", a.name},
               {"description", goods + "，" + opens},
               {"activityid", a.id},
               {"cover", std::string(a.picture).substr(1)},
               {"startTime", livedays::stamp(w.pre)},
               {"endTime", livedays::stamp(w.end)}}}}}}};
}

bool namesAnAuction(const std::string& ids) {
  std::size_t start = 0;
  while (start <= ids.size()) {
    const std::size_t comma = std::min(ids.find(',', start), ids.size());
    if (auctionNamed(ids.substr(start, comma - start))) return true;
    start = comma + 1;
  }
  return false;
}

fnd::Json queryActivityInfo(const ServiceCall& call, ServerState& state) {
  const fnd::TimePoint now = state.with([](fnd::Json& store) { return serverNow(store); });
  fnd::Json info = fnd::Json::array();
  if (namesAnAuction(call.param("activityIds")))
    for (const auto& a : kAuctions) info.push_back(activityOf(a, windowOf(a, now), state.baseUrl()));
  for (auto& activity : info) activity["serverTime"] = livedays::stamp(now);
  return okReply({{"info", info}});
}

// The outcome of a bid at the server's `now`: 1 while its auction runs, then 2 for the
// auction's first bidder and 3 for the others.
int statusOf(const fnd::Json& bid, fnd::TimePoint now) {
  if (fnd::toSeconds(now) <= bid.value("endAt", 0.0)) return 1;
  return bid.value("first", false) ? 2 : 3;
}

fnd::Json& bidsIn(fnd::Json& store) {
  fnd::Json& bids = store["liveActivity"]["bids"];
  if (!bids.is_array()) bids = fnd::Json::array();
  return bids;
}

fnd::Json auction(const ServiceCall& call, ServerState& state) {
  for (const char* key : {"activityId", "auctionFee", "scopeCode"})
    if (call.param(key).empty()) return errorReply(code::kMissingParameter, std::string("缺少参数：") + key);
  const Auction* a = auctionNamed(call.param("activityId"));
  if (!a) return errorReply(kNoSuchAuction, "活动不存在");
  const std::string base = state.baseUrl();
  return state.with([&](fnd::Json& store) {
    const auto user = sessions::userOf(store, call);
    if (!user) return errorReply(kReLogin, "请先登录");
    const fnd::TimePoint now = serverNow(store);
    const Window w = windowOf(*a, now);
    if (now <= w.start || now > w.end) return errorReply(kNotBidding, "当前不在竞拍时间");
    fnd::Json& bids = bidsIn(store);
    bool first = true;
    for (const auto& bid : bids) {
      if (bid["activityId"] != a->id || bid.value("endAt", 0.0) != fnd::toSeconds(w.end)) continue;
      if (bid["account"] == user->account) return errorReply(kBidPlaced, "重复出价");
      first = false;
    }
    const std::string recordId = "bid-" + std::to_string(bids.size() + 1);
    bids.push_back({{"recordId", recordId},
                    {"account", user->account},
                    {"uid", user->uid},
                    {"nickName", user->nickName},
                    {"activityId", a->id},
                    {"activityName", a->name},
                    {"commodityId", call.param("commodityId", a->goodsId)},
                    {"commodityName", call.param("commodityName", a->goodsName)},
                    {"auctionFee", call.param("auctionFee")},
                    {"auctionTime", livedays::stamp(now)},
                    {"couponCode", call.param("couponCode")},
                    {"couponAmount", call.param("couponAmount")},
                    {"endAt", fnd::toSeconds(w.end)},
                    {"first", first}});
    for (auto& coupon : shop::userData(store, call, base)["coupons"])
      if (coupon["code"] == call.param("couponCode")) coupon["status"] = 2;
    return okReply({{"info", {{"recordId", recordId}, {"auctionFee", call.param("auctionFee")}}}});
  });
}

// The made-up records the data folder keeps for the account, each `minutesAgo` before `now`.
std::vector<fnd::Json> keptRecords(const ServerState& state, const sessions::User& user, fnd::TimePoint now) {
  std::vector<fnd::Json> records;
  const auto text = fnd::readFile(state.dataDir() / "account" / "auction-records.json");
  const fnd::Json all = text ? fnd::json::parse(*text).valueOr(fnd::Json()) : fnd::Json();
  if (!all.is_object() || !all.contains(user.account) || !all[user.account].is_array()) return records;
  for (const auto& kept : all[user.account]) {
    if (!kept.is_object()) continue;
    fnd::Json entry = kept;
    const auto ago = minutes(kept.value("minutesAgo", 0));
    entry.erase("minutesAgo");
    entry["uid"] = user.uid;
    entry["auctionTime"] = livedays::stamp(now - ago);
    entry["orderId"] = kept.value("status", 0) == 2 ? "ord-" + kept.value("activityId", std::string()) : "";
    records.push_back(std::move(entry));
  }
  return records;
}

fnd::Json queryUserAction(const ServiceCall& call, ServerState& state) {
  return state.with([&](fnd::Json& store) {
    const auto user = sessions::userOf(store, call);
    if (!user) return errorReply(kReLogin, "请先登录");
    const fnd::TimePoint now = serverNow(store);
    fnd::Json info = fnd::Json::array();
    const fnd::Json& bids = bidsIn(store);
    for (auto it = bids.rbegin(); it != bids.rend(); ++it) {
      if ((*it)["account"] != user->account) continue;
      const int status = statusOf(*it, now);
      fnd::Json entry = {{"activityId", (*it)["activityId"]},     {"activityName", (*it)["activityName"]},
                         {"uid", (*it)["uid"]},                   {"commodityName", (*it)["commodityName"]},
                         {"commodityId", (*it)["commodityId"]},   {"auctionFee", (*it)["auctionFee"]},
                         {"auctionTime", (*it)["auctionTime"]},   {"couponCode", (*it)["couponCode"]},
                         {"couponAmount", (*it)["couponAmount"]}, {"status", status},
                         {"orderId", status == 2 ? "ord-" + (*it)["recordId"].get<std::string>() : ""}};
      info.push_back(std::move(entry));
    }
    // Newest first, by the bid time (its text sorts as the time does).
    for (auto& kept : keptRecords(state, *user, now)) info.push_back(std::move(kept));
    std::stable_sort(info.begin(), info.end(), [](const fnd::Json& a, const fnd::Json& b) {
      return a.value("auctionTime", std::string()) > b.value("auctionTime", std::string());
    });
    return okReply({{"info", info}});
  });
}

fnd::Json queryWinningUser(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  return state.with([&](fnd::Json& store) {
    const fnd::TimePoint now = serverNow(store);
    const std::string day = call.param("date", fnd::DateFormat::format(now, "yyyyMMdd", livedays::kDayZone));
    fnd::Json winners = fnd::Json::array();
    const fnd::Json& bids = bidsIn(store);
    for (auto it = bids.rbegin(); it != bids.rend(); ++it) {
      if (statusOf(*it, now) != 2) continue;
      const auto when = fnd::DateFormat::parse((*it)["auctionTime"].get<std::string>(), "yyyy-MM-dd HH:mm:ss",
                                               livedays::kDayZone);
      if (!when || fnd::DateFormat::format(*when, "yyyyMMdd", livedays::kDayZone) != day) continue;
      winners.push_back({{"nickName", (*it)["nickName"]},
                         {"commodityName", (*it)["commodityName"]},
                         {"headUrl", base + "/images/logo1.png"},
                         {"auctionTime", (*it)["auctionTime"]}});
    }
    const auto midnight = livedays::midnightOf(day).value_or(now);
    winners.push_back({{"nickName", "山间小溪"},
                       {"commodityName", "无线蓝牙耳机"},
                       {"headUrl", base + "/images/logo2.png"},
                       {"auctionTime", livedays::stamp(midnight + minutes(30))}});
    winners.push_back({{"nickName", "追剧达人"},
                       {"commodityName", "双人电影兑换券"},
                       {"headUrl", fnd::Json::array({base + "/images/logo3.png"})},
                       {"auctionTime", livedays::stamp(midnight + minutes(2 * 60 + 59))}});
    winners.push_back({{"nickName", "晚风"},
                       {"commodityName", "无线蓝牙耳机"},
                       {"headUrl", ""},
                       {"auctionTime", livedays::stamp(midnight + minutes(5 * 60 + 30))}});
    return okReply({{"info", {{"winningUserInfo", winners}}}});
  });
}

const HandlerRegistration kQueryActivityInfo{"/Internet", "liveActivity", "queryActivityInfo", queryActivityInfo};
const HandlerRegistration kAuction{"/Internet", "liveActivity", "auction", auction};
const HandlerRegistration kQueryUserAction{"/Internet", "liveActivity", "queryUserAction", queryUserAction};
const HandlerRegistration kQueryWinningUser{"/Internet", "liveActivity", "queryWinningUser", queryWinningUser};

}  // namespace
}  // namespace standin
