// The purchase window and the package panel: their texts and buttons, a purchase through the
// phone store's stand-in, and the bound-product query, which only a host of the service gets;
// with a snapshot of both over a plain view.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/Store.hpp"
#include "platform/ui/AlertView.hpp"
#include "src/commerce/CBSingleton.hpp"
#include "src/commerce/CBStoreManager.hpp"
#include "src/commerce/CBiOSStoreManager.hpp"
#include "src/commerce/PayWindow.hpp"
#include "src/commerce/PurchaseView.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/src/commerce/StoreNotices.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using outside::StoreStandin;

const ui::Rect kHostFrame{0, 0, 234, 118};

class PurchaseOverlaysTest : public shopt::OrderScreenFixture {
 protected:
  // The store managers are shared instances that outlive a single test, so they are prepared anew
  // here. The recorder is created last, so it does not count notices posted during the set-up.
  void SetUp() override {
    OrderScreenFixture::SetUp();
    CBiOSStoreManager::alloc();
    CBSingleton<CBStoreManager>::instance().requestFinished();
    recorder = std::make_unique<shopt::StoreNotices>();
  }
  void TearDown() override {
    recorder.reset();
    ui::AlertView::reset();
    OrderScreenFixture::TearDown();
  }
  // The window as the detail screen makes it: centred in the root's view.
  std::shared_ptr<PayWindow> showWindow(double y = 160) {
    auto window = ui::make<PayWindow>(kHostFrame);
    window->setCenter({root->view()->bounds().size.width / 2, y});
    root->view()->addSubview(window);
    settle();
    return window;
  }
  // value_or returns a copy, so the changed configuration has to be stored back. Other settings
  // are kept, and a missing configuration starts as an empty object.
  void setBindServer(const std::string& address) {
    auto config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
    config[PayWindow::kBindServerSetting] = address;
    DataCenter::sharedDataCenter().setConfigDic(config);
  }

  std::unique_ptr<shopt::StoreNotices> recorder;
};

TEST_F(PurchaseOverlaysTest, TheWindowsButtonFollowsTheTypeAndRunsTheBlock) {
  auto window = showWindow();
  EXPECT_EQ(zt::textOf(*window->button()), "") << "no title before a type is set";
  EXPECT_EQ(window->button()->center(), (ui::Point{117, 79}));
  EXPECT_TRUE(window->PWlb()->isHidden());
  EXPECT_TRUE(window->PWBT()->isHidden());
  // The button sits at the middle of the frame, 20 points lower, with the frame's origin counted
  // in: x is 10 + 150 = 160 and y is 20 + 50 + 20 = 90. For kHostFrame that gives 117 and 59 + 20
  // = 79.
  EXPECT_EQ(ui::make<PayWindow>(ui::Rect{10, 20, 300, 100})->button()->center(), (ui::Point{160, 90}));

  std::vector<int> received;
  EXPECT_TRUE(zt::tap(window->button())) << "no block: nothing happens";
  window->setClickPayWindow([&](std::int32_t type) { received.push_back(type); });
  // Of these types only 1 offers a purchase; the others, even the unknown -7, show the login
  // title. The block still receives the type as it was set, not a normalised one.
  const std::pair<int, const char*> types[] = {{1, "立即购买"}, {0, "登录"}, {2, "登录"}, {-7, "登录"}};
  for (const auto& [type, title] : types) {
    window->setViewType(type);
    EXPECT_EQ(zt::textOf(*window->button()), title) << type;
    ASSERT_TRUE(zt::tap(window->button()));
  }
  EXPECT_EQ(received, (std::vector<int>{1, 0, 2, -7}));
}

TEST_F(PurchaseOverlaysTest, TheMessageShowsAtOnceAndNilClearsIt) {
  auto window = showWindow();
  window->setParamTitle(std::string("《山河故人》 正在播出,请登录"));
  EXPECT_EQ(zt::textOf(*window->messageLabel()), "《山河故人》 正在播出,请登录");
  EXPECT_EQ(window->messageLabel()->numberOfLines(), 2);
  // The message already shown is not set again.
  window->messageLabel()->setText("changed meanwhile");
  // The label's text was changed behind the window's back, so it would be overwritten if an equal
  // title were applied again.
  window->setParamTitle(window->paramTitle());
  EXPECT_EQ(zt::textOf(*window->messageLabel()), "changed meanwhile");
  // The cleared title reads back as nullopt, not as an empty string, although the label shows
  // empty text.
  window->setParamTitle(std::nullopt);
  EXPECT_EQ(zt::textOf(*window->messageLabel()), "");
  EXPECT_EQ(window->paramTitle(), std::nullopt);
}

TEST_F(PurchaseOverlaysTest, ThePanelShowsItsDefaultsAndRunsItsBlock) {
  auto panel = ui::make<PurchaseView>(kHostFrame);
  panel->setCenter({160, 360});
  root->view()->addSubview(panel);
  settle();
  EXPECT_EQ(zt::textOf(*panel->buyLab()), "一个月QN702包18元");
  EXPECT_EQ(zt::textOf(*panel->contentLab()), PurchaseView::kDefaultContentText);
  EXPECT_EQ(zt::textOf(*panel->button()), "购买");
  int taps = 0;
  EXPECT_TRUE(zt::tap(panel->button())) << "no block: nothing happens";
  panel->setClickPurchaseView([&] { ++taps; });
  ASSERT_TRUE(zt::tap(panel->button()));
  EXPECT_EQ(taps, 1);

  // The window is centred at y 160 and the panel at 360. Both are 118 high, so they cover 101 to
  // 219 and 301 to 419 and do not overlap in the snapshot.
  auto window = showWindow();
  window->setViewType(0);
  window->setParamTitle(std::string("《山河故人》 正在播出,请登录"));
  panel->buyLab()->setText("一个月院线包月19.90元");
  settle();
  snapshot("purchase-window-and-panel.png");
}

