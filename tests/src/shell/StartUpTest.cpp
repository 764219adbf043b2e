/*
 * Checks how the app starts: the device log-in, the server bases it stores, the token it keeps and
 * the screen it ends at. Tests choose the server's answer through deviceLogin options or a fault,
 * launch a delegate and compare the stored bases, the token and the tabs or alert. A refused
 * log-in leads to a retry alert, while a failed or garbled one still leads to the tab bar. Later
 * tests restart the process to see what the defaults carry from one start to the next.
 */
#include <algorithm>
#include <filesystem>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/shell/StartUpFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace sht {
namespace {

const std::vector<std::string> kTabs = {"首页", "直播", "我的"};

// The optional keeps a missing key apart from a stored text, so a base that was not written fails
// the comparison.
std::optional<std::string> stored(const char* key) {
  return fnd::UserDefaults::standard().string(key);
}

TEST_F(StartUpFixture, DeviceLogInRepliesDecideWhatIsStoredAndShown) {
  const std::string api = "http://api.zevo.test", img = "http://img.zevo.test";
  struct Case {
    const char* name;
    fnd::Json options;  // how the stand-in answers; null: a transport failure
    std::string interfaceBase;
    std::string imageBase;
    bool token;
    bool accepted;
  };
  const std::string self = netserver();
  const Case cases[] = {
      {"both hosts", {{"apihost", api}, {"imghost", img}}, api + "/cpms", img + "/", true, true},
      {"hosts of this server", fnd::Json::object(), self + "/cpms", self + "/", true, true},
      {"empty hosts", {{"apihost", ""}, {"imghost", ""}}, self, kDefaultImageBase, true, true},
      {"no hosts", {{"apihost", nullptr}, {"imghost", nullptr}}, self, kDefaultImageBase, true, true},
      {"no image host",
       {{"apihost", api}, {"imghost", nullptr}},
       api + "/cpms",
       kDefaultImageBase,
       true,
       true},
      {"code as text", {{"code", "0"}}, self + "/cpms", self + "/", true, true},
      {"no code", {{"code", nullptr}}, self + "/cpms", self + "/", true, true},
      {"refused", {{"apihost", api}, {"code", 917}}, api + "/cpms", self + "/", true, false},
      {"refused as text", {{"code", "917"}}, self + "/cpms", self + "/", true, false},
      {"transport failure", nullptr, self, kDefaultImageBase, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // restartProcess() keeps the defaults, so without this a base stored by the case before could
    // pass for one written by this launch.
    fnd::UserDefaults::standard().remove("ZEVO4G");
    fnd::UserDefaults::standard().remove("ZEVO4G_img");
    // The connection closed at byte 0 stands for a missing network. The options of the previous
    // case are still set then, but no reply carries them.
    server->faults().clear();
    if (c.options.is_null())
      server->faults().add({.ac = "login", .f = "mobilelogin_v2", .closeAfterBytes = 0});
    else
      answerDeviceLogin(c.options);

    auto delegate = launch();
    EXPECT_EQ(stored("ZEVO4G"), c.interfaceBase);
    EXPECT_EQ(stored("ZEVO4G_img"), c.imageBase);
    EXPECT_EQ(delegate->token().has_value(), c.token);
    if (c.token) {
      EXPECT_EQ(delegate->token()->size(), 32u);
    }
    EXPECT_TRUE(delegate->launchDate().has_value());
    EXPECT_EQ(ui::Application::shared().statusBarStyle(), ui::StatusBarStyle::LightContent);
    auto alert = ui::AlertView::visibleAlert();
    if (c.accepted) {
      EXPECT_EQ(tabTitles(*delegate), kTabs);
      EXPECT_FALSE(alert);
      EXPECT_EQ(delegate->window(), ui::Application::shared().keyWindow());
    } else {
      EXPECT_TRUE(tabTitles(*delegate).empty());
      // ASSERT, because the next lines dereference the alert.
      ASSERT_TRUE(alert);
      EXPECT_EQ(alert->title(), "系统错误");
      EXPECT_EQ(alert->message(), "重新获取token");
      EXPECT_TRUE(zt::findButton(alert, "再次获取"));
      EXPECT_FALSE(delegate->tabBarController());
    }
    // Takes the alert down and detaches the delegate, so the next case cannot see this one's
    // alert.
    restartProcess();
  }
}

// Replies that are not what the device log-in should answer, or that come slowly: start-up
// still ends at the root, with what the reply could give and the fallbacks for the rest.
TEST_F(StartUpFixture, GarbledOrSlowDeviceLogInRepliesStillEndAtTheRoot) {
  const std::string api = "http://api.zevo.test";
  const std::string self = netserver();
  struct Case {
    const char* name;
    standin::Fault fault;
    std::string interfaceBase;
    std::string imageBase;
    std::optional<std::string> token;  // "*": the stand-in's own token
  };
  // Replaces the reply's body with the given text, whatever deviceLogin options are set.
  auto body = [](std::string text) {
    return standin::Fault{.ac = "login", .f = "mobilelogin_v2", .body = std::move(text)};
  };
  // Each part of a reply is judged on its own. With a proxy of {"apihost":5,"imghost":[]} both
  // bases fall back, yet token T2 is kept; with a token of 7 there is no token, yet the log-in is
  // accepted. A code of "ok" does not refuse, unlike the text "917" in the test above. The two
  // slow rows end like an ordinary reply, with the server's own hosts and token.
  const Case cases[] = {
      {"a web page", body("<html><body>busy</body></html>"), self, kDefaultImageBase, std::nullopt},
      {"a server error",
       {.ac = "login", .f = "mobilelogin_v2", .status = 502, .body = "Bad Gateway"},
       self,
       kDefaultImageBase,
       std::nullopt},
      {"unfinished text", body(R"({"code":0,"token":"T1","proxy":{"apihost":"http://api)"), self,
       kDefaultImageBase, std::nullopt},
      {"cut off",
       {.ac = "login", .f = "mobilelogin_v2", .closeAfterBytes = 30},
       self,
       kDefaultImageBase,
       std::nullopt},
      {"a list", body("[0]"), self, kDefaultImageBase, std::nullopt},
      {"members of other kinds", body(R"({"code":0,"token":7,"proxy":"x"})"), self, kDefaultImageBase,
       std::nullopt},
      {"hosts of other kinds", body(R"({"code":0,"token":"T2","proxy":{"apihost":5,"imghost":[]}})"), self,
       kDefaultImageBase, "T2"},
      {"code null", body(R"({"code":null,"token":"T3","proxy":{"apihost":")" + api + R"("}})"), api + "/cpms",
       kDefaultImageBase, "T3"},
      {"code a word", body(R"({"code":"ok","token":"T4"})"), self, kDefaultImageBase, "T4"},
      {"slow", {.ac = "login", .f = "mobilelogin_v2", .delaySeconds = 1.0}, self + "/cpms", self + "/", "*"},
      {"stalled half way",
       {.ac = "login", .f = "mobilelogin_v2", .stallAfterBytes = 10, .stallSeconds = 0.5},
       self + "/cpms",
       self + "/",
       "*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().clear();
    server->faults().add(c.fault);
    // The checks follow without a further wait, so the log-in has to be over when launch()
    // returns, also for the reply that is delayed by a second.
    auto delegate = launch();
    EXPECT_EQ(stored("ZEVO4G"), c.interfaceBase);
    EXPECT_EQ(stored("ZEVO4G_img"), c.imageBase);
    if (c.token == "*") {
      // The server makes this token up, so only its presence and its length of 32 can be checked.
      ASSERT_TRUE(delegate->token());
      EXPECT_EQ(delegate->token()->size(), 32u);
    } else {
      EXPECT_EQ(delegate->token(), c.token);
    }
    EXPECT_EQ(tabTitles(*delegate), kTabs);
    EXPECT_FALSE(ui::AlertView::visibleAlert());
    restartProcess();
  }
}

// The token lives in memory only: no file of the home holds it and no log line shows it, also
// once requests have carried it.
TEST_F(StartUpFixture, TheTokenIsNeitherStoredNorLogged) {
  // Capturing starts before the launch so that the log of the device log-in, which brings the
  // token, is included.
  testing::internal::CaptureStderr();
  auto delegate = launch();
  bool done = false;
  // Sends a request after the token is known. Whether the log-in succeeds does not matter, so both
  // callbacks end the wait.
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", "13800000009"}, {"userPassword", "pw"}}, [&](const auto&) { done = true; },
      [&](const auto&) { done = true; });
  bool answered = runUntil([&] { return done; });
  // The capture is ended before the first ASSERT: a failing ASSERT leaves the test at once, and
  // stderr would stay captured for the tests after it.
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(delegate->token());
  const std::string token = *delegate->token();
  ASSERT_EQ(token.size(), 32u);
  EXPECT_EQ(log.find(token), std::string::npos);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home())) {
    if (!entry.is_regular_file()) continue;
    auto bytes = fnd::readFile(entry.path());
    // A file that cannot be read fails the test instead of counting as one without the token.
    ASSERT_TRUE(bytes) << entry.path();
    EXPECT_EQ(bytes->find(token), std::string::npos) << entry.path();
  }
}

TEST_F(StartUpFixture, RetryAfterARefusalAsksUntilAcceptedAndNeverWritesTheImageBase) {
  const std::string api = "http://api.zevo.test";
  // No apihost is named here, so the launch stores the server's own base with "/cpms", as the
  // table of the first test shows.
  answerDeviceLogin({{"imghost", "http://first.zevo.test"}, {"code", 917}});
  auto delegate = launch();
  EXPECT_EQ(stored("ZEVO4G_img"), "http://first.zevo.test/");
  ASSERT_TRUE(ui::AlertView::visibleAlert());

  // Refused again: the alert comes back; then a transport failure, then acceptance.
  answerDeviceLogin({{"apihost", nullptr}, {"imghost", "http://second.zevo.test"}, {"code", 30902}});
  ASSERT_TRUE(zt::tapAlertButton("再次获取"));
  ASSERT_TRUE(runUntil([] { return ui::AlertView::visibleAlert() != nullptr; }));
  // The retry does write the interface base: its null apihost replaces the launch's base ending in
  // "/cpms" with the bare configured one.
  EXPECT_EQ(stored("ZEVO4G"), netserver());
  EXPECT_FALSE(delegate->tabBarController());

  answerDeviceLogin({{"apihost", api}, {"imghost", "http://third.zevo.test"}});
  ASSERT_TRUE(zt::tapAlertButton("再次获取"));
  ASSERT_TRUE(runUntil([&] { return delegate->tabBarController() != nullptr; }));
  settle();
  EXPECT_EQ(stored("ZEVO4G"), api + "/cpms");
  // Neither second.zevo.test nor third.zevo.test got here; the image base is still the one from
  // the launch.
  EXPECT_EQ(stored("ZEVO4G_img"), "http://first.zevo.test/");
  EXPECT_EQ(tabTitles(*delegate), kTabs);
  EXPECT_FALSE(ui::AlertView::visibleAlert());
  auto logins = calledFunctions();
  // One log-in for the launch and one for each of the two taps, so nothing was retried by itself.
  EXPECT_EQ(std::count(logins.begin(), logins.end(), "mobilelogin_v2"), 3);
}

// A retry that cannot reach the service goes on to the root, as a launch without network does,
// without a token and with the launch's image base.
TEST_F(StartUpFixture, ARetryWithoutNetworkGoesOnWithoutAToken) {
  answerDeviceLogin({{"imghost", "http://first.zevo.test"}, {"code", 917}});
  auto delegate = launch();
  // A refused launch still leaves a token. Its absence at the end therefore shows that the failed
  // retry removed it.
  ASSERT_TRUE(delegate->token());
  ASSERT_TRUE(ui::AlertView::visibleAlert());
  // Added only after the launch, so that the retry is the request that fails.
  server->faults().add({.ac = "login", .f = "mobilelogin_v2", .closeAfterBytes = 0});
  ASSERT_TRUE(zt::tapAlertButton("再次获取"));
  ASSERT_TRUE(runUntil([&] { return delegate->tabBarController() != nullptr; }));
  settle();
  EXPECT_FALSE(delegate->token());
  EXPECT_EQ(stored("ZEVO4G"), netserver());
  EXPECT_EQ(stored("ZEVO4G_img"), "http://first.zevo.test/");
  EXPECT_EQ(tabTitles(*delegate), kTabs);
  EXPECT_FALSE(ui::AlertView::visibleAlert());
}

// The bundle version itself is the key that marks a version as already started. While it is set, a
// start leaves the four settings as the user has them.
TEST_F(StartUpFixture, TheFirstRunOfEachVersionTurnsTheSettingsOnOnce) {
  auto& defaults = fnd::UserDefaults::standard();
  const char* settings[] = {"AUTO_PLAY_NEXT", "PUSH_SWITCH", "NOTIFY_CHANGE_TO_3G", "NOTIFY_LIVE"};
  const std::string version = fnd::AppHome::infoDictionary()["CFBundleVersion"];
  // Both flags start as true, so finding them false below proves that the launch reset them.
  defaults.setBool("IsIapPurChaseing", true);
  defaults.setBool("RStore", true);
  launch();
  EXPECT_TRUE(defaults.boolForKey(version));
  for (const char* key : settings) EXPECT_EQ(defaults.boolean(key), true) << key;
  EXPECT_EQ(defaults.boolean("IsIapPurChaseing"), false);
  EXPECT_EQ(defaults.boolean("RStore"), false);

  // The user turns two off; the next start of the same version leaves them off.
  defaults.setBool("AUTO_PLAY_NEXT", false);
  defaults.setBool("NOTIFY_LIVE", false);
  defaults.setBool("IsIapPurChaseing", true);
  restartProcess();
  launch();
  EXPECT_EQ(defaults.boolean("AUTO_PLAY_NEXT"), false);
  EXPECT_EQ(defaults.boolean("NOTIFY_LIVE"), false);
  // Reset on this start too, although the version's key was already there.
  EXPECT_EQ(defaults.boolean("IsIapPurChaseing"), false);

  // An update: the earlier version's key stays, the settings are on again.
  defaults.remove(version);
  // With the current version's key gone and another one present, the defaults look as they would
  // after an update.
  defaults.setBool("2.0.0.0", true);
  restartProcess();
  launch();
  for (const char* key : settings) EXPECT_EQ(defaults.boolean(key), true) << key;
  EXPECT_TRUE(defaults.boolForKey("2.0.0.0"));
}

// The log-in is repeated when isLogin is stored as true and LGOIN_REMEMBER_PWD is not true. That
// key switches remembering off, so a missing key counts as remembering on.
TEST_F(StartUpFixture, TheStoredUserLogsInAgainUnlessPasswordRememberingIsOff) {
  server->state().with([](fnd::Json& store) {
    store["accounts"]["13800000001"] = {{"password", "pw-1"}, {"uid", "10001"}, {"nickName", "ann"}};
  });
  launch();
  bool done = false;
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", "13800000001"}, {"userPassword", "pw-1"}}, [&](const auto&) { done = true; },
      [&](const auto&) { done = true; });
  ASSERT_TRUE(runUntil([&] { return done; }));
  // Both callbacks set done, so this is what shows that the first log-in succeeded and left a user
  // to log in again.
  ASSERT_TRUE(fnd::UserDefaults::standard().boolForKey("isLogin"));

