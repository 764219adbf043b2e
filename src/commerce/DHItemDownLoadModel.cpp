/*
 * Turns each coupon operation into a set of parameters with the function name under "f", sends it
 * and shapes the reply for the caller's finished block. The list request chains two calls,
 * getBandCoupon and then searchCoupon; the others make one call through sendCoupon, which adds the
 * failure log. Search and batch replies pass through a parser that stores a new list in ItemArr
 * and returns the same pointer. The static readers take such a list apart again and depend on the
 * header being element 0 and the records element 1.
 */
#include "src/commerce/DHItemDownLoadModel.hpp"

#include "src/commerce/CommerceRequest.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/RecordValue.hpp"

namespace {

// Sends one coupon call; the failure is logged and handed on unchanged.
void sendCoupon(const fnd::Json& params, DataFinishedBlock finished, TWModel::ModelFailedBlock faild) {
  // The name is copied out because the failure block runs later, when the params reference may no
  // longer be valid.
  const std::string function = params.value("f", "");
  commerce_request::send(params, std::move(finished),
                         [function, faild = std::move(faild)](const std::optional<ServiceError>& error) {
                           commerce_request::logFailure(function, error);
                           if (faild) faild(error);
                         });
}

}  // namespace

void DHItemDownLoadModel::requestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  // shared_from_this needs a model already owned by a shared_ptr; on a model made on the stack it
  // throws std::bad_weak_ptr. The same holds for the other operations.
  auto self = shared_from_this();
  // Both outcomes lead to the search, and only its outcome reaches the caller; but when the
  // service wants a new log-in first, the list stops there and the caller hears why.
  auto search = [self, finish, faild] { self->searchQiangPaiQuan(finish, faild); };
  commerce_request::send(
      {{"f", "getBandCoupon"}, {"channelNo", kBandCouponChannel}}, [search](const fnd::Json&) { search(); },
      [search, faild](const std::optional<ServiceError>& error) {
        commerce_request::logFailure("getBandCoupon", error);
        if (!DataCenter::isAnsweredByNotification(error))
          search();
        else if (faild)
          faild(error);
      });
}

void DHItemDownLoadModel::searchQiangPaiQuan(ModelFinishBlock finish, ModelFailedBlock faild) {
  auto self = shared_from_this();
  // Only one page is asked for, from position 0 with a count of 20. With 35 coupons the header can
  // therefore say "35" while the list holds 20 records.
  sendCoupon({{"f", "searchCoupon"}, {"type", typeStr}, {"count", kSearchCount}, {"start", 0}},
             [self, finish = std::move(finish)](const fnd::Json& reply) {
               if (!finish) return;
               if (record::isDictionary(reply))
                 finish(self->jiexi(reply));
               else
                 finish(std::any());
             },
             std::move(faild));
}

void DHItemDownLoadModel::getCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  auto self = shared_from_this();
  sendCoupon({{"f", "getCoupon"}, {"couponType", couponTypeStr}, {"batchId", batchIdStr}, {"channelNo", channelNoStr}},
             [self, finish = std::move(finish)](const fnd::Json& reply) {
               if (!finish) return;
               if (record::isDictionary(reply))
                 finish(self->getCouponjiexi(reply));
               else
                 finish(std::any());
             },
             std::move(faild));
}

void DHItemDownLoadModel::newgetCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  auto self = shared_from_this();
  // Here the coupon type is fixed at "1", and couponTypeStr and batchIdStr are not sent, so
  // setting them has no effect on this call.
  sendCoupon({{"f", "getCoupon"}, {"channelNo", channelNoStr}, {"couponType", "1"}},
             [self, finish = std::move(finish)](const fnd::Json& reply) {
               if (finish) finish(reply);
             },
             std::move(faild));
}

void DHItemDownLoadModel::bandCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  auto self = shared_from_this();
  // The reply's content is dropped, and reaching the finished block is itself the sign of success.
  // The captured self is otherwise unused; it keeps the model alive when the caller has let go of
  // its pointer.
  sendCoupon({{"f", "bandCoupon"}, {"couponCode", couponCodeStr}, {"channelNo", channelNoStr}},
             [self, finish = std::move(finish)](const fnd::Json&) {
               if (finish) finish(std::any());
             },
             std::move(faild));
}

void DHItemDownLoadModel::activeCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild) {
  auto self = shared_from_this();
  sendCoupon({{"f", "activeCoupon"}, {"couponCode", couponCodeStr}, {"recordid", recordid}, {"scopeCode", scopeCode}},
             [self, finish = std::move(finish)](const fnd::Json&) {
               if (finish) finish(std::any());
             },
             std::move(faild));
}

std::shared_ptr<DHItemDownLoadModel::ItemList> DHItemDownLoadModel::jiexi(const fnd::Json& reply) {
  // A new list is made instead of clearing the old one, because an earlier caller may still hold
  // that pointer.
  ItemArr = std::make_shared<ItemList>();
  const fnd::Json& info = record::at(reply, "info");
  auto head = std::make_shared<DHItemModel>();
  head->totalStr = commerce_request::text(info, "total");
  Records list;
  const fnd::Json& found = record::at(info, "records");
  // Anything but an array leaves the list empty, yet both elements are still added. A total of 3
  // with the records {..}, 7, {..} gives a header of "3" and two coupons.
  if (found.is_array())
    for (const auto& element : found)
      // The service sends objects; anything else in the list is not a coupon.
      if (element.is_object()) list.push_back(DHItemModel::fromReply(element, true));
  ItemArr->push_back(head);
  ItemArr->push_back(std::move(list));
  return ItemArr;
}

std::shared_ptr<DHItemDownLoadModel::ItemList> DHItemDownLoadModel::getCouponjiexi(const fnd::Json& reply) {
  ItemArr = std::make_shared<ItemList>();
  ItemArr->push_back(DHItemModel::fromReply(record::at(reply, "info"), false));
  return ItemArr;
}

std::shared_ptr<DHItemModel> DHItemDownLoadModel::header(const ItemList& list) {
  if (list.empty()) return nullptr;
  // get_if yields null when the element holds the other alternative, so a list of another shape
  // gives no header instead of an exception.
  auto* head = std::get_if<std::shared_ptr<DHItemModel>>(&list.front());
  return head ? *head : nullptr;
}

DHItemDownLoadModel::Records DHItemDownLoadModel::records(const ItemList& list) {
  // A getCoupon-by-batch result has one element and so gives no records here; its coupon is read
  // through header(). The returned vector is a copy, but its pointers share the coupon objects
  // with the list.
  if (list.size() < 2) return {};
  auto* found = std::get_if<Records>(&list[1]);
  return found ? *found : Records{};
}
