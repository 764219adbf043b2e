#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/datacenter/UserInfo.hpp"
#include "tests/src/datacenter/FunnelFixture.hpp"

namespace dct {

// What one account operation brought: its two blocks, in the order they ran.
struct AccountOutcome {
  int finished = 0;
  int failed = 0;
  std::string order;  // "F" for a finished call, "X" for a failed one
  std::shared_ptr<UserInfo> user;
  std::optional<ServiceError> error;
  int reLogin = 0;

  bool answered() const { return finished + failed + reLogin > 0; }
};

// The funnel's fixture with accounts in the stand-in's store and helpers to read what the
// device keeps of the user.
class AccountFixture : public FunnelFixture {
 protected:
  void SetUp() override;

  void addAccount(const std::string& name, const std::string& password, const std::string& nickName = "");
  // The account's password in the stand-in's store.
  std::string serverPassword(const std::string& name);
  // Gives the phone a check code for the purpose ("register", "getResetPwdCode").
  void giveCheckCode(const std::string& phone, const std::string& purpose, const std::string& code);
  void setRememberingPassword(bool on);

  AccountOutcome login(const std::string& name, const std::string& password);
  AccountOutcome logout();
  AccountOutcome registerUser(const std::string& name, const std::string& password, const std::string& code);
  AccountOutcome resetPassword(const std::string& name, const std::string& password, const std::string& code);
  AccountOutcome modifyNickName(const std::string& nickName);
  AccountOutcome modifyUserPassword(const std::string& oldPassword, const std::string& newPassword);

  // The archive under USER_INFO_STANDARD_USERDEFAULTS_KEY as a plain object (null when none).
  static fnd::Json storedArchive();
  // The password saved in the keychain, if any.
  static std::optional<std::string> keychainPassword();
  // The record requestUserInfoFormLocal hands back.
  std::shared_ptr<UserInfo> storedRecord();
  // A new process: the data centre made again and the user defaults read from their file.
  void restart();

  // Counts blocks into `out` (which must outlive the reply).
  DataCenterAccount::AccountFinishBlock finishInto(AccountOutcome& out);
  DataFailedBlock failInto(AccountOutcome& out);
  // Waits until `out` is answered, then lets the run loop settle.
  AccountOutcome& await(AccountOutcome& out, int reLoginBefore);
  int reLoginCount() const { return reLoginCount_; }

 private:
  fnd::ObserverBag accountObservers_;
  int reLoginCount_ = 0;
};

}  // namespace dct
