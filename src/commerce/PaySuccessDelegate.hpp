#pragma once

// Told by the checkout when an order has been paid.
class PaySuccessDelegate {
 public:
  virtual ~PaySuccessDelegate() = default;
  virtual void paySuccess() = 0;
};
