#include "src/shell/ZEVO_AppDelegate.hpp"

#include <iostream>

#include "platform/foundation/AppHome.hpp"
#include "platform/foundation/Files.hpp"
#include "platform/foundation/Json.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UncaughtException.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/WXApi.hpp"
#include "platform/outside/WeiboSDK.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Screen.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ServiceResponse.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/TabRootPlaceholder.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace {

using Text = std::optional<std::string>;

// The whole text of the channel file; none when it is missing or unreadable.
Text channelIdentifier() {
  auto text = fnd::readFile(fnd::AppHome::bundleResource("resourcechanel.dat"));
  if (!text) return std::nullopt;
  return *text;
}

// A member of `proxy` that is a text other than the empty one.
Text proxyHost(const fnd::Json& reply, const char* key) {
  if (!reply.is_object()) return std::nullopt;
  auto proxy = reply.find("proxy");
  if (proxy == reply.end() || !proxy->is_object()) return std::nullopt;
  auto host = proxy->find(key);
  if (host == proxy->end() || !host->is_string() || host->get<std::string>().empty()) return std::nullopt;
  return host->get<std::string>();
}

// The image base when the reply names no image host: the build's setting, else the
// interface server's root.
std::string defaultImageBase() {
  if (auto configured = ZEVO_AppDelegate::configSetting(ZEVO_AppDelegate::kDefaultImageBaseSetting);
      configured && !configured->empty())
    return *configured;
  std::string server = ZEVO_AppDelegate::configSetting("netserver").value_or("");
  if (server.empty() || server.back() != '/') server += "/";
  return server;
}

}  // namespace

struct ZEVO_AppDelegate::Answer {
  bool answered = false;
  bool accepted = false;
};

std::shared_ptr<ZEVO_AppDelegate> ZEVO_AppDelegate::make() {
  registerKitClasses();
  registerTabRootPlaceholders();
  VCAirPort::install();
  return std::shared_ptr<ZEVO_AppDelegate>(new ZEVO_AppDelegate());
}

