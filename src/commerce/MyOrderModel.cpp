/*
 * Asks the service for one page of subscriptions and turns the entries of the reply into MediaInfo
 * records. Success passes through subscriptionsOfReply, which needs no object state, before the
 * finish block gets the list. Failure is logged, handed to the caller, and then shown.
 */
#include "src/commerce/MyOrderModel.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/foundation/UserDefaults.hpp"
#include "src/commerce/CommerceRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// Keeps a null value apart from a text, so that the record's field is set to "no value" rather
// than to converted text.
std::optional<std::string> replyText(const fnd::Json& entry, const char* key) {
  if (record::at(entry, key).is_null()) return std::nullopt;
  return commerce_request::text(entry, key);
}

}  // namespace

void MyOrderModel::getSingeTypeFavoriteListByPage(int page, int, Finish finish, ModelFailedBlock faild) {
  const fnd::Json params = {{"f", kFunction},
                            {"pcode", "1"},
                            {"lan", "1"},
                            {"contentType", "2"},
                            {"pno", std::to_string(page)},
                            {"psize", std::to_string(kPageSize)},
                            {"plat", "32"},
                            {"otherAttrs", "description,himgM7,categoryId,contentId,productId,length"}};
  // The root is read from the settings for each request, so a changed setting counts from the next
  // page on.
  const std::string base = fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + "ac=user&";
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      params, base,
      [finish](const fnd::Json& reply) {
        if (finish) finish(subscriptionsOfReply(reply));
      },
      [faild](const std::optional<ServiceError>& error) {
        commerce_request::logFailure(kFunction, error);
        if (faild) faild(error);
        commerce_request::toast(error);
      });
}

MyOrderModel::Subscriptions MyOrderModel::subscriptionsOfReply(const fnd::Json& reply) {
  Subscriptions out;
  const fnd::Json& info = record::at(reply, "info");
  // A reply without an "info" array gives an empty list, and the finish block is still called with
  // it.
  if (!info.is_array()) return out;
  for (const auto& entry : info) {
    // Entries that are not objects are skipped, so the result can be shorter than "info".
    if (!entry.is_object()) continue;
    auto item = std::make_shared<MediaInfo>();
    item->setProductname(replyText(entry, "productName"));
    item->setEndtime(replyText(entry, "pend"));
    // The name of the payment mode travels in the record's orders field.
    item->setOrders(replyText(entry, "payModeName"));
    // Fen, as an unsigned 32-bit amount.
    item->setMoney(static_cast<unsigned long>(std::clamp<long>(record::integer(entry, "fee"), 0, UINT32_MAX)));
    out.push_back(std::move(item));
  }
  return out;
}
