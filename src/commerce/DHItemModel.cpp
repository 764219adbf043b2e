/*
 * Copies a reply's coupon dictionary into text fields and judges from the status whether the
 * coupon can be used.
 */
#include "src/commerce/DHItemModel.hpp"

#include "src/commerce/CommerceRequest.hpp"
#include "src/model/RecordValue.hpp"

std::shared_ptr<DHItemModel> DHItemModel::fromReply(const fnd::Json& coupon, bool withState) {
  using commerce_request::text;
  auto item = std::make_shared<DHItemModel>();
  item->infoCodeStr = text(coupon, "code");
  item->infoFreeStr = text(coupon, "fee");
  item->infoStratStr = text(coupon, "start");
  item->infoEndStr = text(coupon, "end");
  item->infoNameStr = text(coupon, "name");
  // Without this step the type, scope and status stay empty strings.
  if (withState) {
    item->infoTypeStr = text(coupon, "type");
    item->infoScopeStr = text(coupon, "scope");
    item->infoStatusStr = text(coupon, "status");
  }
  return item;
}

// The end date and the scope play no part in this answer.
bool DHItemModel::valid() const {
  return record::integerValue(infoStatusStr) == 1;
}
