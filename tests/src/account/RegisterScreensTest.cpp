#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/AccountCheckCode.hpp"
#include "src/account/AgreementSettings.hpp"
#include "src/account/FindPasswordViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

using Register = UserRegisterViewController;
using Recovery = FindPasswordViewController;

// Adds to the account fixture a record of the log-in notifications and the ways to open, fill and
// press these screens. Tests using openFromLogin must check its result, which is null if any step
// on the way failed.
class RegisterScreensTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    AgreementSettings::setCurrent({server->baseUrl()});
    // Both notifications go into one list, so a test can check their order as well as their
    // number. The name is captured by value because the loop variable changes.
    for (const char* name :
         {LoginViewController::kLoginSucceedNotification, LoginViewController::kDismissNotification})
      observers.add(name, [this, name](const fnd::Notification&) { posted.push_back(name); });
  }
  void TearDown() override {
    // The handlers write into this object, so they are removed before the fixture takes the rest
    // down.
    observers.clear();
    AccountFixture::TearDown();
  }

  // The log-in screen as the mine tab opens it (presented by the router over a plain root),
  // with its register or forgotten-password button pressed; answers the screen it pushed.
  template <typename Screen>
  std::shared_ptr<Screen> openFromLogin() {
    root = ui::make<ui::ViewController>();
    showInStack(root);
    auto router = VCAirPort::make();
    router->setPasVC(root);
    // Tag 6 is expected to present the log-in screen; anything else fails the cast and ends in a
    // null answer.
    login = std::dynamic_pointer_cast<LoginViewController>(router->presentVCWithTag(6));
    settle();
    if (!login) return nullptr;
    // The type asked for picks the button: Register presses the register button, and any other
    // type the forgotten-password one. The final cast then checks that the press led to that type.
    const bool registering = std::is_same_v<Screen, Register>;
    if (!press(registering ? login->loginView()->bt_register() : login->loginView()->bt_forgot()))
      return nullptr;
    EXPECT_TRUE(finishTransitions());
    settle();
    return std::dynamic_pointer_cast<Screen>(topScreen());
  }
  // A screen alone at the root of a stack in the window.
  template <typename Screen>
  std::shared_ptr<Screen> showAlone() {
    // Made by class name through the registry. There is no log-in screen below it, so this suits
    // the form checks but not the tests of how the flow closes.
    auto screen = std::dynamic_pointer_cast<Screen>(ui::ClassRegistry::makeController(Screen::kClassName));
    showInStack(screen);
    return screen;
  }
  // The check code the stand-in sent to the phone for the purpose, or "".
  static std::string sentCode(const std::string& phone, const std::string& purpose) {
    // Phone and purpose are both looked for before being read, so a phone that was sent a code for
    // the other purpose only still gives "".
    return server->state().with([&](fnd::Json& store) -> std::string {
      const auto& codes = store["checkCodes"];
      if (!codes.contains(phone) || !codes[phone].contains(purpose)) return "";
      return codes[phone][purpose].get<std::string>();
    });
  }
  // Writes straight into the store without a request, so the journal stays as it was. An account
  // already under that name is replaced.
  static void addAccount(const std::string& name, const std::string& password) {
    server->state().with([&](fnd::Json& store) {
      store["accounts"][name] = {{"password", password}, {"uid", "777"}};
    });
  }
  // Answers "" both for an account that does not exist and for one without a password.
  static std::string passwordOf(const std::string& name) {
    return server->state().with([&](fnd::Json& store) -> std::string {
      const auto& accounts = store["accounts"];
      return accounts.contains(name) ? accounts[name].value("password", "") : "";
    });
  }
  static int callsOf(const std::string& f) {
    int n = 0;
    for (const auto& called : calledFunctions()) n += called == f;
    return n;
  }
  // Tells a parameter sent empty from one not sent at all. Each matching entry overwrites the
  // result, so the newest call of that function decides.
  static bool paramSent(const std::string& f, const std::string& key) {
    bool sent = false;
    for (const auto& entry : server->journal().entries())
      if (entry.f == f) sent = entry.params.count(key) != 0;
    return sent;
  }
  static void fill(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    // The field is emptied first, so that nothing of the previous row is left, and an empty text
    // needs no paste. A failing ASSERT here leaves only this helper: the calling test goes on with
    // the failure recorded.
    field->setText("");
    if (!text.empty()) ASSERT_TRUE(zt::paste(field, text));
  }
  // How long the newest HUD stays, in tenths of a second of the manual clock.
  int hudTenths() {
    // The last showing HUD in the list is taken as the newest.
    std::shared_ptr<ui::ProgressHUD> hud;
    for (const auto& shown : ui::ProgressHUD::allHUDsForView(window()))
      if (shown->isShowing()) hud = shown;
    if (!hud) return 0;
    int tenths = 0;
    // Steps the clock until the HUD goes, so a HUD of one second gives 10. The limit of 100 steps,
    // ten seconds, ends the loop for one that never goes. Afterwards the HUD is gone, so its text
    // has to be read before this is called.
    while (hud->isShowing() && tenths < 100) {
      advance(0.1);
      ++tenths;
    }
    return tenths;
  }
  // A tap as a person makes it, once the HUD before it has gone.
  bool touch(const ui::ViewRef& view) {
    dropHuds();
    return press(view);
  }
  bool showsAlert(const std::string& title, const std::string& message) {
    auto alert = zt::visibleAlert();
    return alert && alert->title() == title && alert->message() == message;
  }

  std::shared_ptr<ui::ViewController> root;
  // Set by openFromLogin and null in tests that show a screen alone.
  std::shared_ptr<LoginViewController> login;
  fnd::ObserverBag observers;
  // Names of the log-in notifications, in the order they were posted.
  std::vector<std::string> posted;
};