std::optional<std::string> ZEVO_AppDelegate::configSetting(const char* key) {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  if (!config || !config->is_object()) return std::nullopt;
  auto it = config->find(key);
  if (it == config->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::shared_ptr<ZEVO_AppDelegate> ZEVO_AppDelegate::sharedDelegate() {
  return std::dynamic_pointer_cast<ZEVO_AppDelegate>(ui::Application::shared().delegate());
}

void ZEVO_AppDelegate::uncaughtExceptionHandler(const fnd::UncaughtException& exception) {
  std::string stack = "(";
  for (const auto& frame : exception.callStackSymbols) stack += "\n    " + frame;
  stack += "\n)";
  std::cerr << "Exception reason:" << exception.reason << "\nException name: " << exception.name
            << "\nException stack: " << stack << std::endl;
}

ZEVO_AppDelegate::~ZEVO_AppDelegate() {
  if (networkMonitor_) networkMonitor_->stopNotifier();
}

bool ZEVO_AppDelegate::didFinishLaunching(ui::Application& app, const ui::LaunchOptions& options) {
  // The outside services know the program by these; its URL schemes come from them too.
  weChatAppId_ = configSetting(kWeChatAppIdSetting).value_or("");
  weiboAppKey_ = configSetting(kWeiboAppKeySetting).value_or("");
  outside::WXApi::registerApp(weChatAppId_);
  outside::WeiboSDK::registerApp(weiboAppKey_);
  fnd::setUncaughtExceptionHandler(uncaughtExceptionHandler);
  window_ = std::make_shared<ui::Window>(ui::Screen::bounds());
  isfinishRequest_ = true;
  ZEVO_API::showDebugInfo(true);
  ZEVO_API::setTestDomain(configSetting("netserver"));

  auto answer = std::make_shared<Answer>();
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  sendDeviceLogin([weak, answer](const std::optional<std::string>& body) {
    answer->accepted = true;
    if (auto self = weak.lock()) answer->accepted = self->takeDeviceLoginReply(body, true);
    answer->answered = true;
  });
  // The device log-in left with the manager's first settings; everything after it waits its
  // turn, with more time.
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.setTimeOut(30.0f);
  manager.setLaodRequestOneByOne(true);

  // Hold the launch until the device log-in has answered: its reply comes through the main
  // queue, so the loop is turned here until then. A quit meanwhile ends the launch.
  if (!fnd::RunLoop::main().runNested([answer] { return answer->answered; })) return true;

  auto blank = std::make_shared<ui::ViewController>();
  blank->view()->setBackgroundColor(ui::Color::white());
  window_->setRootViewController(blank);
  window_->makeKeyAndVisible();
  if (answer->accepted) {
    didGetToken();
  } else {
    showRetryAlert();
  }
  scheduleLocalNotification(options.localNotification);
  app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
  launchDate_ = fnd::Clock::now();
  return true;
}

void ZEVO_AppDelegate::sendDeviceLogin(std::function<void(const std::optional<std::string>& body)> handler) {
  ZEVO_API::initAPI(
      configSetting("appid"), configSetting("devid"), configSetting("clienttype"),
      configSetting("accesstype"), configSetting("appsecret"), channelIdentifier(), configSetting("pcode"),
      [handler = std::move(handler)](const std::optional<std::string>& body,
                                     const std::optional<ServiceError>& /*error*/) { handler(body); });
}

bool ZEVO_AppDelegate::takeDeviceLoginReply(const std::optional<std::string>& body, bool storeImageBase) {
  fnd::Json reply;
  if (body) {
    if (auto parsed = fnd::json::parse(*body)) reply = std::move(*parsed);
  }
  auto& defaults = fnd::UserDefaults::standard();
  Text apihost = proxyHost(reply, "apihost");
  std::string interfaceBase = apihost ? *apihost + "/cpms" : configSetting("netserver").value_or("");
  std::cerr << "HHAPI" << (storeImageBase ? interfaceBase : apihost.value_or("(null)")) << std::endl;
  defaults.setString(kInterfaceBaseKey, interfaceBase);
  if (storeImageBase) {
    Text imghost = proxyHost(reply, "imghost");
    std::string imageBase = imghost ? *imghost + "/" : defaultImageBase();
    std::cerr << "HHIMG" << imageBase << std::endl;
    defaults.setString(kImageBaseKey, imageBase);
  }
  token_.reset();
  if (reply.is_object()) {
    if (auto it = reply.find("token"); it != reply.end() && it->is_string()) token_ = it->get<std::string>();
  }
  if (!reply.is_object()) return true;  // no reply to judge: start-up goes on
  // Only a number (or a numeric text) other than 0 refuses the device; a null code is none.
  auto code = ServiceResponse::codeOf(reply);
  return !code || *code == 0;
}

void ZEVO_AppDelegate::showRetryAlert() {
  retryAlert_ = ui::AlertView::make(kRetryTitle, kRetryMessage, "", {kRetryButton});
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  std::weak_ptr<ui::AlertView> weakAlert = retryAlert_;
  retryAlert_->onDidDismiss = [weak, weakAlert](int index) {
    auto self = weak.lock();
    auto alert = weakAlert.lock();
    if (self && alert) self->alertViewDidDismiss(*alert, index);
  };
  retryAlert_->show();
}

void ZEVO_AppDelegate::alertViewDidDismiss(ui::AlertView& /*alert*/, int /*buttonIndex*/) {
  // The alert has no cancel button: every dismissal asks again, without waiting this time.
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  sendDeviceLogin([weak](const std::optional<std::string>& body) {
    auto self = weak.lock();
    if (!self) return;
    if (self->takeDeviceLoginReply(body, false)) {
      self->didGetToken();
    } else {
      self->showRetryAlert();
    }
  });
}

std::shared_ptr<ui::NavigationController> ZEVO_AppDelegate::viewControllerEmbedInNaviController(
    const ui::ViewControllerRef& screen) {
  return ui::make<rotateNaviViewController>(screen);
}

void ZEVO_AppDelegate::didGetToken() {
  if (tabBarController_) return;
  std::vector<ui::ViewControllerRef> tabs;
  for (auto screen :
       {ui::ClassRegistry::makeController(kHomeRootClass), ui::ClassRegistry::makeController(kLiveRootClass),
        ui::ClassRegistry::makeStoryboardController(kUserCenterStoryboard, kUserCenterClass)}) {
    if (!screen) screen = std::make_shared<ui::ViewController>();
    tabs.push_back(viewControllerEmbedInNaviController(screen));
  }
  tabBarController_ = std::make_shared<ZEVOTabBarController>();
  tabBarController_->setViewControllers(std::move(tabs));
  window_->setRootViewController(tabBarController_);
  window_->makeKeyAndVisible();

  loginStoredUser();
  auto& defaults = fnd::UserDefaults::standard();
  defaults.setBool(kIapPurchasingKey, false);
  defaults.setBool(kRStoreKey, false);
  defaults.synchronize();
  writeFirstRunDefaults();
  std::weak_ptr<ZEVO_AppDelegate> weak = weak_from_this();
  observers_.add(fnd::Reachability::kReachabilityChangedNotification, [weak](const fnd::Notification& n) {
    if (auto self = weak.lock()) self->reachabilityChanged(n);
  });
  startNetworkMonitor();
}

void ZEVO_AppDelegate::loginStoredUser() {
  auto& defaults = fnd::UserDefaults::standard();
  if (defaults.boolForKey(DataCenterAccount::kRememberPasswordOffKey) ||
      !defaults.boolForKey(DataCenterAccount::kIsLoginKey))
    return;
  auto& center = DataCenter::sharedDataCenter();
  center.requestUserInfoFormLocal(
      [](const std::shared_ptr<UserInfo>& user) {
        if (!user) return;
        fnd::Json credentials = {{DataCenterAccount::kUserNameKey, user->accountNo().value_or("")},
                                 {DataCenterAccount::kPasswordKey, user->pwd().value_or("")}};
        // The outcome shows only in the account state the data centre keeps.
        DataCenter::sharedDataCenter().loginWithUserAndPassword(
            credentials, [](const std::shared_ptr<UserInfo>&) {}, [](const std::optional<ServiceError>&) {});
      },
      {});
}

void ZEVO_AppDelegate::writeFirstRunDefaults() {
  const auto& info = fnd::AppHome::infoDictionary();
  std::string version = info.contains("CFBundleVersion") && info["CFBundleVersion"].is_string()
                            ? info["CFBundleVersion"].get<std::string>()
                            : "";
  auto& defaults = fnd::UserDefaults::standard();
  if (defaults.boolForKey(version)) return;
  // Each value reaches the disk as it is set: the version's mark goes last, so that a start
  // ended half way through does it all again.
  for (const char* key : kFirstRunSettings) defaults.setBool(key, true);
  defaults.setBool(version, true);
  defaults.synchronize();
}

void ZEVO_AppDelegate::startNetworkMonitor() {
  std::string host = configSetting(kReachabilityHostSetting).value_or(kDefaultReachabilityHost);
  networkMonitor_ = NetworkMonitor::reachabilityWithHostname(host);
  oldStatus_ = 0;
  networkMonitor_->reachableBlock = [](NetworkMonitor&) {};
  networkMonitor_->unreachableBlock = [](NetworkMonitor&) {};
  networkMonitor_->startNotifier();
  // The monitor's first report: the status the network has when it starts. Without it the
  // application would hold "no network" until the network first changes.
  currentStatus_ = networkMonitor_->currentReachabilityStatus();
}
