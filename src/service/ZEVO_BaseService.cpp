/*
 * Turns a request kind into a signed request and applies the reply to the client record.
 * requsetwithType chooses the path and wraps the caller's block, then requsetwithBaseUrl merges in
 * the record's client parameters, signs the URL and hands it to the data manager. Generic requests
 * enter at that second step, so their replies never reach processResponseResult. The record is the
 * shared state: a device log-in reply stores the token there, and later requests read it from
 * there.
 */
#include "src/service/ZEVO_BaseService.hpp"

#include <cstdio>

#include "platform/foundation/Device.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "src/support/ReplyInteger.hpp"

namespace {

// Null stands for an unknown kind; the caller must test for it before joining the path to the
// address, as a null pointer cannot be appended to a string.
const char* kindPath(int kind) {
  switch (kind) {
    case ZEVO_BaseService::kDeviceLogin:
      return "/Internet?ac=login&f=mobilelogin_v2";
    case ZEVO_BaseService::kUserLogin:
      return "/Internet?ac=login&f=userlogin&";
    case ZEVO_BaseService::kLogout:
      return "/Internet?ac=login&f=userloginout";
    case ZEVO_BaseService::kRegister:
      return "/Live?ac=user&f=userRegister";
    case ZEVO_BaseService::kHeartbeat:
      return "/Internet?ac=heart&f=sendheart";
    case ZEVO_BaseService::kSendMessage:
      return "/Internet?ac=sendMessage&f=send";
    case ZEVO_BaseService::kResetPassword:
      return "/Live?ac=user&f=resetUserPwd";
    case ZEVO_BaseService::kModifyPassword:
      return "/Live?ac=user&f=modifyUserPwd";
    default:
      return nullptr;
  }
}

// A reply's code: a number or numeric text; absent, null or anything else counts as 0.
long long replyCode(const fnd::Json& reply) {
  auto it = reply.find("code");
  return it == reply.end() ? 0 : ReplyInteger::orZero(*it);
}

// Text comes back without quotes and other values as JSON, so a token sent as the number 123
// becomes "123". Null counts as absent.
std::optional<std::string> replyText(const fnd::Json& reply, const char* key) {
  auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return fnd::json::dump(*it);
}

}  // namespace

// The constructor is private, so make_shared cannot be used. The record must exist before
// initStaticInfo writes to it, and shared ownership is what makes weak_from_this work later.
std::shared_ptr<ZEVO_BaseService> ZEVO_BaseService::init() {
  std::shared_ptr<ZEVO_BaseService> service(new ZEVO_BaseService());
  service->userInfo_ = std::make_shared<ZEVO_Client_UserInfo>();
  service->initStaticInfo();
  return service;
}

void ZEVO_BaseService::initStaticInfo() {
  userInfo_->setOs(fnd::Device::systemName() + "@" + fnd::Device::systemVersion());
  userInfo_->setTerminal(ZEVO_GetAppInfo::getDeviceNameAndGeneration());
  reachablity_ = NetworkReachability::reachabilityForInternetConnection();
  userInfo_->setImsi(ZEVO_GetAppInfo::getIMSI());
  userInfo_->setIosid(ZEVO_GetAppInfo::getUUID());
  initNetType();
  initResolution();
  userInfo_->setVer(ZEVO_GetAppInfo::getAppVersion());
}

// Takes the status at the moment of the call; a later network change does not show until this runs
// again. An unlisted status leaves the earlier value.
void ZEVO_BaseService::initNetType() {
  switch (reachablity_.currentReachabilityStatus()) {
    case 0:
      userInfo_->setNettype("NO");
      break;
    case 1:
      userInfo_->setNettype("WWAN");
      break;
    case 2:
      userInfo_->setNettype("WIFI");
      break;
    case 3:
    case 4:
      userInfo_->setNettype("HYNET");
      break;
    default:
      break;
  }
}

void ZEVO_BaseService::initResolution() {
  fnd::ScreenSize screen = fnd::Device::screen();
  char text[64];
  // Width 375, height 667 and scale 2 give "750*1334"; the format rounds to whole numbers.
  std::snprintf(text, sizeof text, "%.0f*%.0f", screen.width * screen.scale, screen.height * screen.scale);
  userInfo_->setResolution(text);
}