// ---- the forms' checks: the first failure only, with its text and time, and nothing sent

struct FormCase {
  // One row of a form test: what is typed, and the single notice that must come of it.
  const char* name;
  // Read by the phone registration test alone; the other forms' rows carry true without using it.
  bool boxChecked;
  const char* account;
  const char* password;
  const char* repeat;
  const char* code;     // the phone pages only
  const char* message;  // "" when the form goes to the service
  int tenths;           // how long the HUD stays
};

TEST_F(RegisterScreensTest, ThePhoneRegistrationFormStopsAtItsFirstFailure) {
  useManualClock();
  // Each row is wrong in more than one way where that shows the order: agreement, number, length,
  // repeat, code. "abcde" with the repeat "other" reports the length, and a differing repeat
  // without a code reports the mismatch. Six and ten characters get past the length check. The
  // agreement notice stays two seconds, the others one.
  const FormCase cases[] = {
      {"box unchecked, all else wrong too", false, "123", "abc", "x", "", Register::kAgreementText, 20},
      {"ten digits", true, "1370000123", "abcdef", "abcdef", "1", Register::kBadNumberText, 10},
      {"twelve digits", true, "137000012345", "abcdef", "abcdef", "1", Register::kBadNumberText, 10},
      {"a space in the number", true, "1370000 123", "abcdef", "abcdef", "1", Register::kBadNumberText, 10},
      {"five characters, before the repeat", true, "13712345678", "abcde", "other", "1",
       Register::kBadLengthText, 10},
      {"eleven characters", true, "13712345678", "abcdefghijk", "abcdefghijk", "1", Register::kBadLengthText,
       10},
      {"repeat differs", true, "13712345678", "abcdef", "abcdeg", "", Register::kMismatchText, 10},
      {"no code", true, "13712345678", "abcdefghij", "abcdefghij", "", Register::kNoCodeText, 10},
  };
  // One screen serves all the rows, so each round has to set every field again, the empty ones
  // included.
  auto screen = showAlone<Register>();
  auto& source = *screen->phoneTableDataSource();
  for (const auto& c : cases) {
    // The form can be sent with its button or with the Go key of the last field, and both must run
    // the same checks.
    for (bool viaGo : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaGo ? ", Go key" : ", button"));
      dropHuds();
      screen->phoneRegisterView()->setContentOffset({0, 0});
      settle();
      // A tap toggles the box, and the box keeps its state between rounds. It is therefore tapped
      // only when it differs: off for the first row, on again for the second, then left alone.
      if (source.registerFoot->checkBox()->isSelected() != c.boxChecked)
        ASSERT_TRUE(touch(source.registerFoot->checkBox()));
      fill(source.cellPhone->field(), c.account);
      fill(source.cellPsd->field(), c.password);
      fill(source.cellIdentify->field(), c.code);
      fill(source.cellRePsd->field(), c.repeat);
      if (viaGo) {
        source.cellRePsd->field()->returnKey();
        EXPECT_FALSE(source.cellRePsd->field()->isFirstResponder());
      } else {
        ASSERT_TRUE(touch(source.registerFoot->button()));
      }
      settle();
      // The text comes first, because hudTenths runs the clock until the HUD has gone.
      EXPECT_EQ(hudText(), c.message);
      EXPECT_EQ(hudTenths(), c.tenths);
      EXPECT_EQ(source.cellPhone->field()->text(), c.account);
    }
  }
  // The journal is not cleared in this test, so the zero covers all the rows and both ways of
  // sending.
  EXPECT_EQ(callsOf("userRegister"), 0);
}

