#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/TWModel.hpp"
#include "src/model/MediaInfo.hpp"

// The user's package subscriptions, a page at a time, from the service's "user" group.
class MyOrderModel : public TWModel {
 public:
  static constexpr const char* kFunction = "getUserSubscription";
  static constexpr int kPageSize = 10;

  using Subscriptions = std::vector<std::shared_ptr<MediaInfo>>;
  using Finish = std::function<void(const Subscriptions& subscriptions)>;

  // One page of the subscriptions; every request asks for content type "2", whatever is given.
  // A failure reaches `faild`, then shows as a toast.
  void getSingeTypeFavoriteListByPage(int page, int contentType, Finish finish, ModelFailedBlock faild);

  // The subscriptions of a reply: one record for each entry of its "info" (none without one).
  static Subscriptions subscriptionsOfReply(const fnd::Json& reply);
};
