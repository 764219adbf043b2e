// The client started as the host starts it, against the stand-in: a new user goes to the "我的"
// tab, logs in with the stand-in's demo account from there, changes the avatar, the nickname and
// the password, opens each page of the list (the interaction records with the account's auction
// records, whose won bid opens the order list) and logs out, all by taps on what the window shows;
// and manages the shipping addresses from there, choosing a region in the picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/PaymentService.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/DrawerController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TabBar.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/Window.hpp"
#include "src/account/AccountScreens.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/FindPasswordViewController.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/PeronCenterViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"
#include "src/commerce/CommerceScreens.hpp"
#include "src/commerce/DHInfoViewController.hpp"
#include "src/commerce/DHPushViewController.hpp"
#include "src/commerce/DHSureViewController.hpp"
#include "src/commerce/EditPersonInfoMationController.hpp"
#include "src/commerce/MyAddAddressController.hpp"
#include "src/commerce/MyAddressViewController.hpp"
#include "src/commerce/MyOrderContainterViewController.hpp"
#include "src/commerce/MyOrderViewController.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/live/JingCaiChildViewController.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/live/pages/LivePageScreens.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/app/HostFixture.hpp"
#include "tests/support/AppTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/StandinServer.hpp"
#include "tools/standin/handlers/WechatUsers.hpp"

namespace {

namespace fs = std::filesystem;

class AccountHostTest : public zt::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    startHost([] {
      registerHomeScreens();
      registerAccountScreens();
      registerCommerceScreens();
      registerLiveScreens();
    });
    window_ = ui::Application::shared().keyWindow();
    ASSERT_TRUE(window_);
    tabs_ = std::dynamic_pointer_cast<ui::TabBarController>(window_->rootViewController());
    ASSERT_TRUE(tabs_);
  }
  // Waits until the HUDs on the window went by themselves, as a person waits for them.
  void waitForHuds() {
    ASSERT_TRUE(runUntil([&] { return zt::find<ui::ProgressHUD>(window_) == nullptr; }, 10));
  }
  // Taps once the screens have slid in: a sliding stack takes no touch.
  bool tapView(const ui::ViewRef& view) {
    EXPECT_TRUE(runUntil([] { return ui::NavigationController::runningTransitionCount() == 0; }, 5));
    return zt::tap(view);
  }
  void tapText(const std::string& text) {
    waitForHuds();
    auto view = zt::findText(window_, text);
    ASSERT_TRUE(view) << text << "\n" << zt::dump(window_);
    ASSERT_TRUE(tapView(view)) << text;
  }
  ui::ViewControllerRef top() const {
    ui::ViewControllerRef shown = window_->rootViewController();
    while (shown->presentedViewController()) shown = shown->presentedViewController();
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(shown))
      shown = tabs->selectedViewController();
    auto stack = std::dynamic_pointer_cast<ui::NavigationController>(shown);
    return stack ? stack->topViewController() : shown;
  }
  template <typename T>
  std::shared_ptr<T> waitForTop() {
    std::shared_ptr<T> screen;
    EXPECT_TRUE(runUntil([&] { return (screen = std::dynamic_pointer_cast<T>(top())) != nullptr; }, 10))
        << zt::dump(window_);
    return screen;
  }
  template <typename T>
  std::shared_ptr<T> waitForTopOf(ui::NavigationController& stack) {
    std::shared_ptr<T> screen;
    EXPECT_TRUE(runUntil(
        [&] { return (screen = std::dynamic_pointer_cast<T>(stack.topViewController())) != nullptr; }, 10))
        << zt::dump(window_);
    return screen;
  }
  // Waits, with the window laid out, until the condition holds (a screen's list fills on the
  // layout pass after its screen came in).
  bool laidOut(const std::function<bool()>& condition) {
    return runUntil(
        [&] {
          window_->layoutIfNeeded();
          return condition();
        },
        10);
  }
  void tapBack() {
    waitForHuds();
    auto button = zt::findTag(window_, UIViewControllerNavigationSetup::kBackButtonTag);
    ASSERT_TRUE(button);
    ASSERT_TRUE(tapView(button));
  }

  // From the "我的" tab, logged out, through the log-in screen with the demo account.
  std::shared_ptr<ZEVOUserCenterViewController> logIn() {
    tapText("我的");
    auto mine = waitForTop<ZEVOUserCenterViewController>();
    EXPECT_TRUE(mine && zt::isShown(*mine->viewLogin()));
    tapText(ZEVOUserCenterViewController::kLoginTitle);
    auto login = waitForTop<LoginViewController>();
    if (!login) return nullptr;
    EXPECT_TRUE(tapView(login->loginView()->tf_num()));
    zt::type(login->loginView()->tf_num(), "13700001234");
    EXPECT_TRUE(tapView(login->loginView()->tf_pas()));
    zt::type(login->loginView()->tf_pas(), "zevo123");
    EXPECT_TRUE(tapView(login->loginView()->bt_login()));
    EXPECT_TRUE(waitForTop<ZEVOUserCenterViewController>());
    return mine;
  }
  // Waits until nothing on screen moves any more.
  bool still() {
    return runUntil([] { return ui::View::runningAnimationCount() == 0 && !stillMoving(); }, 10);
  }

  std::shared_ptr<ui::Window> window_;
  std::shared_ptr<ui::TabBarController> tabs_;
};

