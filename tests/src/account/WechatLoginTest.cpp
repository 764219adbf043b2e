#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/WXApi.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Application.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/WechatLoginSettings.hpp"
#include "src/account/ZEVOUserCenterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/WeixinActivityHandler.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/HandlerRegistry.hpp"
#include "tools/standin/handlers/WechatUsers.hpp"

namespace at {
namespace {

using outside::WXApi;
using outside::WXResp;

constexpr const char* kStoreUrl = "https://store.zevo.invalid/apps/wechat";
// These paths serve twice: they pick the calls out of the journal and they name the call a fault
// applies to.
constexpr const char* kTokenPath = "/sns/oauth2/access_token";
constexpr const char* kRefreshPath = "/sns/oauth2/refresh_token";
constexpr const char* kUserInfoPath = "/sns/userinfo";

// The WeChat app's answers reach the program as they do in the application.
class WechatAnswers : public ui::ApplicationDelegate {
 public:
  bool openURL(ui::Application&, const std::string& url, const std::string&, const fnd::Json&) override {
    return WeixinActivityHandler::defaultHandler().openURL(url);
  }
};

class WechatLoginTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    WXApi::registerApp(kWechatAppId);
    // The API host is the local server, so the exchange stays on this device and each of its calls
    // lands in the journal.
    WechatLoginSettings::setCurrent({kWechatAppId, kWechatSecret, kWechatPartnerId, server->baseUrl(), kStoreUrl});
    ui::Application::shared().setDelegate(std::make_shared<WechatAnswers>());
    for (const char* name : {LoginViewController::kLoginSucceedNotification, LoginViewController::kDismissNotification})
      observers.add(name, [this, name](const fnd::Notification&) { posted.push_back(name); });
  }
  void TearDown() override {
    // The observers hold a pointer to this fixture, so they go first. The delegate and the WXApi
    // state are shared by the whole process and would otherwise reach into the next test.
    observers.clear();
    form.reset();
    ui::Application::shared().setDelegate(nullptr);
    WXApi::reset();
    AccountFixture::TearDown();
  }

  // A form alone in the window that records what it hands to the service's log-in.
  void showForm() {
    form = std::dynamic_pointer_cast<LoginView>(ui::ClassRegistry::makeView(LoginView::kLayoutName));
    ASSERT_TRUE(form);
    form->setFrame(window()->bounds());
    form->initLoginView();
    window()->addSubview(form);
    // Stands for the service's answer: the sign-in ends once the parameters are taken.
    form->weChatLoginBlock = [this](const fnd::Json& params) {
      handedOn.push_back(params);
      // Without this call the form would go on counting as signing in, and waitForExchange would
      // run into its limit.
      form->endWechatSignIn();
    };
  }
  // Turns the run loop until the form's exchange has ended.
  void waitForExchange() {
    // A form that has not begun its exchange looks the same as one that has ended it. Settling
    // first lets an answer on its way start the exchange before the flag is read.
    settle();
    EXPECT_TRUE(runUntil(
        [&] {
          settle();
          return !form || !form->isWechatSigningIn();
        },
        10));
  }
  // The open platform's and the service's calls (paths, or `f`), oldest first.
  static std::vector<std::string> wechatCalls() {
    std::vector<std::string> out;
    for (const auto& entry : server->journal().entries()) {
      // A match at position 0 makes this a prefix test. Open-platform calls are known by their
      // path and service calls by `f`, and one list keeps the order between them: a full sign-in
      // gives the three paths and then "otheruserlogin".
      if (entry.path.rfind("/sns/", 0) == 0) out.push_back(entry.path);
      if (entry.f == "otheruserlogin") out.push_back(entry.f);
    }
    return out;
  }
  static std::string openParam(const std::string& path, const std::string& key) {
    // Later calls overwrite earlier ones, so the value is that of the newest call that carried the
    // key, or empty if there was none.
    std::string value;
    for (const auto& entry : server->journal().entries())
      if (entry.path == path && entry.params.count(key)) value = entry.params.at(key);
    return value;
  }
  // Presses the screen's WeChat button and waits for the whole sign-in over both stand-ins.
  void signInWith(LoginViewController& screen) {
    // Both `posted` and the journal must be empty before this helper runs: an old notification
    // would end the wait at once, and old calls would lengthen the list compared below. A failed
    // press leaves only the helper, not the calling test.
    ASSERT_TRUE(press(screen.loginView()->weiXinBtn()));
    EXPECT_TRUE(runUntil(
        [&] {
          settle();
          return !posted.empty();
        },
        10));
    EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath, "otheruserlogin"}));
  }
  // Builds the URL of a successful answer, with error code 0, and delivers it as if the app had
  // opened it. The code and the state are the caller's, so a test can send a stale, wrong or
  // repeated answer.
  void deliver(const std::string& code, const std::string& state) {
    EXPECT_TRUE(ui::Application::shared().deliverURL(WXApi::answerURL(WXResp::Kind::Auth, 0, code, state), "t"));
  }

  fnd::ObserverBag observers;
  std::vector<std::string> posted;
  std::shared_ptr<LoginView> form;
  std::vector<fnd::Json> handedOn;
};

