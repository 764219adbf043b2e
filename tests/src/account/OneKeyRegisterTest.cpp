// One-key registration and the initial password, against the stand-in on the manual clock: the
// prepared message, the poll's schedule and its outcomes, what a cancelled, failed or abandoned
// attempt leaves behind, and the first password of the account the service made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/AppHome.hpp"
#include "platform/outside/MessageComposer.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/AgreementSettings.hpp"
#include "src/account/InitialPasswordViewController.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/account/OneKeyRegisterSettings.hpp"
#include "src/account/OneKeyUserRegisterViewController.hpp"
#include "src/account/UserRegisterViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

using outside::MessageComposer;
using Composed = MessageComposer::Result;
using OneKey = OneKeyUserRegisterViewController;
using Initial = InitialPasswordViewController;

constexpr const char* kToken = "token-1";
constexpr const char* kSmsCode = "30150000062";
constexpr const char* kGateway = "1069006200062";
constexpr const char* kBound = "14700000062";
constexpr const char* kPoll = "clientLoginByToken";

class OneKeyFixture : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    useManualClock();
    auto delegate = ZEVO_AppDelegate::make();
    ui::Application::shared().setDelegate(delegate);
    delegate->setToken(kToken);
    OneKeyRegisterSettings::setCurrent({server->baseUrl(), kSmsCode});
    AgreementSettings::setCurrent({server->baseUrl()});
    MessageComposer::setResult(Composed::Sent);
  }
  void TearDown() override {
    ui::Application::shared().setDelegate(nullptr);
    AccountFixture::TearDown();
  }

  // A plain root with the screen pushed on it, as the side menu opens it.
  template <typename Screen>
  std::shared_ptr<Screen> open() {
    showInStack(ui::make<ui::ViewController>());
    auto screen = std::dynamic_pointer_cast<Screen>(ui::ClassRegistry::makeController(Screen::kClassName));
    stack->pushViewController(screen, false);
    settle();
    return screen;
  }
  // What the stand-in answers this token's polls: a code, or null for a reply without one.
  static void answerPolls(const fnd::Json& answer) {
    server->state().with([&](fnd::Json& store) { store["oneKey"]["polls"][kToken] = answer; });
  }
  // The one-key account of the token, as a poll answered 0 leaves it.
  static void bindAccount(const std::string& token, const std::string& number) {
    server->state().with([&](fnd::Json& store) {
      store["oneKey"]["accounts"][token] = {{"number", number}, {"passwordSet", false}};
      store["accounts"][number] = {{"uid", "900"}};
    });
  }
  static std::string passwordOf(const std::string& name) {
    return server->state().with([&](fnd::Json& store) -> std::string {
      return store["accounts"].contains(name) ? store["accounts"][name].value("password", "") : "";
    });
  }
  static int callsOf(const std::string& f) {
    int n = 0;
    for (const auto& called : calledFunctions()) n += called == f;
    return n;
  }
  static std::vector<standin::JournalEntry> configCalls() {
    std::vector<standin::JournalEntry> out;
    for (const auto& entry : server->journal().entries())
      if (entry.path == OneKey::kConfigPath) out.push_back(entry);
    return out;
  }
  static int planFault(standin::Fault fault) { return server->faults().add(std::move(fault)); }
  // Holds back the answer to the next call of the `ac=login` function until releaseReplies().
  static void holdReply(const char* f) {
    planFault({.group = "/Internet", .ac = "login", .f = f, .stallAfterBytes = 0, .stallSeconds = 60});
  }
  // Released again on every turn: a call still on its way when the test lets go is let go too.
  void releaseReplies() {
    EXPECT_TRUE(runUntil(
        [] {
          server->releaseStalls();
          return zt::requestsAnswered();
        },
        10));
    settle();
  }

  // The button, the gateway's answer and the composer's, as a person sends the message.
  void startRegistration(const std::shared_ptr<OneKey>& screen) {
    ASSERT_TRUE(press(screen->registerButton()));
    waitForReplies();
    settle();
  }
  // The manual clock just past `offset` seconds after the wait began (`start`), with every
  // poll sent by then answered.
  void at(double start, double offset) {
    if (const double step = start + offset + 0.001 - fnd::Clock::nowSeconds(); step > 0) advance(step);
    waitForReplies();
  }
  double waitStart(const std::shared_ptr<OneKey>& screen) const {
    return screen->requestTimer() ? fnd::toSeconds(screen->requestTimer()->fireDate()) - OneKey::kPollInterval
                                  : fnd::Clock::nowSeconds();
  }
};

