/*
 * Turns order actions into parameter sets for the service, with the function's name under "f", and
 * turns list replies into NewOrderModel objects. Requests go through commerce_request::send,
 * except the payment data call, which goes to DataCenter with the order base. Both requestData and
 * orderInReply read lists through jixiDic, so they agree on what counts as an order. The callers'
 * blocks travel inside the request's handlers, and failures are logged before they are passed on.
 */
#include "src/commerce/MyOrderManager.hpp"

#include "src/commerce/CommerceRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// A call whose outcome nobody reads: only a failure is logged.
void sendUnread(const fnd::Json& params) {
  // Copied out and captured by value, because the failure handler may run after the caller's
  // params are gone.
  const std::string function = params.value("f", "");
  commerce_request::send(params, nullptr, [function](const std::optional<ServiceError>& error) {
    commerce_request::logFailure(function, error);
  });
}

}  // namespace

// View types and service statuses are different numberings: view type 4 becomes "2", while 5
// happens to stay "5". Type 0 and unknown types give no status.
std::optional<std::string> MyOrderManager::statusOfViewType(int viewType) {
  switch (viewType) {
    case 1: return "1";
    case 4: return "2";  // awaiting shipment: the orders that are paid
    case 5: return "5";
    default: return std::nullopt;
  }
}

void MyOrderManager::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  fnd::Json params = {{"f", kListFunction}, {"page", "1"}, {"pageSize", "10"}, {"plat", "32"}};
  // View type 1 adds status "1"; for view type 0 the key is left out, so the list is not narrowed.
  if (auto status = statusOfViewType(currentType)) params["status"] = *status;
  commerce_request::send(
      params,
      [finish = std::move(finish)](const fnd::Json& reply) {
        if (!finish) return;
        // Stays without a value when the reply is not a dictionary or info.result is not an array.
        // An empty array still gives an OrderList, so the receiver can tell "no orders" from "no
        // list".
        std::optional<OrderList> orders;
        if (record::isDictionary(reply)) orders = jixiDic(record::at(reply, "info"));
        if (orders)
          finish(*orders);
        else
          finish(std::any());
      },
      [faild = std::move(faild)](const std::optional<ServiceError>& error) {
        commerce_request::logFailure(kListFunction, error);
        commerce_request::toast(error);
        if (faild) faild(error);
      });
}

std::optional<MyOrderManager::OrderList> MyOrderManager::jixiDic(const fnd::Json& info) {
  const fnd::Json& result = record::at(info, "result");
  if (!record::isArray(result)) return std::nullopt;
  OrderList orders;
  // fromReply gives null for an element that is not a dictionary. Dropping it here keeps nulls out
  // of the list, which orderInReply relies on when it dereferences each order.
  for (const auto& element : result)
    if (auto order = NewOrderModel::fromReply(element)) orders.push_back(std::move(order));
  return orders;
}

void MyOrderManager::getPaySignWithOrderNo(const std::string& orderNo, const std::string& amount,
                                           const std::string& prodName, DataFinishedBlock finish,
                                           DataFailedBlock failed, int payType) {
  DataCenter::sharedDataCenter().requestDataByAPIWithParams(
      {{"orderNo", orderNo},
       {"amount", amount},
       {"prodName", prodName},
       {"payMode", std::to_string(payType)},
       {"f", kPaySignFunction}},
      commerce_request::orderBase(), std::move(finish),
      [failed = std::move(failed)](const std::optional<ServiceError>& error) {
        commerce_request::logFailure(kPaySignFunction, error);
        // The failed block runs before the toast here, the reverse of requestData.
        if (failed) failed(error);
        commerce_request::toast(error);
      });
}

void MyOrderManager::queryPayOrder(const std::string& orderNo, DataFinishedBlock finish, DataFailedBlock failed) {
  commerce_request::send({{"f", kListFunction}, {"orderNo", orderNo}, {"plat", "32"}}, std::move(finish),
                         [failed = std::move(failed)](const std::optional<ServiceError>& error) {
                           commerce_request::logFailure(kListFunction, error);
                           if (failed) failed(error);
                         });
}

std::shared_ptr<NewOrderModel> MyOrderManager::orderInReply(const fnd::Json& reply, const std::string& orderNo) {
  if (!record::isDictionary(reply)) return nullptr;
  auto orders = jixiDic(record::at(reply, "info"));
  if (!orders) return nullptr;
  // The reply may hold other orders too, so the number is compared. An empty number matches
  // nothing; otherwise it would find an order that came without one.
  for (auto& order : *orders)
    if (!orderNo.empty() && order->orderNo == orderNo) return order;
  return nullptr;
}

void MyOrderManager::closeOrder(DataFinishedBlock, DataFailedBlock, const NewOrderModel& order) {
  sendUnread({{"orderno", order.orderNo}, {"f", kCloseFunction}, {"accountCode", order.accountCode}});
}

void MyOrderManager::changeOrder(DataFinishedBlock, DataFailedBlock, const NewOrderModel&) {
  sendUnread({{"f", "updatePayOrder"},
              {"orderNo", "201501010000001"},
              {"addressNo", "1"},
              {"subCount", "1"},
              {"amount", "1"},
              {"contentId", "1"}});
}

void MyOrderManager::createOrder(DataFinishedBlock, DataFailedBlock, const NewOrderModel&) {
  sendUnread({{"f", "createOrder"}, {"prodNo", "1"}, {"subCount", "1"}, {"amount", "1"}, {"plat", "32"}});
}