// Returns the text unchanged when all of it fits the pattern, otherwise a sentence about it.
// Comparing the result with the text itself then fails with a readable message.
std::string hex32Upper(const std::string& text) {
  return std::regex_match(text, std::regex("[0-9A-F]{32}")) ? text : "not 32 upper-case hex digits: " + text;
}

TEST_F(WechatLoginTest, TheButtonSignsInThroughBothStandInsAndTheMineTabShowsTheWechatName) {
  // The debug output is on during the sign-in so that the search of the log at the end has the
  // fullest log to look through.
  ZEVO_API_Log::showDebugInfo(true);
  // The "&" and "=" test the escaping: sent as they are, they would end the code at "cOde-7" and
  // add a parameter x. The journal must show the whole code again.
  WXApi::setAuthCode("cOde-7&x=1");
  auto mine = std::dynamic_pointer_cast<ZEVOUserCenterViewController>(
      ZEVOUserCenterViewController::viewControllerFromStoryboard());
  ASSERT_TRUE(mine);
  showInStack(mine);
  // Keeps the last button among the subviews; if there is none it stays null and the press below
  // has nothing to act on.
  ui::ViewRef loginButton;
  for (const auto& v : mine->viewLogin()->subviews())
    if (std::dynamic_pointer_cast<ui::Button>(v)) loginButton = v;
  ASSERT_TRUE(press(loginButton));
  ASSERT_TRUE(runUntil([&] { return stack->presentedViewController() != nullptr; }, 5));
  settle();
  auto screen = std::dynamic_pointer_cast<LoginViewController>(topScreen());
  ASSERT_TRUE(screen);
  ASSERT_FALSE(screen->loginView()->weiXinBtn()->isHidden());

  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(press(screen->loginView()->weiXinBtn()));
  const bool closed = runUntil(
      [&] {
        settle();
        // Both conditions are needed: the two notifications tell that the log-in was taken, and
        // the missing presented controller that the screen has really gone.
        return posted.size() == 2 && !stack->presentedViewController();
      },
      15);
  const std::string log = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  // Switched off before the assertion below, which would leave the test on failure and keep the
  // debug output on for the tests that follow.
  ZEVO_API_Log::showDebugInfo(false);
  ASSERT_TRUE(closed) << "posted " << posted.size();

  const auto auth = WXApi::authRequests();
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].scope, "snsapi_userinfo,snsapi_base");
  EXPECT_TRUE(std::regex_match(auth[0].state, std::regex("[0-9a-f]{32}"))) << auth[0].state;
  EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath, "otheruserlogin"}));
  EXPECT_EQ(openParam(kTokenPath, "code"), "cOde-7&x=1");
  EXPECT_EQ(openParam(kTokenPath, "secret"), kWechatSecret);

  // The service's log-in: exactly these parameters (besides the client's own), with the
  // digests of the partner identifier, "_key_" / "_secret_" and the union identifier.
  EXPECT_EQ(lastParam("otheruserlogin", "roamSystemKey"), "C21D9E7B29063CF84B853380D39DF5C4");
  EXPECT_EQ(lastParam("otheruserlogin", "roamSystemSecret"), "DCD2CDC0EC78CBC7777A63D678515CBE");
  EXPECT_EQ(hex32Upper(lastParam("otheruserlogin", "roamSystemKey")), lastParam("otheruserlogin", "roamSystemKey"));
  EXPECT_EQ(lastParam("otheruserlogin", "appnId"), kWechatPartnerId);
  EXPECT_EQ(lastParam("otheruserlogin", "userid"), standin::wechat::kUnionId);
  for (const auto& entry : server->journal().entries())
    if (entry.f == "otheruserlogin") {
      // The journal's refusal code is checked too, because a call that was made with the right
      // parameters may still have been turned down.
      EXPECT_EQ(entry.ac, "login");
      EXPECT_EQ(entry.refusal, 0);
    }

  // Closed without a pop: the mine tab is still the stack's only screen, and shows the user.
  EXPECT_EQ(posted, (std::vector<std::string>{LoginViewController::kLoginSucceedNotification,
                                              LoginViewController::kDismissNotification}));
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  settle();
  EXPECT_EQ(mine->labelName()->text(), "松间明月");
  EXPECT_EQ(mine->labelName()->text(), standin::wechat::nickNameFor(standin::wechat::kUnionId));

  // Nothing of the exchange in the log.
  std::vector<std::string> secrets = {"cOde-7", kWechatSecret, kWechatPartnerId, standin::wechat::kUnionId,
                                      standin::wechat::kOpenId, "/sns/", openParam(kUserInfoPath, "access_token"),
                                      openParam(kRefreshPath, "refresh_token"), lastParam("otheruserlogin", "roamSystemKey"),
                                      lastParam("otheruserlogin", "roamSystemSecret")};
  // An empty string is found at position 0 of any log, so a parameter that was never sent would
  // look like a leak; the assertion tells the two apart. The code is searched for only up to
  // "cOde-7", which reads the same escaped or not.
  for (const auto& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in the log:\n" << log;
  }

  // A new start of the program begins logged out.
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey(DataCenterAccount::kIsLoginKey));
  // Dropping the shared instance stands for the restart: the next access builds a new one, which
  // can know only what was stored.
  DataCenter::resetSharedDataCenter();
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
  std::shared_ptr<UserInfo> stored;
  DataCenter::sharedDataCenter().requestUserInfoFormLocal([&](const std::shared_ptr<UserInfo>& r) { stored = r; },
                                                          nullptr);
  EXPECT_FALSE(stored);
}

