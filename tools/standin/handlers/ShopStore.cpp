// The made-up shop of each user: an order book in every state, two shipping addresses and a
// few coupons.
#include "tools/standin/handlers/ShopStore.hpp"

#include <algorithm>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"

namespace standin::shop {
namespace {

// One kind of goods as an order lists it. `price` is for a single piece: order() multiplies it by
// `count`, so kBag (3500, two pieces) adds 7000 fen.
struct Line {
  const char* category;
  const char* name;
  const char* description;
  int picture;  // goodsN.png
  int count;
  const char* variant;
  int price;  // fen
};

const Line kPanda{"c101", "熊猫毛绒公仔", "柔软短毛绒，高30厘米", 1, 1, "黑白色 / 大号", 6800};
const Line kCup{"c102", "节目定制保温杯", "316不锈钢内胆，500毫升", 2, 1, "玫瑰金", 12900};
const Line kBag{"c103", "帆布手提袋", "加厚帆布，可折叠", 3, 2, "米白色", 3500};
const Line kShirt{"c104", "纪念T恤", "纯棉圆领，印有节目标志", 4, 1, "白色 / L码", 9900};
const Line kMug{"c105", "陶瓷马克杯", "釉下彩，可微波", 5, 1, "天蓝色", 4500};
const Line kKeyring{"c106", "金属钥匙扣", "锌合金，附礼盒", 6, 3, "银色", 1500};
const Line kCards{"c107", "明信片套装", "十二张风景明信片", 1, 1, "春夏秋冬", 2000};
const Line kBadge{"c108", "珐琅徽章", "直径三厘米", 2, 2, "红色", 1200};
const Line kTea{"c109", "西湖龙井礼盒", "明前特级，250克", 3, 3, "礼盒装", 8800};
const Line kScarf{"c110", "羊毛围巾", "澳洲羊毛，长180厘米", 4, 1, "驼色", 25900};
const Line kPillow{"c111", "记忆棉靠枕", "慢回弹，可拆洗", 5, 1, "灰色", 7900};
const Line kSpeaker{"c112", "蓝牙小音箱", "续航十小时", 6, 1, "黑色", 19900};

// `baseUrl` must come without a trailing slash, because the path appended here starts with one:
// picture 3 becomes baseUrl + "/images/goods3.png".
fnd::Json line(const Line& l, const std::string& baseUrl) {
  return {{"categoryId", l.category},  {"commodityName", l.name},
          {"description", l.description}, {"picPath", baseUrl + "/images/goods" + std::to_string(l.picture) + ".png"},
          {"count", l.count},          {"ext", l.variant},
          {"price", l.price}};
}

// The same receivers fill both the orders and the address book, so an order's `addressNo` matches
// an entry under "addresses".
struct Receiver {
  const char* addressNo;
  const char* name;
  const char* phone;
  const char* province;
  const char* city;
  const char* area;
  const char* street;
};

const Receiver kHome{"A1001", "张晓明", "13800001111", "北京市", "北京市", "朝阳区", "建国路88号3单元1201"};
const Receiver kOffice{"A1002", "李文静", "13912345678", "广东省", "深圳市", "南山区", "科技园南路16号5楼"};

// How an order carries its receiver: with every member, with the province under a key that starts
// with a space, or without `addressNo`. The remaining address members are written in all three
// forms.
enum class AddressForm { Plain, BlankProvinceKey, NoAddressNo };

// Sums the lines while turning them into JSON, then adds the freight to `amount` and `realAmount`
// but not to `totalAmount`. Order 11 has lines of 9900, 4500, 4500, 2000 and 2400 fen:
// `totalAmount` is 23300, `amount` with 1000 freight is 24300, and `subCount` is 8 pieces, not 5
// lines. An order without lines costs its freight alone and takes a fixed product name.
fnd::Json order(const std::string& account, int number, int status, const std::string& created,
                std::initializer_list<Line> lines, const Receiver& to, AddressForm form,
                const std::string& baseUrl, int freight = 0) {
  fnd::Json items = fnd::Json::array();
  int total = 0, count = 0;
  for (const auto& l : lines) {
    items.push_back(line(l, baseUrl));
    total += l.price * l.count;
    count += l.count;
  }
  char orderNo[32];
  // The number is padded to four digits, so 14 gives "Z20261200014". The buffer has room for any
  // int.
  std::snprintf(orderNo, sizeof orderNo, "Z2026120%04d", number);
  fnd::Json o = {{"orderNo", orderNo},
                 {"accountCode", account},
                 {"account", account},
                 {"userName", account},
                 {"status", status},
                 {"createTime", created},
                 {"lastUpdateTime", created},
                 {"plat", 32},
                 {"subCount", count},
                 {"prodName", lines.size() ? lines.begin()->name : "运费补差"},
                 {"totalAmount", total},
                 {"amount", total + freight},
                 {"realAmount", total + freight},
                 {"discountAmount", 0},
                 {"isNeedReceipt", 0},
                 {"couponCode", nullptr},
                 {"commodityInfo", std::move(items)}};
  // Orders in states 1, 3 and 9 carry no `payTime` member at all; in the other states it equals
  // the creation time.
  if (status != 1 && status != 3 && status != 9) o["payTime"] = created;
  if (form != AddressForm::NoAddressNo) o["addressNo"] = to.addressNo;
  o["anUserName"] = to.name;
  // The leading space in the key is deliberate: a lookup of "anProvinceName" finds nothing in such
  // an order.
  o[form == AddressForm::BlankProvinceKey ? " anProvinceName" : "anProvinceName"] = to.province;
  o["anCityName"] = to.city;
  o["anAreaName"] = to.area;
  o["anAddress"] = to.street;
  o["anPhone"] = to.phone;
  return o;
}

// Every user gets the same fourteen orders apart from the account name and picture addresses, so
// an order number is unique only within one user's book. New entries must keep the descending
// dates, as nothing sorts the list afterwards.
fnd::Json orderBook(const std::string& account, const std::string& baseUrl) {
  using F = AddressForm;
  fnd::Json book = fnd::Json::array();
  // Newest first, as the service lists them. The first page of ten holds every kind the
  // client reads differently; four older orders follow.
  book.push_back(order(account, 14, 1, "2026-12-16 21:05:12", {}, kHome, F::Plain, baseUrl, 1000));
  book.push_back(order(account, 13, 1, "2026-12-16 09:40:31", {kPanda}, kHome, F::Plain, baseUrl));
  book.push_back(order(account, 12, 1, "2026-12-15 20:12:09", {kCup, kBag}, kOffice, F::Plain, baseUrl));
  book.push_back(order(account, 11, 1, "2026-12-15 08:30:00", {kShirt, kMug, kKeyring, kCards, kBadge}, kHome,
                       F::Plain, baseUrl, 1000));
  fnd::Json paid = order(account, 10, 2, "2026-12-14 18:22:45", {kTea}, kHome, F::Plain, baseUrl);
  // Changed after order() has summed the lines, so `subCount` stays the number 3 and `totalAmount`
  // stays 26400.
  paid["commodityInfo"][0]["count"] = "3";  // the service sends some counts as text
  book.push_back(std::move(paid));
  book.push_back(order(account, 9, 4, "2026-12-13 11:02:37", {kScarf, kPillow}, kOffice, F::Plain, baseUrl));
  fnd::Json shipped =
      order(account, 8, 5, "2026-12-12 15:48:20", {kSpeaker, kMug, kBadge}, kHome, F::Plain, baseUrl, 1000);
  // order() writes no waybill, so it is added here, before the order moves into the book.
  shipped["wayBillInfo"] = {{"wayBillNo", "SF1020304050"}, {"company", "顺丰速运"}};
  book.push_back(std::move(shipped));
  book.push_back(order(account, 7, 9, "2026-12-11 10:10:10", {kCards}, kHome, F::Plain, baseUrl));
  book.push_back(order(account, 6, 29, "2026-12-10 13:25:56", {kBag}, kOffice, F::BlankProvinceKey, baseUrl));
  book.push_back(order(account, 5, 30, "2026-12-09 16:40:18", {kKeyring}, kHome, F::NoAddressNo, baseUrl));
  book.push_back(order(account, 4, 20, "2026-12-08 19:33:01", {kPanda}, kOffice, F::Plain, baseUrl));
  book.push_back(order(account, 3, 31, "2026-12-07 09:15:44", {kShirt}, kHome, F::Plain, baseUrl));
  book.push_back(order(account, 2, 3, "2026-12-06 22:01:03", {kCup}, kHome, F::Plain, baseUrl));
  book.push_back(order(account, 1, 2, "2026-12-05 12:00:00", {kTea, kSpeaker}, kOffice, F::Plain, baseUrl));
  return book;
}

// With `blankProvinceKey` the province goes under a key with a leading space, the same
// irregularity that some orders show.
fnd::Json addressOf(const Receiver& r, const std::string& account, bool isDefault, bool blankProvinceKey) {
  return {{"addressNo", r.addressNo},
          {"userId", 1001},
          {"userName", r.name},
          {"account", account},
          {blankProvinceKey ? " provinceName" : "provinceName", r.province},
          {"cityName", r.city},
          {"areaName", r.area},
          {"address", r.street},
          {"phone", r.phone},
          {"isDefault", isDefault ? 1 : 0}};
}

fnd::Json coupon(const char* code, int fee, const char* name, int scope, int status, const char* start,
                 const char* end) {
  return {{"code", code},   {"fee", fee},     {"name", name},     {"type", 1},
          {"scope", scope}, {"status", status}, {"start", start}, {"end", end}};
}

fnd::Json coupons() {
  fnd::Json list = fnd::Json::array();
  list.push_back(coupon("QP0050A", 50, "直播间抢拍券", 1, 1, "2026-12-01 00:00:00", "2027-01-31 23:59:59"));
  list.push_back(coupon("DH1999B", 1999, "全场通用兑换券", 2, 1, "2026-12-01 00:00:00", "2027-03-31 23:59:59"));
  list.push_back(coupon("DH0500C", 500, "新年兑换券", 2, 2, "2026-11-01 00:00:00", "2026-11-30 23:59:59"));
  // `start` and `end` hold words instead of dates here, so a reader of coupons cannot count on
  // parsing them.
  list.push_back(coupon("QP1000D", 1000, "周末抢拍券", 1, 1, "下周一", "待定"));
  return list;
}

// Gives an empty string when the token has no session, which userKey() and userData() take as not
// logged in.
std::string accountOf(fnd::Json& store, const ServiceCall& call) {
  const fnd::Json& sessions = store["sessions"];
  if (auto it = sessions.find(call.param("token")); it != sessions.end() && it->is_string())
    return it->get<std::string>();
  return {};
}

}  // namespace

// The prefixes keep a token and an account name with the same text apart. Logging in changes a
// caller's key from "device:" to "account:", so data made up before the login stays under the old
// key.
std::string userKey(fnd::Json& store, const ServiceCall& call) {
  const std::string account = accountOf(store, call);
  return account.empty() ? "device:" + call.param("token") : "account:" + account;
}

// The result refers into the store itself, so changes made through it last for later calls, and it
// must not be used after ServerState::with has ended.
fnd::Json& userData(fnd::Json& store, const ServiceCall& call, const std::string& baseUrl) {
  const std::string account = accountOf(store, call);
  const std::string key = userKey(store, call);
  fnd::Json& data = store["shop"][key];
  // Existing data is returned as it stands, which keeps earlier changes; `baseUrl` therefore
  // matters only when the data is first made up.
  if (data.is_object()) return data;
  // Users without a login all show "device" as their account, though their keys keep their data
  // separate.
  const std::string owner = account.empty() ? "device" : account;
  // The second address has the blank province key, and `nextAddress` starts just past A1002, the
  // last number in use.
  data = {{"account", owner},
          {"orders", orderBook(owner, baseUrl)},
          {"addresses", {addressOf(kHome, owner, true, false), addressOf(kOffice, owner, false, true)}},
          {"nextAddress", 1003},
          {"coupons", coupons()},
          {"issued", fnd::Json::array()}};
  return data;
}

// std::stoll throws both for text that does not start with a number and for a value too large for
// long long; either way the caller gets `fallback`.
long long number(const ServiceCall& call, const std::string& key, long long fallback) {
  try {
    return std::stoll(call.param(key, std::to_string(fallback)));
  } catch (...) {
    return fallback;
  }
}

// Page 2 of size 10 over fourteen orders starts at index 10 and returns the last four. A page past
// the end, or a page or size below 1, gives an empty list rather than an error.
fnd::Json page(const fnd::Json& entries, long long page, long long size) {
  fnd::Json out = fnd::Json::array();
  if (page < 1 || size < 1) return out;
  // Both values come from the request. The caps keep (page - 1) * size below 1000000000, so the
  // product cannot overflow, and a page never holds more than 1000 entries.
  page = std::min(page, 1000000LL);
  size = std::min(size, 1000LL);
  const long long first = (page - 1) * size;
  for (long long i = first; i < static_cast<long long>(entries.size()) && i < first + size; ++i)
    out.push_back(entries[static_cast<std::size_t>(i)]);
  return out;
}

// The time zone is fixed, so the host's own setting has no effect. The text has the same form as
// the orders' `createTime`, and comparing two such texts also compares their times.
std::string now() {
  return fnd::DateFormat::format(fnd::Clock::now(), "yyyy-MM-dd HH:mm:ss", "Asia/Shanghai");
}

}  // namespace standin::shop