// ---- one-key registration

TEST_F(OneKeyFixture, TheMessageCarriesTheTokenToTheGatewayAndFivePollsEndInATimeOut) {
  auto screen = open<OneKey>();
  ASSERT_TRUE(screen);
  // A cut reply, an unreadable one, one without a code and one with another code are each
  // followed by the next.
  answerPolls(nullptr);
  planFault({.group = "/Internet", .ac = "login", .f = kPoll, .closeAfterBytes = 0});
  planFault({.group = "/Internet", .ac = "login", .f = kPoll, .body = "{\"code\":0,"});
  // A second tap while the gateway is asked starts nothing more.
  ASSERT_TRUE(press(screen->registerButton()));
  startRegistration(screen);

  auto config = configCalls();
  ASSERT_EQ(config.size(), 1u);
  EXPECT_EQ(config[0].refusal, 0) << config[0].refusalMessage;
  EXPECT_EQ(config[0].params.at("token"), kToken);
  auto kept = MessageComposer::keptMessages();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].body, std::string("1,") + kSmsCode + ",1," + kToken);
  EXPECT_EQ(kept[0].recipients, std::vector<std::string>{kGateway});
  EXPECT_EQ(kept[0].barTint, "#FFFF00");
  // The kept message carries the token: the owner alone reads it.
  const auto file = fnd::AppHome::library() / "Outside" / "Messages" / "sent" / "1.json";
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  EXPECT_EQ(topScreen(), screen);
  EXPECT_EQ(hudText(screen->view()), OneKey::kWaitText);
  EXPECT_FALSE(screen->view()->isUserInteractionEnabled());
  const double start = waitStart(screen);
  for (int tick = 1; tick <= 5; ++tick) {
    if (tick == 4) answerPolls(7);
    at(start, 2.0 * tick - 0.01);
    EXPECT_EQ(callsOf(kPoll), tick - 1) << "before tick " << tick;
    at(start, 2.0 * tick);
    EXPECT_EQ(callsOf(kPoll), tick) << "at tick " << tick;
    EXPECT_EQ(topScreen(), screen);
  }
  at(start, 12);
  EXPECT_EQ(callsOf(kPoll), 5);
  EXPECT_EQ(hudText(screen->view()), OneKey::kTimeOutText);
  EXPECT_FALSE(screen->requestTimer() && screen->requestTimer()->isValid());
  at(start, 30);
  EXPECT_EQ(callsOf(kPoll), 5);

  // After the time-out the screen takes touches again, and a second attempt starts afresh.
  EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
  answerPolls(0);
  dropHuds();
  startRegistration(screen);
  EXPECT_EQ(MessageComposer::keptMessages().size(), 2u);
  at(waitStart(screen), 2);
  EXPECT_EQ(callsOf(kPoll), 6);
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<Initial>(topScreen()));
}

TEST_F(OneKeyFixture, SuccessLeadsToTheInitialPasswordAndAKnownNumberClosesTheScreen) {
  // Code 0 at the first poll: the service made the account, whose number the next screen shows.
  auto screen = open<OneKey>();
  answerPolls(0);
  startRegistration(screen);
  at(waitStart(screen), 2);
  EXPECT_EQ(hudText(), OneKey::kRegisteredText);
  EXPECT_TRUE(finishTransitions());
  auto initial = std::dynamic_pointer_cast<Initial>(topScreen());
  ASSERT_TRUE(initial);
  waitForReplies();
  ASSERT_TRUE(initial->phoneNum());
  EXPECT_EQ(initial->accountLabel()->text(), "帐号 : " + *initial->phoneNum());
  // Confirming is the way out: no back button.
  EXPECT_FALSE(zt::findTag(stack->navigationBar(), 99));

  // 110 at the third tick: polling stops at once, the user is told, and the screen goes.
  screen = open<OneKey>();
  answerPolls(nullptr);
  startRegistration(screen);
  const double start = waitStart(screen);
  at(start, 4);
  answerPolls(110);
  at(start, 6);
  EXPECT_EQ(callsOf(kPoll), 4);
  EXPECT_EQ(hudText(), OneKey::kAccountExistsText);
  EXPECT_NE(topScreen(), screen);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  at(start, 20);
  EXPECT_EQ(callsOf(kPoll), 4);
}

