// The account request kinds of the service object.
#include <initializer_list>
#include <utility>

#include "src/service/ZEVO_BaseService.hpp"

namespace {

using Text = ZEVO_Client_UserInfo::Text;

// The parameters of a kind in their listed order; the first absent value ends the list, so it
// and every parameter after it are left out.
ServiceParams listed(std::initializer_list<std::pair<const char*, Text>> entries) {
  ServiceParams params;
  for (const auto& [name, value] : entries) {
    if (!value) break;
    params[name] = *value;
  }
  return params;
}

}  // namespace

void ZEVO_BaseService::loadingWithFinishBlock(ServiceFinishBlock finishBlock) {
  userInfo_->setUname(std::nullopt);
  userInfo_->setUpass(std::nullopt);
  userInfo_->setToken(std::nullopt);
  const auto& r = *userInfo_;
  requsetwithType(kDeviceLogin, std::move(finishBlock),
                  listed({{"os", r.os()},
                          {"ver", r.ver()},
                          {"resolution", r.resolution()},
                          {"NetType", r.nettype()},
                          {"terminal", r.terminal()},
                          {"imsiid", r.imsi()}}));
}

void ZEVO_BaseService::logInWithFinishBlock(ServiceFinishBlock finishBlock) {
  requsetwithType(kUserLogin, std::move(finishBlock),
                  listed({{"uname", userInfo_->uname()}, {"upass", userInfo_->upass()}}));
}

void ZEVO_BaseService::logOutWithFinishBlock(ServiceFinishBlock finishBlock) {
  requsetwithType(kLogout, std::move(finishBlock));
}

void ZEVO_BaseService::registWithFinishBlock(ServiceFinishBlock finishBlock, const Text& checkNo) {
  requsetwithType(
      kRegister, std::move(finishBlock),
      listed({{"checkNo", checkNo}, {"accountNo", userInfo_->uname()}, {"password", userInfo_->upass()}}));
}

void ZEVO_BaseService::sendHeartWithFinishBlock(ServiceFinishBlock finishBlock) {
  requsetwithType(kHeartbeat, std::move(finishBlock));
}

void ZEVO_BaseService::resetPassWordWithFinishBlock(ServiceFinishBlock finishBlock, const Text& newPass,
                                                    const Text& checkNo) {
  // Without a check code (the first password of an account the service made itself) the
  // reset still names the account and its new password.
  if (!checkNo) {
    requsetwithType(kResetPassword, std::move(finishBlock),
                    listed({{"newPassword", newPass}, {"accountNo", userInfo_->uname()}}));
    return;
  }
  requsetwithType(
      kResetPassword, std::move(finishBlock),
      listed({{"checkNo", checkNo}, {"newPassword", newPass}, {"accountNo", userInfo_->uname()}}));
}

void ZEVO_BaseService::modifyPasswordWithFinishBlick(ServiceFinishBlock finishBlock, const Text& newPass) {
  requsetwithType(
      kModifyPassword, std::move(finishBlock),
      listed(
          {{"password", userInfo_->upass()}, {"newPassword", newPass}, {"accountNo", userInfo_->uname()}}));
}

void ZEVO_BaseService::sendMessageWithType(const Text& type, const Text& phoneNum,
                                           ServiceFinishBlock finishBlock) {
  requsetwithType(kSendMessage, std::move(finishBlock), listed({{"type", type}, {"phone", phoneNum}}));
}
