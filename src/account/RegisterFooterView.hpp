#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"

// The end of a registration page: the agreement box with "我已阅读并同意" and the link
// "用户协议", then the confirm button "确定". The box starts checked.
class RegisterFooterView : public ui::View {
 public:
  static constexpr const char* kAgreeText = "我已阅读并同意";
  static constexpr const char* kProtocolText = "用户协议";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kCheckedImage = "login_select@2x.png";
  static constexpr const char* kUncheckedImage = "circle@2x.png";
  static constexpr double kHeight = 120;

  using ui::View::View;
  void setUp() override;

  // Flips the box, then runs checkBoxClickBlock.
  void checkBoxClick();
  void getUserProtocol();
  void confirmButtonClick();

  bool click = true;
  const std::shared_ptr<ui::Button>& checkBox() const { return checkBox_; }
  const std::shared_ptr<ui::Label>& protocolLabel() const { return protocolLabel_; }
  const std::shared_ptr<ui::Button>& button() const { return button_; }

  std::function<void()> checkBoxClickBlock;
  std::function<void()> getUserProtocolBlock;
  std::function<void()> confirmButtonBlock;

 private:
  std::shared_ptr<ui::Button> checkBox_;
  std::shared_ptr<ui::Label> protocolLabel_;
  std::shared_ptr<ui::Button> button_;
};
