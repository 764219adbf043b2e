#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.hpp"

// One interaction record of the user: a bid in a falling-price auction with its outcome and
// payment state, or a quiz result.
class HuDongModel {
 public:
  using Text = std::optional<std::string>;

  // The payment window of a won auction: 30 minutes from the bid.
  static constexpr double kPaymentWindowSeconds = 1800;

  // Whether the record counts as a success (a won auction).
  bool isLucky() const { return isLucky_; }
  void setIsLucky(bool v) { isLucky_ = v; }
  // 1 payable, 2 payment window over, 3 lost, 4 paid; 0 until a status is set.
  long recordType() const { return recordType_; }
  void setRecordType(long v) { recordType_ = v; }
  // 1 an auction bid, 2 a quiz result.
  long type() const { return type_; }
  void setType(long v) { type_ = v; }
  const Text& keyWord() const { return keyWord_; }
  void setKeyWord(Text v) { keyWord_ = std::move(v); }
  const Text& shoppingName() const { return shoppingName_; }
  void setShoppingName(Text v) { shoppingName_ = std::move(v); }
  const Text& date() const { return date_; }
  void setDate(Text v) { date_ = std::move(v); }
  const Text& activityId() const { return activityId_; }
  void setActivityId(Text v) { activityId_ = std::move(v); }
  const Text& activityName() const { return activityName_; }
  void setActivityName(Text v) { activityName_ = std::move(v); }
  const Text& uid() const { return uid_; }
  void setUid(Text v) { uid_ = std::move(v); }
  const Text& commodityName() const { return commodityName_; }
  void setCommodityName(Text v) { commodityName_ = std::move(v); }
  const Text& commodityId() const { return commodityId_; }
  void setCommodityId(Text v) { commodityId_ = std::move(v); }
  // The bid in fen, an integer text.
  const Text& auctionFee() const { return auctionFee_; }
  void setAuctionFee(Text v) { auctionFee_ = std::move(v); }
  // The time of the bid, "yyyy-MM-dd HH:mm:ss".
  const Text& auctionTime() const { return auctionTime_; }
  void setAuctionTime(Text v) { auctionTime_ = std::move(v); }
  const Text& orderId() const { return orderId_; }
  void setOrderId(Text v) { orderId_ = std::move(v); }
  const Text& couponCode() const { return couponCode_; }
  void setCouponCode(Text v) { couponCode_ = std::move(v); }
  const Text& couponAmount() const { return couponAmount_; }
  void setCouponAmount(Text v) { couponAmount_ = std::move(v); }

  // The service's state of the bid: 1 placed, 2 won, 3 lost. Setting it fixes the payment
  // state: 1 gives recordType 4, 3 gives 3, 2 times the payment window (caculateTime); any
  // other status leaves recordType as it is.
  long status() const { return status_; }
  void setStatus(long status);
  // Payable (recordType 1, with yuTime the seconds left) while the bid time plus 30 minutes is
  // later than now; over (2) otherwise, also when auctionTime cannot be read.
  void caculateTime();
  // The payment time left, in seconds; set with recordType 1.
  double yuTime() const { return yuTime_; }
  void setYuTime(double v) { yuTime_ = v; }
  // "出价：￥" and the bid in yuan, the price in black 13-point type.
  ui::AttributedString cellForPrice2() const;

 private:
  bool isLucky_ = false;
  long recordType_ = 0;
  long type_ = 0;
  Text keyWord_;
  Text shoppingName_;
  Text date_;
  Text activityId_;
  Text activityName_;
  Text uid_;
  Text commodityName_;
  Text commodityId_;
  Text auctionFee_;
  Text auctionTime_;
  Text orderId_;
  Text couponCode_;
  Text couponAmount_;
  long status_ = 0;
  double yuTime_ = 0;
};