TEST_F(OneKeyFixture, WithoutTheGatewaysNumberTheMessageHasNoRecipient) {
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  const std::vector<Case> cases = {
      {"cut", {.group = "/getSmsRegConfig", .closeAfterBytes = 0}},
      {"refused", {.group = "/getSmsRegConfig", .body = R"({"code":4050,"msg":"缺少参数"})"}},
      {"no number", {.group = "/getSmsRegConfig", .body = R"({"code":0,"msg":"","info":{}})"}},
      {"unreadable", {.group = "/getSmsRegConfig", .body = "<html>busy</html>"}},
  };
  auto screen = open<OneKey>();
  MessageComposer::setResult(Composed::Cancelled);
  std::size_t n = 0;
  for (const auto& c : cases) {
    planFault(c.fault);
    startRegistration(screen);
    auto kept = MessageComposer::keptMessages();
    ASSERT_EQ(kept.size(), ++n) << c.name;
    EXPECT_TRUE(kept.back().recipients.empty()) << c.name;
    EXPECT_EQ(kept.back().body, std::string("1,") + kSmsCode + ",1," + kToken) << c.name;
  }
}

// A composer that never opens, a message cancelled or one that failed: nothing is waited for,
// and the screen is ready for another try.
TEST_F(OneKeyFixture, NoMessageSentMeansNoWait) {
  struct Case {
    const char* name;
    bool available, canSend;
    Composed result;
    const char* text;  // the HUD after it, "" for none
    std::size_t kept;  // messages the composer kept
  };
  const std::vector<Case> cases = {
      {"no composer", false, true, Composed::Sent, OneKey::kNoComposerText, 0},
      {"no SMS", true, false, Composed::Sent, OneKey::kNoSmsText, 0},
      {"cancelled", true, true, Composed::Cancelled, "", 1},
      {"failed", true, true, Composed::Failed, OneKey::kSendFailedText, 1},
  };
  for (const auto& c : cases) {
    auto screen = open<OneKey>();
    const std::size_t before = MessageComposer::keptMessages().size();
    MessageComposer::setAvailable(c.available);
    MessageComposer::setCanSendText(c.canSend);
    MessageComposer::setResult(c.result);
    startRegistration(screen);
    EXPECT_EQ(MessageComposer::keptMessages().size(), before + c.kept) << c.name;
    EXPECT_FALSE(stack->presentedViewController()) << c.name;
    EXPECT_EQ(hudText(screen->view()), c.text) << c.name;
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled()) << c.name;
    EXPECT_FALSE(screen->isBusy()) << c.name;
    advance(14);
    waitForReplies();
    EXPECT_EQ(callsOf(kPoll), 0) << c.name;
    EXPECT_EQ(topScreen(), screen) << c.name;
  }
  // Then a message that goes out is waited for.
  MessageComposer::setResult(Composed::Sent);
  auto screen = open<OneKey>();
  startRegistration(screen);
  EXPECT_TRUE(screen->isBusy());
  at(waitStart(screen), 2);
  EXPECT_EQ(callsOf(kPoll), 1);
}

// Whatever answers after the wait is over, by a time-out or by leaving, shows nothing.
TEST_F(OneKeyFixture, ALateAnswerIsDropped) {
  // Left during the wait: the back button stops the polls, and a success still under way
  // pushes nothing.
  auto screen = open<OneKey>();
  answerPolls(0);
  startRegistration(screen);
  const double start = waitStart(screen);
  holdReply(kPoll);
  advance(start + 2.001 - fnd::Clock::nowSeconds());
  ASSERT_TRUE(press(zt::findTag(stack->navigationBar(), 99)));
  EXPECT_TRUE(finishTransitions());
  releaseReplies();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_FALSE(screen->requestTimer() && screen->requestTimer()->isValid());
  at(start, 14);
  EXPECT_EQ(callsOf(kPoll), 1);
  EXPECT_EQ(hudText(), "");

  // Timed out with the last poll's success still on its way.
  screen = open<OneKey>();
  answerPolls(nullptr);
  startRegistration(screen);
  const double second = waitStart(screen);
  at(second, 8);
  answerPolls(0);
  holdReply(kPoll);
  advance(second + 12.001 - fnd::Clock::nowSeconds());
  EXPECT_EQ(hudText(), OneKey::kTimeOutText);
  releaseReplies();
  EXPECT_EQ(callsOf(kPoll), 6);
  EXPECT_EQ(topScreen(), screen);
  EXPECT_EQ(hudText(), OneKey::kTimeOutText);
}

