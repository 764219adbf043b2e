#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/live/ActivityItemModel.hpp"

// The request of the highlighted activities: the content-index page of the activities, whose
// first tab lists the activity tiles. The model keeps the last list it parsed.
class Activitymodel : public TWModel, public std::enable_shared_from_this<Activitymodel> {
 public:
  using Items = std::vector<std::shared_ptr<ActivityItemModel>>;
  // The list, or nothing when the reply was not a non-empty dictionary.
  using ItemsBlock = std::function<void(const std::optional<Items>& items)>;

  static constexpr const char* kPath = "/clt4/4G/mx7R/hd/4ghd12/index.json";

  using TWModel::requestData;
  // One request; the model stays alive until its answer has been handed on. A failure goes to
  // `faild` unchanged.
  void requestData(ItemsBlock finish, DataFailedBlock faild);
  // The tiles of a tab dictionary: when its `data` is an array, `array` becomes one tile per
  // non-empty dictionary in it, in order; otherwise `array` keeps what it had.
  const Items& jiexiDic(const fnd::Json& tab);

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
  const Items& array() const { return array_; }

 private:
  std::optional<std::string> title_;
  Items array_;
};
