/*
 * Fetches the user's auction records and turns the reply into model objects. requestData sends the
 * query, passes each dictionary under the reply's info to recordWithDictionary, and gives the
 * collected list to the finished block. Both requests share the address built by url and differ in
 * their parameters.
 */
#include "src/live/HuDongManageModel.hpp"

#include "platform/foundation/UserDefaults.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSErrorBpExtension.hpp"
#include "src/model/RecordValue.hpp"
#include "src/model/ReplyText.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

constexpr long kWon = 2;

std::string url() {
  // The base address is read from the defaults on each call, so a changed setting applies to the
  // next request. Without one the address starts at "/Internet?".
  return fnd::UserDefaults::standard().string("ZEVO4G").value_or("") + "/Internet?" + HuDongManageModel::kGroup;
}

}  // namespace

std::shared_ptr<HuDongModel> HuDongManageModel::recordWithDictionary(const fnd::Json& d) {
  auto made = std::make_shared<HuDongModel>();
  made->setActivityId(replyText(d, "activityId"));
  made->setActivityName(replyText(d, "activityName"));
  made->setUid(replyText(d, "uid"));
  made->setCommodityName(replyText(d, "commodityName"));
  made->setCommodityId(replyText(d, "commodityId"));
  made->setAuctionFee(replyText(d, "auctionFee"));
  made->setAuctionTime(replyText(d, "auctionTime"));
  made->setOrderId(replyText(d, "orderId"));
  made->setCouponCode(replyText(d, "couponCode"));
  made->setCouponAmount(replyText(d, "couponAmount"));
  // The status is read whole: only a won auction counts as a success, whatever its low byte.
  const long long status = ReplyInteger::orZero(record::at(d, "status"));
  // Clamping comes before the narrowing because long may have 32 bits. A status of 4294967298
  // would then be cut to 2 and pass for a win; clamped, it becomes 2147483647 and does not. A
  // status that gives no number counts as 0, which is not a win.
  const long clamped = static_cast<long>(std::clamp<long long>(status, INT32_MIN, INT32_MAX));
  made->setIsLucky(clamped == kWon);
  made->setStatus(clamped);
  made->setType(1);
  return made;
}

void HuDongManageModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  DataCenter::sharedDataCenter().requestDataWithParams(
      fnd::Json{{"f", "queryUserAction"}}, url(), "GET",
      [finish](const fnd::Json& reply) {
        // The list starts empty and reaches the finished block whatever the reply looks like, so
        // an unexpected shape reads as no records and not as a failure.
        Records records;
        if (record::isDictionary(reply)) {
          const fnd::Json& info = record::at(reply, "info");
          if (info.is_array())
            for (const auto& element : info)
              if (element.is_object()) records.push_back(recordWithDictionary(element));
        }
        if (finish) finish(records);
      },
      [faild](const std::optional<ServiceError>& error) {
        // A refusal without words has nothing to show, but its caller still has to stop waiting.
        if (error) NSErrorBpExtension::makeToast(error);
        if (faild) faild(error);
      });
}

void HuDongManageModel::createOrder(const std::any&) {
  // Both answers are dropped, so a caller cannot learn from this method whether the order was
  // made.
  DataCenter::sharedDataCenter().requestDataWithParams(fnd::Json{{"f", "createOrder"}, {"source", "1"}}, url(),
                                                       "GET", [](const fnd::Json&) {},
                                                       [](const std::optional<ServiceError>&) {});
}