TEST_F(WechatLoginTest, OnlyAnAnswerToAPendingRequestOfALiveFormIsTradedAndOnlyOnce) {
  // Answers a test delivers itself: the app stand-in answers nothing the form would take.
  WXApi::setAuthAnswer(-2);
  showForm();

  // An answer with nothing pending.
  deliver("code-a", "0744");
  waitForExchange();
  EXPECT_TRUE(wechatCalls().empty());

  // A wrong state, then the right one, then the same answer again.
  ASSERT_TRUE(press(form->weiXinBtn()));
  settle();
  ASSERT_EQ(WXApi::authRequests().size(), 1u);
  const std::string state = WXApi::authRequests()[0].state;
  // One character more than the real state, so a comparison that looked only at the beginning
  // would let it through.
  deliver("code-b", state + "0");
  waitForExchange();
  EXPECT_TRUE(wechatCalls().empty());
  // The wrong answer must not have used up the request: the state given out before it is still
  // accepted here.
  deliver("code-c", state);
  waitForExchange();
  // The state is spent after one trade. Neither the same code nor a new one under that state may
  // start another, or the token path would appear twice in the list below.
  deliver("code-c", state);
  deliver("code-d", state);
  waitForExchange();
  EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath}));
  EXPECT_EQ(openParam(kTokenPath, "code"), "code-c");
  ASSERT_EQ(handedOn.size(), 1u);
  EXPECT_EQ(handedOn[0].value("userid", ""), standin::wechat::kUnionId);

  // An answer after the form has gone.
  server->journal().clear();
  ASSERT_TRUE(press(form->weiXinBtn()));
  settle();
  const std::string late = WXApi::authRequests().back().state;
  // The window and the test each hold the form, so both must let go before the answer arrives. The
  // state is still the right one; only the form that asked is gone.
  form->removeFromSuperview();
  form.reset();
  deliver("code-e", late);
  settle();
  EXPECT_TRUE(wechatCalls().empty());
}

