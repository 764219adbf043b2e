#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/UserInfo.hpp"

class DataCenter;

// The account group of the data centre: log-in and log-out, registration followed by log-in,
// the password reset by check code, nickname and password changes, and the user record kept
// on the device.
//
// In memory it keeps the current record (one object for the whole run, filled by a log-in)
// and the logged-in flag. On the device: the archived record under
// USER_INFO_STANDARD_USERDEFAULTS_KEY (never with the password), the flag isLogin, and the
// password alone in the keychain under USER_INFO_KEYCHAIN_KEY. LGOIN_REMEMBER_PWD YES means the
// user turned remembering the password off: then only account and nickname are kept.
//
// Every block may be empty; each is called on the main thread.
class DataCenterAccount {
 public:
  using Text = std::optional<std::string>;
  using UserInfoBlock = std::function<void(const std::shared_ptr<UserInfo>& userInfo)>;
  // A finished block whose one argument is always nil takes none.
  using AccountFinishBlock = std::function<void()>;

  static constexpr const char* kUserInfoDefaultsKey = "USER_INFO_STANDARD_USERDEFAULTS_KEY";
  static constexpr const char* kUserInfoKeychainKey = "USER_INFO_KEYCHAIN_KEY";
  static constexpr const char* kIsLoginKey = "isLogin";
  static constexpr const char* kRememberPasswordOffKey = "LGOIN_REMEMBER_PWD";
  // Keys of the log-in, registration and reset dictionaries.
  static constexpr const char* kUserNameKey = "usernameNew";
  static constexpr const char* kPasswordKey = "userPassword";
  static constexpr const char* kCheckCodeKey = "checkCode";
  static constexpr const char* kRegisteringText = "正在注册...";

  DataCenterAccount(const DataCenterAccount&) = delete;
  DataCenterAccount& operator=(const DataCenterAccount&) = delete;
  virtual ~DataCenterAccount() = default;

  // Logs in with "usernameNew" and "userPassword". Success fills the current record, stores it
  // and sets isLogin; 917 posts ReLoginNotification and fails with that code; another code
  // fails with the server's code and message ("无返回信息" for a null one, none for a missing
  // one; -1 "数据错误" for a null code); a reply that is no JSON fails with 0 "无数据". A
  // transport failure clears nickName and uid and fails with the transport error.
  void loginWithUserAndPassword(const fnd::Json& dic, UserInfoBlock finishBlock, DataFailedBlock failed);
  // Logs out on the device when the service agrees or cannot be reached: without a network
  // the finished block runs, then the failed block with the transport error.
  void logOutfinishBlock(AccountFinishBlock finishBlock, DataFailedBlock failed);
  // Registers with "usernameNew", "userPassword" and "checkCode", then logs in with them.
  // Shows the HUD "正在注册..." that the caller hides.
  void registerUserByDic(const fnd::Json& dic, AccountFinishBlock finish, DataFailedBlock failed);
  // Sets the new password "userPassword" of "usernameNew" with the check code "checkCode",
  // and stores it with the record of that account.
  void resetPasswordByDic(const fnd::Json& dic, AccountFinishBlock finish, DataFailedBlock failed);
  // Changes the nickname of the current record; the stored record keeps the old one.
  void modifyNickName(const Text& nickName, AccountFinishBlock finishBlock, DataFailedBlock failedBlock);
  // Changes the password; while remembering is on the keychain gets the new one too.
  void modifyUserPassword(const Text& oldPassword, const Text& newPaw, AccountFinishBlock finishBlock,
                          DataFailedBlock failedBlock);
  // The stored record with its password from the keychain (empty when none is saved), or null
  // when nothing readable is stored. The current record is not changed; `failed` never runs.
  void requestUserInfoFormLocal(UserInfoBlock finished, DataFailedBlock failed);

  Text getUserNickname() const { return userInfo_ ? userInfo_->nickName() : std::nullopt; }
  // Start-up asks for nothing here.
  void getTokenOnStartTime(AccountFinishBlock /*finished*/, DataFailedBlock /*failed*/) {}
  void setUserToken(Text token) { userToken_ = std::move(token); }
  const Text& getUserToken() const { return userToken_; }

  // How the replies of the account requests are judged, once the service client answered.
  void loginReplied(const std::optional<std::string>& body, const std::optional<ServiceError>& error,
                    const Text& account, const Text& password, const UserInfoBlock& finishBlock,
                    const DataFailedBlock& failed);
  void logoutReplied(const std::optional<std::string>& body, const std::optional<ServiceError>& error,
                     const AccountFinishBlock& finishBlock, const DataFailedBlock& failed);
  // A registration's or a reset's reply: code 0 runs `accepted`; every other outcome reaches
  // the failed block, and `unanswered` runs first where the service gave no message at all.
  static void changeReplied(const std::optional<std::string>& body, const std::optional<ServiceError>& error,
                            const DataFailedBlock& failed, const std::function<void()>& accepted,
                            const std::function<void()>& unanswered = nullptr);

  bool isLogin() const { return isLogin_; }
  void setIsLogin(bool flag) { isLogin_ = flag; }
  const std::shared_ptr<UserInfo>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<UserInfo> userInfo) { userInfo_ = std::move(userInfo); }

 protected:
  // Starts logged out, with an empty record.
  DataCenterAccount();

 private:
  DataCenter& dataCenter();
  // Archives the current record (and saves or deletes the password) by LGOIN_REMEMBER_PWD.
  void storeUserInfo();
  // Fills the current record from a successful log-in reply and keeps it.
  void acceptLogin(const fnd::Json& reply, const Text& account, const Text& password);
  // Keeps the new password of the account whose password was reset.
  void acceptReset(const Text& account, const Text& password);

  Text userToken_;
  bool isLogin_ = false;
  std::shared_ptr<UserInfo> userInfo_;
};
