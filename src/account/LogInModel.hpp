#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterAccount.hpp"
#include "src/datacenter/TWModel.hpp"

// The log-in screen's request model: the log-in itself, the stored user record, and the
// password-reset e-mail. It also keeps the password the log-in form remembers, which lives in
// the keychain only.
class LogInModel : public TWModel {
 public:
  static constexpr const char* kRememberedPasswordKey = "GET_REMEMBER_PWD";

  // Logs in with the credentials ("usernameNew", "userPassword") through the data centre.
  void LoginWithDic(const fnd::Json& dic, DataCenterAccount::UserInfoBlock finish, DataFailedBlock faild);
  // Calls `finish` at once with the stored user record (std::shared_ptr<UserInfo>, null when
  // none is stored); `faild` is never called.
  void requestData(ModelFinishBlock finish, ModelFailedBlock faild) override;
  using TWModel::requestData;
  // Asks the service to mail a password-reset link to the account; the reply's dictionary
  // goes to modelFinishBlock, an error to modelFailedBlock.
  void emailData(const std::optional<std::string>& account);
  // Has no effect.
  void forgotPassWord(const fnd::Json& /*dic*/, DataCenterAccount::AccountFinishBlock /*finish*/,
                      DataFailedBlock /*faild*/) {}

  // The password remembered for the form ("" when none), and keeping or forgetting it.
  static std::string rememberedPassword();
  static void setRememberedPassword(const std::string& password);
  static void forgetRememberedPassword();
  // After a password change: while remembering is on, the remembered password becomes the
  // new one, so that the next form does not offer the old one.
  static void passwordChanged(const std::string& newPassword);
};