TEST_F(RegisterScreensTest, TheEmailRegistrationFormAsksAboutTheAgreementInAnAlert) {
  useManualClock();
  // The order here is address, length, repeat. "abcdef" against "abcdeF" shows that the repeat is
  // compared with regard to case.
  const FormCase cases[] = {
      {"not an address", true, "viewer.example.com", "abcdef", "abcdef", "", Register::kBadEmailText, 10},
      {"five characters", true, "viewer@example.com", "abcde", "abcde", "", Register::kBadLengthText, 10},
      {"eleven characters", true, "viewer@example.com", "abcdefghijk", "abcdefghijk", "",
       Register::kBadLengthText, 10},
      {"repeat differs", true, "viewer@example.com", "abcdef", "abcdeF", "", Register::kMismatchText, 10},
  };
  auto screen = showAlone<Register>();
  // The screen opens on the phone page, so the e-mail form has to be brought into view before it
  // can be touched.
  ASSERT_TRUE(touch(screen->regEmailButton()));
  settle();
  auto& source = *screen->emailTableDataSource();
  for (const auto& c : cases) {
    for (bool viaGo : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaGo ? ", Go key" : ", button"));
      dropHuds();
      screen->emailRegisterView()->setContentOffset({0, 0});
      settle();
      fill(source.cellEmail->field(), c.account);
      fill(source.cellPwd->field(), c.password);
      fill(source.cellRePwd->field(), c.repeat);
      if (viaGo)
        source.cellRePwd->field()->returnKey();
      else
        ASSERT_TRUE(touch(source.reFoot->button()));
      settle();
      EXPECT_EQ(hudText(), c.message);
      EXPECT_EQ(hudTenths(), c.tenths);
    }
  }

  // An unchecked box: an alert, no HUD; checked again, the form goes through to its checks.
  dropHuds();
  ASSERT_TRUE(touch(source.reFoot->checkBox()));
  EXPECT_FALSE(source.reFoot->checkBox()->isSelected());
  dropHuds();
  ASSERT_TRUE(touch(source.reFoot->button()));
  settle();
  EXPECT_TRUE(showsAlert(Register::kAgreementAlertTitle, Register::kAgreementText));
  // The phone page shows the same agreement text in a HUD; here it must appear in the alert and
  // nowhere else.
  EXPECT_EQ(hudText(), "");
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  settle();
  dropHuds();
  ASSERT_TRUE(touch(source.reFoot->checkBox()));
  ASSERT_TRUE(touch(source.reFoot->button()));
  settle();
  // The fields still hold the last row, abcdef against abcdeF, so a form let past the agreement
  // stops at the mismatch. That proves the box was the only thing in the way, and still sends
  // nothing.
  EXPECT_EQ(hudText(), Register::kMismatchText);
  EXPECT_EQ(callsOf("userRegister"), 0);

  // The phone page's box was never touched, and a new screen starts with both checked.
  EXPECT_TRUE(screen->phoneTableDataSource()->registerFoot->checkBox()->isSelected());
  dropHuds();
  // Unchecked on the old screen just before a new one is made, so a state shared between screens
  // would show up as an unchecked box on the new one.
  ASSERT_TRUE(touch(source.reFoot->checkBox()));
  auto next = showAlone<Register>();
  EXPECT_TRUE(next->phoneTableDataSource()->registerFoot->checkBox()->isSelected());
  EXPECT_TRUE(next->emailTableDataSource()->reFoot->checkBox()->isSelected());
}

TEST_F(RegisterScreensTest, TheRecoveryFormsStopAtTheirFirstFailure) {
  useManualClock();
  // Recovery checks the account, the length, the code and then the repeat, so unlike registration
  // it asks for the code before comparing the passwords: "abcdef" with "other1" and no code
  // reports the code. A single space counts as a code, and the same pair then reports the
  // mismatch.
  const FormCase cases[] = {
      {"bad account, empty code", true, "1370000123", "abcdef", "abcdef", "",
       FindPasswordTableDataSource::kBadNumberText, 10},
      {"five characters, empty code", true, "13712345678", "abcde", "abcde", "", Recovery::kBadLengthText,
       10},
      {"eleven characters", true, "13712345678", "abcdefghijk", "abcdefghijk", "1", Recovery::kBadLengthText,
       10},
      {"empty code before the repeat", true, "13712345678", "abcdef", "other1", "", Recovery::kNoCodeText,
       10},
      {"a code of one space passes", true, "13712345678", "abcdef", "other1", " ", Recovery::kMismatchText,
       10},
  };
  auto screen = showAlone<Recovery>();
  auto& source = *screen->tableDataSource();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dropHuds();
    screen->phoneRegisterView()->setContentOffset({0, 0});
    settle();
    fill(source.cellAccount->field(), c.account);
    fill(source.cellPwd->field(), c.password);
    fill(source.cellIdentifyCode->field(), c.code);
    fill(source.cellRePwd->field(), c.repeat);
    ASSERT_TRUE(touch(screen->phoneConfirmButton()));
    settle();
    EXPECT_EQ(hudText(), c.message);
    EXPECT_EQ(hudTenths(), c.tenths);
  }
  EXPECT_EQ(callsOf("resetUserPwd"), 0);

  ASSERT_TRUE(touch(screen->regEmailButton()));
  settle();
  dropHuds();
  // The e-mail page has one field and so one check; "viewer@" has nothing after the sign and is
  // refused before anything is sent.
  fill(screen->emailTableDataSource()->cellEmail->field(), "viewer@");
  ASSERT_TRUE(touch(screen->emailConfirmButton()));
  settle();
  EXPECT_EQ(hudText(), Recovery::kBadEmailText);
  EXPECT_EQ(hudTenths(), 10);
  EXPECT_EQ(callsOf("resetUserPwd"), 0);
}

// ---- the check code

