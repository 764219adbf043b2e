/*
 * Drives the log-in form and its screen through typing, taps and Return keys, then compares the
 * shown texts, the calls to the service and the notifications with what is expected. The form's
 * checks run on a bare form whose loginBlock is captured; the screen tests open it either
 * presented in a container of its own or pushed onto the fixture's stack. Observers append each
 * notification's name to posted, so both the number and the order of announcements can be
 * compared. Outcomes are also read from state that outlives a screen: the shared DataCenter, the
 * user defaults and the keychain.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Files.hpp"
#include "platform/foundation/Keychain.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/account/FindPasswordViewController.hpp"
#include "src/account/LogInModel.hpp"
#include "src/account/LoginView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

namespace fs = std::filesystem;

class LoginScreenTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // The lambda takes the name pointer by value, so each observer records the notification it was
    // added for and not the loop's last one. posted keeps its own copy of the text.
    for (const char* name : {LoginViewController::kLoginSucceedNotification,
                             LoginViewController::kDismissNotification, DataCenter::kReLoginNotification})
      observers.add(name, [this, name](const fnd::Notification&) { posted.push_back(name); });
  }
  // The observers hold this and write to posted, so they go before the fixture is torn down;
  // nothing announced during the teardown is recorded.
  void TearDown() override {
    observers.clear();
    AccountFixture::TearDown();
  }

  // The log-in screen presented by the router from a plain root screen, as the mine tab does.
  std::shared_ptr<LoginViewController> presentLogin() {
    // The router presents from the controller given to setPasVC, so the root has to be on the
    // stack first. Tag 6 leads to the log-in screen; if the router returned another class, the
    // cast would give null.
    showInStack(ui::make<ui::ViewController>());
    auto router = VCAirPort::make();
    router->setPasVC(stack->topViewController());
    auto screen = std::dynamic_pointer_cast<LoginViewController>(router->presentVCWithTag(6));
    settle();
    return screen;
  }
  // The log-in screen pushed onto a stack over a plain root.
  std::shared_ptr<LoginViewController> pushLogin() {
    showInStack(ui::make<ui::ViewController>());
    auto screen = std::dynamic_pointer_cast<LoginViewController>(
        ui::ClassRegistry::makeController(LoginViewController::kClassName));
    // No presentation is involved here: the screen shares the fixture's stack with the root, which
    // is why a finished log-in has to pop it instead of dismissing a container.
    stack->pushViewController(screen, false);
    settle();
    return screen;
  }
  // The screen can open with a stored account and a remembered password already in its fields, so
  // both are emptied before typing. The password is typed last, which leaves its field with the
  // keyboard; the test for a second log-in relies on that.
  void typeCredentials(LoginViewController& screen, const std::string& account, const std::string& password) {
    screen.loginView()->tf_num()->setText("");
    screen.loginView()->tf_pas()->setText("");
    zt::type(screen.loginView()->tf_num(), account);
    zt::type(screen.loginView()->tf_pas(), password);
  }
  // The button is the custom view inside the left bar item, not the item itself. Without an item
  // the result is null.
  static std::shared_ptr<ui::View> backButton(LoginViewController& screen) {
    auto item = screen.navigationItem()->leftBarButtonItem();
    return item ? item->customView() : nullptr;
  }

  fnd::ObserverBag observers;
  std::vector<std::string> posted;
};

// ---- the form's checks

struct CheckCase {
  // Two messages are kept because the button and the Return keys do not agree on every input: a
  // password with a space passes the one and is refused by the other.
  const char* name;
  const char* account;
  const char* password;
  const char* buttonMessage;  // "" when the button logs in
  const char* returnMessage;  // "" when the Return keys log in
};

// The cases sit on both sides of each limit. Passwords of 6 and 10 characters pass while 5 and 11
// fail, and eleven digits pass while 10 and 12 fail. With "12345" and "abc" both fields are wrong
// and the account's message is the one shown, which fixes the order of the checks.
TEST_F(LoginScreenTest, TheFormChecksAccountThenPasswordThroughTheButtonAndTheReturnKeys) {
  const CheckCase cases[] = {
      {"eleven digits, six characters", "13700001234", "abcdef", "", ""},
      {"ten digits", "1370000123", "abcdef", LoginView::kBadAccountText, LoginView::kBadAccountText},
      {"twelve digits", "137000012345", "abcdef", LoginView::kBadAccountText, LoginView::kBadAccountText},
      {"an e-mail address", "viewer@example.com", "abcdef", "", ""},
      {"five characters", "13700001234", "abcde", LoginView::kBadPasswordText, LoginView::kBadPasswordText},
      {"ten characters", "13700001234", "abcdefghij", "", ""},
      {"eleven characters", "13700001234", "abcdefghijk", LoginView::kBadPasswordText,
       LoginView::kBadPasswordText},
      {"a space in the password", "13700001234", "abc def", "", LoginView::kBadPasswordText},
      {"both wrong", "12345", "abc", LoginView::kBadAccountText, LoginView::kBadAccountText},
  };
  for (const auto& c : cases) {
    // Each route gets a new form, so the focus and text left by the button's round cannot help the
    // Return keys' round.
    for (bool viaReturn : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaReturn ? ", Return keys" : ", button"));
      auto form = std::dynamic_pointer_cast<LoginView>(ui::ClassRegistry::makeView(LoginView::kLayoutName));
      ASSERT_TRUE(form);
      form->setFrame(window()->bounds());
      form->initLoginView();
      window()->addSubview(form);
      // The list belongs to this round and the block writes to it by reference, so a count of one
      // means one log-in from this form alone.
      std::vector<fnd::Json> sent;
      form->loginBlock = [&](const fnd::Json& credentials) { sent.push_back(credentials); };
      // A message left from the round before would be read as this round's answer, and an accepted
      // input expects no message at all.
      ZEVOAlertView::hideAllHudViewWithAnimated(false);
      zt::type(form->tf_num(), c.account);
      zt::type(form->tf_pas(), c.password);
      if (viaReturn) {
        // Return in the account field may hand the keyboard to the password field. The second
        // Return is pressed only if that happened, so an account refused at the first key is not
        // followed by a key press the user could not make.
        form->tf_num()->becomeFirstResponder();
        form->tf_num()->returnKey();
        if (form->tf_pas()->isFirstResponder()) form->tf_pas()->returnKey();
      } else {
        ASSERT_TRUE(press(form->bt_login()));
      }
      settle();
      // An empty message means the input is accepted: the block must have run exactly once with
      // both fields unchanged. With a message the block must not have run at all.
      const std::string expected = viaReturn ? c.returnMessage : c.buttonMessage;
      EXPECT_EQ(hudText(), expected);
      if (expected.empty()) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], (fnd::Json{{"usernameNew", c.account}, {"userPassword", c.password}}));
      } else {
        EXPECT_TRUE(sent.empty());
      }
      form->removeFromSuperview();
    }
  }
}

// The register and forgotten-password buttons work with nothing typed: each pushes its screen.
TEST_F(LoginScreenTest, RegisterAndForgotPushTheirScreensWithoutInput) {
  for (const char* expected :
       {LoginViewController::kRegisterScreenClass, LoginViewController::kFindPasswordScreenClass}) {
    auto screen = presentLogin();
    auto form = screen->loginView();
    // Comparing with a std::string compares the characters; two const char pointers would compare
    // addresses.
    const bool registering = expected == std::string(LoginViewController::kRegisterScreenClass);
    ASSERT_TRUE(press(registering ? form->bt_register() : form->bt_forgot()));
    settle();
    // The new screen goes onto the presented container's own stack, so the top is read there and
    // not from the fixture's stack.
    auto top = screen->navigationController()->topViewController();
    EXPECT_TRUE(registering ? std::dynamic_pointer_cast<UserRegisterViewController>(top) != nullptr
                            : std::dynamic_pointer_cast<FindPasswordViewController>(top) != nullptr);
  }
}

// ---- logging in over the stand-in

TEST_F(LoginScreenTest, APresentedScreenLogsInAnnouncesItAndGoesAway) {
  // With the reply held, the progress text can be read before anything finishes. It is looked for
  // in the screen's own view; the success text is looked for without naming a view, because by
  // then the screen has gone.
  auto screen = presentLogin();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "登录");
  typeCredentials(*screen, kDemoAccount, kDemoPassword);
  // The answer is held until the progress text has been seen.
  server->faults().add({.f = "userlogin", .delaySeconds = 600});
  ASSERT_TRUE(press(screen->loginView()->bt_login()));
  settle();
  EXPECT_EQ(hudText(screen->view()), LoginViewController::kLoggingInText);
  server->releaseStalls();
  // Waiting for two notifications covers the dismissal as well as the log-in. The exact comparison
  // below also fails if the order is reversed or a third one arrives.
  ASSERT_TRUE(runUntil([&] { return posted.size() >= 2; }, 10));
  settle();
  EXPECT_EQ(posted, (std::vector<std::string>{"loginSucceed", "loginVCDisMiss"}));
  EXPECT_FALSE(stack->presentedViewController());
  EXPECT_EQ(hudText(), LoginViewController::kLoggedInText);
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(DataCenter::sharedDataCenter().getUserNickname(), kDemoNickName);
  EXPECT_EQ(lastParam("userlogin", "uname"), kDemoAccount);
}

// The pushed screen differs from the presented one in its announcements: the success is posted,
// but no dismissal follows, and the stack is back to its root alone.
TEST_F(LoginScreenTest, APushedScreenIsPoppedAfterLoggingIn) {
  auto screen = pushLogin();
  typeCredentials(*screen, kDemoAccount, kDemoPassword);
  ASSERT_TRUE(press(screen->loginView()->bt_login()));
  ASSERT_TRUE(runUntil([&] { return !posted.empty(); }, 10));
  settle();
  EXPECT_EQ(posted, (std::vector<std::string>{"loginSucceed"}));
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
}

// Back from the root of its own container closes it silently; back from deeper in a presented
// stack closes the whole container and says the log-in screen went.
TEST_F(LoginScreenTest, BackClosesTheScreenAndOnlyADeeperOneTells) {
  auto root = presentLogin();
  ASSERT_TRUE(press(backButton(*root)));
  settle();
  EXPECT_FALSE(stack->presentedViewController());
  EXPECT_TRUE(posted.empty());

  root = presentLogin();
  auto deeper = std::dynamic_pointer_cast<LoginViewController>(
      ui::ClassRegistry::makeController(LoginViewController::kClassName));
  // The container now holds two log-in screens, so Back on the upper one could merely pop it. The
  // checks require the whole container to go, with one notification.
  root->navigationController()->pushViewController(deeper, false);
  settle();
  ASSERT_TRUE(press(backButton(*deeper)));
  ASSERT_TRUE(runUntil([&] { return !posted.empty(); }, 5));
  settle();
  EXPECT_FALSE(stack->presentedViewController());
  EXPECT_EQ(posted, (std::vector<std::string>{"loginVCDisMiss"}));
}

// The log-in comes first so that the screen finds a user when it opens. The pointer from
// presentLogin is ignored, as the screen may already be leaving; settle runs inside the condition
// so that the dismissal can progress between checks.
TEST_F(LoginScreenTest, AScreenOpenedWhileLoggedInGoesAwayAtOnce) {
  logInDemo();
  presentLogin();
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return !stack->presentedViewController();
      },
      5));
}

// A fault with an empty f is not installed, so the service gives its own answer to the wrong
// password. reLogin marks the case that must also post kReLoginNotification: of these replies,
// just the one with code 917 does.
struct RefusalCase {
  const char* name;
  standin::Fault fault;
  const char* toast;  // nullptr: any description of the transport error
  bool reLogin;
};

// A refusal keeps the form as typed and the user logged out; the progress text goes and the
// service's message (or the transport error's) is shown.
TEST_F(LoginScreenTest, ARefusedLogInKeepsTheFormAndShowsWhy) {
  const RefusalCase cases[] = {
      {"wrong password", {}, "用户名或密码错误", false},
      {"log in again", {.f = "userlogin", .body = R"({"code":917,"msg":"请重新登录"})"}, "请重新登录", true},
      {"refusal without a message", {.f = "userlogin", .body = R"({"code":1301})"}, "无返回信息", false},
      {"cut connection", {.f = "userlogin", .closeAfterBytes = 0}, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one fixture, so notifications and faults from the case before are dropped
    // first; otherwise they would count towards this one.
    posted.clear();
    server->faults().clear();
    if (!c.fault.f.empty()) server->faults().add(c.fault);
    auto screen = presentLogin();
    typeCredentials(*screen, kDemoAccount, "wrong1");
    ASSERT_TRUE(press(screen->loginView()->bt_login()));
    waitForReplies();
    EXPECT_NE(hudText(screen->view()), LoginViewController::kLoggingInText);
    if (c.toast)
      EXPECT_EQ(hudText(), c.toast);
    else
      EXPECT_FALSE(hudText().empty());
    EXPECT_EQ(screen->loginView()->tf_num()->text(), kDemoAccount);
    EXPECT_EQ(screen->loginView()->tf_pas()->text(), "wrong1");
    EXPECT_TRUE(stack->presentedViewController());
    EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
    EXPECT_EQ(posted, c.reLogin ? std::vector<std::string>{DataCenter::kReLoginNotification}
                                : std::vector<std::string>{});
    // A refused log-in leaves the screen up, so it is closed by hand before the next case presents
    // another.
    stack->dismissViewController(false);
    settle();
  }
}

// However the log-in is asked for again while the first is out (the button under the progress
// text, the keyboard's Return key that the progress text does not cover), one log-in goes.
TEST_F(LoginScreenTest, ALogInThatIsOutTakesNoSecond) {
  // Three further attempts follow the first press: a tap that must not reach the button, the
  // Return key, and a direct call to login() that bypasses the interface. The last shows that the
  // block on a second log-in does not depend on the button being covered.
  auto screen = presentLogin();
  typeCredentials(*screen, kDemoAccount, kDemoPassword);
  auto password = screen->loginView()->tf_pas();
  ASSERT_TRUE(password->isFirstResponder());
  // The answer is held until every other way in has been tried.
  server->faults().add({.f = "userlogin", .delaySeconds = 600});
  ASSERT_TRUE(press(screen->loginView()->bt_login()));
  EXPECT_FALSE(zt::tap(screen->loginView()->bt_login()));
  if (password->isFirstResponder()) password->returnKey();
  screen->loginView()->login();
  server->releaseStalls();
  ASSERT_TRUE(runUntil([&] { return posted.size() >= 2; }, 10));
  // Waiting for outstanding replies before counting gives a wrongly sent second request time to
  // appear in the list.
  waitForReplies();
  int logins = 0;
  for (const auto& f : calledFunctions()) logins += f == "userlogin";
  EXPECT_EQ(logins, 1);
  EXPECT_EQ(posted, (std::vector<std::string>{"loginSucceed", "loginVCDisMiss"}));
}

// The password-reset mail: the account goes as typed (the empty text when none), the reply or
// the refusal to the model's blocks; without blocks nothing is called.
TEST_F(LoginScreenTest, ThePasswordResetMailReportsToTheModelsBlocks) {
  // The pointer form of any_cast gives null for another type instead of throwing, so an unexpected
  // reply shows as "finished ?" in the comparison. A reply with code 0 is recorded as "finished
  // 0".
  LogInModel model;
  std::vector<std::string> outcomes;
  model.setModelFinishBlock([&](const std::any& reply) {
    const auto* json = std::any_cast<fnd::Json>(&reply);
    outcomes.push_back(json ? "finished " + json->value("code", fnd::Json()).dump() : "finished ?");
  });
  model.setModelFailedBlock([&](const std::optional<ServiceError>& error) {
    outcomes.push_back("failed " + (error ? error->localizedDescription : std::string("-")));
  });
  model.emailData("viewer@example.com");
  waitForReplies();
  EXPECT_EQ(lastParam("resetUserPwd", "accountNo"), "viewer@example.com");
  EXPECT_FALSE(lastParam("resetUserPwd", "clienttype").empty());
  // No account still makes a call, with an empty accountNo, and the service's refusal arrives at
  // the failed block.
  model.emailData(std::nullopt);
  waitForReplies();
  EXPECT_EQ(lastParam("resetUserPwd", "accountNo"), "");
  EXPECT_EQ(outcomes, (std::vector<std::string>{"finished 0", "failed 缺少参数：accountNo"}));
  // This model has no blocks of its own, so the count staying at two shows that it reported
  // nothing to the first model's.
  LogInModel silent;
  silent.emailData(kDemoAccount);
  waitForReplies();
  EXPECT_EQ(outcomes.size(), 2u);
}

// ---- remembering the password

struct RememberCase {
  const char* name;
  // The stored flag is negative: true means the password is not remembered. An empty optional
  // leaves the key out, which is tested apart from a stored false.
  std::optional<bool> rememberOff;  // LGOIN_REMEMBER_PWD; none: never stored
  bool record;                      // a user logged in before (the stored record)
  const char* account;
  const char* password;
};

// With a record, the record decides what is shown: the demo password appears although
// "remembered1" was stored later, and with remembering off the password field stays empty while
// the account remains.
TEST_F(LoginScreenTest, TheFieldsShowTheStoredAccountAndTheRememberedPassword) {
  const RememberCase cases[] = {
      {"never chosen, no record", std::nullopt, false, "", ""},
      {"never chosen, a record", std::nullopt, true, kDemoAccount, kDemoPassword},
      {"remembering, no record", false, false, "", "remembered1"},
      {"remembering, a record", false, true, kDemoAccount, kDemoPassword},
      {"not remembering, no record", true, false, "", "remembered1"},
      {"not remembering, a record", true, true, kDemoAccount, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& defaults = fnd::UserDefaults::standard();
    defaults.remove(DataCenterAccount::kRememberPasswordOffKey);
    defaults.remove(DataCenterAccount::kUserInfoDefaultsKey);
    if (c.rememberOff) defaults.setBool(DataCenterAccount::kRememberPasswordOffKey, *c.rememberOff);
    if (c.record) {
      logInDemo();
      DataCenter::resetSharedDataCenter();  // the next start: logged out, the record kept
    }
    // Stored after the optional log-in, so nothing that log-in saved can replace it before the
    // screen opens.
    LogInModel::setRememberedPassword("remembered1");
    auto screen = pushLogin();
    EXPECT_EQ(screen->loginView()->tf_num()->text(), c.account);
    EXPECT_EQ(screen->loginView()->tf_pas()->text(), c.password);
  }
}

// Whatever is remembered, no file of the home but the keychain's ever holds a typed password.
TEST_F(LoginScreenTest, PasswordsStayInTheKeychain) {
  auto screen = presentLogin();
  typeCredentials(*screen, kDemoAccount, kDemoPassword);
  screen->loginView()->remeber();  // off
  screen->loginView()->remeber();  // on again: the typed password is remembered
  EXPECT_EQ(LogInModel::rememberedPassword(), kDemoPassword);
  ASSERT_TRUE(press(screen->loginView()->bt_login()));
  ASSERT_TRUE(runUntil([&] { return DataCenter::sharedDataCenter().isLogin(); }, 10));
  // The defaults are written out before the scan, so the files hold the user record made by this
  // log-in.
  fnd::UserDefaults::standard().synchronize();
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(home())) {
    if (!entry.is_regular_file()) continue;
    auto text = fnd::readFile(entry.path());
    ASSERT_TRUE(text);
    // Leaving out the first letter matches the name with either a capital or a small k.
    const bool keychain = entry.path().string().find("eychain") != std::string::npos;
    if (!keychain) {
      EXPECT_EQ(text->find(kDemoPassword), std::string::npos) << entry.path();
    }
    ++files;
  }
  // These two checks keep the scan from passing on nothing: at least one file was read, and the
  // user record was really stored.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(fnd::UserDefaults::standard().has(DataCenterAccount::kUserInfoDefaultsKey));
}

}  // namespace
}  // namespace at