void ZEVO_BaseService::requsetwithType(int kind, ServiceFinishBlock finishBlock, const ServiceParams& paras) {
  // The default is stored as well as used, so later changes to the settings have no effect here
  // until setServerUrl replaces or clears the address.
  if (!serverUrl_) serverUrl_ = ServiceSettings::current().defaultServerUrl;
  const std::string loginKey =
      ZEVO_Utils::loginKeyss(userInfo_->appid().value_or(""), userInfo_->appSecret().value_or(""));

  const char* path = kindPath(kind);
  if (!path) {
    if (finishBlock)
      finishBlock(std::nullopt, requestFailure("no URL for request kind " + std::to_string(kind)));
    return;
  }
  std::string url = *serverUrl_ + path;
  if (kind == kDeviceLogin) url += "&loginKey=" + loginKey;

  // The block holds the service weakly, so a pending request does not keep it alive. If the
  // service is gone, the record update is skipped but the caller still gets its answer.
  std::weak_ptr<ZEVO_BaseService> weak = weak_from_this();
  auto wrapped = [weak, kind, finishBlock](const std::optional<std::string>& body,
                                           const std::optional<ServiceError>& error) {
    // The record is updated before the caller's block runs, so a request sent from the block of a
    // device log-in already carries the new token.
    if (!error)
      if (auto self = weak.lock()) self->processResponseResult(kind, body);
    if (finishBlock) finishBlock(body, error);
  };
  requsetwithBaseUrl(url, wrapped, paras, std::nullopt);
}

void ZEVO_BaseService::requsetwithType(int kind, ServiceFinishBlock finishBlock) {
  requsetwithType(kind, std::move(finishBlock), ServiceParams{});
}

void ZEVO_BaseService::requsetwithBaseUrl(const std::string& url, ServiceFinishBlock finishBlock,
                                          const ServiceParams& paras,
                                          const std::optional<ServiceParams>& postValues) {
  ServiceParams params = paras;
  const ZEVO_Client_UserInfo& r = *userInfo_;
  const std::pair<const char*, const ZEVO_Client_UserInfo::Text*> clientParameters[] = {
      {"appid", &r.appid()}, {"devid", &r.devid()},           {"channelID", &r.channelID()},
      {"token", &r.token()}, {"clienttype", &r.clienttype()}, {"accessType", &r.accessType()},
      {"pcode", &r.pcode()}, {"iosid", &r.iosid()},
  };
  // A value in the record replaces a caller's parameter of the same name, while an absent one
  // leaves the caller's in place. The merge works on a copy, so the caller's map is unchanged.
  for (const auto& [name, value] : clientParameters)
    if (*value) params[name] = **value;

  // The parameters must be complete by now: they are handed over for signing together, and the
  // result is the URL that is sent.
  const std::string signedUrl = ZEVO_Utils::urlParamsMd5(url, params, r.appSecret().value_or(""));
  auto& manager = ZEVO_DataManager::sharedDataManager();
  fnd::Status handed = postValues ? manager.getDataWithFinishBlock(finishBlock, signedUrl, *postValues)
                                  : manager.getDataWithFinishBlock(finishBlock, signedUrl);
  // The block was not moved into the manager, so it can still be called here when the hand-over
  // fails.
  if (!handed && finishBlock) finishBlock(std::nullopt, requestFailure(handed.error().message));
}

void ZEVO_BaseService::requsetwithBaseUrl(const std::string& url, ServiceFinishBlock finishBlock,
                                          const ServiceParams& paras) {
  requsetwithBaseUrl(url, std::move(finishBlock), paras, std::nullopt);
}

// Tests in order for an unreadable reply, a nonzero code, then success by kind. A reply without a
// code counts as success, and a successful device log-in without a token clears the stored one.
void ZEVO_BaseService::processResponseResult(int kind, const std::optional<std::string>& body) {
  std::optional<std::string> note;
  auto reply = ZEVO_Utils::JSONObjectFromData(body);
  // Valid JSON that is not an object, such as an array, also ends here, and the record stays as it
  // was, even for a log-out.
  if (!reply || !reply->is_object()) {
    note = "请求数据失败，请稍后重试";
  } else if (long long code = replyCode(*reply); code != 0) {
    // The credentials were stored before sending, so a refused log-in removes them. A refusal of
    // another kind leaves the record alone: code 5 on a log-out keeps the user's fields.
    if (kind == kUserLogin) {
      userInfo_->setUname(std::nullopt);
      userInfo_->setUpass(std::nullopt);
      userInfo_->setNickName(std::nullopt);
    }
    note = replyText(*reply, "msg");
  } else if (kind == kDeviceLogin) {
    userInfo_->setToken(replyText(*reply, "token"));
  } else if (kind == kLogout) {
    userInfo_->setUname(std::nullopt);
    userInfo_->setUpass(std::nullopt);
    userInfo_->setNickName(std::nullopt);
  }
  // The note only goes to the log; the caller receives the body as it came. A refusal without
  // "msg" logs nothing.
  if (note) ZEVO_API_Log::info("loading", *note);
}
