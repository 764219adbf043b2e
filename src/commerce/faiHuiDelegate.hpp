#pragma once

#include <memory>

#include "src/commerce/DHItemModel.hpp"

// A screen that opens the coupon wallet to have a coupon chosen: the wallet hands the chosen
// usable coupon to fanhui once, just before it closes.
class faiHuiDelegate {
 public:
  virtual ~faiHuiDelegate() = default;
  virtual void fanhui(const std::shared_ptr<DHItemModel>& item) = 0;
};
