#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The user record: who is logged in, and what is kept of it on the device. Every field is text
// and may be absent. The password lives in memory only: the archive always carries the empty
// text under "pwd".
class UserInfo {
 public:
  using Text = std::optional<std::string>;

  // The archive's class name, checked when it is read back.
  static constexpr const char* kArchiveClass = "UserInfo";

  UserInfo() = default;

  // A keyed archive of the record: each field under its own name, in declared order, the
  // password as the empty text. An absent field is archived as null and reads back absent.
  std::string encodeWithCoder() const;
  // The record an archive holds; null when the bytes are not an archive of a UserInfo. A key
  // whose value is not text reads as absent.
  static std::shared_ptr<UserInfo> initWithCoder(std::string_view archive);

  // Empties nickName and uid; the other fields stay.
  void cleanUserInfo();

  const Text& accountNo() const { return accountNo_; }
  void setAccountNo(Text v) { accountNo_ = std::move(v); }
  const Text& pwd() const { return pwd_; }
  void setPwd(Text v) { pwd_ = std::move(v); }
  const Text& msg() const { return msg_; }
  void setMsg(Text v) { msg_ = std::move(v); }
  const Text& nickName() const { return nickName_; }
  void setNickName(Text v) { nickName_ = std::move(v); }
  const Text& channelType() const { return channelType_; }
  void setChannelType(Text v) { channelType_ = std::move(v); }
  const Text& createDate() const { return createDate_; }
  void setCreateDate(Text v) { createDate_ = std::move(v); }
  const Text& status() const { return status_; }
  void setStatus(Text v) { status_ = std::move(v); }
  const Text& uid() const { return uid_; }
  void setUid(Text v) { uid_ = std::move(v); }
  const Text& userType() const { return userType_; }
  void setUserType(Text v) { userType_ = std::move(v); }

 private:
  Text accountNo_;
  Text pwd_;
  Text msg_;
  Text nickName_;
  Text channelType_;
  Text createDate_;
  Text status_;
  Text uid_;
  Text userType_;
};
