#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/commerce/DHItemModel.hpp"
#include "src/datacenter/TWModel.hpp"

// The coupon requests of the service's order group: the coupon list (issue what is due, then
// search), a coupon by batch or by channel, binding an exchange code and activating a coupon.
// A caller makes a fresh model with std::make_shared for each request, sets what that request
// sends and calls the operation; the reply blocks keep the model alive until they have run.
//
// What the finished block receives (as the std::any of the base's block; empty for no value):
// - the coupon list and the search: std::shared_ptr<ItemList>, element 0 the header record
//   (only `totalStr` set), element 1 the coupon records in reply order; no value for a reply
//   that is not a dictionary with at least one key;
// - getCoupon by batch: std::shared_ptr<ItemList> holding one record, or no value;
// - getCoupon by channel: the whole reply (fnd::Json);
// - bandCoupon and activeCoupon: no value.
// The failed block receives the data centre's error unchanged. A finished block left empty is
// not called.
class DHItemDownLoadModel : public TWModel, public std::enable_shared_from_this<DHItemDownLoadModel> {
 public:
  using Records = std::vector<std::shared_ptr<DHItemModel>>;
  using Item = std::variant<std::shared_ptr<DHItemModel>, Records>;
  using ItemList = std::vector<Item>;

  static constexpr const char* kBandCouponChannel = "5";
  static constexpr int kSearchCount = 20;

  std::string typeStr;
  std::string batchIdStr;
  std::string couponTypeStr;
  std::string channelNoStr;
  std::string couponCodeStr;
  std::string recordid;
  std::string scopeCode;
  // The last parse result; every parse replaces it.
  std::shared_ptr<ItemList> ItemArr = std::make_shared<ItemList>();

  // The coupon list: getBandCoupon, then, whatever its outcome, the search with these blocks.
  // When getBandCoupon is answered by a notification (a new log-in), nothing more is sent.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  void searchQiangPaiQuan(ModelFinishBlock finish, ModelFailedBlock faild);
  void getCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild);
  void newgetCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild);
  void bandCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild);
  void activeCouponRequestData(ModelFinishBlock finish, ModelFailedBlock faild);

  // A search reply: the header record with the total, then the list of coupon records.
  std::shared_ptr<ItemList> jiexi(const fnd::Json& reply);
  // A getCoupon-by-batch reply: one record from the reply's "info".
  std::shared_ptr<ItemList> getCouponjiexi(const fnd::Json& reply);

  // Readers of a list result.
  static std::shared_ptr<DHItemModel> header(const ItemList& list);
  static Records records(const ItemList& list);
};
