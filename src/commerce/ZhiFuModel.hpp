#pragma once

#include <memory>

#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/NewOrderModel.hpp"
#include "src/datacenter/TWModel.hpp"

// The checkout's model: the order being paid with the user's choices, and the order update
// that tells the service about them.
class ZhiFuModel : public TWModel {
 public:
  static constexpr const char* kUpdateFunction = "updatePayOrder";

  std::shared_ptr<NewOrderModel> shoopingModel;
  std::shared_ptr<MyAddressModel> myAddress;
  bool needFaPiao = false;
  // Paid from the wallet balance, in its units (100 to the yuan); the checkout leaves it 0.
  double Jingbi = 0;
  // The total shown on the checkout, in fen.
  double totalPrice = 0;

  // What the user pays for the order, in fen: its amount less the coupon's, never below 1 fen.
  // The checkout shows it and the payment charges it. 0 without an order.
  long long payableAmount() const;

  // Sends the order update with the given order state. `finish` gets the reply of a success
  // (code 0) that is a non-empty dictionary; a failure, an empty reply too, goes to `faild`,
  // then shows its text as a toast. Nothing is sent without an order.
  void requestData(DataFinishedBlock finish, DataFailedBlock faild, int orderState);
  using TWModel::requestData;
  // The parameters of that update.
  fnd::Json updateParams(int orderState) const;

  // The row count of a checkout section: 0 the address (1 without one, 2 with one), 1 the
  // order's goods in its confirmation layout, 2 the coupon, 3 nothing, 4 the payment method,
  // 5 the invoice; 0 for any other section.
  int numForSection(int section) const;
};