TEST_F(AccountHostTest, ANewUserLogsInFromTheMineTabChangesTheProfileAndLogsOut) {
  auto mine = logIn();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(runUntil([&] { return zt::isShown(*mine->viewInfo()); }, 10));
  EXPECT_EQ(mine->labelName()->text(), "小鹿看世界");

  // The avatar: the fourth picture.
  waitForHuds();
  ASSERT_TRUE(tapView(mine->imgHead()));
  auto picker = waitForTop<ChangeHeaderImageController>();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(tapView(picker->buttons()[3]));
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
  EXPECT_EQ(mine->imgHead()->image(), ui::Image::named("DefaultHeaderImage4"));

  // The nickname.
  tapText(ZEVOUserCenterViewController::kNickTitle);
  auto nick = waitForTop<ModifyNickViewController>();
  ASSERT_TRUE(nick);
  ASSERT_TRUE(laidOut([&] { return nick->cell()->window() != nullptr; }));
  ASSERT_TRUE(tapView(nick->cell()->textField()));
  zt::type(nick->cell()->textField(), "追剧达人");
  tapText("确定");
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
  EXPECT_EQ(mine->labelName()->text(), "追剧达人");

  // The password.
  tapText(ZEVOUserCenterViewController::kPasswordTitle);
  auto password = waitForTop<ModifyPasswordViewController>();
  ASSERT_TRUE(password);
  ASSERT_TRUE(laidOut([&] { return password->cellRePwd() && password->cellRePwd()->window(); }));
  ASSERT_TRUE(tapView(password->cellOldPwd()->textField()));
  zt::type(password->cellOldPwd()->textField(), "zevo123");
  zt::type(password->cellNewPwd()->textField(), "zevo456");
  zt::type(password->cellRePwd()->textField(), "zevo456");
  tapText("确定");
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());

  // Each page of the list opens and back returns to the tab.
  for (const char* row :
       {"我的订单", "我的兑换券", "地址管理", "我的互动记录", "播放历史", "卡激活", "设置"}) {
    SCOPED_TRACE(row);
    auto table = mine->tableView();
    for (int s = 0; s < 3; ++s)
      for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
        if (ZEVOUserCenterViewController::textForRow(s, r) == std::string(row))
          table->scrollToRowAtIndexPath({s, r}, ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    tapText(row);
    ASSERT_TRUE(runUntil([&] { return top() != mine && top()->title() == row; }, 10));
    if (std::string(row) == "我的互动记录") {
      // The demo account's auction records in their states; a won one's order button opens
      // the order list.
      auto records = waitForTop<HuDongViewController>();
      ASSERT_TRUE(records);
      ASSERT_TRUE(runUntil([&] { return records->dataSource().size() == 4 && !records->isaBool(); }, 10));
      for (const char* state : {"亲，出价成功", "亲，抢拍成功！"})
        EXPECT_TRUE(laidOut([&] { return zt::findText(window_, state) != nullptr; })) << state;
      tapText("查看订单");
      ASSERT_TRUE(waitForTop<MyOrderContainterViewController>());
      tapBack();
      ASSERT_TRUE(waitForTop<HuDongViewController>());
    }
    tapBack();
    ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
  }

  // Log out: asked first, then the log-in entry is back.
  mine->tableView()->setContentOffset({0, 0});
  tapText(ZEVOUserCenterViewController::kLogOutTitle);
  ASSERT_TRUE(runUntil([] { return zt::visibleAlert() != nullptr; }, 5));
  ASSERT_TRUE(zt::tapAlertButton("是"));
  ASSERT_TRUE(runUntil([&] { return zt::isShown(*mine->viewLogin()); }, 10));
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());

  // The new password is the one that logs in now.
  bool accepted = false;
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", "13700001234"}, {"userPassword", "zevo456"}},
      [&](const std::shared_ptr<UserInfo>&) { accepted = true; }, nullptr);
  EXPECT_TRUE(runUntil([&] { return accepted; }, 10));
}

