#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/foundation/Http.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/VideoPageInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/shell/ShellTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace sht {
namespace {

using Text = std::optional<std::string>;

class RouterTest : public zt::ShellTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    registerAirPortPlaceholders();
    DataCenter::resetSharedDataCenter();
    root = std::make_shared<ZEVO_BaseViewController>();
    stack = ui::make<rotateNaviViewController>(root);
    window()->setRootViewController(stack);
    finish();
  }
  void TearDown() override {
    hideHuds();
    DownLoadManager::resetSharedInstance();
    zt::UiTest::TearDown();
  }
  std::shared_ptr<VCAirPort> router() {
    auto r = VCAirPort::make();
    r->setPasVC(root);
    return r;
  }
  // The class name of the screen on top of the stack; empty when the root is still on top.
  std::string topClass() {
    auto top = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
    return top ? top->className() : "";
  }
  std::string windowHudText() {
    auto huds = ui::ProgressHUD::allHUDsForView(window());
    return huds.empty() ? "" : huds.back()->labelText();
  }

  std::shared_ptr<ZEVO_BaseViewController> root;
  std::shared_ptr<rotateNaviViewController> stack;
};

TEST_F(RouterTest, EveryTagBuildsItsScreenWithItsSettings) {
  struct Case {
    long tag;
    const char* className;
    Text title;
    Text requestPath;
    long productID;
  };
  const Case cases[] = {
      {0, "SearchViewController", "搜索", {}, 0},
      {1, "channelViewController", "频道", {}, 0},
      {2, "MasterAreaViewController", {}, VCAirPort::kActivitiesPath, 0},
      {3, "LiveViewController", "直播", {}, 0},
      {4, "ZEVOLiveViewController", "直播", {}, 0},
      {5, "MyOrderContainterViewController", "我的订单", {}, 0},
      {6, "LoginViewController", "登录", {}, 0},
      {7, "DHPushViewController", "我的兑换券", {}, 0},
      {8, "MyAddressViewController", "地址管理", {}, 0},
      {9, "HuDongViewController", "我的互动记录", {}, 0},
      {10, "MyFavoriteViewController", "我的收藏", {}, 0},
      {11, "PlayHistoryViewController", "播放历史", {}, 0},
      {12, "KaJiHuoViewController", "卡激活", {}, 0},
      {13, "NewSystemSettingViewController", "设置", {}, 0},
      {14, "PlayDetailViewController", {}, {}, 0},
      {15, "MasterCategoryViewController", "票标题", "/cat/index.json", 7},
      {16, "MasterAreaViewController", "票标题", "/cat/index.json", 110},
      {17, "MasterAreaViewController", {}, "/path/index.json", 0},
      {18, "JingCaiChildViewController", "票标题", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto r = router();
    r->ticket()->setTitle("票标题");
    r->ticket()->setClickProgram("/cat/index.json");
    r->ticket()->setProductID("7");
    r->setPathStr("/path/index.json");
    auto screen = r->viewControllerWithTag(c.tag);
    auto placeholder = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(screen);
    if (c.tag == 4 && screen && !placeholder) {
      // The live tab's root may be the tab's own placeholder already.
      EXPECT_EQ(screen->title(), "直播");
      continue;
    }
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->className(), c.className);
    EXPECT_EQ(screen->title(), c.title.value_or(""));
    EXPECT_EQ(placeholder->requestPath(), c.requestPath);
    EXPECT_EQ(placeholder->productID(), c.productID);
    if (c.tag == 15) {
      EXPECT_TRUE(placeholder->shouldShowShaiXuanMenu());
      EXPECT_FALSE(placeholder->categoryItemHidden());
    }
    if (c.tag == 14) EXPECT_EQ(placeholder->ticket(), r->ticket()) << "the detail screen keeps the ticket";
  }
  EXPECT_FALSE(router()->viewControllerWithTag(19));
  EXPECT_FALSE(router()->viewControllerWithTag(-1));
  EXPECT_FALSE(router()->pushVCWithTag(19));
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(RouterTest, ClickTypesAndClickProgramsChooseTheScreenPlayTypeAndUrl) {
  auto live = [](Text liveId, Text pid) {
    auto r = std::make_shared<LiveMediaInfo>();
    r->setLiveId(liveId);
    r->setContentID(std::nullopt);
    r->setPid(pid);
    return r;
  };
  auto media = [](Text contentID) {
    auto r = std::make_shared<MediaInfo>();
    r->setContentID(contentID);
    return r;
  };
  struct Case {
    const char* name;
    int clicktype;
    Text clickProgram;
    std::shared_ptr<MediaInfo> record;
    unsigned playtype;  // before
    Text url;           // before
    const char* opens;  // class name, empty for nothing
    unsigned wantPlaytype;
    Text wantUrl;
    Text wantExtra;
  };
  const Case cases[] = {
      {"live channel keeps its ticket",
       0,
       "1",
       live("L1", {}),
       0,
       "FREE",
       "PlayDetailViewController",
       0,
       "FREE",
       {}},
      {"live programme", 0, "2", live("L1", "P9"), 0, "FREE", "PlayDetailViewController", 2, "L1", "P9"},
      {"2 without a live record", 0, "2", media("C1"), 0, {}, "PlayDetailViewController", 0, {}, {}},
      {"downloaded file keeps its path",
       0,
       "7",
       media("C1"),
       3,
       "/dl/a.mp4",
       "PlayDetailViewController",
       3,
       "/dl/a.mp4",
       {}},
      {"programme", 0, "7", media("C1"), 0, {}, "PlayDetailViewController", 1, "C1", {}},
      {"empty click program changes nothing",
       0,
       "",
       media("C1"),
       0,
       "X",
       "PlayDetailViewController",
       0,
       "X",
       {}},
      {"no ids opens nothing", 0, "7", media({}), 0, {}, "", 1, {}, {}},
      {"empty ids open nothing", 0, "1", live("", {}), 0, {}, "", 0, {}, {}},
      {"no record opens nothing", 0, "1", nullptr, 0, {}, "", 0, {}, {}},
      {"area page of product 110", 1, "/a.json", nullptr, 0, {}, "MasterAreaViewController", 0, {}, {}},
      {"web page", 2, "https://x.test/", nullptr, 0, {}, "JingCaiChildViewController", 0, {}, {}},
      {"category page", 3, "/c.json", nullptr, 0, {}, "MasterCategoryViewController", 0, {}, {}},
      {"area page of the path", 6, {}, nullptr, 0, {}, "MasterAreaViewController", 0, {}, {}},
      {"navigator page without a navigator", 5, {}, nullptr, 0, {}, "", 0, {}, {}},
      {"unknown 4", 4, {}, media("C1"), 0, {}, "", 0, {}, {}},
      {"unknown 7", 7, {}, media("C1"), 0, {}, "", 0, {}, {}},
      {"unknown 201", 201, {}, media("C1"), 0, {}, "", 0, {}, {}},
      {"unknown -1", -1, {}, media("C1"), 0, {}, "", 0, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stack->popToRootViewController(false);
    finish();
    auto r = router();
    auto& t = *r->ticket();
    t.setClicktype(c.clicktype);
    t.setClickProgram(c.clickProgram);
    t.setMediaInfo(c.record);
    t.setPlaytype(c.playtype);
    t.setUrl(c.url);
    bool called = false;
    r->startFly([&](const std::any&) { called = true; });
    finish();
    EXPECT_EQ(topClass(), c.opens);
    EXPECT_EQ(t.playtype(), c.wantPlaytype);
    EXPECT_EQ(t.url(), c.wantUrl);
    EXPECT_EQ(t.extraUrl(), c.wantExtra);
    EXPECT_FALSE(called) << "only an in-place switch calls the block";
  }
  // Without a starting screen nothing opens.
  auto r = VCAirPort::make();
  r->ticket()->setClicktype(1);
  r->startFly();
  finish();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// A newer-family item flown with click type 0 opens the detail screen by its live id or its
// content id, like an older record.
TEST_F(RouterTest, AnIndexItemOfClickTypeZeroOpensTheDetailByItsIds) {
  struct Case {
    const char* name;
    Text liveId;
    Text contentId;
    const char* clickParam;
    bool opens;
    Text wantUrl;
  };
  const Case cases[] = {
      {"live channel", "L1", {}, "1", true, {}},
      {"programme", {}, "C1", "7", true, "C1"},
      {"neither id", {}, {}, "7", false, {}},
      {"empty ids", "", "", "1", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stack->popToRootViewController(false);
    finish();
    auto item = std::make_shared<MediaItem>();
    item->setLiveId(c.liveId);
    item->setContentId(c.contentId);
    item->setClickType(0);
    item->setClickParam(c.clickParam);
    item->setTitle("节目");
    auto r = VCAirPort::make();
    r->startFlyWithModel(item, root, {});
    finish();
    EXPECT_EQ(topClass(), c.opens ? "PlayDetailViewController" : "");
    EXPECT_EQ(r->ticket()->url(), c.wantUrl);
    if (!c.opens) continue;
    auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->ticket()->mediaInfo(), item);
  }
}

// A click of type 6 opens the area page its record names: the router's own path when a screen
// set one, else the click parameter the record's link or item put into the ticket.
TEST_F(RouterTest, AreaPageOfClickTypeSixTakesItsPath) {
  struct Case {
    const char* name;
    Text pathStr;
    Text clickProgram;
    Text want;
  };
  const Case cases[] = {
      {"the ticket's click parameter", {}, "/more/index.json", "/more/index.json"},
      {"an empty path leaves the click parameter", "", "/more/index.json", "/more/index.json"},
      {"the router's own path first", "/own/index.json", "/more/index.json", "/own/index.json"},
      {"neither", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stack->popToRootViewController(false);
    finish();
    auto r = router();
    r->setPathStr(c.pathStr);
    r->ticket()->setClicktype(6);
    r->ticket()->setClickProgram(c.clickProgram);
    r->startFly();
    finish();
    auto page = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->className(), "MasterAreaViewController");
    EXPECT_EQ(page->requestPath(), c.want);
  }
}

TEST_F(RouterTest, RecordsFlyThroughTheInstalledRouter) {
  VCAirPort::install();
  auto ticket = TicketRouter::makeTicket();
  ticket->setClicktype(3);
  ticket->setTitle("综艺");
  TicketRouter::fly(ticket, root);
  finish();
  EXPECT_EQ(topClass(), "MasterCategoryViewController");
  EXPECT_EQ(stack->topViewController()->title(), "综艺");
  EXPECT_TRUE(stack->topViewController()->hidesBottomBarWhenPushed);
  TicketRouter::setShared(nullptr);
}

TEST_F(RouterTest, APushOverThePlayingDetailPausesItAndTheTicketTitleWins) {
  auto r = router();
  auto record = std::make_shared<MediaInfo>();
  record->setContentID("C1");
  r->ticket()->setMediaInfo(record);
  r->startFly();
  finish();
  auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->pauseCount(), 0);

  auto next = VCAirPort::make();
  next->setPasVC(detail);
  next->ticket()->setTitle("我的频道");
  auto channel = next->pushVCWithTag(1);
  finish();
  EXPECT_EQ(stack->topViewController(), channel);
  EXPECT_EQ(channel->title(), "我的频道") << "the ticket's title replaces the table's";
  EXPECT_EQ(detail->pauseCount(), 1);
  EXPECT_TRUE(detail->shouldPlayWhenAppear());
}

TEST_F(RouterTest, APresentedScreenHasItsOwnStackAndABackButtonThatDismissesIt) {
  auto r = router();
  r->ticket()->setTitle("不用");
  auto login = r->presentVCWithTag(6);
  finish();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->title(), "登录") << "a presentation keeps the table's title";
  auto presented = std::dynamic_pointer_cast<rotateNaviViewController>(root->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(presented->viewControllers().front(), login);
  auto back = login->navigationItem()->leftBarButtonItem();
  ASSERT_TRUE(back && back->customView());
  EXPECT_TRUE(zt::tap(back->customView()));
  finish();
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_FALSE(VCAirPort::make()->presentVCWithTag(40));
}

TEST_F(RouterTest, TheRootBarItemsOpenChannelsActivitiesAndSearch) {
  UIViewControllerNavigationSetup::setupBarItemsForRootViewController(*root);
  finish();
  const auto& items = root->navigationItem()->rightBarButtonItems();
  ASSERT_EQ(items.size(), 3u);
  ASSERT_TRUE(root->navigationItem()->leftBarButtonItem());
  ASSERT_TRUE(root->navigationItem()->leftBarButtonItem()->customView());
  EXPECT_FALSE(root->navigationItem()->leftBarButtonItem()->customView()->isUserInteractionEnabled());

  items[0]->action(*items[0]);
  finish();
  EXPECT_EQ(topClass(), "channelViewController");
  stack->popToRootViewController(false);
  finish();
  items[1]->action(*items[1]);
  finish();
  EXPECT_EQ(topClass(), "MasterAreaViewController");
  EXPECT_EQ(std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->topViewController())->requestPath(),
            VCAirPort::kActivitiesPath);
  stack->popToRootViewController(false);
  finish();
  items[2]->action(*items[2]);
  finish();
  auto presented = std::dynamic_pointer_cast<ui::NavigationController>(root->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_EQ(
      std::dynamic_pointer_cast<AirPortPlaceholderScreen>(presented->viewControllers().front())->className(),
      "SearchViewController");
}

// The session token goes only to the service's own https hosts, and only as a query item.
TEST_F(RouterTest, TheTokenIsNeverSentToAnOutsideHost) {
  fnd::UserDefaults::standard().setString("ZEVO4G", "http://API.zevo.test:8080/cpms");
  auto config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
  config[VCAirPort::kOwnHostsSetting] = {"m.zevo.test"};
  DataCenter::sharedDataCenter().setConfigDic(config);
  const std::string token = "a+b/c=";
  const std::pair<std::string, std::string> cases[] = {
      {"https://api.zevo.test/act?id=1", "https://api.zevo.test/act?id=1&token=a%2Bb%2Fc%3D"},
      {"https://api.zevo.test/act", "https://api.zevo.test/act?token=a%2Bb%2Fc%3D"},
      {"https://api.zevo.test/act?", "https://api.zevo.test/act?token=a%2Bb%2Fc%3D"},
      {"https://M.zevo.test:443/x#top", "https://M.zevo.test:443/x?token=a%2Bb%2Fc%3D#top"},
      {"http://api.zevo.test/act", "http://api.zevo.test/act"},
      {"https://evil.test/act", "https://evil.test/act"},
      {"https://api.zevo.test.evil.test/", "https://api.zevo.test.evil.test/"},
      {"https://api.zevo.test@evil.test/", "https://api.zevo.test@evil.test/"},
      {"https://evil.test/?next=https://api.zevo.test/", "https://evil.test/?next=https://api.zevo.test/"},
      {"https://apps.store.test/app/id1?ls=1&mt=8", "https://apps.store.test/app/id1?ls=1&mt=8"},
      {"api.zevo.test/act", "api.zevo.test/act"},
      {"", ""},
  };
  for (const auto& [address, want] : cases) EXPECT_EQ(VCAirPort::webAddressWithToken(address, token), want);
  EXPECT_EQ(VCAirPort::webAddressWithToken("https://api.zevo.test/act", std::nullopt),
            "https://api.zevo.test/act");

  // Through the web page's tag, with the delegate's token.
  auto delegate = ZEVO_AppDelegate::make();
  ui::Application::shared().setDelegate(delegate);
  delegate->setToken("T0K");
  for (const auto& [address, want] :
       {std::pair<std::string, std::string>{"https://m.zevo.test/hd?a=1",
                                            "https://m.zevo.test/hd?a=1&token=T0K"},
        {"https://other.test/hd?a=1", "https://other.test/hd?a=1"}}) {
    auto r = router();
    r->setShouYe(true);
    r->ticket()->setClicktype(2);
    r->ticket()->setClickProgram(address);
    r->startFly();
    finish();
    auto web = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webAddress(), want);
    EXPECT_TRUE(web->shouYe());
  }
}

// A proxy that only notes where each tunnel goes: fetching an https address through it shows
// the host the HTTP layer connects to, whatever the address's text seems to say.
class TunnelRecorder {
 public:
  TunnelRecorder() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no loopback listener";
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~TunnelRecorder() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

 private:
  void serve() {
    for (;;) {
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      std::string head;
      char buffer[512];
      while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        if (head.rfind("CONNECT ", 0) == 0) targets_.push_back(head.substr(8, head.find(' ', 8) - 8));
      }
      const char refusal[] = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n";
      [[maybe_unused]] auto sent = ::send(c, refusal, sizeof refusal - 1, MSG_NOSIGNAL);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
};

// Sets an environment variable for the life of the object (the HTTP layer reads the proxy there).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The token goes with an address only when the fetch of that address connects to one of the
// service's own hosts, however the address hides another host; an address that already names
// a token gets it replaced.
TEST_F(RouterTest, TheTokenGoesOnlyWhereTheFetcherConnectsToAnOwnHost) {
  fnd::UserDefaults::standard().setString("ZEVO4G", "https://api.zevo.test/cpms");
  TunnelRecorder proxy;
  ScopedEnv https("https_proxy", proxy.url().c_str()), upper("HTTPS_PROXY", nullptr),
      all("all_proxy", nullptr), none("no_proxy", nullptr), noneUpper("NO_PROXY", nullptr);
  const std::string token = "T0K";
  const char* addresses[] = {
      "https://api.zevo.test/x",
      "https://API.zevo.test:443/x?a=1",
      "https://api.zevo.test\\@evil.test/x",
      "https://api.zevo.test\\\\@evil.test/x",
      "https://api.zevo.test:443@evil.test/x",
      "https://api.zevo.test%40@evil.test/x",
      "https://api.zevo.test:pw@evil.test/x",
      "https://api.zevo.test\t@evil.test/x",
      "https://api.zevo.test @evil.test/x",
      "https://evil.test#@api.zevo.test/x",
      "https://evil.test?@api.zevo.test/x",
      "https://api.zevo.test.evil.test/x",
      "https://api.zevo.test/x?token=old&a=1&token=older",
  };
  std::size_t tokened = 0;
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    std::string made = VCAirPort::webAddressWithToken(address, token);
    const std::size_t before = proxy.targets().size();
    bool answered = false;
    fnd::HttpRequest request;
    request.url = made;
    request.timeout = 10;
    fnd::Http::send(request, [&](const fnd::HttpResponse&, const fnd::HttpError&) { answered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }, 15));
    auto targets = proxy.targets();
    std::string host = targets.size() > before ? targets.back() : "";
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (made.find("token=" + token) == std::string::npos) continue;
    ++tokened;
    EXPECT_EQ(host, "api.zevo.test:443");
    std::size_t items = 0;
    for (auto at = made.find("token="); at != std::string::npos; at = made.find("token=", at + 1)) ++items;
    EXPECT_EQ(items, 1u) << made;
  }
  EXPECT_EQ(tokened, 3u);
  EXPECT_EQ(VCAirPort::webAddressWithToken("https://api.zevo.test/x?token=old&a=1&token=older#f", token),
            "https://api.zevo.test/x?token=T0K&a=1#f");
}