TEST_F(WechatLoginTest, TwoPressesBeforeTheAnswersTradeOneCodeOnce) {
  showForm();
  ASSERT_TRUE(press(form->weiXinBtn()));
  // The run loop does not turn between the two presses, so the second request goes out before the
  // first has been answered. The app sees both, but only one code may be traded.
  ASSERT_TRUE(press(form->weiXinBtn()));
  EXPECT_TRUE(runUntil(
      [&] {
        settle();
        return !handedOn.empty();
      },
      10));
  waitForExchange();
  EXPECT_EQ(WXApi::authRequests().size(), 2u);
  EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath}));
  EXPECT_EQ(handedOn.size(), 1u);

  // A press while an exchange waits for the open platform: its answer is left.
  server->journal().clear();
  handedOn.clear();
  standin::Fault slow;
  slow.file = kTokenPath;
  // Holds the reply back from its first byte. The 60 seconds are longer than the waits of 10 in
  // this test, so it is releaseStalls that lets the exchange go on.
  slow.stallAfterBytes = 0;
  slow.stallSeconds = 60;
  server->faults().add(slow);
  ASSERT_TRUE(press(form->weiXinBtn()));
  // The journal shows the call while its reply is still held, which fixes the moment of the next
  // press: the exchange is under way and its first step is open.
  ASSERT_TRUE(runUntil([&] { return wechatCalls().size() == 1; }, 10));
  ASSERT_TRUE(form->isWechatSigningIn());
  ASSERT_TRUE(press(form->weiXinBtn()));
  settle();
  // The requests add up over the test: two from the first part, one that began this exchange and
  // one pressed during it.
  EXPECT_EQ(WXApi::authRequests().size(), 4u);
  server->releaseStalls();
  EXPECT_TRUE(runUntil(
      [&] {
        settle();
        return !handedOn.empty();
      },
      10));
  waitForExchange();
  EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath}));
  EXPECT_EQ(handedOn.size(), 1u);
}

TEST_F(WechatLoginTest, TheSignInLastsUntilTheServiceHasAnsweredTheLogIn) {
  // The service holds its answer back; a tap meanwhile gets a WeChat answer that is left.
  standin::Fault slow;
  slow.group = "/Internet";
  slow.ac = "login";
  slow.f = "otheruserlogin";
  slow.stallAfterBytes = 0;
  slow.stallSeconds = 60;
  server->faults().add(slow);
  auto screen = std::dynamic_pointer_cast<LoginViewController>(
      ui::ClassRegistry::makeController(LoginViewController::kClassName));
  showInStack(screen);
  // The form is the screen's own, with the screen's handling of the parameters and not the
  // recording block of showForm. Keeping it in `form` lets waitForExchange watch it.
  form = screen->loginView();
  ASSERT_TRUE(press(form->weiXinBtn()));
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        // The fourth call is the service's log-in, whose reply is held. The open platform has
        // finished by then, so a flag that is still set can only be waiting for the service.
        return wechatCalls().size() == 4;
      },
      10));
  EXPECT_TRUE(form->isWechatSigningIn());
  ASSERT_TRUE(press(form->weiXinBtn()));
  settle();
  EXPECT_EQ(WXApi::authRequests().size(), 2u);
  EXPECT_TRUE(form->isWechatSigningIn());

  server->releaseStalls();
  EXPECT_TRUE(runUntil(
      [&] {
        settle();
        return !posted.empty();
      },
      10));
  waitForExchange();
  EXPECT_EQ(wechatCalls(), (std::vector<std::string>{kTokenPath, kRefreshPath, kUserInfoPath, "otheruserlogin"}));
  // Checked only after the stall is released: the log-in takes effect with the service's answer,
  // not with the end of the WeChat steps.
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  form.reset();
  dropHuds();
}

