#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"

// One channel of the channel grid. Each field is the reply's value as delivered (a number
// stays a number; null when the key is missing).
struct PinDaoItemModel {
  fnd::Json titleStr;        // "title"
  fnd::Json clickTStr;       // "clickType": the router's click type, read as an integer
  fnd::Json clickPStr;       // "clickParam"
  fnd::Json coverStr;        // "cover": the icon's address, used as it stands
  fnd::Json productidStr;    // "productId"
  fnd::Json recommendidStr;  // "recommendid"
};

// The channel grid's request: one content-index page whose first entry's "data" holds the
// channels. The finished block gets a PinDaoDownLoadModel::ItemList (empty for a reply without
// channels), or an empty result for a reply that is not a dictionary with keys.
class PinDaoDownLoadModel : public TWModel, public std::enable_shared_from_this<PinDaoDownLoadModel> {
 public:
  using ItemList = std::vector<std::shared_ptr<PinDaoItemModel>>;
  static constexpr const char* kPath = "/clt4/4G/2015zbsy/sydh/sdh/index.json";

  using TWModel::requestData;
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  // The channels of a reply; also kept as itemArr.
  ItemList jieDict(const fnd::Json& dictionary);

  const ItemList& itemArr() const { return itemArr_; }

 private:
  ItemList itemArr_;
};
