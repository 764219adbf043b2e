#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/service/ServiceError.hpp"

class ZEVO_BaseService;

// The front of the service client: class methods only, over the one service object of the
// process. Before that object exists (setTestDomain or the token-taking initAPI create it) a
// call stores nothing, sends nothing and never calls its block.
class ZEVO_API {
 public:
  using Text = std::optional<std::string>;

  // Creates the service object if there is none and stores the configuration; sends nothing.
  static void initAPI(const Text& appid, const Text& devid, const Text& appSecret, const Text& cleinttype,
                      const Text& accesstype, const Text& channelID, const Text& pcode, const Text& token);
  // Start-up's call (the secret comes after the access type): stores the configuration with no
  // token, then sends the device log-in. Without a service object it does nothing at all.
  static void initAPI(const Text& appid, const Text& devid, const Text& cleinttype, const Text& accesstype,
                      const Text& appSecret, const Text& channelID, const Text& pcode,
                      ServiceFinishBlock finishBlock);
  static void loginWithUserName(const Text& userName, const Text& pwd, ServiceFinishBlock finishBlock);
  static void logoutWithFinishBlock(ServiceFinishBlock finishBlock);
  static void sendHeartWithFinishBlock(ServiceFinishBlock finishBlock);
  static void registerWithFinishBlock(ServiceFinishBlock finishBlock, const Text& userName, const Text& pwd,
                                      const Text& nickName, const Text& checkNo);
  static void resetPassWordWithFinishBlock(ServiceFinishBlock finishBlock, const Text& userName,
                                           const Text& pwd, const Text& checkNo);
  static void modifyPasswordWithFinishBlick(ServiceFinishBlock finishBlock, const Text& userName,
                                            const Text& pwd, const Text& newpwd);
  static void sendMessageWithFinishBlock(ServiceFinishBlock finishBlock, const Text& type,
                                         const Text& phoneNum);
  // The generic signed request: the caller's full URL and its parameters.
  static void requsetWithFinishBlock(ServiceFinishBlock finishBlock, const std::string& baseUrl,
                                     const ServiceParams& paras = {});
  // The same, sent as a POST whose body is the post values as form pairs, each key and value
  // percent-encoded (application/x-www-form-urlencoded): a value reaches the service as given.
  static void requsetWithFinishBlock(ServiceFinishBlock finishBlock, const std::string& baseUrl,
                                     const ServiceParams& withParas, const ServiceParams& postValues);
  static void showDebugInfo(bool flag);
  static void setTestDomain(const Text& domain);
  // Whether the service object exists; writes a debug line when it does not.
  static bool ServiceRunTest();

  // The service object, or none before the first setTestDomain or initAPI.
  static std::shared_ptr<ZEVO_BaseService> sharedService();
  // Drops the service object, as at the start of a process (tests).
  static void resetService();
};
