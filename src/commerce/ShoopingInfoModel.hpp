#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.hpp"

// One line of a goods order, from one element of the order's "commodityInfo".
class ShoopingInfoModel {
 public:
  std::string prodNo;    // "categoryId"
  std::string prodName;  // "commodityName"
  std::string prodDesc;  // "description"
  std::string prodPic;   // "picPath": the picture's address
  int prodCount = 0;     // "count"
  std::string otherInfo; // "ext": the variant text
  int price = 0;         // "price": unit price in fen

  static std::shared_ptr<ShoopingInfoModel> fromReply(const fnd::Json& line);
};
