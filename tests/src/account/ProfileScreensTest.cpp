#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.hpp"
#include "src/account/ChangeHeaderImageController.hpp"
#include "src/account/LogInModel.hpp"
#include "src/account/ModifyNickViewController.hpp"
#include "src/account/ModifyPasswordViewController.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/account/PersonCenterModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

class ProfileScreensTest : public AccountFixture {
 protected:
  // The screen pushed over a plain root, with the demo user logged in.
  template <typename T>
  std::shared_ptr<T> pushLoggedIn() {
    // Old HUDs go first, so that a later hudText() cannot read the toast of the round before.
    dropHuds();
    logInDemo();
    showInStack(ui::make<ui::ViewController>());
    auto screen = ui::make<T>();
    stack->pushViewController(screen, false);
    settle();
    return screen;
  }
  bool modifyPasswordSent() const {
    for (const auto& f : calledFunctions())
      if (f == "modifyUserPwd") return true;
    return false;
  }
  // Tries a log-in on a fresh shared data center, so that a user still held by the old one cannot
  // pass for success. The result stays empty until one of the two callbacks runs; if neither does
  // within ten seconds, the check fails and the answer is false.
  bool logsInWith(const std::string& password) {
    DataCenter::resetSharedDataCenter();
    std::optional<bool> ok;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", kDemoAccount}, {"userPassword", password}},
        [&](const std::shared_ptr<UserInfo>&) { ok = true; },
        [&](const std::optional<ServiceError>&) { ok = false; });
    EXPECT_TRUE(runUntil([&] { return ok.has_value(); }, 10));
    return ok.value_or(false);
  }
};

struct PasswordCase {
  const char* name;
  const char* oldPassword;
  const char* newPassword;
  const char* repeat;
  const char* message;  // null: the change is sent
};

TEST_F(ProfileScreensTest, ThePasswordFormChecksInOrderBeforeSending) {
  // The rows fix the order: old password empty, new one empty, repeat differing, then length.
  // "abc" against "abd" is both short and differing and must report the mismatch. Six and ten
  // characters pass while five and eleven do not, so both limits are inclusive.
  const PasswordCase cases[] = {
      {"all empty", "", "", "", ModifyPasswordViewController::kOldEmptyText},
      {"old empty", "", "abcdef", "abcdef", ModifyPasswordViewController::kOldEmptyText},
      {"new empty", "zevo123", "", "", ModifyPasswordViewController::kNewEmptyText},
      {"repeat empty", "zevo123", "abcdef", "", ModifyPasswordViewController::kMismatchText},
      {"repeat differs", "zevo123", "abcdef", "abcdeg", ModifyPasswordViewController::kMismatchText},
      {"eleven characters", "zevo123", "abcdefghijk", "abcdefghijk",
       ModifyPasswordViewController::kTooLongText},
      {"five characters", "zevo123", "abcde", "abcde", ModifyPasswordViewController::kTooShortText},
      {"short and differing", "zevo123", "abc", "abd", ModifyPasswordViewController::kMismatchText},
      {"six characters", "zevo123", "abcdef", "abcdef", nullptr},
      {"ten characters", "zevo123", "abcdefghij", "abcdefghij", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* expected =
        ModifyPasswordViewController::checkPasswords(c.oldPassword, c.newPassword, c.repeat);
    // A null result means the form may be sent. Both sides turn null into "" so that they compare
    // as plain strings.
    EXPECT_STREQ(expected ? expected : "", c.message ? c.message : "");
  }
  // The same through the screen: a refused form sends nothing and shows its text.
  for (const auto& c : cases) {
    // Rows without a message would really send a change of password, so the screen is driven with
    // the refused ones alone.
    if (!c.message) continue;
    SCOPED_TRACE(c.name);
    server->journal().clear();
    auto screen = pushLoggedIn<ModifyPasswordViewController>();
    zt::type(screen->cellOldPwd()->textField(), c.oldPassword);
    zt::type(screen->cellNewPwd()->textField(), c.newPassword);
    zt::type(screen->cellRePwd()->textField(), c.repeat);
    ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
    settle();
    EXPECT_EQ(hudText(), c.message);
    EXPECT_FALSE(modifyPasswordSent());
    EXPECT_EQ(stack->topViewController(), screen);
  }
}

// A change the service takes closes the form; the next log-in needs the new password, and
// while remembering is on the remembered password is the new one too.
TEST_F(ProfileScreensTest, AChangedPasswordReplacesTheRememberedOne) {
  for (bool remembering : {true, false}) {
    SCOPED_TRACE(remembering);
    // The stored switch is the inverse of the loop's: true under this key turns remembering off.
    fnd::UserDefaults::standard().setBool(DataCenterAccount::kRememberPasswordOffKey, !remembering);
    // Both rounds start from the demo password, so the round with remembering off has a known
    // value that must still be there at the end.
    LogInModel::setRememberedPassword(kDemoPassword);
    auto screen = pushLoggedIn<ModifyPasswordViewController>();
    zt::type(screen->cellOldPwd()->textField(), kDemoPassword);
    zt::type(screen->cellNewPwd()->textField(), "newpass6");
    zt::type(screen->cellRePwd()->textField(), "newpass6");
    ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
    waitForReplies();
    EXPECT_EQ(hudText(), ModifyPasswordViewController::kChangedText);
    EXPECT_EQ(lastParam("modifyUserPwd", "newPassword"), "newpass6");
    // The form closes some time after its toast. Settling inside the condition lets the pop
    // finish, and a stack of one means that only the plain root is left.
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 1;
        },
        5));
    EXPECT_EQ(LogInModel::rememberedPassword(), remembering ? "newpass6" : kDemoPassword);
    // The refused log-in is tried first and the accepted one last, which leaves the shared data
    // center with a logged-in user for the change back below.
    EXPECT_FALSE(logsInWith(kDemoPassword));
    EXPECT_TRUE(logsInWith("newpass6"));
    // Back to the demo password for the next round.
    bool done = false;
    // Without this the second round would type the demo password as the old one while the account
    // still had "newpass6", and would be refused.
    DataCenter::sharedDataCenter().modifyUserPassword(
        "newpass6", kDemoPassword, [&] { done = true; }, nullptr);
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
  }
}