TEST_F(RegisterScreensTest, GetCodeSendsOnlyForElevenDigitsAndSaysHowItWent) {
  struct Case {
    const char* name;
    const char* number;
    std::optional<standin::Fault> fault;
    const char* shown;  // nullptr: the transport error's description
  };
  // A reply that has no code in it counts as sent. A refusal shows the service's message, and one
  // without a message shows no text. A reply that cannot be read gets the fixed text of the last
  // row, while a connection cut at 0 or 5 bytes gives a transport error.
  const Case cases[] = {
      {"sent", "13712345678", std::nullopt, AccountCheckCode::kSentText},
      {"reply without a code", "13712345678", standin::Fault{.f = "send", .body = R"({"msg":""})"},
       AccountCheckCode::kSentText},
      {"refused with a message", "13712345678",
       standin::Fault{.f = "send", .body = R"({"code":1005,"msg":"发送太频繁"})"}, "发送太频繁"},
      {"refused without one", "13712345678", standin::Fault{.f = "send", .body = R"({"code":1005})"}, ""},
      {"no reply at all", "13712345678", standin::Fault{.f = "send", .closeAfterBytes = 0}, nullptr},
      {"a cut reply", "13712345678", standin::Fault{.f = "send", .closeAfterBytes = 5}, nullptr},
      {"not a reply", "13712345678", standin::Fault{.f = "send", .body = "<html>"}, "无数据"},
  };
  for (bool recovery : {false, true}) {
    // Only one of the two screens is made in a round; the other pointer stays null, and the
    // choices below follow the same flag.
    auto registration = recovery ? nullptr : showAlone<Register>();
    auto finding = recovery ? showAlone<Recovery>() : nullptr;
    auto numberField = recovery ? finding->tableDataSource()->cellAccount->field()
                                : registration->phoneTableDataSource()->cellPhone->field();
    auto button = recovery ? finding->tableDataSource()->cellIdentifyCode->button()
                           : registration->phoneTableDataSource()->cellIdentify->button();
    const std::string type = recovery ? AccountCheckCode::kResetType : AccountCheckCode::kRegisterType;

    // A number that is not eleven digits sends nothing.
    for (const char* bad : {"1371234567", "137123456789", "1371234 678", ""}) {
      SCOPED_TRACE(std::string(recovery ? "recovery, " : "registration, ") + "number \"" + bad + "\"");
      server->journal().clear();
      dropHuds();
      // The numbers tried have ten digits, twelve digits, eleven characters with a space among
      // them, and none, so it is digits that are counted and not length alone.
      fill(numberField, bad);
      ASSERT_TRUE(touch(button));
      settle();
      // The same mistake is reported in two ways: recovery shows a HUD, registration an alert that
      // has to be closed before the next number can be typed.
      if (recovery) {
        EXPECT_EQ(hudText(), FindPasswordTableDataSource::kBadNumberText);
      } else {
        EXPECT_TRUE(showsAlert(PhoneRegisterTableDataSource::kBadNumberTitle,
                               PhoneRegisterTableDataSource::kBadNumberText));
        ASSERT_TRUE(zt::tapAlertButton("确定"));
      }
      settle();
      EXPECT_EQ(callsOf("send"), 0);
    }

    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(recovery ? "recovery, " : "registration, ") + c.name);
      // The previous row's fault and calls are both cleared, so that this row meets its own fault
      // alone and the count of one below is its own.
      server->faults().clear();
      server->journal().clear();
      if (c.fault) server->faults().add(*c.fault);
      dropHuds();
      fill(numberField, c.number);
      ASSERT_TRUE(touch(button));
      waitForReplies();
      ASSERT_EQ(callsOf("send"), 1);
      EXPECT_EQ(lastParam("send", "type"), type);
      EXPECT_EQ(lastParam("send", "phone"), c.number);
      if (c.shown) {
        EXPECT_EQ(hudText(), c.shown);
      } else {
        // The wording of a transport error is left open: there must be some text, and it must not
        // claim that the code was sent.
        EXPECT_NE(hudText(), "");
        EXPECT_NE(hudText(), AccountCheckCode::kSentText);
      }
    }

    // No countdown: three taps, three requests, and the button keeps its title. The answers
    // are held back until the last tap, so that no answer's notice lies over the button.
    server->faults().clear();
    server->journal().clear();
    // One fault covers all three requests and holds each reply back before its first byte.
    // releaseStalls then lets them go together, without waiting out the sixty seconds.
    server->faults().add({.f = "send", .times = 3, .stallAfterBytes = 0, .stallSeconds = 60});
    dropHuds();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(touch(button));
    server->releaseStalls();
    waitForReplies();
    EXPECT_EQ(callsOf("send"), 3);
    EXPECT_EQ(button->currentTitle(), RegisterTableCell_With_Identify::kButtonTitle);
    EXPECT_TRUE(button->isEnabled());
  }
}

// ---- registering over the stand-in

