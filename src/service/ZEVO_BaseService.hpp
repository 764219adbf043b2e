#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/service/NetworkReachability.hpp"
#include "src/service/ServiceError.hpp"
#include "src/service/ZEVO_Client_UserInfo.hpp"

// The service object: owns the client record, takes the device facts once, builds the eight
// account request kinds and the generic signed request, and reacts to the account replies
// before their callers see them. Main thread only.
class ZEVO_BaseService : public std::enable_shared_from_this<ZEVO_BaseService> {
 public:
  // The account request kinds.
  enum Kind {
    kDeviceLogin = 0,
    kUserLogin = 1,
    kLogout = 2,
    kRegister = 3,
    kHeartbeat = 4,
    kSendMessage = 5,
    kResetPassword = 6,
    kModifyPassword = 7,
  };

  // Creates the client record, then initStaticInfo.
  static std::shared_ptr<ZEVO_BaseService> init();

  void initStaticInfo();
  void initNetType();
  void initResolution();

  // Builds and sends one of the eight kinds; any other kind is answered at once with code 1.
  void requsetwithType(int kind, ServiceFinishBlock finishBlock, const ServiceParams& paras);
  void requsetwithType(int kind, ServiceFinishBlock finishBlock);
  // Adds the client parameters, signs the URL and hands it to the request manager: a POST of
  // the post values when there are some, a GET otherwise. A request that cannot be handed over
  // is answered at once with code 1.
  void requsetwithBaseUrl(const std::string& url, ServiceFinishBlock finishBlock, const ServiceParams& paras,
                          const std::optional<ServiceParams>& postValues);
  void requsetwithBaseUrl(const std::string& url, ServiceFinishBlock finishBlock, const ServiceParams& paras);
  // Reacts to the body of an account reply that arrived without a transport error.
  void processResponseResult(int kind, const std::optional<std::string>& body);

  // ZEVO_User_Service
  void loadingWithFinishBlock(ServiceFinishBlock finishBlock);
  void logInWithFinishBlock(ServiceFinishBlock finishBlock);
  void logOutWithFinishBlock(ServiceFinishBlock finishBlock);
  void registWithFinishBlock(ServiceFinishBlock finishBlock, const std::optional<std::string>& checkNo);
  void sendHeartWithFinishBlock(ServiceFinishBlock finishBlock);
  void resetPassWordWithFinishBlock(ServiceFinishBlock finishBlock, const std::optional<std::string>& newPass,
                                    const std::optional<std::string>& checkNo);
  void modifyPasswordWithFinishBlick(ServiceFinishBlock finishBlock,
                                     const std::optional<std::string>& newPass);
  // ZEVO_Service_SendMessage
  void sendMessageWithType(const std::optional<std::string>& type, const std::optional<std::string>& phoneNum,
                           ServiceFinishBlock finishBlock);

  const std::optional<std::string>& serverUrl() const { return serverUrl_; }
  void setServerUrl(std::optional<std::string> url) { serverUrl_ = std::move(url); }
  const std::shared_ptr<ZEVO_Client_UserInfo>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<ZEVO_Client_UserInfo> userInfo) { userInfo_ = std::move(userInfo); }
  const NetworkReachability& reachablity() const { return reachablity_; }
  void setReachablity(NetworkReachability reachablity) { reachablity_ = reachablity; }

 private:
  ZEVO_BaseService() = default;

  std::optional<std::string> serverUrl_;
  std::shared_ptr<ZEVO_Client_UserInfo> userInfo_;
  NetworkReachability reachablity_;
};
