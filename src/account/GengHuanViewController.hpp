#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"

// The change of the bound phone: the first press of either button turns the guidance from
// "verify the bound number" to "enter the new number".
class GengHuanViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "GengHuanViewController";
  static constexpr const char* kTitle = "手机号绑定";
  static constexpr const char* kFirstGuide = "请先验证绑定手机号，验证成功后可重新绑定";
  static constexpr const char* kSecondGuide = "新手机号。";
  static constexpr const char* kChangedGuide = "更换手机号后，下次登录可使用新手机号登录。";
  static constexpr const char* kCurrentNumber = "当前手机号";
  static constexpr const char* kSubmitTitle = "提交";

  void viewDidLoad() override;
  void createUI();
  // Tag 1 moves the focus to the code field; any other tag to the phone field, emptying both.
  void btnClick(ui::Button& button);
  void touchesEnded();

  int mark() const { return mark_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }
  const std::shared_ptr<ui::Label>& blabel() const { return blabel_; }
  const std::shared_ptr<ui::TextField>& tf1() const { return tf1_; }
  const std::shared_ptr<ui::TextField>& tf2() const { return tf2_; }

 private:
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::Label> blabel_;
  std::shared_ptr<ui::TextField> tf1_;
  std::shared_ptr<ui::TextField> tf2_;
  int mark_ = 0;
};
