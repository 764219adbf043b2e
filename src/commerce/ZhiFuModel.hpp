#pragma once

#include <memory>

#include "src/commerce/NewOrderModel.hpp"
#include "src/datacenter/TWModel.hpp"

// The checkout's model: the order being paid with the user's choices. For now it holds the
// order; the checkout completes it.
class ZhiFuModel : public TWModel {
 public:
  std::shared_ptr<NewOrderModel> shoopingModel;
};
