#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TextArg.hpp"
#include "src/service/ServiceError.hpp"

// The service's reply envelope: a JSON object with `code` (an integer or a text holding one; 0
// or absent is success), `msg` (the server's message) and the payload (`info`, `data`, `list`,
// `total`, ...; `Products` with code 136). judge() tells what a reply body means for the caller.
class ServiceResponse {
 public:
  static constexpr long long kReLogin = 917;
  static constexpr long long kReLoginAgain = 30902;
  static constexpr long long kPurchase = 136;
  static constexpr long long kAuctionBidPlaced = 1;
  static constexpr long long kPayThroughPaymentService = 709997;
  static constexpr long long kAccountExists = 110;

  static constexpr const char* kNoDataText = "无数据";
  static constexpr const char* kDataErrorText = "数据错误";
  static constexpr const char* kNoMessageText = "无返回信息";
  static constexpr const char* kAuctionBidPlacedText = "亲，本轮竞拍您已经出过价喽，等下轮吧~";

  enum class Kind {
    NoData,    // empty body, or no JSON object: error 0 "无数据"
    NullCode,  // `code` is null (or not a number at all): error -1 "数据错误"
    ReLogin,   // 917 or 30902: a new log-in is needed; `error` carries the code
    Purchase,  // 136: the programme must be bought; `products` lists the offers, `error` the code
    Failure,   // any other code: `error` (none when the reply had no message)
    Success,   // 0 or no code: `reply` is the whole object
  };

  // `function` is the request's `f`: code 1 of "auction" has a message of its own.
  static ServiceResponse judge(const std::optional<std::string>& body, const std::string& function);

  // `code` as a number: absent is 0, a text counts its leading integer; nothing for null or a
  // value that is neither number nor text.
  static std::optional<long long> codeOf(const fnd::Json& reply);
  // The reply's `msg` when it is text with something in it, "无返回信息" otherwise: an error
  // that must reach its caller whatever the reply says.
  static TextArg messageOrNoMessage(const fnd::Json& reply);

  Kind kind = Kind::NoData;
  long long code = 0;
  fnd::Json reply;     // the parsed object, when there was one
  fnd::Json products;  // `Products` of a purchase reply (null when missing)
  std::optional<ServiceError> error;
};
