// Shipping addresses of the service's "order" group: list, create, update and delete. The
// service refuses an unknown address number and a phone that is not eleven digits; marking an
// address as the default takes the mark from the others.
#include <algorithm>

#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/handlers/ShopStore.hpp"

namespace standin {
namespace {

// Counts bytes and accepts only ASCII digits, so "13800000000" passes while "138-0000-000", also
// eleven long, fails on its dashes.
bool isMobileNumber(const std::string& phone) {
  return phone.size() == 11 && std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The refusal of a create or update's values, or "".
std::string addressRefusal(const ServiceCall& call) {
  // Stops at the first empty value in this order, so a call lacking several is told of one at a
  // time. isdefault is not required.
  for (const char* key : {"username", "phone", "provinceName", "cityName", "areaName", "address"})
    if (call.param(key).empty()) return std::string("缺少参数：") + key;
  // Comes after the loop, so an empty phone is reported as missing and not as malformed.
  if (!isMobileNumber(call.param("phone"))) return "手机号码格式不正确";
  return {};
}

// Writes the call's values into an address entry; a new default takes the mark from the others.
void writeAddress(fnd::Json& addresses, fnd::Json& entry, const ServiceCall& call) {
  // The call's keys and the stored ones differ in case: username becomes userName, and isdefault
  // becomes isDefault.
  entry["userName"] = call.param("username");
  entry.erase(" provinceName");
  entry["provinceName"] = call.param("provinceName");
  entry["cityName"] = call.param("cityName");
  entry["areaName"] = call.param("areaName");
  entry["address"] = call.param("address");
  entry["phone"] = call.param("phone");
  // Anything but "1", an absent value included, clears the mark; updating the default address
  // without it can leave the list with no default.
  const bool isDefault = call.param("isdefault") == "1";
  entry["isDefault"] = isDefault ? 1 : 0;
  // Entries are told apart by addressNo, so the caller must have set it before; the entry may
  // already be in the list (update) or not yet (create).
  if (isDefault)
    for (auto& other : addresses)
      if (other["addressNo"] != entry["addressNo"]) other["isDefault"] = 0;
}

fnd::Json queryAddress(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  fnd::Json all;
  state.with([&](fnd::Json& store) { all = shop::userData(store, call, base)["addresses"]; });
  fnd::Json result = shop::page(all, shop::number(call, "page", 1), shop::number(call, "pageSize", 100));
  // The total counts the whole list, not just the page returned.
  return okReply({{"info", {{"result", std::move(result)}, {"total", all.size()}}}});
}

fnd::Json createAddress(const ServiceCall& call, ServerState& state) {
  if (auto refusal = addressRefusal(call); !refusal.empty()) return errorReply(shop::kRefused, refusal);
  const std::string base = state.baseUrl();
  std::string addressNo;
  state.with([&](fnd::Json& store) {
    fnd::Json& data = shop::userData(store, call, base);
    // With nextAddress at 7 the new address is "A7" and the counter becomes 8. The number does not
    // come from the list's size, so a delete never causes one to be reused.
    addressNo = "A" + std::to_string(data["nextAddress"].get<int>());
    data["nextAddress"] = data["nextAddress"].get<int>() + 1;
    fnd::Json entry = {{"addressNo", addressNo}, {"userId", 1001}, {"account", data["account"]}};
    writeAddress(data["addresses"], entry, call);
    // Appended last: writeAddress has by then taken the default mark from the older entries, and
    // the move empties the local entry.
    data["addresses"].push_back(std::move(entry));
  });
  return okReply({{"info", {{"addressNo", addressNo}}}});
}

// Replaces the whole address: the same six values are required as for a create.
fnd::Json updateAddress(const ServiceCall& call, ServerState& state) {
  if (auto refusal = addressRefusal(call); !refusal.empty()) return errorReply(shop::kRefused, refusal);
  const std::string base = state.baseUrl();
  bool found = false;
  state.with([&](fnd::Json& store) {
    fnd::Json& addresses = shop::userData(store, call, base)["addresses"];
    for (auto& entry : addresses)
      if (entry["addressNo"] == call.param("addressNo")) {
        // Changes entries in place without resizing the array, so the surrounding loop stays
        // valid.
        writeAddress(addresses, entry, call);
        found = true;
      }
  });
  return found ? okReply() : errorReply(shop::kRefused, "收货地址不存在");
}

fnd::Json deleteAddress(const ServiceCall& call, ServerState& state) {
  const std::string base = state.baseUrl();
  bool found = false;
  state.with([&](fnd::Json& store) {
    fnd::Json& addresses = shop::userData(store, call, base)["addresses"];
    // An explicit array, so that deleting the last address leaves [] and not null.
    fnd::Json kept = fnd::Json::array();
    for (auto& entry : addresses) {
      if (entry["addressNo"] == call.param("addressNo"))
        found = true;
      else
        kept.push_back(entry);
    }
    // The others keep their order. If the deleted address was the default, no other takes over the
    // mark.
    addresses = std::move(kept);
  });
  return found ? okReply() : errorReply(shop::kRefused, "收货地址不存在");
}

// These namespace-scope constants register the handlers as they are constructed, without a call
// from elsewhere in this file.
const HandlerRegistration kQueryAddress{"/Internet", "order", "queryAddress", queryAddress};
const HandlerRegistration kCreateAddress{"/Internet", "order", "createAddress", createAddress};
const HandlerRegistration kUpdateAddress{"/Internet", "order", "updateAddress", updateAddress};
const HandlerRegistration kDeleteAddress{"/Internet", "order", "deleteAddress", deleteAddress};

}  // namespace
}  // namespace standin