// A refusal keeps the form as typed and says why: the service's message, or that it gave none.
TEST_F(ProfileScreensTest, ARefusedPasswordChangeKeepsTheFormAndShowsWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "原密码错误"},
      {R"({"code":1003})", "无返回信息"},
  };
  for (const auto& [body, toast] : cases) {
    SCOPED_TRACE(toast);
    server->faults().clear();
    if (*body) server->faults().add({.f = "modifyUserPwd", .body = body});
    auto screen = pushLoggedIn<ModifyPasswordViewController>();
    zt::type(screen->cellOldPwd()->textField(), "notmine");
    zt::type(screen->cellNewPwd()->textField(), "abcdef");
    zt::type(screen->cellRePwd()->textField(), "abcdef");
    ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
    waitForReplies();
    EXPECT_EQ(hudText(), toast);
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_EQ(screen->cellNewPwd()->textField()->text(), "abcdef");
  }
}

// Nothing shows that a change is out, so a second tap meanwhile must not send it again: the
// second would find the old password changed and report a failure after the success.
TEST_F(ProfileScreensTest, APasswordChangeThatIsOutTakesNoSecondTap) {
  auto screen = pushLoggedIn<ModifyPasswordViewController>();
  zt::type(screen->cellOldPwd()->textField(), kDemoPassword);
  zt::type(screen->cellNewPwd()->textField(), "newpass6");
  zt::type(screen->cellRePwd()->textField(), "newpass6");
  // Cleared after the log-in inside pushLoggedIn, because the whole list of calls is compared
  // below and must hold nothing but the change.
  server->journal().clear();
  // The delay keeps the first request unanswered while the second tap is made.
  server->faults().add({.f = "modifyUserPwd", .delaySeconds = 0.3});
  auto confirm = zt::findButton(screen->view(), "确定");
  ASSERT_TRUE(press(confirm));
  ASSERT_TRUE(press(confirm));
  // Collects each new toast text in the order shown. A failure following the success would appear
  // as a second entry; a repeat of the same text is not added, which is why the calls are compared
  // as well.
  std::vector<std::string> shown;
  runUntil(
      [&] {
        const std::string text = hudText();
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        // The form being gone is not enough to stop at: the wait also needs an empty request
        // collection, so that the answer to a wrongly sent second request would still be seen.
        return stack->viewControllers().size() == 1 && calledFunctions().size() >= 1 &&
               ZEVO_DataManager::sharedDataManager().requestColection().empty();
      },
      10);
  settle();
  EXPECT_EQ(calledFunctions(), (std::vector<std::string>{"modifyUserPwd"}));
  EXPECT_EQ(shown, (std::vector<std::string>{ModifyPasswordViewController::kChangedText}));
  bool done = false;
  DataCenter::sharedDataCenter().modifyUserPassword("newpass6", kDemoPassword, [&] { done = true; }, nullptr);
  ASSERT_TRUE(runUntil([&] { return done; }, 10));
}

