/*
 * Forwards calls to one service object held in a file-level pointer. Credentials and configuration
 * are written into that object's client record before the request starts, because the service
 * builds its parameters from the record; the remaining values are passed on as arguments. Calls
 * that need an existing object either return silently without one or go through ServiceRunTest,
 * which also logs. The pointer has no lock, in keeping with the service object's main-thread rule.
 */
#include "src/service/ZEVO_API.hpp"

#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_BaseService.hpp"

namespace {

std::shared_ptr<ZEVO_BaseService> g_service;

// Creates the object on first use, which also collects the device facts. Functions that must not
// create it test g_service themselves instead of calling this.
ZEVO_BaseService& service() {
  if (!g_service) g_service = ZEVO_BaseService::init();
  return *g_service;
}

// Overwrites all eight fields, so an absent argument clears the earlier value instead of keeping
// it. The user's name, password and nickname are untouched.
void storeConfiguration(const ZEVO_API::Text& appid, const ZEVO_API::Text& devid,
                        const ZEVO_API::Text& appSecret, const ZEVO_API::Text& cleinttype,
                        const ZEVO_API::Text& accesstype, const ZEVO_API::Text& channelID,
                        const ZEVO_API::Text& pcode, const ZEVO_API::Text& token) {
  auto& record = *service().userInfo();
  record.setAppid(appid);
  record.setDevid(devid);
  record.setAppSecret(appSecret);
  record.setClienttype(cleinttype);
  record.setAccessType(accesstype);
  record.setChannelID(channelID);
  record.setPcode(pcode);
  record.setToken(token);
}

}  // namespace

void ZEVO_API::initAPI(const Text& appid, const Text& devid, const Text& appSecret, const Text& cleinttype,
                       const Text& accesstype, const Text& channelID, const Text& pcode, const Text& token) {
  storeConfiguration(appid, devid, appSecret, cleinttype, accesstype, channelID, pcode, token);
}

// The secret is fifth here but third in the other overload. All these arguments are Text, so the
// compiler does not notice a swap.
void ZEVO_API::initAPI(const Text& appid, const Text& devid, const Text& cleinttype, const Text& accesstype,
                       const Text& appSecret, const Text& channelID, const Text& pcode,
                       ServiceFinishBlock finishBlock) {
  // Only setTestDomain and the token-taking form make the service object; start-up calls
  // setTestDomain first, so without it there is nothing to store into and nothing is sent.
  if (!g_service) return;
  // The absent token drops one left from an earlier session; a successful device log-in reply
  // brings the next.
  storeConfiguration(appid, devid, appSecret, cleinttype, accesstype, channelID, pcode, std::nullopt);
  g_service->loadingWithFinishBlock(std::move(finishBlock));
}

// The credentials stay in the record when the transport fails; a reply with a nonzero code clears
// them again.
void ZEVO_API::loginWithUserName(const Text& userName, const Text& pwd, ServiceFinishBlock finishBlock) {
  if (!g_service) return;
  g_service->userInfo()->setUname(userName);
  g_service->userInfo()->setUpass(pwd);
  g_service->logInWithFinishBlock(std::move(finishBlock));
}

// Sends no parameters of its own. The user's fields remain in the record until a reply with code 0
// arrives.
void ZEVO_API::logoutWithFinishBlock(ServiceFinishBlock finishBlock) {
  if (ServiceRunTest()) g_service->logOutWithFinishBlock(std::move(finishBlock));
}

void ZEVO_API::sendHeartWithFinishBlock(ServiceFinishBlock finishBlock) {
  if (ServiceRunTest()) g_service->sendHeartWithFinishBlock(std::move(finishBlock));
}

void ZEVO_API::registerWithFinishBlock(ServiceFinishBlock finishBlock, const Text& userName, const Text& pwd,
                                       const Text& nickName, const Text& checkNo) {
  if (!ServiceRunTest()) return;
  g_service->userInfo()->setUname(userName);
  g_service->userInfo()->setUpass(pwd);
  g_service->userInfo()->setNickName(nickName);
  g_service->registWithFinishBlock(std::move(finishBlock), checkNo);
}

// Only the account name goes into the record; the new password travels as an argument, so the
// stored password stays as it was.
void ZEVO_API::resetPassWordWithFinishBlock(ServiceFinishBlock finishBlock, const Text& userName,
                                            const Text& pwd, const Text& checkNo) {
  if (!g_service) return;
  g_service->userInfo()->setUname(userName);
  g_service->resetPassWordWithFinishBlock(std::move(finishBlock), pwd, checkNo);
}

// The record takes the current password, which the request sends as "password"; the new one is
// only passed along.
void ZEVO_API::modifyPasswordWithFinishBlick(ServiceFinishBlock finishBlock, const Text& userName,
                                             const Text& pwd, const Text& newpwd) {
  if (!g_service) return;
  g_service->userInfo()->setUname(userName);
  g_service->userInfo()->setUpass(pwd);
  g_service->modifyPasswordWithFinishBlick(std::move(finishBlock), newpwd);
}

void ZEVO_API::sendMessageWithFinishBlock(ServiceFinishBlock finishBlock, const Text& type,
                                          const Text& phoneNum) {
  if (!g_service) return;
  g_service->sendMessageWithType(type, phoneNum, std::move(finishBlock));
}

void ZEVO_API::requsetWithFinishBlock(ServiceFinishBlock finishBlock, const std::string& baseUrl,
                                      const ServiceParams& paras) {
  if (!g_service) return;
  g_service->requsetwithBaseUrl(baseUrl, std::move(finishBlock), paras);
}

// An empty postValues map still makes a POST, since the service tests whether the map is present
// and not whether it has entries.
void ZEVO_API::requsetWithFinishBlock(ServiceFinishBlock finishBlock, const std::string& baseUrl,
                                      const ServiceParams& withParas, const ServiceParams& postValues) {
  if (!g_service) return;
  g_service->requsetwithBaseUrl(baseUrl, std::move(finishBlock), withParas, postValues);
}

void ZEVO_API::showDebugInfo(bool flag) {
  ZEVO_API_Log::showDebugInfo(flag);
}

// An absent domain clears the address, and the next account request then falls back to the
// configured default.
void ZEVO_API::setTestDomain(const Text& domain) {
  service().setServerUrl(domain);
}

bool ZEVO_API::ServiceRunTest() {
  if (g_service) return true;
  ZEVO_API_Log::debug("ZVEO_API", "Please Call initAPI before anyAction!");
  return false;
}

std::shared_ptr<ZEVO_BaseService> ZEVO_API::sharedService() {
  return g_service;
}

// A reply that arrives later finds the object gone and skips its processing, unless a holder from
// sharedService still keeps it alive.
void ZEVO_API::resetService() {
  g_service.reset();
}