// Buying through the window: allowed, the store is asked for the product and its receipt comes
// back; not allowed, only the alert.
TEST_F(PurchaseOverlaysTest, BuyingThroughTheStoreHandsTheReceiptOn) {
  auto window = showWindow();
  window->BuyInItunesWithType(std::string(StoreStandin::kDefaultProduct));
  // The flag is set within the call itself, before the store has answered, and must be cleared
  // again once the receipt is there.
  EXPECT_TRUE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));
  // The local variable hides the fixture's window(), hence the this-> here.
  EXPECT_EQ(shopt::hudText(this->window()), "正在获取产品列表");
  ASSERT_TRUE(runUntil([&] { return recorder->count("gotrecipt") == 1; }));
  settle();
  EXPECT_EQ(StoreStandin::payments(), std::vector<std::string>{StoreStandin::kDefaultProduct});
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));
  EXPECT_EQ(CBSingleton<CBStoreManager>::instance().purchasing(), 0);
  EXPECT_EQ(shopt::hudText(this->window()), "");

  // No product: the store observes its queue and buys nothing, and no store sheet is marked
  // as in front (nothing would take the mark away again).
  CBiOSStoreManager::alloc();
  window->BuyInItunesWithType(std::nullopt);
  settle();
  EXPECT_TRUE(CBiOSStoreManager::sharedInstance()->isAddObserver());
  // The one request is from the purchase above; the call without a product has added none.
  EXPECT_EQ(StoreStandin::productsRequests().size(), 1u);
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));

  StoreStandin::setCanMakePayments(false);
  // Starts from a known false, so the check below shows that a refused purchase never marks the
  // store sheet as in front.
  fnd::UserDefaults::standard().setBool("IsIapPurChaseing", false);
  window->BuyInItunesWithType(std::string(StoreStandin::kDefaultProduct));
  settle();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title() + "|" + alert->message(), "Alert|You can‘t purchase in app store");
  EXPECT_TRUE(zt::findButton(alert, "关闭"));
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));
  EXPECT_EQ(StoreStandin::productsRequests().size(), 1u);
}

// The bound-product query carries the user's token and signature: it goes to a host of the
// service only.
TEST_F(PurchaseOverlaysTest, TheBoundProductQueryGoesOnlyToTheService) {
  auto window = showWindow();
  // Takes the text from the last colon on, so port includes the colon and can be appended directly
  // to a host name.
  const std::string port = server->baseUrl().substr(server->baseUrl().rfind(':'));
  // The number is how many queries the address should cause. In the fourth address, the part
  // before the @ is user information and the real host is bind.zevo.invalid, so comparing only the
  // start of the address would wrongly let it through.
  const std::pair<std::string, int> servers[] = {
      {server->baseUrl(), 1},
      {server->baseUrl() + "/", 1},
      {"http://bind.zevo.invalid" + port, 0},
      {"http://127.0.0.1" + port + "@bind.zevo.invalid" + port, 0},
      {"", 0},
  };
  // calls() keeps the earlier requests, so the expected count is a running total: 1, 2, 2, 2, 2.
  int expected = 0;
  for (const auto& [address, sent] : servers) {
    SCOPED_TRACE(address);
    setBindServer(address);
    // Setting this property starts the query; the address comes from the configuration, not from
    // the value given here.
    window->setPWURL("unused");
    waitUntilIdle();
    expected += sent;
    ASSERT_EQ(static_cast<int>(calls("queryBindProductId").size()), expected);
    // A withheld query is silent: the user sees no message for it.
    EXPECT_EQ(windowHudCount(), 0);
  }
  EXPECT_EQ(calls("queryBindProductId").back().path, "/v2/Internet");
  EXPECT_EQ(calls("queryBindProductId").back().ac, "sports");

  // A host that the configuration names as the service's own, beside the interface base's.
  auto& defaults = fnd::UserDefaults::standard();
  const std::string base = defaults.string("ZEVO4G").value_or("");
  // Moves the interface base to another host, so the test server no longer counts as the service's
  // own. The query stays unsent until ownhosts names 127.0.0.1.
  defaults.setString("ZEVO4G", "http://api.zevo.invalid/cpms");
  setBindServer(server->baseUrl());
  window->setPWURL("unused");
  waitUntilIdle();
  EXPECT_EQ(static_cast<int>(calls("queryBindProductId").size()), expected);
  auto config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
  config["ownhosts"] = fnd::Json::array({"127.0.0.1"});
  DataCenter::sharedDataCenter().setConfigDic(config);
  window->setPWURL("unused");
  waitUntilIdle();
  EXPECT_EQ(static_cast<int>(calls("queryBindProductId").size()), expected + 1);
  // The setting is put back before the failure case below; a value that was missing comes back as
  // an empty string.
  defaults.setString("ZEVO4G", base);

  setBindServer(server->baseUrl());
  // A refusal from the service, unlike a withheld query, shows the server's own message to the
  // user.
  answer("queryBindProductId", R"({"code": 4600, "msg": "绑定查询失败"})");
  window->setPWURL("unused");
  waitUntilIdle();
  EXPECT_EQ(windowHudText(), "绑定查询失败");
}

}  // namespace
