#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"

// "卡激活": activates a trial or membership card of the service by its number and password.
// Made by its class name (the router's tag 12) or from its layout file of the same name (the
// side menu, which also sets needShowMenu); both give the same screen.
class KaJiHuoViewController : public PersonCenterBaseViewController {
 public:
  static constexpr const char* kClassName = "KaJiHuoViewController";
  static constexpr const char* kTitle = "卡激活";
  static constexpr const char* kExplanation = "激活体验卡成功后，您就可以免费观看4G VIP会员内容";
  static constexpr const char* kNumberPlaceholder = "请输入卡号";
  static constexpr const char* kPasswordPlaceholder = "请输入密码";
  static constexpr const char* kActivateTitle = "立即激活";
  static constexpr const char* kEmptyText = "卡号或密码为空";
  static constexpr const char* kLoadingText = "正在加载中";
  static constexpr const char* kDoneText = "卡激活成功";
  static constexpr double kDoneSeconds = 2.0;
  static constexpr double kMessageSeconds = 1.0;

  void viewDidLoad() override;
  // The activation button.
  void jihuoButton();

  const std::shared_ptr<ui::Label>& kajihuoShuoming() const { return kajihuoShuoming_; }
  const std::shared_ptr<ui::TextField>& kajihuoTextField() const { return kajihuoTextField_; }
  const std::shared_ptr<ui::TextField>& mimaTextField() const { return mimaTextField_; }
  const std::shared_ptr<ui::Button>& activateButton() const { return activateButton_; }

 private:
  void layOut();
  void activated();
  void refused(const std::optional<ServiceError>& error);

  std::shared_ptr<ui::Label> kajihuoShuoming_;
  std::shared_ptr<ui::TextField> kajihuoTextField_;
  std::shared_ptr<ui::TextField> mimaTextField_;
  std::shared_ptr<ui::Button> activateButton_;
};
