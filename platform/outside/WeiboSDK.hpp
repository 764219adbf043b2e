#pragma once

#include <optional>
#include <string>
#include <vector>

namespace outside {

// The Weibo client library as the client uses it: registration under the application key,
// whether the app is there and can share, sending a message, and reading the app's answers.
// The app is a stand-in (see OutsideApp): it records each message and answers through the
// client's incoming URL "wb<app key>://response?statusCode=<n>".

struct WBWebpageObject {
  std::string objectID;
  std::string title;
  std::string description;
  std::string thumbnailData;  // JPEG
  std::string webpageUrl;
};

struct WBMessage {
  std::string text;
  std::string imageData;  // JPEG; empty without a picture
  std::optional<WBWebpageObject> mediaObject;
};

struct WBSendMessageToWeiboRequest {
  WBMessage message;
};

struct WBResponse {
  int statusCode = 0;
};
struct WBRequest {
  std::string kind;
};

class WeiboSDKDelegate {
 public:
  virtual ~WeiboSDKDelegate() = default;
  virtual void didReceiveWeiboRequest(const WBRequest&) {}
  virtual void didReceiveWeiboResponse(const WBResponse& response) = 0;
};

class WeiboSDK {
 public:
  static bool registerApp(const std::string& appKey);
  static bool isWeiboAppInstalled();
  static bool isCanShareInWeiboAPP();
  static bool sendRequest(const WBSendMessageToWeiboRequest& request);
  static bool handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate);

  // The stand-in app (tests and demos): installed and able to share unless set otherwise; a
  // share is answered with the status set (0 at first).
  static void setInstalled(bool installed);
  static void setCanShare(bool canShare);
  static void setShareAnswer(int statusCode);
  static std::vector<WBSendMessageToWeiboRequest> sentRequests();
  static std::string answerURL(int statusCode);
  static const char* const kSourceApplication;
  static void reset();
};

}  // namespace outside