class InPlaceSwitchTest : public RouterTest {
 protected:
  // Runs click type 200 for the ticket; answers how often the finished block ran.
  int switchWith(const std::shared_ptr<VCAirPort>& r) {
    int calls = 0;
    r->ticket()->setClicktype(200);
    r->startFly([&](const std::any& value) {
      EXPECT_FALSE(value.has_value());
      ++calls;
    });
    finish();
    return calls;
  }
  std::shared_ptr<DownLoadInfo> storedDownload(Text contentID) {
    auto info = std::make_shared<DownLoadInfo>();
    info->setContentID(contentID);
    info->setName("第一集");
    info->setFilePath((DownLoadManager::rootDirectory() / "a.mp4").string());
    DownLoadManager::sharedInstance()->addDownloadList(info);
    return info;
  }
};

TEST_F(InPlaceSwitchTest, AnythingButADownloadedFileGoesOnAtOnce) {
  auto r = router();
  r->ticket()->setUrl("C1");
  r->ticket()->setPlaytype(1);
  int calls = 0;
  r->ticket()->setClicktype(200);
  r->startFly([&](const std::any&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(root->view()).empty()) << "the wait HUD is hidden again";
  EXPECT_EQ(stack->viewControllers().size(), 1u);

  auto noId = router();
  noId->ticket()->setClicktype(200);
  noId->startFly([&](const std::any&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(windowHudText(), VCAirPort::kNoIdText);
  advance(1.1);
  EXPECT_EQ(windowHudText(), "") << "the hint goes after 1.0 s";
}

TEST_F(InPlaceSwitchTest, ADownloadedFileGetsItsPlayPage) {
  auto info = storedDownload("C7");
  auto r = router();
  r->ticket()->setUrl(info->filePath());
  r->ticket()->setPlaytype(3);
  r->ticket()->setPicPath("cover.jpg");
  EXPECT_EQ(switchWith(r), 1);
  auto page = r->ticket()->userInfo();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->ptype(), 3);
  EXPECT_EQ(page->currentPlayUrl(), info->filePath());
  EXPECT_EQ(page->title(), "第一集");
  EXPECT_EQ(page->contentId(), "C7");
  EXPECT_EQ(page->picURL(), "cover.jpg");
  EXPECT_EQ(page->downLoadStatus(), info->downStatus());
}

// A file without its record, or a logged-in user's record without a content id to ask the
// favourites about, ends the switch with a toast instead of a HUD that never goes.
TEST_F(InPlaceSwitchTest, AMissingRecordOrContentIdEndsWithAToast) {
  struct Case {
    const char* name;
    bool stored;
    bool loggedIn;
    const char* toast;
  };
  for (const auto& c : {Case{"missing record", false, false, VCAirPort::kNoRecordText},
                        Case{"no content id", true, true, VCAirPort::kNoContentIdText}}) {
    SCOPED_TRACE(c.name);
    DownLoadManager::resetSharedInstance();
    auto info = c.stored ? storedDownload(std::nullopt) : nullptr;
    DataCenter::sharedDataCenter().setIsLogin(c.loggedIn);
    auto r = router();
    r->ticket()->setUrl(info ? *info->filePath() : "/nowhere/a.mp4");
    r->ticket()->setPlaytype(3);
    int calls = 0;
    r->ticket()->setClicktype(200);
    r->startFly([&](const std::any&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(root->view()).empty());
    EXPECT_EQ(windowHudText(), c.toast);
    finish();
  }
}

// A logged-in user's favourites check that cannot reach the service: the switch still ends,
// once, with the play page and the error shown, and no wait HUD left behind.
TEST_F(InPlaceSwitchTest, AFailedFavouritesCheckEndsTheSwitchOnce) {
  auto info = storedDownload("C7");
  DataCenter::sharedDataCenter().setIsLogin(true);
  ZEVO_API::setTestDomain("http://127.0.0.1:1");
  fnd::UserDefaults::standard().setString("ZEVO4G", "http://127.0.0.1:1/cpms");
  auto r = router();
  r->ticket()->setUrl(info->filePath());
  r->ticket()->setPlaytype(3);
  int calls = 0;
  r->ticket()->setClicktype(200);
  r->startFly([&](const std::any&) { ++calls; });
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  finish();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(root->view()).empty());
  auto page = r->ticket()->userInfo();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->currentPlayUrl(), info->filePath());
  EXPECT_FALSE(page->isFavorite());
  DataCenter::sharedDataCenter().setIsLogin(false);
  ui::AlertView::reset();
  ZEVO_API::resetService();
}

}  // namespace
}  // namespace sht
