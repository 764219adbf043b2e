#pragma once

#include <any>
#include <memory>
#include <vector>

#include "src/datacenter/TWModel.hpp"

class HuDongModel;

// The logged-in user's live-show interactions: the bids placed in falling-price auctions and
// their outcome. A caller makes one per request and keeps it until the request ends.
class HuDongManageModel : public TWModel {
 public:
  using Records = std::vector<std::shared_ptr<HuDongModel>>;
  static constexpr const char* kGroup = "ac=liveActivity&";

  // Sends `f` "queryUserAction". The finished block gets a Records list (empty when the reply
  // has none, or its `info` is not a list), one auction record per dictionary of `info` in the
  // reply's order. A failure is shown as a toast before the failed block gets it; a refusal
  // without words has no toast, and the failed block gets the empty error.
  using TWModel::requestData;
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;

  // Asks for the order of a won auction (`f` "createOrder", `source` "1"); its argument and its
  // reply are not used, and nothing calls it.
  void createOrder(const std::any& unused);

  // The record of one element of a reply's `info`: its fields, `status` (which fixes the
  // payment state), `isLucky` for a won auction (status 2) and `type` 1.
  static std::shared_ptr<HuDongModel> recordWithDictionary(const fnd::Json& element);
};