  struct Case {
    const char* name;
    std::optional<bool> rememberOff;
    bool isLogin;
    bool sent;
  };
  const Case cases[] = {
      {"remembering on", false, true, true},
      {"never asked", std::nullopt, true, true},
      {"remembering off", true, true, false},
      {"logged out", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarting comes before the keys are set, because it reloads the defaults. It also brings a
    // new data centre, so isLogin() below can only become true through this launch.
    restartProcess();
    auto& defaults = fnd::UserDefaults::standard();
    if (c.rememberOff)
      defaults.setBool("LGOIN_REMEMBER_PWD", *c.rememberOff);
    else
      defaults.remove("LGOIN_REMEMBER_PWD");
    defaults.setBool("isLogin", c.isLogin);
    // Drops the calls of earlier launches, which would otherwise be taken for calls of this one.
    server->journal().clear();
    launch();
    if (c.sent) {
      ASSERT_TRUE(runUntil([] { return DataCenter::sharedDataCenter().isLogin(); }));
      auto entries = server->journal().entries();
      auto login =
          std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.f == "userlogin"; });
      ASSERT_NE(login, entries.end());
      EXPECT_EQ(login->params.at("uname"), "13800000001");
    } else {
      // Gives an unwanted log-in time to reach the server before its absence is checked. The
      // journal must then hold exactly one call, the device log-in.
      fnd::RunLoop::main().runFor(0.2);
      auto called = calledFunctions();
      EXPECT_EQ(called, std::vector<std::string>{"mobilelogin_v2"});
      EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
    }
  }
}

}  // namespace
}  // namespace sht