// A new user opens "我的包月" from the "我的" tab, sees the packages, and "恢复购买" brings the
// store's earlier purchase and loads the list again.
TEST_F(AccountHostTest, ANewUserSeesTheirPackagesAndRestoresAPurchaseFromTheMineTab) {
  auto mine = logIn();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(idle());
  mine->tableView()->scrollToRowAtIndexPath({3, 3}, ui::TableViewScrollPosition::Middle, false);
  mine->tableView()->layoutIfNeeded();
  tapText("我的包月");
  auto packages = waitForTop<MyOrderViewController>();
  ASSERT_TRUE(packages);
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "院线包月") != nullptr; }));
  EXPECT_TRUE(zt::findText(window_, "18.50元"));
  ASSERT_TRUE(idle());
  const auto loads = [&] {
    int n = 0;
    for (const auto& entry : server_->journal().entries()) n += entry.f == "getUserSubscription";
    return n;
  };
  ASSERT_EQ(loads(), 1);

  waitForHuds();
  ASSERT_TRUE(tapView(packages->navigationItem()->rightBarButtonItem()->customView()));
  auto& defaults = fnd::UserDefaults::standard();
  ASSERT_TRUE(runUntil([&] { return defaults.boolForKey("RStore"); }, 10));
  ASSERT_TRUE(idle());
  EXPECT_EQ(loads(), 2);
  EXPECT_TRUE(defaults.bytes("lastReceipt").has_value());
  EXPECT_FALSE(defaults.boolForKey("IsIapPurChaseing"));
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "院线包月") != nullptr; }));
  tapBack();
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
}

// A new user opens "地址管理" from the "我的" tab, adds an address whose region is chosen in the
// picker by clicks, finds it in the list, changes it and deletes it.
TEST_F(AccountHostTest, ANewUserManagesShippingAddressesFromTheMineTab) {
  ASSERT_TRUE(logIn());
  tapText("地址管理");
  auto list = waitForTop<MyAddressViewController>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "李文静") != nullptr; }));

  ASSERT_TRUE(idle());
  waitForHuds();
  ASSERT_TRUE(tapView(list->navigationItem()->rightBarButtonItem()->customView()));
  auto form = waitForTop<MyAddAddressController>();
  ASSERT_TRUE(form);
  ASSERT_TRUE(still());
  ASSERT_TRUE(tapView(form->personNameTF));
  zt::type(form->personNameTF, "赵一鸣");
  ASSERT_TRUE(zt::tap(form->backGroundControl));
  tapText("所在地区");
  ASSERT_TRUE(still());
  auto picker = zt::find<PickView>(window_);
  ASSERT_TRUE(picker);
  // One click per column, below its band: 湖北省, then its second city, then that city's third
  // district.
  const ui::Rect frame = picker->convertRect(picker->bounds(), nullptr);
  const double third = frame.size.width / 3, band = frame.origin.y + frame.size.height / 2;
  int component = 0;
  for (int rows : {2, 1, 2}) {
    zt::tapAt(*window_, {third * component++ + third / 2, band + rows * PickView::kRowHeight});
    ASSERT_TRUE(still());
  }
  EXPECT_EQ(form->personAreaName()->text(), "湖北省  宜昌市  夷陵区");
  ASSERT_TRUE(zt::tap(form->screenView));
  ASSERT_TRUE(runUntil([&] { return zt::find<PickView>(window_) == nullptr; }, 10));
  ASSERT_TRUE(tapView(form->personAddressTF));
  zt::type(form->personAddressTF, "夷陵大道9号");
  // While a field is edited, a tap beside it only ends the editing.
  ASSERT_TRUE(zt::tap(form->backGroundControl));
  ASSERT_TRUE(tapView(form->personPhoneNumber()));
  zt::type(form->personPhoneNumber(), "13712345678");
  ASSERT_TRUE(zt::tap(form->backGroundControl));
  ASSERT_TRUE(tapView(form->bottomButton));
  ASSERT_TRUE(waitForTop<MyAddressViewController>());
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "夷陵大道9号") != nullptr; }));

  // Changed: the street.
  ASSERT_TRUE(idle());
  ASSERT_TRUE(still());
  tapText("赵一鸣");
  auto edit = waitForTop<EditPersonInfoMationController>();
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->personAreaNameTF()->text(), "湖北省  宜昌市  夷陵区");
  ASSERT_TRUE(tapView(edit->personAddressTF));
  edit->personAddressTF->setText("");
  zt::type(edit->personAddressTF, "发展大道1号");
  ASSERT_TRUE(zt::tap(edit->backGroundControl));
  ASSERT_TRUE(tapView(edit->bottomButton));
  ASSERT_TRUE(waitForTop<MyAddressViewController>());
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "发展大道1号") != nullptr; }));

  // Deleted, once confirmed.
  ASSERT_TRUE(idle());
  ASSERT_TRUE(still());
  tapText("赵一鸣");
  edit = waitForTop<EditPersonInfoMationController>();
  ASSERT_TRUE(edit);
  ASSERT_TRUE(tapView(edit->deleteButton));
  ASSERT_TRUE(runUntil([] { return zt::visibleAlert() != nullptr; }, 5));
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  ASSERT_TRUE(waitForTop<MyAddressViewController>());
  ASSERT_TRUE(idle());
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "赵一鸣") == nullptr; }));
  EXPECT_TRUE(zt::findText(window_, "李文静"));
}