TEST_F(WechatLoginTest, AStepThatFailsOrLacksAValueEndsTheSignInAndANewTapStartsAgain) {
  struct Case {
    const char* name;
    const char* path;  // the open-platform path that misbehaves
    std::optional<std::string> body;
    std::optional<std::size_t> cutAfter;
    std::optional<int> status;
    std::vector<std::string> calls;  // what the client asked before it stopped
  };
  // The lists grow by one step each, so the expected list shows where the client stopped. For
  // "refresh with an empty openid" the renewal does bring the access token "a2", but with no
  // openid the user information is not asked for and the list ends at the refresh path.
  const std::vector<std::string> token = {kTokenPath}, refresh = {kTokenPath, kRefreshPath},
                                 info = {kTokenPath, kRefreshPath, kUserInfoPath};
  const Case cases[] = {
      {"token errcode", kTokenPath, R"({"errcode":40029,"errmsg":"invalid code"})", {}, {}, token},
      {"token without access_token", kTokenPath, R"({"openid":"o1","refresh_token":"r1"})", {}, {}, token},
      {"token without openid", kTokenPath, R"({"access_token":"a1","refresh_token":"r1"})", {}, {}, token},
      {"token without refresh_token", kTokenPath, R"({"access_token":"a1","openid":"o1"})", {}, {}, token},
      {"token cut", kTokenPath, {}, 10, {}, token},
      {"token not json", kTokenPath, "<html>busy</html>", {}, {}, token},
      {"token status 502", kTokenPath, {}, {}, 502, token},
      {"refresh errcode", kRefreshPath, R"({"errcode":40030,"errmsg":"invalid refresh_token"})", {}, {}, refresh},
      {"refresh with an empty openid", kRefreshPath, R"({"access_token":"a2","openid":"","refresh_token":"r2"})",
       {}, {}, refresh},
      {"userinfo errcode", kUserInfoPath, R"({"errcode":40001,"errmsg":"invalid credential"})", {}, {}, info},
      {"userinfo without unionid", kUserInfoPath, R"({"openid":"o1","nickname":"n"})", {}, {}, info},
      {"userinfo cut", kUserInfoPath, {}, 5, {}, info},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended with a successful sign-in, so without a new DataCenter the check for
    // no log-in below would meet the old user.
    DataCenter::resetSharedDataCenter();
    server->journal().clear();
    posted.clear();
    auto screen = std::dynamic_pointer_cast<LoginViewController>(
        ui::ClassRegistry::makeController(LoginViewController::kClassName));
    showInStack(screen);
    standin::Fault fault;
    fault.file = c.path;
    fault.body = c.body;
    fault.closeAfterBytes = c.cutAfter;
    fault.status = c.status;
    server->faults().add(fault);
    ASSERT_TRUE(press(screen->loginView()->weiXinBtn()));
    form = screen->loginView();
    waitForExchange();
    EXPECT_EQ(wechatCalls(), c.calls);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
    // A step that fails late has already brought tokens. They must not stay in the form, where the
    // next attempt would find them.
    EXPECT_TRUE(form->access_token.empty() && form->refresh_token.empty() && form->unionid.empty());

    // The form is as it was: the next tap signs in.
    server->journal().clear();
    signInWith(*screen);
    form.reset();
  }
}

