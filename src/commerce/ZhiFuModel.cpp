#include "src/commerce/ZhiFuModel.hpp"

#include <algorithm>
#include <cmath>

#include "src/commerce/CommerceRequest.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/model/RecordValue.hpp"

long long ZhiFuModel::payableAmount() const {
  if (!shoopingModel) return 0;
  const long long coupon = std::max(0L, record::integerValue(shoopingModel->couponAmount));
  return std::max(1LL, static_cast<long long>(shoopingModel->amount) - coupon);
}

fnd::Json ZhiFuModel::updateParams(int orderState) const {
  const NewOrderModel& order = *shoopingModel;
  fnd::Json params = {{"f", kUpdateFunction},
                      {"orderNo", order.orderNo},
                      {"plat", "32"},
                      {"status", std::to_string(orderState)},
                      {"subcount", std::to_string(order.subCount)},
                      {"amount", std::to_string(order.amount)},
                      {"acctAmount", std::to_string(static_cast<long long>(std::trunc(Jingbi)))},
                      {"isneedreceipt", needFaPiao ? "1" : "0"}};
  if (!order.contentId.empty()) params["contentId"] = order.contentId;
  if (!order.couponAmount.empty()) params["couponamount"] = order.couponAmount;
  if (!order.couponCode.empty()) params["couponcode"] = order.couponCode;
  if (myAddress) params["addressno"] = myAddress->addressNo;
  if (auto waybill = commerce_request::text(order.wayBillInfo, "wayBillNo"); !waybill.empty())
    params["waybillno"] = waybill;
  return params;
}

void ZhiFuModel::requestData(DataFinishedBlock finish, DataFailedBlock faild, int orderState) {
  if (!shoopingModel) return;
  auto failure = std::make_shared<DataFailedBlock>([faild = std::move(faild)](const std::optional<ServiceError>& error) {
    commerce_request::logFailure(kUpdateFunction, error);
    if (faild) faild(error);
    commerce_request::toast(error);
  });
  commerce_request::send(
      updateParams(orderState),
      [finish = std::move(finish), failure](const fnd::Json& reply) {
        // An empty reply tells nothing of the update: the caller hears it as a failure, so that
        // every answer ends in one of its blocks.
        if (!record::isDictionary(reply) || reply.empty()) {
          (*failure)(NSErrorBpExtension::errorWithCode(0, ServiceResponse::kNoDataText));
          return;
        }
        if (finish) finish(reply);
      },
      [failure](const std::optional<ServiceError>& error) { (*failure)(error); });
}

int ZhiFuModel::numForSection(int section) const {
  switch (section) {
    case 0: return myAddress ? 2 : 1;
    case 1: return shoopingModel ? shoopingModel->cellRowNumFromShowType(1) : 0;
    case 2: return 1;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
  }
}