// The side menu in a drawer over the tab root: a new user logs in from its header with the
// demo account, then opens each of its pages and comes back to the menu with the back button.
TEST_F(AccountHostTest, ANewUserLogsInFromTheSideMenuAndOpensEachOfItsPages) {
  registerLivePageScreens();  // "精彩活动"
  auto menu = ui::make<PeronCenterViewController>();
  auto stack = ui::make<rotateNaviViewController>(menu);
  auto drawer = ui::DrawerController::make(tabs_, stack);
  window_->setRootViewController(drawer);
  drawer->openLeftDrawer(true);
  ASSERT_TRUE(still());
  auto onTop = [&](const ui::ViewControllerRef& screen) {
    return runUntil([&] { return stack->topViewController() == screen && !stillMoving(); }, 10);
  };

  ASSERT_TRUE(tapView(menu->personView()->bt_login()));
  auto login = waitForTopOf<LoginViewController>(*stack);
  ASSERT_TRUE(login);
  ASSERT_TRUE(tapView(login->loginView()->tf_num()));
  zt::type(login->loginView()->tf_num(), "13700001234");
  ASSERT_TRUE(tapView(login->loginView()->tf_pas()));
  zt::type(login->loginView()->tf_pas(), "zevo123");
  ASSERT_TRUE(tapView(login->loginView()->bt_login()));
  ASSERT_TRUE(onTop(menu));
  ASSERT_TRUE(still());
  EXPECT_EQ(menu->personView()->lb_num()->text(), "小鹿看世界");
  EXPECT_EQ(drawer->maximumLeftDrawerWidth(), PeronCenterViewController::kDrawerWidth);
  waitForHuds();
  snapshot("side-menu-over-the-tabs.png", "zevo-side-menu-host");

  const auto& table = menu->personView()->personTableView();
  for (int section = 0; section < table->numberOfSections(); ++section) {
    for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
      SCOPED_TRACE(testing::Message() << section << "/" << row);
      table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Middle, false);
      ASSERT_TRUE(laidOut([&] { return table->cellForRowAtIndexPath({section, row}) != nullptr; }));
      waitForHuds();
      ASSERT_TRUE(tapView(table->cellForRowAtIndexPath({section, row})));
      ASSERT_TRUE(runUntil([&] { return stack->viewControllers().size() == 2 && !stillMoving(); }, 10));
      auto page = stack->topViewController();
      EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(page)) << page->title();
      ASSERT_TRUE(idle());
      waitForHuds();
      ASSERT_TRUE(still());
      auto back = zt::findTag(page->navigationItem()->leftBarButtonItem()
                                  ? page->navigationItem()->leftBarButtonItem()->customView()
                                  : nullptr,
                              UIViewControllerNavigationSetup::kBackButtonTag);
      ASSERT_TRUE(back) << page->title();
      ASSERT_TRUE(tapView(back));
      EXPECT_TRUE(onTop(menu)) << page->title();
      stack->popToRootViewController(false);
      ASSERT_TRUE(still());
    }
  }
}