TEST_F(WechatLoginTest, AnswersInFormsTheNextStepCanStillUseSignIn) {
  // A renewal that names no new refresh token still gives the access token and openid the user
  // information needs; a service that names its user by a number names it all the same.
  struct Case {
    const char* name;
    bool renewalWithoutRefreshToken;
    std::optional<std::string> serviceBody;
    std::string uid, nickName;
  };
  const Case cases[] = {
      {"renewal without refresh_token", true, {}, "", standin::wechat::nickNameFor(standin::wechat::kUnionId)},
      {"numeric uid", false, R"({"code":0,"msg":"","info":{"uid":20077,"nickName":"数字用户"}})", "20077",
       "数字用户"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataCenter::resetSharedDataCenter();
    server->journal().clear();
    posted.clear();
    if (c.renewalWithoutRefreshToken) {
      standin::Fault fault;
      fault.file = kRefreshPath;
      fault.handler = [](const standin::ServiceCall& call, standin::ServerState& state) {
        fnd::Json reply = standin::HandlerRegistry::findOpenPath(kRefreshPath)(call, state);
        reply.erase("refresh_token");
        return reply;
      };
      server->faults().add(fault);
    }
    if (c.serviceBody) {
      standin::Fault fault;
      fault.group = "/Internet";
      fault.ac = "login";
      fault.f = "otheruserlogin";
      fault.body = c.serviceBody;
      server->faults().add(fault);
    }
    auto screen = std::dynamic_pointer_cast<LoginViewController>(
        ui::ClassRegistry::makeController(LoginViewController::kClassName));
    showInStack(screen);
    signInWith(*screen);
    EXPECT_EQ(lastParam("otheruserlogin", "userid"), standin::wechat::kUnionId);
    ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
    const auto& user = *DataCenter::sharedDataCenter().userInfo();
    if (!c.uid.empty()) EXPECT_EQ(user.uid().value_or(""), c.uid);
    EXPECT_FALSE(user.uid().value_or("").empty());
    EXPECT_EQ(user.nickName().value_or(""), c.nickName);
  }
}

TEST_F(WechatLoginTest, TheServiceRefusingTheLogInLeavesTheScreenOpen) {
  // A secret the open platform does not know ends at the first step; a partner identifier the
  // service does not know is refused by the service; a service answer that names no user, or
  // that is cut, logs no one in.
  const std::vector<std::string> all = {kTokenPath, kRefreshPath, kUserInfoPath, "otheruserlogin"};
  struct Case {
    const char* name;
    WechatLoginSettings settings;
    std::optional<std::string> serviceBody;
    std::optional<std::size_t> serviceCut;
    std::vector<std::string> calls;
  };
  // The host stays empty in the table and is filled in for each case below, so the cases differ
  // only in what they test.
  const WechatLoginSettings right{kWechatAppId, kWechatSecret, kWechatPartnerId, "", kStoreUrl};
  const Case cases[] = {
      {"wrong secret", {kWechatAppId, "00000000000000000000000000000000", kWechatPartnerId, "", kStoreUrl}, {}, {},
       {kTokenPath}},
      {"wrong partner", {kWechatAppId, kWechatSecret, "11111111111111111111111111111111", "", kStoreUrl}, {}, {},
       all},
      {"no user in the answer", right, R"({"code":0,"msg":""})", {}, all},
      {"a user without uid", right, R"({"code":0,"msg":"","info":{"nickName":"x"}})", {}, all},
      {"the answer cut", right, {}, 12, all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    posted.clear();
    auto settings = c.settings;
    settings.apiHost = server->baseUrl();
    WechatLoginSettings::setCurrent(settings);
    if (c.serviceBody || c.serviceCut) {
      standin::Fault fault;
      fault.group = "/Internet";
      fault.ac = "login";
      fault.f = "otheruserlogin";
      fault.body = c.serviceBody;
      fault.closeAfterBytes = c.serviceCut;
      server->faults().add(fault);
    }
    auto screen = std::dynamic_pointer_cast<LoginViewController>(
        ui::ClassRegistry::makeController(LoginViewController::kClassName));
    showInStack(screen);
    ASSERT_TRUE(press(screen->loginView()->weiXinBtn()));
    form = screen->loginView();
    waitForExchange();
    // The end of the form's exchange and the end of the server's replies are waited for
    // separately, so that a late notification or log-in would still be caught by the checks below.
    waitForReplies();
    EXPECT_EQ(wechatCalls(), c.calls);
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
    EXPECT_EQ(topScreen(), screen);
    form.reset();
    dropHuds();
    // Messages and alerts outlive the screen that raised them, so they are cleared here and the
    // next case starts with none.
    ui::AlertView::reset();
  }
}

TEST_F(WechatLoginTest, WithoutTheAppTheButtonOffersToInstallIt) {
  WXApi::setInstalled(false);
  showForm();
  for (const char* button : {"取消", "安装"}) {
    SCOPED_TRACE(button);
    // The list of opened addresses grows over both passes, so each pass compares with its own
    // starting count: cancelling adds nothing, installing adds exactly one.
    const auto opened = ui::Application::shared().openedURLs().size();
    ASSERT_TRUE(press(form->weiXinBtn()));
    settle();
    auto alert = zt::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), LoginView::kNoWechatAlertTag);
    EXPECT_EQ(alert->title(), "您未安装微信客户端");
    EXPECT_EQ(alert->message(), "是否前往安装");
    ASSERT_TRUE(zt::tapAlertButton(button));
    settle();
    const auto& urls = ui::Application::shared().openedURLs();
    if (std::string(button) == "取消") {
      EXPECT_EQ(urls.size(), opened);
    } else {
      ASSERT_EQ(urls.size(), opened + 1);
      EXPECT_EQ(urls.back(), kStoreUrl);
    }
  }
  // Neither pass may have sent a request to the app, whichever button was chosen.
  EXPECT_TRUE(WXApi::authRequests().empty());
  EXPECT_TRUE(wechatCalls().empty());
}

