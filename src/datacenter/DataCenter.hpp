#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/datacenter/DataCenterAccount.hpp"
#include "src/datacenter/DataCenterBlocks.hpp"
#include "src/datacenter/DataCenterLiveSchedule.hpp"
#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/datacenter/DataCenterUpdate.hpp"
#include "src/service/ZEVO_DataManager.hpp"

// The process-wide data centre: the funnel through which screens and request models reach the
// service, the judge of every reply, and the holder of the configuration and of the run's
// account and playback state.
//
// Its further groups of operations (account, version check, reminder list, local store) are
// base classes, one per line of the base list below; each keeps the fields it maintains and
// prepares them in its own constructor, in the order of the list.
// clang-format off
class DataCenter
    : public std::enable_shared_from_this<DataCenter>
    , public DataCenterLocalStorage
    , public DataCenterLiveSchedule
    , public DataCenterAccount
    , public DataCenterUpdate
{
  // clang-format on
 public:
  static constexpr const char* kReLoginNotification = "ReLoginNotification";
  static constexpr const char* kPlayStoreNotification = "kplayStore";
  static constexpr const char* kNetworkAlertTitle = "网络错误";
  static constexpr const char* kNetworkAlertMessage = "请先设置网络";
  static constexpr const char* kNetworkAlertButton = "确定";
  // How long the text HUD of a transport failure stays.
  static constexpr double kTransportHudSeconds = 1.0;

  using ProgressBlock = std::function<void(double progress)>;

  // The one instance, created on first use.
  static DataCenter& sharedDataCenter();
  // Tests: drops the instance, so that the next sharedDataCenter() builds a new one for the
  // current home and bundle. Replies still on their way to the old one are dropped.
  static void resetSharedDataCenter();

  DataCenter(const DataCenter&) = delete;
  DataCenter& operator=(const DataCenter&) = delete;
  virtual ~DataCenter() = default;

  // The bundle's config.plist with "chanelid" (the text of resourcechanel.dat) added; read on
  // first use and again on every use while it is still absent. None when config.plist is
  // missing or not a dictionary.
  const std::optional<fnd::Json>& configDic();
  void setConfigDic(std::optional<fnd::Json> config) { configDic_ = std::move(config); }
  static std::optional<fnd::Json> configDicCenter() { return std::nullopt; }

  // The request funnel: number parameters become their decimal text, the service client sends
  // the request, and the reply is judged. Success goes to `finished` with the reply object;
  // 917 and 30902 post ReLoginNotification, 136 posts kplayStore with the offered products;
  // everything else goes to `failed`. Either block may be empty. The method is not used.
  void requestDataWithParams(const fnd::Json& params, const std::string& path, const std::string& httpMethod,
                             DataFinishedBlock finished, DataFailedBlock failed);
  void requestDataByAPIWithParams(const fnd::Json& params, const std::string& basePath,
                                  DataFinishedBlock finished, DataFailedBlock failed);
  // The same funnel for a request that must not carry some of its values in the URL (a
  // password): `params` stay in the signed query, `postValues` travel as the form body of a POST.
  // The reply is judged as for every request.
  void requestDataWithPostValues(const fnd::Json& params, const fnd::Json& postValues, const std::string& path,
                                 DataFinishedBlock finished, DataFailedBlock failed);
  // Whether the funnel answered this failure with a notification too (917 and 30902 a new
  // log-in, 136 a purchase): the screens that react to it say what is needed, so callers show no
  // message of their own for it.
  static bool isAnsweredByNotification(const std::optional<ServiceError>& error) {
    return error && (error->code == 917 || error->code == 30902 || error->code == 136);
  }
  // Drops every request still waiting in the service client; their blocks never run.
  void cancelAllRequest();
  // Requests on behalf of one owner: requests sent inside a RequestOwnerScope, and those sent
  // while a reply of such a request is handled, belong to its owner; cancelRequestsOfOwner
  // drops them (waiting or in flight) and no block of theirs runs. Others' requests go on.
  using RequestOwner = ZEVO_DataManager::Owner;
  using RequestOwnerScope = ZEVO_DataManager::OwnerScope;
  static RequestOwner newRequestOwner() { return ZEVO_DataManager::newOwner(); }
  void cancelRequestsOfOwner(RequestOwner owner);

  // Adds the signing application and device identifiers unless the URL has "&appid=", then
  // signs it unless it has "&sign=". The identifiers and key are configuration settings.
  std::string signWithURL(const std::string& url);
  static constexpr const char* kSignAppIdKey = "signappid";
  static constexpr const char* kSignDevIdKey = "signdevid";
  static constexpr const char* kSignKeyKey = "signkey";

  // Transfers through the data centre are not offered: these call no block.
  void downloadFileWithFilePath(const std::string& /*filePath*/, const std::string& /*hostName*/,
                                const std::string& /*toSavePath*/, ProgressBlock /*progressBlock*/,
                                DataFinishedBlock /*finished*/, DataFailedBlock /*failed*/) {}
  void upLoadFile(const std::string& /*file*/, const std::string& /*hostName*/, const std::string& /*path*/,
                  const std::string& /*photoKey*/, const std::string& /*fileName*/,
                  DataFinishedBlock /*finished*/, DataFailedBlock /*failed*/) {}

  // Whether the user agreed, during this run, to play over a cellular network.
  bool shouldWatchIn3G() const { return shouldWatchIn3G_; }
  void setShouldWatchIn3G(bool flag) { shouldWatchIn3G_ = flag; }
  bool isRemerberPass() const { return isRemerberPass_; }
  void setIsRemerberPass(bool flag) { isRemerberPass_ = flag; }
  // The network alert shown last by the funnel.
  const std::shared_ptr<ui::AlertView>& alertView() const { return alertView_; }

 protected:
  DataCenter() = default;

 private:
  void judge(const std::optional<std::string>& body, const std::optional<ServiceError>& error,
             const std::string& function, const DataFinishedBlock& finished, const DataFailedBlock& failed);
  // The service client's block for a request of `function`: its answer is judged, while this
  // data centre lives.
  ServiceFinishBlock judging(std::string function, DataFinishedBlock finished, DataFailedBlock failed);
  void showNetworkAlert();

  bool isRemerberPass_ = false;
  std::shared_ptr<ui::AlertView> alertView_;
  bool alertPending_ = false;  // shown or waiting for its turn, and not yet dismissed
  bool shouldWatchIn3G_ = false;
  std::optional<fnd::Json> configDic_;
};