TEST_F(RegisterScreensTest, ARegistrationByPhoneWithTheSentCodeLogsTheNewAccountIn) {
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  auto& source = *screen->phoneTableDataSource();
  const std::string phone = "13912345678";
  fill(source.cellPhone->field(), phone);
  ASSERT_TRUE(touch(source.cellIdentify->button()));
  waitForReplies();
  // The code is taken from the store, where a user would read it in the text message. An empty one
  // ends the test here, since nothing after it could succeed.
  const std::string code = sentCode(phone, AccountCheckCode::kRegisterType);
  ASSERT_FALSE(code.empty());

  // A wrong code is the service's refusal, shown as a toast; the form stays as typed.
  fill(source.cellIdentify->field(), "000000" == code ? "111111" : "000000");
  fill(source.cellPsd->field(), "secret1");
  fill(source.cellRePsd->field(), "secret1");
  ASSERT_TRUE(touch(source.registerFoot->button()));
  waitForReplies();
  EXPECT_EQ(hudText(), "验证码错误");
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(topScreen(), screen);

  // Only the code is typed again; the number and both passwords are still there from the refused
  // attempt.
  fill(source.cellIdentify->field(), code);
  dropHuds();
  ASSERT_TRUE(touch(source.registerFoot->button()));
  waitForReplies();
  EXPECT_EQ(lastParam("userRegister", "accountNo"), phone);
  EXPECT_EQ(lastParam("userRegister", "checkNo"), code);
  // The store is asked as well as the screen, so the account must really exist with the typed
  // password and not merely look logged in.
  EXPECT_EQ(passwordOf(phone), "secret1");
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(DataCenter::sharedDataCenter().userInfo()->accountNo(), phone);
  EXPECT_EQ(hudText(), Register::kRegisteredText);
  // Back at the root of the log-in flow; the log-in screen, seeing a user, closes itself.
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return topScreen() == root;
      },
      10));
}

TEST_F(RegisterScreensTest, AnEmailRegistrationSendsAnEmptyCheckCode) {
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(touch(screen->regEmailButton()));
  settle();
  auto& source = *screen->emailTableDataSource();
  fill(source.cellEmail->field(), "new.viewer@example.com");
  fill(source.cellPwd->field(), "secret12");
  fill(source.cellRePwd->field(), "secret12");
  source.cellRePwd->field()->returnKey();
  waitForReplies();
  // The key is checked beside its value, so that an empty check code is told apart from one that
  // was left out.
  EXPECT_TRUE(paramSent("userRegister", "checkNo"));
  EXPECT_EQ(lastParam("userRegister", "checkNo"), "");
  EXPECT_EQ(passwordOf("new.viewer@example.com"), "secret12");
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return topScreen() == root;
      },
      10));
}

// An account that exists is offered recovery; recovery then takes registration out of the
// stack, so going back lands below it. "取消" leaves the screen as it is.
TEST_F(RegisterScreensTest, AnExistingAccountLeadsToRecoveryAndBackSkipsRegistration) {
  // The account is put into the store beforehand, so that the service refuses the registration
  // because the name is taken.
  addAccount("taken@example.com", "oldpass1");
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(touch(screen->regEmailButton()));
  settle();
  auto& source = *screen->emailTableDataSource();
  fill(source.cellEmail->field(), "taken@example.com");
  fill(source.cellPwd->field(), "secret12");
  fill(source.cellRePwd->field(), "secret12");
  // The cancelling answer comes first because it leaves the filled form in place, ready to be sent
  // again for the answer that leads to recovery.
  for (const char* answer : {"取消", "确定"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(touch(source.reFoot->button()));
    waitForReplies();
    EXPECT_TRUE(showsAlert("", Register::kAccountExistsText));
    EXPECT_EQ(zt::visibleAlert()->tag(), Register::kAccountExistsTag);
    EXPECT_EQ(hudText(), "");
    ASSERT_TRUE(zt::tapAlertButton(answer));
    EXPECT_TRUE(finishTransitions());
    settle();
  }
  // The alert goes, then recovery slides in.
  ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<Recovery>(topScreen()) != nullptr; }, 5));
  EXPECT_TRUE(finishTransitions());
  settle();
  auto recovery = std::dynamic_pointer_cast<Recovery>(topScreen());
  auto navigation = recovery->navigationController();
  // Log-in, registration and recovery would make three. Two, with the log-in screen first, means
  // that registration has been taken out.
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->viewControllers()[0], login);
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());

  // The back button is a custom view in the bar item, so that view is what gets touched.
  ASSERT_TRUE(touch(recovery->navigationItem()->leftBarButtonItem()->customView()));
  EXPECT_TRUE(finishTransitions());
  settle();
  EXPECT_EQ(topScreen(), login);
}

// ---- recovery over the stand-in

