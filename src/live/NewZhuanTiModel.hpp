#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/model/ZhuanTiItemModel.hpp"

// The request of the special topics: the content-index page of the topics, whose first
// element's `data` lists them. The model keeps the last list it parsed.
class NewZhuanTiModel : public TWModel, public std::enable_shared_from_this<NewZhuanTiModel> {
 public:
  using Items = std::vector<std::shared_ptr<ZhuanTiItemModel>>;
  // The list, or nothing when the reply was not a non-empty dictionary.
  using ItemsBlock = std::function<void(const std::optional<Items>& items)>;

  static constexpr const char* kPath = "/clt4/4G/2015zbsy/sydh/xdh/index.json";

  using TWModel::requestData;
  // One request; the model stays alive until its answer has been handed on. A failure goes to
  // `faild` when there is one, and then shows as a toast.
  void requestData(ItemsBlock finish, DataFailedBlock faild);
  // The topics of an entry: when it is a non-empty dictionary whose `data` is an array, `myData`
  // becomes one topic per non-empty dictionary in it, in order; otherwise `myData` keeps what it
  // had.
  const Items& jiexiDic(const fnd::Json& entry);

  const Items& myData() const { return myData_; }

 private:
  Items myData_;
};
