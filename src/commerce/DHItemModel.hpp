#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"

// One coupon of the user: an exchange coupon that lowers an order's price, or an auction coupon
// that a falling-price bid needs. Every field is text; a number in a reply is kept as its
// decimal text. The header record of a search result carries only `totalStr`.
class DHItemModel {
 public:
  std::string codeStr;        // never filled by a reply
  std::string msgStr;         // never filled by a reply
  std::string totalStr;       // the header record's number of coupons ("" for a null total)
  std::string infoCodeStr;    // "code": the coupon code an order or a bid sends
  std::string infoFreeStr;    // "fee": the amount in fen
  std::string infoStratStr;   // "start": "yyyy-MM-dd HH:mm:ss"
  std::string infoEndStr;     // "end"
  std::string infoNameStr;    // "name"
  std::string infoTypeStr;    // "type", carried as given
  std::string infoScopeStr;   // "scope": 1 the live-show shop, anything else no restriction
  std::string infoStatusStr;  // "status": 1 usable

  // A coupon record from a reply's coupon dictionary: "code", "fee", "start", "end" and "name",
  // and, with `withState`, "type", "scope" and "status" too.
  static std::shared_ptr<DHItemModel> fromReply(const fnd::Json& coupon, bool withState);

  // Usable exactly when the integer value of the status is 1.
  bool valid() const;
  // A new record with the same eleven fields.
  std::shared_ptr<DHItemModel> copy() const { return std::make_shared<DHItemModel>(*this); }
  bool operator==(const DHItemModel&) const = default;
};