TEST_F(RegisterScreensTest, APhoneResetLogsInWithTheNewPasswordAndClosesTheFlow) {
  const std::string phone = "13800000001";
  addAccount(phone, "oldpass1");
  auto screen = openFromLogin<Recovery>();
  ASSERT_TRUE(screen);
  auto& source = *screen->tableDataSource();
  fill(source.cellAccount->field(), phone);
  ASSERT_TRUE(touch(source.cellIdentifyCode->button()));
  waitForReplies();
  const std::string code = sentCode(phone, AccountCheckCode::kResetType);
  ASSERT_FALSE(code.empty());
  fill(source.cellIdentifyCode->field(), code);
  fill(source.cellPwd->field(), "newpass123");
  fill(source.cellRePwd->field(), "newpass123");

  // A slow log-in, so that each step can be seen.
  server->faults().add({.f = "userlogin", .delaySeconds = 3});
  ASSERT_TRUE(touch(screen->phoneConfirmButton()));
  ASSERT_TRUE(runUntil([&] { return hudText() == Recovery::kResetText; }, 10));
  EXPECT_EQ(passwordOf(phone), "newpass123");
  // This notice is looked for in the recovery screen's own view, which is still shown while the
  // log-in is out.
  ASSERT_TRUE(runUntil([&] { return hudText(screen->view()) == LoginViewController::kLoggingInText; }, 10));
  // A successful reset alone must announce nothing; both notifications wait for the answer to the
  // log-in.
  EXPECT_TRUE(posted.empty());
  ASSERT_TRUE(runUntil([&] { return hudText() == LoginViewController::kLoggedInText; }, 10));
  ASSERT_TRUE(runUntil(
      [&] {
        // Settling inside the condition lets the dismissal run. Success must be posted before the
        // dismissal, as the exact list below checks.
        settle();
        return posted.size() == 2 && topScreen() == root;
      },
      10));
  EXPECT_EQ(posted, (std::vector<std::string>{LoginViewController::kLoginSucceedNotification,
                                              LoginViewController::kDismissNotification}));
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(lastParam("userlogin", "upass"), "newpass123");
  EXPECT_EQ(DataCenter::sharedDataCenter().userInfo()->accountNo(), phone);
}

TEST_F(RegisterScreensTest, ARefusedResetKeepsTheFormAndARefusedLogInClosesTheScreen) {
  const std::string phone = "13800000002";
  addAccount(phone, "oldpass1");
  auto screen = openFromLogin<Recovery>();
  ASSERT_TRUE(screen);
  auto& source = *screen->tableDataSource();
  fill(source.cellAccount->field(), phone);
  fill(source.cellIdentifyCode->field(), "999999");
  fill(source.cellPwd->field(), "newpass1");
  fill(source.cellRePwd->field(), "newpass1");
  ASSERT_TRUE(touch(screen->phoneConfirmButton()));
  waitForReplies();
  EXPECT_EQ(hudText(), "验证码错误");
  EXPECT_EQ(source.cellAccount->field()->text(), phone);
  EXPECT_EQ(source.cellIdentifyCode->field()->text(), "999999");
  EXPECT_EQ(source.cellPwd->field()->text(), "newpass1");
  EXPECT_EQ(source.cellRePwd->field()->text(), "newpass1");
  EXPECT_EQ(topScreen(), screen);
  EXPECT_EQ(passwordOf(phone), "oldpass1");

  // The reset goes through, the log-in after it is refused: the toast, and the screen goes.
  screen->phoneRegisterView()->setContentOffset({0, 0});
  ASSERT_TRUE(touch(source.cellIdentifyCode->button()));
  waitForReplies();
  // Only the code is replaced. The passwords kept by the refused attempt are sent again, which is
  // why they were checked above.
  fill(source.cellIdentifyCode->field(), sentCode(phone, AccountCheckCode::kResetType));
  // The fault is on the log-in alone, so the reset before it goes through normally.
  server->faults().add({.f = "userlogin", .body = R"({"code":1301,"msg":"帐号已冻结"})"});
  ASSERT_TRUE(touch(screen->phoneConfirmButton()));
  waitForReplies();
  EXPECT_EQ(hudText(), "帐号已冻结");
  EXPECT_EQ(hudText(screen->view()), "帐号已冻结");
  // The new password stands although the log-in was refused: the reset is not undone.
  EXPECT_EQ(passwordOf(phone), "newpass1");
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(topScreen(), login);
  EXPECT_FALSE(DataCenter::sharedDataCenter().isLogin());
  // Without a log-in nothing is posted, so the flow stays open at the log-in screen instead of
  // closing down to the root.
  EXPECT_TRUE(posted.empty());
}

