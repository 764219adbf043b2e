#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"

class DHPushViewController;

// The add-coupon screen: the user types an exchange code and confirms; a code the service
// accepts leads to the confirmation screen, a refused one leaves a toast and the screen for
// another try.
class DHInfoViewController : public ui::ViewController {
 public:
  static constexpr const char* kTitle = "兑换劵";
  static constexpr const char* kPlaceholder = "请输入兑换码";
  static constexpr const char* kSureTitle = "确定";

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The confirm button: binds the typed code to the user.
  void sureBtnCkick();

  std::shared_ptr<DHPushViewController> DH() const { return DH_.lock(); }
  void setDH(std::weak_ptr<DHPushViewController> wallet) { DH_ = std::move(wallet); }
  std::shared_ptr<ui::TextField> DH_textFiler() const { return field_.lock(); }
  std::shared_ptr<ui::Button> SureBtn() const { return sure_.lock(); }
  // A code is being bound: another tap waits for its answer.
  bool binding() const { return binding_; }

 private:
  std::weak_ptr<DHPushViewController> DH_;
  std::weak_ptr<ui::TextField> field_;
  std::weak_ptr<ui::Button> sure_;
  bool binding_ = false;
};
