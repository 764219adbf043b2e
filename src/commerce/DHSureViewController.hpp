#pragma once

#include <memory>

#include "platform/ui/ViewController.hpp"

class DHPushViewController;

// The confirmation of an added coupon. Its back arrow reloads the wallet, so that the new
// coupon is listed, and closes the add-coupon screens.
class DHSureViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "兑换劵";
  static constexpr const char* kDoneText = "兑换成功";
  static constexpr const char* kDoneDetail = "兑换券已放入您的账户，可在我的兑换券中查看";

  void viewDidLoad() override;
  // The back arrow.
  void sureBtn();

  std::shared_ptr<DHPushViewController> DH() const { return DH_.lock(); }
  void setDH(std::weak_ptr<DHPushViewController> wallet) { DH_ = std::move(wallet); }

 private:
  std::weak_ptr<DHPushViewController> DH_;
};