// Three spaces count as a nickname: they are sent untrimmed and stored as they are. Only the empty
// field, tried at the end, is stopped before sending.
TEST_F(ProfileScreensTest, TheNicknameGoesAsTypedAndTheRecordTakesIt) {
  const std::vector<std::string> nicknames = {"电影迷小王", "   "};
  for (const auto& nick : nicknames) {
    SCOPED_TRACE("[" + nick + "]");
    auto screen = pushLoggedIn<ModifyNickViewController>();
    EXPECT_EQ(screen->title(), "修改昵称");
    zt::type(screen->cell()->textField(), nick);
    ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
    waitForReplies();
    EXPECT_EQ(lastParam("modifyNickName", "nickName"), nick);
    EXPECT_EQ(DataCenter::sharedDataCenter().getUserNickname(), nick);
    EXPECT_EQ(hudText(), ModifyNickViewController::kChangedText);
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 1;
        },
        5));
  }
  // The last nickname stored was three spaces, so the demo name is put back through the service.
  bool restored = false;
  DataCenter::sharedDataCenter().modifyNickName(
      kDemoNickName, [&] { restored = true; }, nullptr);
  ASSERT_TRUE(runUntil([&] { return restored; }, 10));
  // An empty field sends nothing.
  server->journal().clear();
  auto screen = pushLoggedIn<ModifyNickViewController>();
  // This clear has to follow pushLoggedIn, since logging in calls the service too and the check
  // below expects no calls whatever.
  server->journal().clear();
  ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
  settle();
  EXPECT_EQ(hudText(screen->view()), ModifyNickViewController::kEmptyText);
  EXPECT_TRUE(calledFunctions().empty());
}

TEST_F(ProfileScreensTest, ANicknameTheServiceRefusesKeepsTheScreen) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"code":1402,"msg":"昵称含有不允许的字词"})", "昵称含有不允许的字词"},
      {R"({"code":1402})", "无返回信息"},
  };
  for (const auto& [body, toast] : cases) {
    SCOPED_TRACE(toast);
    auto screen = pushLoggedIn<ModifyNickViewController>();
    // Read once the log-in is done, so that it is the logged-in user's name the refusal must leave
    // unchanged.
    const auto before = DataCenter::sharedDataCenter().getUserNickname();
    server->faults().clear();
    server->faults().add({.f = "modifyNickName", .body = body});
    zt::type(screen->cell()->textField(), "坏名字");
    ASSERT_TRUE(press(zt::findButton(screen->view(), "确定")));
    waitForReplies();
    EXPECT_EQ(hudText(), toast);
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_EQ(DataCenter::sharedDataCenter().getUserNickname(), before);
  }
}