// A new user pays an order from "我的订单": the default address, a coupon chosen in the
// wallet, the payment stand-in's answer, "订单支付成功", and the order reads "支付成功" under
// "全部"; then adds a coupon by its code from "我的兑换券" and reads its rules.
TEST_F(AccountHostTest, ANewUserPaysAnOrderWithACouponAndAddsACouponFromTheMineTab) {
  auto key = [](const char* name) { return fnd::readFile(zt::fixture(name)).valueOr(""); };
  outside::PaymentService::setServiceKey(key("payment/payment_service_key.pem"));
  outside::PaymentService::setMerchantPublicKey(key("payment/merchant_public.pem"));
  outside::PaymentService::setAnswer(outside::PaymentService::Answer::Paid);
  ASSERT_TRUE(logIn());
  tapText("我的订单");
  auto orders = waitForTop<MyOrderContainterViewController>();
  ASSERT_TRUE(orders);
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "立即支付") != nullptr; }));
  ASSERT_TRUE(idle());
  tapText("立即支付");
  auto checkout = waitForTop<NewZhiFuTableViewController>();
  ASSERT_TRUE(checkout);
  const std::string orderNo = checkout->myModel()->shoopingModel->orderNo;
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "收货人：张晓明") != nullptr; }));
  ASSERT_TRUE(idle());

  tapText("抢拍券抵扣");
  ASSERT_TRUE(waitForTop<DHPushViewController>());
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "全场通用兑换券") != nullptr; }));
  ASSERT_TRUE(idle());
  tapText("全场通用兑换券");
  ASSERT_EQ(waitForTop<NewZhiFuTableViewController>(), checkout);
  ASSERT_TRUE(laidOut([&] { return zt::findText(window_, "-19.99元") != nullptr; }));
  EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥48.01");

  ASSERT_TRUE(still());
  ASSERT_TRUE(tapView(checkout->zhifuButton()));
  ASSERT_TRUE(runUntil([&] { return zt::findText(window_, "订单支付成功") != nullptr; }, 10));
  ASSERT_EQ(waitForTop<MyOrderContainterViewController>(), orders);
  tapText("全部");
  ASSERT_TRUE(idle());
  ASSERT_TRUE(laidOut([&] {
    auto page = orders->currentVc();
    for (const auto& order : page ? page->orderModels() : MyOrderManager::OrderList{})
      if (order->orderNo == orderNo) return NewOrderModel::stateText(order->status) == "支付成功";
    return false;
  }));
  tapBack();
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());

  tapText("我的兑换券");
  auto wallet = waitForTop<DHPushViewController>();
  ASSERT_TRUE(wallet);
  ASSERT_TRUE(idle());
  tapText(DHPushViewController::kAddTitle);
  auto add = waitForTop<DHInfoViewController>();
  ASSERT_TRUE(add);
  ASSERT_TRUE(still());
  zt::type(add->DH_textFiler(), "ZEVO2026");
  ASSERT_TRUE(tapView(add->SureBtn()));
  ASSERT_TRUE(waitForTop<DHSureViewController>());
  tapBack();
  ASSERT_EQ(waitForTop<DHPushViewController>(), wallet);
  ASSERT_TRUE(idle());
  ASSERT_TRUE(laidOut([&] {
    auto table = wallet->tabelView();
    const int rows = table ? table->numberOfRowsInSection(0) : 0;
    if (rows > 0) table->scrollToRowAtIndexPath({0, rows - 1}, ui::TableViewScrollPosition::Bottom, false);
    return zt::findText(window_, "兑换码专享券") != nullptr;
  }));

  ASSERT_TRUE(still());
  ASSERT_TRUE(tapView(wallet->navigationItem()->rightBarButtonItem()->view()));
  auto rules = waitForTop<JingCaiChildViewController>();
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->title(), "使用规则");
  EXPECT_TRUE(rules->strUrl().ends_with("/480/n/10506073.shtml")) << rules->strUrl();
}

// A new user signs in with WeChat from the log-in screen the "我的" tab opens: the WeChat app
// stand-in confirms, the open platform and the service stand-ins answer, and the tab shows the
// WeChat user's nickname; the next start of the program is logged out.
TEST_F(AccountHostTest, ANewUserSignsInWithWechatFromTheMineTab) {
  tapText("我的");
  auto mine = waitForTop<ZEVOUserCenterViewController>();
  ASSERT_TRUE(mine);
  tapText(ZEVOUserCenterViewController::kLoginTitle);
  auto login = waitForTop<LoginViewController>();
  ASSERT_TRUE(login);
  ASSERT_TRUE(zt::isShown(*login->loginView()->weiXinBtn()));
  ASSERT_TRUE(tapView(login->loginView()->weiXinBtn()));
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
  ASSERT_TRUE(runUntil([&] { return zt::isShown(*mine->viewInfo()); }, 10));
  EXPECT_EQ(mine->labelName()->text(), standin::wechat::nickNameFor(standin::wechat::kUnionId));
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());

  reset();
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
}