TEST_F(OneKeyFixture, TheLinksAndTheAgreementBox) {
  auto screen = open<OneKey>();
  // The box toggles and the button does not read it.
  const auto box = screen->checkBox();
  EXPECT_TRUE(box->isSelected());
  ASSERT_TRUE(press(box));
  EXPECT_FALSE(box->isSelected());
  ASSERT_TRUE(press(box));
  EXPECT_TRUE(box->isSelected());
  ASSERT_TRUE(press(box));
  MessageComposer::setResult(Composed::Cancelled);
  startRegistration(screen);
  EXPECT_EQ(MessageComposer::keptMessages().size(), 1u);

  // The agreement covers the screen without the navigation bar until it is closed.
  ASSERT_TRUE(press(screen->protocolLink()));
  EXPECT_FALSE(screen->webviews()->isHidden());
  EXPECT_TRUE(stack->isNavigationBarHidden());
  snapshot("onekey-agreement");
  ASSERT_TRUE(press(screen->webviews()->button()));
  EXPECT_TRUE(screen->webviews()->isHidden());
  EXPECT_FALSE(stack->isNavigationBarHidden());

  ASSERT_TRUE(press(screen->otherLink()));
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<UserRegisterViewController>(topScreen()));
}

TEST_F(OneKeyFixture, Snapshots) {
  auto screen = open<OneKey>();
  snapshot("onekey-register");
  MessageComposer::setResult(std::nullopt);
  ASSERT_TRUE(press(screen->registerButton()));
  waitForReplies();
  settle();
  auto composer = std::dynamic_pointer_cast<MessageComposer>(stack->presentedViewController());
  ASSERT_TRUE(composer);
  snapshot("onekey-composer");
  // A person sends it with the composer's own button.
  ASSERT_TRUE(press(composer->sendButton()));
  settle();
  EXPECT_FALSE(stack->presentedViewController());
  EXPECT_TRUE(screen->isBusy());
  advance(0.5);
  EXPECT_EQ(hudText(screen->view()), OneKey::kWaitText);
  snapshot("onekey-waiting");

  bindAccount(kToken, kBound);
  auto initial = open<Initial>();
  waitForReplies();
  zt::type(initial->passwdContent(), "zevo62");
  snapshot("initial-password");
}

// ---- the initial password

class InitialPasswordTest : public OneKeyFixture {
 protected:
  void SetUp() override {
    OneKeyFixture::SetUp();
    bindAccount(kToken, kBound);
  }
  std::shared_ptr<Initial> openWithNumber() {
    auto screen = open<Initial>();
    waitForReplies();
    EXPECT_EQ(screen->phoneNum(), kBound);
    return screen;
  }
  void confirm(const std::shared_ptr<Initial>& screen, const std::string& password) {
    screen->passwdContent()->setText(password);
    dropHuds();
    ASSERT_TRUE(press(screen->confirmButton()));
    waitForReplies();
  }
};

TEST_F(InitialPasswordTest, Typing) {
  enum Action { Type, Paste, Delete };
  struct Case {
    const char* name;
    const char* before;
    Action action;
    const char* input;
    const char* after;
    const char* text;  // the HUD, "" for none
  };
  const std::vector<Case> cases = {
      {"a Chinese character into an empty field", "", Type, "码", "", Initial::kChineseText},
      {"Chinese pasted", "abc", Paste, "密码", "abc", Initial::kChineseText},
      {"the tenth character", "123456789", Type, "0", "1234567890", ""},
      {"the eleventh character", "1234567890", Type, "a", "1234567890", Initial::kTooLongText},
      {"deleting at ten", "1234567890", Delete, "", "123456789", ""},
      {"deleting at eleven", "abcdefghijkl", Delete, "", "abcdefghijk", ""},
      {"a long paste under ten", "12345", Paste, "abcdefghijk", "12345abcdefghijk", ""},
      {"a paste at ten", "1234567890", Paste, "ab", "1234567890", Initial::kTooLongText},
      {"a line break", "abc", Paste, "\n", "abc", ""},
  };
  auto screen = openWithNumber();
  const auto field = screen->passwdContent();
  for (const auto& c : cases) {
    field->setText(c.before);
    dropHuds();
    ASSERT_TRUE(field->becomeFirstResponder()) << c.name;
    if (c.action == Type) zt::type(field, c.input);
    if (c.action == Paste) zt::paste(field, c.input);
    if (c.action == Delete) field->deleteBackward();
    EXPECT_EQ(field->text(), c.after) << c.name;
    EXPECT_EQ(hudText(), c.text) << c.name;
  }
}

