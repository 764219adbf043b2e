#pragma once

#include <optional>
#include <string>

#include "src/service/ServiceError.hpp"

// The SMS check code of the registration and recovery forms: asked for a phone number, with a
// one-second text HUD that says how it went. There is no countdown; each call asks again.
class AccountCheckCode {
 public:
  static constexpr const char* kRegisterType = "register";
  static constexpr const char* kResetType = "getResetPwdCode";
  static constexpr const char* kSentText = "已发送验证码!";

  static void request(const std::string& type, const std::string& phone);
  // What the HUD says for the reply: kSentText for code 0 or none, else the service's `msg`
  // ("" when it gave none); the error's description when the transfer failed; "无数据" for a
  // reply that is no JSON object.
  static std::string replyText(const std::optional<std::string>& body,
                               const std::optional<ServiceError>& error);
};
