#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/TextField.hpp"

// What the wallet and phone-binding forms share. None of them sends anything: there is no
// request for a code, a binding or a payment password.
namespace wallet_form {

inline constexpr const char* kNotOpenText = "功能暂未开通";
inline constexpr const char* kSendCodeTitle = "发送验证码";
inline constexpr const char* kCodeButtonPattern = "gray_btn@3x";
inline constexpr int kCodeButtonTag = 1;
inline constexpr int kSubmitButtonTag = 2;

using ButtonAction = std::function<void(ui::Button&)>;

// The white panel with the phone field, the code field, the code button (tag 1) and the line
// between the two fields.
struct PhoneCodePanel {
  std::shared_ptr<ui::View> panel;
  std::shared_ptr<ui::TextField> phone;
  std::shared_ptr<ui::TextField> code;
  std::shared_ptr<ui::Button> codeButton;
};
PhoneCodePanel phoneCodePanel(const ui::Rect& frame, ui::KeyboardType phoneKeyboard, ButtonAction action);

// A full-width button on an image, in a 20-point font, reporting to the action.
std::shared_ptr<ui::Button> wideButton(const ui::Rect& frame, const std::string& image, const std::string& title,
                                       int tag, ButtonAction action);

// The logged-in account's number as the forms show it: its first three digits, then
// "XXXXXXXX"; empty when no one is logged in or the account is not an eleven-digit number.
std::string maskedOwnNumber();

// Says for 1.0 s that the function is not open yet.
void showNotOpen();

}  // namespace wallet_form
