#pragma once

#include <memory>

#include "src/account/PersonCenterBaseViewController.hpp"

class NewSystemSettingViewController;

// The user centre's way to the settings: a white page that holds the settings scene of the
// storyboard "MyOrder" as its child, 2 pt below its top.
class NewSytemBottomViewController : public PersonCenterBaseViewController {
 public:
  static constexpr const char* kClassName = "NewSytemBottomViewController";
  static constexpr double kChildTop = 2;

  void viewDidLoad() override;

  const std::shared_ptr<NewSystemSettingViewController>& settings() const { return settings_; }

 private:
  std::shared_ptr<NewSystemSettingViewController> settings_;
};