// Each button stores its own choice, tells the opener once and closes the picker.
TEST_F(ProfileScreensTest, TheAvatarPickerStoresTheChoiceOfEachButton) {
  // Three numberings run side by side. The third button, at index 2, has tag 102, shows the image
  // for choice 3 and stores 3 under "headerImage".
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    auto picker = pushLoggedIn<ChangeHeaderImageController>();
    EXPECT_EQ(picker->title(), "更换头像");
    int told = 0;
    picker->changeImageBlock = [&] { ++told; };
    const auto& button = picker->buttons()[static_cast<std::size_t>(i)];
    EXPECT_EQ(button->tag(), 100 + i);
    EXPECT_EQ(button->currentBackgroundImage(), ChangeHeaderImageController::imageForChoice(i + 1));
    // Two missing images would compare equal above, so the image is also required to exist.
    ASSERT_TRUE(button->currentBackgroundImage());
    ASSERT_TRUE(press(button));
    settle();
    EXPECT_EQ(fnd::UserDefaults::standard().integerForKey("headerImage"), i + 1);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(runUntil(
        [&] {
          settle();
          return stack->viewControllers().size() == 1;
        },
        5));
  }
  // Two rows of three inside the panel.
  auto picker = pushLoggedIn<ChangeHeaderImageController>();
  // Buttons 0 and 2 share a row and button 3 starts the next, 94 points lower. The right edge of
  // button 2 must stay short of the panel's own width.
  const auto& b = picker->buttons();
  EXPECT_EQ(b[0]->frame().origin.y, b[2]->frame().origin.y);
  EXPECT_EQ(b[3]->frame().origin.y - b[0]->frame().origin.y, 94);
  EXPECT_LT(b[2]->frame().origin.x + b[2]->frame().size.width, b[2]->superview()->bounds().size.width);
}

struct LogOutCase {
  const char* name;
  standin::Fault fault;
  std::vector<std::string> blocks;
  bool loggedOut;
};

// The log-out's outcomes as a screen sees them: which blocks run, in which order, and where
// the user stands afterwards.
TEST_F(ProfileScreensTest, LogOutOutcomes) {
  // A cut connection still logs the user out locally, and both blocks run, finished before failed.
  // A reply with a code such as 917 or 1501 runs the failed block alone and leaves the user logged
  // in.
  const LogOutCase cases[] = {
      {"code 0", {}, {"finished"}, true},
      {"no code", {.f = "userloginout", .body = "{}"}, {"finished"}, true},
      {"cut connection", {.f = "userloginout", .closeAfterBytes = 0}, {"finished", "failed"}, true},
      {"log in again",
       {.f = "userloginout", .body = R"({"code":917,"msg":"请重新登录"})"},
       {"failed 917"},
       false},
      {"another code",
       {.f = "userloginout", .body = R"({"code":1501,"msg":"请稍后再试"})"},
       {"failed 1501"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Logged in anew for each row, because the rows before may have ended the session.
    logInDemo();
    server->faults().clear();
    if (!c.fault.f.empty()) server->faults().add(c.fault);
    std::vector<std::string> blocks;
    PersonCenterModel model;
    model.LogOutWithFinishBlock([&] { blocks.push_back("finished"); },
                                [&](const std::optional<ServiceError>& error) {
                                  // The code is written into the label only for rows that keep the
                                  // user logged in. For the cut connection it is left out, so that
                                  // row does not depend on which code a transport error brings.
                                  blocks.push_back(error && error->code > 0 && !c.loggedOut
                                                       ? "failed " + std::to_string(error->code)
                                                       : "failed");
                                });
    waitForReplies();
    EXPECT_EQ(blocks, c.blocks);
    EXPECT_EQ(DataCenter::sharedDataCenter().isLogin(), !c.loggedOut);
    // The stored flag is checked beside the data center's own answer, since the two must not
    // disagree after a log-out.
    EXPECT_EQ(fnd::UserDefaults::standard().boolForKey("isLogin"), !c.loggedOut);
  }
}

// Despite its name, leftMenuShow on a pushed page goes back: the stack drops from two screens to
// the root alone.
TEST_F(ProfileScreensTest, BackFromAUserCentrePagePopsIt) {
  auto page = pushLoggedIn<PersonCenterBaseViewController>();
  EXPECT_EQ(stack->viewControllers().size(), 2u);
  page->leftMenuShow();
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        return stack->viewControllers().size() == 1;
      },
      5));
}

}  // namespace
}  // namespace at