TEST_F(WechatLoginTest, TheSecretTravelsOnlyOverHttpsOrToThisDevice) {
  struct Case {
    const char* host;
    const char* base;
  };
  // An empty base means that the host is refused. One trailing slash is dropped, so that a path
  // can be appended directly. Plain http passes for the loopback address but not for a named host,
  // and a host that carries a user and password or a path of its own is refused even over https.
  const Case cases[] = {
      {"https://api.weixin.zevo.invalid", "https://api.weixin.zevo.invalid"},
      {"https://api.weixin.zevo.invalid/", "https://api.weixin.zevo.invalid"},
      {"http://127.0.0.1:8650", "http://127.0.0.1:8650"},
      {"http://api.weixin.zevo.invalid", ""},
      {"https://user:pw@api.weixin.zevo.invalid", ""},
      {"https://api.weixin.zevo.invalid/sns", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    WechatLoginSettings settings;
    settings.apiHost = c.host;
    EXPECT_EQ(settings.apiBase(), c.base);
  }
  // A host refused: the code is not traded at all.
  WechatLoginSettings::setCurrent(
      {kWechatAppId, kWechatSecret, kWechatPartnerId, "http://api.weixin.zevo.invalid", kStoreUrl});
  showForm();
  ASSERT_TRUE(press(form->weiXinBtn()));
  waitForExchange();
  EXPECT_TRUE(wechatCalls().empty());
  // The form's block was not called either: the sign-in ended without any parameters to hand on.
  EXPECT_TRUE(handedOn.empty());
}

TEST_F(WechatLoginTest, Snapshot) {
  auto screen = std::dynamic_pointer_cast<LoginViewController>(
      ui::ClassRegistry::makeController(LoginViewController::kClassName));
  screen->setTitle("登录");
  showInStack(screen);
  // Checked before the picture is taken, so a hidden button is reported as such and not just as a
  // differing image.
  EXPECT_TRUE(zt::isShown(*screen->loginView()->weiXinBtn()));
  snapshot("login-wechat");
}

}  // namespace
}  // namespace at
