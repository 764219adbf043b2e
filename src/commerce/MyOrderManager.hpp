#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/commerce/NewOrderModel.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/TWModel.hpp"

// The user's goods orders from the service's order group, and the payment data of one order.
// A model keeps no request state: each call sends one request.
class MyOrderManager : public TWModel {
 public:
  using OrderList = std::vector<std::shared_ptr<NewOrderModel>>;

  static constexpr const char* kListFunction = "queryPayOrder";
  static constexpr const char* kPaySignFunction = "getPaySign";
  static constexpr const char* kCloseFunction = "closePayOrder";

  // The list page's view type: 0 all orders, 1 unpaid, 4 awaiting shipment, 5 shipped.
  int currentType = 0;

  // The first page (ten orders) of the view type's orders. The finished block receives an
  // OrderList (as the std::any of the base's block), or no value when the reply holds no
  // orders; a failure is shown as a toast, then handed to the failed block.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // The orders under info.result, in order; elements that are not orders are skipped. None when
  // the reply holds no orders.
  static std::optional<OrderList> jixiDic(const fnd::Json& info);
  // Asks the service for the payment data of an order (amount in fen, as text); `finish` gets
  // the whole reply. A failure goes to `failed`, then shows as a toast.
  void getPaySignWithOrderNo(const std::string& orderNo, const std::string& amount, const std::string& prodName,
                             DataFinishedBlock finish, DataFailedBlock failed, int payType);
  // Asks the service for one order by its number; `finish` gets the whole reply, which names
  // the order under info.result (a service that does not filter answers a page of orders). A
  // failure goes to `failed` only: the caller decides what the user sees.
  void queryPayOrder(const std::string& orderNo, DataFinishedBlock finish, DataFailedBlock failed);
  // The order of that number in a list reply; null when the reply does not hold it.
  static std::shared_ptr<NewOrderModel> orderInReply(const fnd::Json& reply, const std::string& orderNo);
  // Closes the order on the service; the reply is not looked at and the blocks are not called.
  void closeOrder(DataFinishedBlock finish, DataFailedBlock faild, const NewOrderModel& order);
  // Sample calls of the order update and the order creation with fixed values; the blocks are
  // not called.
  void changeOrder(DataFinishedBlock finish, DataFailedBlock faild, const NewOrderModel& order);
  void createOrder(DataFinishedBlock finish, DataFailedBlock faild, const NewOrderModel& order);

  // The service's "status" for a view type; none for all orders.
  static std::optional<std::string> statusOfViewType(int viewType);
};
