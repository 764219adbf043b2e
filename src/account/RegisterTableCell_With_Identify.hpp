#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "src/kit/TWCell.hpp"

// The check-code row of the account forms: "验证码", a short field, and the "获取验证码" button,
// which runs getIdentifyCodeBlock. The button never waits: every tap asks again.
class RegisterTableCell_With_Identify : public TWCell {
 public:
  static constexpr const char* kLabelText = "验证码";
  static constexpr const char* kPlaceholder = "必填";
  static constexpr const char* kButtonTitle = "获取验证码";

  using TWCell::TWCell;
  void setUp() override;
  void getIdentifyCode();

  const std::shared_ptr<ui::Label>& label() const { return label_; }
  const std::shared_ptr<ui::TextField>& field() const { return field_; }
  const std::shared_ptr<ui::Button>& button() const { return button_; }

  std::function<void()> getIdentifyCodeBlock;

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::TextField> field_;
  std::shared_ptr<ui::Button> button_;
};
