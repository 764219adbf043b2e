#pragma once

#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Label.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"

// "领取奖励": the prize is claimed, and customer service will call within the given days.
class LingQuScuessViewController : public PersonCenterBaseViewController {
 public:
  static constexpr const char* kClassName = "LingQuScuessViewController";
  static constexpr const char* kTitle = "领取奖励";
  // The configuration's customer-service telephone.
  static constexpr const char* kTelephoneSetting = "customerservicephone";

  void viewDidLoad() override;
  // Back pops the screen, without the side menu.
  void leftBarAction() override;

  // shoppingName, days and telephone; replaced with the page's own when its view loads.
  const fnd::Json& dic() const { return dic_; }
  void setDic(fnd::Json dic) { dic_ = std::move(dic); }

  std::shared_ptr<ui::View> bottomView;
  std::shared_ptr<ui::Label> shoppingName;
  std::shared_ptr<ui::Label> messageLabel;
  std::shared_ptr<ui::Label> telephoneNum;

 private:
  fnd::Json dic_ = fnd::Json::object();
};