// Back while the reset is out: its answer still logs the user in, and the log-in flow the
// screen was pushed into closes as it would have with the screen still shown.
TEST_F(RegisterScreensTest, AResetAnsweredAfterBackStillClosesTheLogInFlow) {
  const std::string phone = "13800000003";
  addAccount(phone, "oldpass1");
  auto screen = openFromLogin<Recovery>();
  ASSERT_TRUE(screen);
  auto& source = *screen->tableDataSource();
  fill(source.cellAccount->field(), phone);
  ASSERT_TRUE(touch(source.cellIdentifyCode->button()));
  waitForReplies();
  fill(source.cellIdentifyCode->field(), sentCode(phone, AccountCheckCode::kResetType));
  fill(source.cellPwd->field(), "newpass9");
  fill(source.cellRePwd->field(), "newpass9");
  // The second of delay leaves time to go back while the reset is still unanswered.
  server->faults().add({.f = "resetUserPwd", .delaySeconds = 1});
  ASSERT_TRUE(touch(screen->phoneConfirmButton()));
  ASSERT_TRUE(touch(screen->navigationItem()->leftBarButtonItem()->customView()));
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(topScreen(), login);
  // The test gives up its own pointer, so that it does not keep the popped screen alive until the
  // answer arrives. The reference source came from that screen and must not be used after this.
  screen.reset();

  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return posted.size() == 2 && topScreen() == root;
      },
      10));
  EXPECT_EQ(posted, (std::vector<std::string>{LoginViewController::kLoginSucceedNotification,
                                              LoginViewController::kDismissNotification}));
  EXPECT_TRUE(DataCenter::sharedDataCenter().isLogin());
  EXPECT_EQ(passwordOf(phone), "newpass9");
}

TEST_F(RegisterScreensTest, TheEmailPageAsksForTheResetMailWithTheAddressAlone) {
  useManualClock();
  auto screen = openFromLogin<Recovery>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(touch(screen->regEmailButton()));
  settle();
  fill(screen->emailTableDataSource()->cellEmail->field(), "viewer@example.com");

  // A refusal stays three seconds and keeps the screen.
  server->faults().add({.f = "resetUserPwd", .body = R"({"code":1004,"msg":"该用户不存在"})"});
  ASSERT_TRUE(touch(screen->emailConfirmButton()));
  ASSERT_TRUE(runUntil([&] { return hudText() == "该用户不存在"; }, 10));
  EXPECT_EQ(hudTenths(), 30);
  EXPECT_EQ(topScreen(), screen);

  // The refused request is cleared away, so the parameters read below can only be those of the
  // accepted one.
  server->journal().clear();
  ASSERT_TRUE(touch(screen->emailConfirmButton()));
  ASSERT_TRUE(runUntil([&] { return hudText() == Recovery::kMailSentText; }, 10));
  EXPECT_EQ(lastParam("resetUserPwd", "accountNo"), "viewer@example.com");
  // These look for the keys and not the values, so sending either one empty would fail as well.
  EXPECT_FALSE(paramSent("resetUserPwd", "checkNo"));
  EXPECT_FALSE(paramSent("resetUserPwd", "newPassword"));
  // Two seconds for the success against three for the refusal. Counting them also runs the notice
  // out, after which the log-in screen must be on top.
  EXPECT_EQ(hudTenths(), 20);
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(topScreen(), login);
}

// ---- pages, the agreement and snapshots

TEST_F(RegisterScreensTest, TabsAndSwipesShowThePagesAndOnlySwipesMoveTheCurrentPage) {
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  auto titleColour = [](const std::shared_ptr<ui::Button>& tab) { return tab->titleLabel()->textColor(); };
  ASSERT_TRUE(touch(screen->regEmailButton()));
  // The pages lie side by side, so the e-mail page sits at an offset of exactly one width.
  const double width = screen->scrollView()->bounds().size.width;
  // In place as shown, not only as set.
  ASSERT_TRUE(runUntil([&] { return screen->scrollView()->presentation().bounds.origin.x == width; }, 5));
  // A tab moves the view, the title colours and the keyboard manager's table, but the page number
  // stays at 0. The swipe further down is what makes it 1.
  EXPECT_EQ(screen->currentPage(), 0);
  EXPECT_EQ(titleColour(screen->regEmailButton()), ui::Color::white());
  EXPECT_EQ(screen->kbdManager()->scrollView(), screen->emailRegisterView());
  snapshot("register-email");

  // The points are in the scroll view's own coordinates, which start at one width while the e-mail
  // page is shown. Dragging 280 points to the right brings the phone page back. The page number is
  // 0 already, so the offset is what the wait really depends on.
  zt::drag(screen->scrollView(), {width + 20, 150}, {width + 300, 150}, 5, 0.05);
  ASSERT_TRUE(runUntil(
      [&] { return screen->scrollView()->contentOffset().x == 0 && screen->currentPage() == 0; }, 5));
  settle();
  EXPECT_EQ(titleColour(screen->regPhoneButton()), ui::Color::white());
  EXPECT_EQ(titleColour(screen->regEmailButton()), ui::Color::gray());
  snapshot("register-phone");

  // Now the offset is zero, so the drag to the left starts at a plain 300 and leads to the e-mail
  // page.
  zt::drag(screen->scrollView(), {300, 150}, {20, 150}, 5, 0.05);
  ASSERT_TRUE(runUntil([&] { return screen->currentPage() == 1; }, 5));
  settle();
  EXPECT_EQ(titleColour(screen->regEmailButton()), ui::Color::white());
  EXPECT_EQ(titleColour(screen->regPhoneButton()), ui::Color::gray());
}