// A new user registers by e-mail from the log-in screen, reads the agreement on the way, lands
// logged in, logs out and asks for the reset mail from "忘记密码".
TEST_F(AccountHostTest, ANewUserRegistersByEmailReadsTheAgreementAndLaterAsksForTheResetMail) {
  tapText("我的");
  auto mine = waitForTop<ZEVOUserCenterViewController>();
  ASSERT_TRUE(mine);
  tapText(ZEVOUserCenterViewController::kLoginTitle);
  auto login = waitForTop<LoginViewController>();
  ASSERT_TRUE(login);
  ASSERT_TRUE(tapView(login->loginView()->bt_register()));
  auto registration = waitForTop<UserRegisterViewController>();
  ASSERT_TRUE(registration);

  tapText(UserRegisterViewController::kEmailTab);
  auto& page = *registration->emailTableDataSource();
  ASSERT_TRUE(runUntil([&] { return registration->scrollView()->presentation().bounds.origin.x > 0 &&
                                    registration->scrollView()->presentation().bounds.origin.x ==
                                        registration->scrollView()->contentOffset().x; }, 5));
  ASSERT_TRUE(laidOut([&] { return page.cellRePwd && page.cellRePwd->window(); }));
  ASSERT_TRUE(tapView(page.cellEmail->field()));
  zt::type(page.cellEmail->field(), "first.viewer@example.com");
  zt::type(page.cellPwd->field(), "watch123");
  zt::type(page.cellRePwd->field(), "watch123");

  registration->emailRegisterView()->setContentOffset({0, 0});
  registration->view()->endEditing(true);
  ASSERT_TRUE(tapView(page.reFoot->protocolLabel()));
  auto agreement = registration->webviews();
  ASSERT_TRUE(runUntil([&] { return !agreement->webView()->pageLabels().empty(); }, 10));
  EXPECT_TRUE(zt::isShown(*agreement->webView()->pageLabels()[0]));
  EXPECT_EQ(agreement->webView()->pageLabels()[0]->text(), "泽沃视频用户协议");
  ASSERT_TRUE(tapView(agreement->button()));
  ASSERT_TRUE(runUntil([&] { return agreement->isHidden(); }, 5));

  ASSERT_TRUE(tapView(page.reFoot->button()));
  ASSERT_TRUE(waitForTop<ZEVOUserCenterViewController>());
  ASSERT_TRUE(runUntil([&] { return zt::isShown(*mine->viewInfo()); }, 10));
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(mine->labelName()->text(), "first.viewer@example.com");

  mine->tableView()->setContentOffset({0, 0});
  tapText(ZEVOUserCenterViewController::kLogOutTitle);
  ASSERT_TRUE(runUntil([] { return zt::visibleAlert() != nullptr; }, 5));
  ASSERT_TRUE(zt::tapAlertButton("是"));
  ASSERT_TRUE(runUntil([&] { return zt::isShown(*mine->viewLogin()); }, 10));

  tapText(ZEVOUserCenterViewController::kLoginTitle);
  login = waitForTop<LoginViewController>();
  ASSERT_TRUE(login);
  waitForHuds();
  ASSERT_TRUE(tapView(login->loginView()->bt_forgot()));
  auto recovery = waitForTop<FindPasswordViewController>();
  ASSERT_TRUE(recovery);
  tapText(FindPasswordViewController::kEmailTab);
  auto field = recovery->emailTableDataSource()->cellEmail->field();
  ASSERT_TRUE(runUntil([&] { return recovery->scrollView()->presentation().bounds.origin.x > 0 &&
                                    recovery->scrollView()->presentation().bounds.origin.x ==
                                        recovery->scrollView()->contentOffset().x; }, 5));
  ASSERT_TRUE(tapView(field));
  zt::type(field, "first.viewer@example.com");
  ASSERT_TRUE(tapView(recovery->emailConfirmButton()));
  ASSERT_TRUE(runUntil(
      [&] {
        auto hud = zt::find<ui::ProgressHUD>(window_);
        return hud && hud->labelText() == FindPasswordViewController::kMailSentText;
      },
      10));
  ASSERT_TRUE(waitForTop<LoginViewController>());
}

}  // namespace