TEST_F(InitialPasswordTest, ShowingAndTheAccountLine) {
  // The line has no number until the reply brings it.
  holdReply("getUserBind");
  auto screen = open<Initial>();
  EXPECT_EQ(screen->accountLabel()->text(), "帐号 : ");
  releaseReplies();
  EXPECT_EQ(screen->accountLabel()->text(), std::string("帐号 : ") + kBound);

  const auto button = screen->channgePasswdShowStatus();
  EXPECT_TRUE(screen->passwdContent()->isSecureTextEntry());
  EXPECT_EQ(zt::textOf(*button), Initial::kHiddenTitle);
  ASSERT_TRUE(press(button));
  EXPECT_FALSE(screen->passwdContent()->isSecureTextEntry());
  EXPECT_EQ(zt::textOf(*button), Initial::kShownTitle);
  ASSERT_TRUE(press(button));
  EXPECT_TRUE(screen->passwdContent()->isSecureTextEntry());
  EXPECT_EQ(zt::textOf(*button), Initial::kHiddenTitle);
}

TEST_F(InitialPasswordTest, TheResetSetsTheNumbersPasswordThenTheUserLogsIn) {
  auto screen = openWithNumber();
  // The form's own checks send nothing.
  for (const char* tooShort : {"", "12345"}) {
    confirm(screen, tooShort);
    EXPECT_EQ(hudText(), Initial::kBadLengthText);
  }
  EXPECT_EQ(callsOf("resetUserPwd"), 0);

  confirm(screen, "first62");
  ASSERT_EQ(callsOf("resetUserPwd"), 1);
  auto reset = zt::callsOf(*server, "resetUserPwd").back().params;
  EXPECT_EQ(reset.count("checkNo"), 0u);
  EXPECT_EQ(reset["accountNo"], kBound);
  EXPECT_EQ(reset["newPassword"], "first62");
  EXPECT_EQ(passwordOf(kBound), "first62");
  EXPECT_EQ(hudText(), Initial::kDoneText);
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(topScreen()));

  // The account logs in with it.
  bool loggedIn = false;
  DataCenter::sharedDataCenter().loginWithUserAndPassword(
      {{"usernameNew", kBound}, {"userPassword", "first62"}},
      [&](const std::shared_ptr<UserInfo>&) { loggedIn = true; }, [](const std::optional<ServiceError>&) {});
  waitForReplies();
  EXPECT_TRUE(loggedIn);
}

// A reset the service refuses, or whose answer never arrives, leaves the user on the screen,
// told why, to try again.
TEST_F(InitialPasswordTest, ARefusedResetStaysWithItsReason) {
  auto screen = openWithNumber();
  struct Case {
    const char* name;
    standin::Fault fault;
    std::string text;  // "" for the transport error's own description
  };
  const std::vector<Case> cases = {
      {"refused", {.group = "/Live", .ac = "user", .f = "resetUserPwd", .body = R"({"code":1007,"msg":"服务繁忙"})"},
       "服务繁忙"},
      {"refused without a message", {.group = "/Live", .ac = "user", .f = "resetUserPwd", .body = R"({"code":1007})"},
       "无返回信息"},
      {"cut",
       {.group = "/Live", .ac = "user", .f = "resetUserPwd", .body = R"({"code":0})", .closeAfterBytes = 0},
       ""},
  };
  for (const auto& c : cases) {
    planFault(c.fault);
    confirm(screen, "first62");
    if (c.text.empty()) {
      EXPECT_NE(hudText(), "") << c.name;
      EXPECT_NE(hudText(), Initial::kDoneText) << c.name;
    } else {
      EXPECT_EQ(hudText(), c.text) << c.name;
    }
    EXPECT_TRUE(finishTransitions());
    EXPECT_EQ(topScreen(), screen) << c.name;
    EXPECT_EQ(passwordOf(kBound), "") << c.name;
  }

  confirm(screen, "first62");
  EXPECT_EQ(hudText(), Initial::kDoneText);
  EXPECT_TRUE(finishTransitions());
  // Once set, the first password is not the token's to set again.
  stack->popViewController(false);
  settle();
  confirm(screen, "second62");
  EXPECT_EQ(hudText(), "无权设置该帐号的密码");
  EXPECT_EQ(passwordOf(kBound), "first62");
  EXPECT_EQ(topScreen(), screen);
}