TEST_F(RegisterScreensTest, TheAgreementPageShowsTheConfiguredPageOverTheNavigationBar) {
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  // The agreement view exists from the start, hidden, and has been given its address before anyone
  // asks to see it.
  auto page = screen->webviews();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isHidden());
  EXPECT_EQ(page->webView()->url(), server->baseUrl() + AgreementSettings::kPath);
  // The page arrives over HTTP, so its text is waited for before the first block is read.
  ASSERT_TRUE(runUntil([&] { return !page->webView()->pageBlocks().empty(); }, 10));
  EXPECT_EQ(page->webView()->pageBlocks()[0].text, "泽沃视频用户协议");

  ASSERT_TRUE(touch(screen->phoneTableDataSource()->registerFoot->protocolLabel()));
  EXPECT_TRUE(finishTransitions());
  settle();
  EXPECT_FALSE(page->isHidden());
  EXPECT_TRUE(screen->scrollView()->isHidden());
  EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden());
  // Being unhidden is not enough: the first label of the page must also be visible where it lies.
  EXPECT_TRUE(zt::isShown(*page->webView()->pageLabels()[0]));
  snapshot("register-agreement");
  // Loaded once: showing it again asks for nothing.
  EXPECT_EQ(page->webView()->requestedURLs().size(), 1u);

  ASSERT_TRUE(touch(page->button()));
  EXPECT_TRUE(finishTransitions());
  settle();
  EXPECT_TRUE(page->isHidden());
  EXPECT_FALSE(screen->scrollView()->isHidden());
  EXPECT_FALSE(screen->navigationController()->isNavigationBarHidden());
}

// The agreement page hides the navigation bar; a swipe back from its edge takes registration
// away with the page still up, and the log-in screen below must keep its bar.
TEST_F(RegisterScreensTest, SwipingBackFromTheAgreementPageGivesTheBarBack) {
  auto screen = openFromLogin<Register>();
  ASSERT_TRUE(screen);
  // Kept in a pointer of its own, because registration leaves the stack in this test and the bar
  // is looked at after that.
  auto navigation = screen->navigationController();
  ASSERT_TRUE(touch(screen->phoneTableDataSource()->registerFoot->protocolLabel()));
  EXPECT_TRUE(finishTransitions());
  settle();
  ASSERT_TRUE(navigation->isNavigationBarHidden());

  // The drag starts 5 points from the left edge, where the swipe back is recognised, and goes far
  // enough to complete the pop.
  zt::drag(navigation->view(), {5, 300}, {260, 300}, 5, 0.1);
  EXPECT_TRUE(finishTransitions());
  settle();
  ASSERT_EQ(topScreen(), login);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  // The flag alone could be right while the bar is still out of view, so the bar itself is looked
  // at too.
  EXPECT_TRUE(zt::isShown(*navigation->navigationBar()));
}

TEST_F(RegisterScreensTest, RecoveryTakesRegistrationOutOnlyWhenItLiesDirectlyBelow) {
  auto screen = openFromLogin<Recovery>();
  ASSERT_TRUE(screen);
  snapshot("recovery-phone");
  // The screen directly below is the log-in screen and not registration, so nothing is taken out
  // and both screens remain.
  EXPECT_EQ(screen->navigationController()->viewControllers().size(), 2u);
  // Editing a password field moves the table up; the account and code fields move nothing.
  auto& source = *screen->tableDataSource();
  const struct {
    std::shared_ptr<ui::TextField> field;
    double y;
  } edits[] = {{source.cellAccount->field(), 0},
               {source.cellIdentifyCode->field(), 0},
               {source.cellPwd->field(), 60},
               {source.cellRePwd->field(), 100}};
  // (Where the table comes to rest is the keyboard's business: with its inset the short form
  // may not reach the offset asked for, so the offset asked for is what is looked at.)
  for (const auto& edit : edits) {
    // The field edited before gives up focus and the table goes back to the top, so each offset is
    // reached from zero: the repeat field asks for 100 from there, not for 40 more than the
    // password field's 60.
    edit.field->resignFirstResponder();
    settle();
    screen->phoneRegisterView()->setContentOffset({0, 0});
    ASSERT_TRUE(edit.field->becomeFirstResponder());
    EXPECT_EQ(screen->phoneRegisterView()->contentOffset().y, edit.y);
  }
}

TEST(AgreementSettingsTest, OnlyHttpsOrThisDeviceServesTheAgreement) {
  const struct {
    const char* base;
    const char* address;
  } cases[] = {
      {"https://portal.example.com", "https://portal.example.com/portal/480/home/wdfw/fwxy/index.jsp"},
      {"https://portal.example.com:8443/",
       "https://portal.example.com:8443/portal/480/home/wdfw/fwxy/index.jsp"},
      {"http://127.0.0.1:8650", "http://127.0.0.1:8650/portal/480/home/wdfw/fwxy/index.jsp"},
      {"http://localhost", "http://localhost/portal/480/home/wdfw/fwxy/index.jsp"},
      {"http://portal.example.com", ""},
      {"http://127.0.0.1.example.com", ""},
      {"https://user:pw@portal.example.com", ""},
      {"https://portal.example.com/other?x=", ""},
      {"ftp://portal.example.com", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(AgreementSettings{c.base}.pageAddress(), c.address);
  }
}

}  // namespace
}  // namespace at