// The service set the password but its answer was cut: the screen cannot tell, and stays. The
// service refuses the retry, as it takes one first password only; the user then goes on to
// log in with the password set, not held on a screen without a way out.
TEST_F(InitialPasswordTest, ARetryRefusedAfterALostAnswerGoesOnToLogIn) {
  auto screen = openWithNumber();
  planFault({.group = "/Live", .ac = "user", .f = "resetUserPwd", .closeAfterBytes = 0});
  confirm(screen, "first62");
  EXPECT_EQ(passwordOf(kBound), "first62");
  EXPECT_NE(hudText(), Initial::kDoneText);
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(topScreen(), screen);

  confirm(screen, "first62");
  EXPECT_EQ(hudText(), "无权设置该帐号的密码");
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(topScreen()));
  EXPECT_EQ(passwordOf(kBound), "first62");
}

// Without the bound number the account line stays empty and a confirm goes nowhere.
TEST_F(InitialPasswordTest, WithoutTheBoundNumberNothingIsReset) {
  struct Case {
    const char* name;
    std::optional<standin::Fault> fault;
    const char* token;  // whose account the stand-in knows
  };
  const std::vector<Case> cases = {
      {"cut", standin::Fault{.group = "/Internet", .ac = "login", .f = "getUserBind", .closeAfterBytes = 0}, kToken},
      {"unreadable", standin::Fault{.group = "/Internet", .ac = "login", .f = "getUserBind", .body = "[1]"}, kToken},
      {"no account for this token", std::nullopt, "another-token"},
  };
  for (const auto& c : cases) {
    server->state().with([](fnd::Json& store) { store["oneKey"]["accounts"] = fnd::Json::object(); });
    bindAccount(c.token, kBound);
    if (c.fault) planFault(*c.fault);
    auto screen = open<Initial>();
    waitForReplies();
    EXPECT_FALSE(screen->phoneNum()) << c.name;
    EXPECT_EQ(screen->accountLabel()->text(), "帐号 : ") << c.name;
    confirm(screen, "first62");
    EXPECT_EQ(hudText(), Initial::kBadNumberText) << c.name;
    EXPECT_EQ(callsOf("resetUserPwd"), 0) << c.name;
  }
}

// Each screen keeps its own number, field and show/hide state.
TEST_F(InitialPasswordTest, TwoScreensKeepTheirOwnAccount) {
  auto first = openWithNumber();
  first->passwdContent()->setText("first62");

  // The second screen's number has not come: its confirm fails the number check and sends
  // nothing, though the first screen has a number.
  holdReply("getUserBind");
  auto second = std::dynamic_pointer_cast<Initial>(ui::ClassRegistry::makeController(Initial::kClassName));
  stack->pushViewController(second, false);
  settle();
  EXPECT_FALSE(second->phoneNum());
  second->passwdContent()->setText("other62");
  ASSERT_TRUE(press(second->confirmButton()));
  EXPECT_EQ(hudText(), Initial::kBadNumberText);
  releaseReplies();
  EXPECT_EQ(callsOf("resetUserPwd"), 0);
  EXPECT_EQ(second->phoneNum(), kBound);

  dropHuds();
  ASSERT_TRUE(press(second->channgePasswdShowStatus()));
  EXPECT_FALSE(second->passwdContent()->isSecureTextEntry());
  EXPECT_TRUE(first->passwdContent()->isSecureTextEntry());
  EXPECT_NE(first->passwdContent(), second->passwdContent());
  EXPECT_EQ(first->passwdContent()->text(), "first62");
}

}  // namespace
}  // namespace at
