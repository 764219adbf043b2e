// Registration, password reset, nickname and password changes over the stand-in, and what the
// next automatic log-in (the stored record with its saved password) finds afterwards.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "tests/src/datacenter/AccountFixture.hpp"

namespace dct {
namespace {

constexpr const char* kChangingName = "13900000002";
constexpr const char* kChangingPassword = "old-secret";
constexpr const char* kNewPassword = "new-secret";

class AccountChangesTest : public AccountFixture {
 protected:
  // What start-up does: log in with the stored record and its saved password.
  AccountOutcome automaticLogin() {
    // With no stored record the outcome stays empty, so a test that expects "F" fails there
    // instead of following a null pointer.
    auto stored = storedRecord();
    if (!stored) return {};
    // The archive's own password field is blank; the password read here has been put back from the
    // saved one. A missing value goes to the server as an empty string and is left for it to
    // refuse.
    return login(stored->accountNo().value_or(""), stored->pwd().value_or(""));
  }
};

TEST_F(AccountChangesTest, RegistrationLogsIn) {
  // The server must know the code before the request comes. It is filed under the phone number and
  // a purpose, "register" here and "getResetPwdCode" for a reset.
  giveCheckCode(kChangingName, "register", "246810");
  AccountOutcome out = registerUser(kChangingName, kChangingPassword, "246810");

  EXPECT_EQ(out.order, "F");
  EXPECT_EQ(serverPassword(kChangingName), kChangingPassword);
  EXPECT_TRUE(dc().isLogin());
  EXPECT_EQ(dc().userInfo()->accountNo(), kChangingName);
  // Registering goes on to a log-in with the same name and password, which is what leaves a
  // current user and a saved password behind.
  EXPECT_EQ(keychainPassword(), kChangingPassword);
  auto huds = windowHuds();
  ASSERT_EQ(huds.size(), 1u) << "the caller hides the registration HUD";
  EXPECT_EQ(huds[0]->labelText(), "正在注册...");
  // Text mode would be a plain message; this one has to be the waiting kind, which stays until
  // somebody hides it.
  EXPECT_NE(huds[0]->mode(), ui::ProgressHUD::Mode::Text);
  // Half a minute passes to show that the HUD has no time limit of its own.
  advance(30);
  EXPECT_EQ(windowHuds().size(), 1u);
}

TEST_F(AccountChangesTest, RegistrationFailures) {
  // A wrong check code: the service's refusal.
  giveCheckCode(kChangingName, "register", "246810");
  AccountOutcome refused = registerUser(kChangingName, kChangingPassword, "000000");
  EXPECT_EQ(refused.order, "X");
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code, 1003);
  EXPECT_EQ(refused.error->localizedDescription, "验证码错误");
  EXPECT_FALSE(dc().isLogin());

  // Registered, but the log-in after it fails: its error is the registration's.
  giveCheckCode(kChangingName, "register", "246810");
  server->faults().add(
      {.ac = "login", .f = "userlogin", .body = R"({"code":1001,"msg":"用户名或密码错误"})"});
  AccountOutcome loginFailed = registerUser(kChangingName, kChangingPassword, "246810");
  EXPECT_EQ(loginFailed.order, "X");
  ASSERT_TRUE(loginFailed.error);
  EXPECT_EQ(loginFailed.error->code, 1001);
  EXPECT_EQ(loginFailed.error->localizedDescription, "用户名或密码错误");
  // The account exists although the outcome is a failure: a log-in that fails does not undo the
  // registration.
  EXPECT_EQ(serverPassword(kChangingName), kChangingPassword);
  EXPECT_FALSE(dc().isLogin());
}

// A registration or a reset always answers: a refusal without a message, a reply that is no
// JSON, and no network at all each end in the failed block, and the registering HUD goes.
TEST_F(AccountChangesTest, RegistrationAndResetAlwaysAnswer) {
  struct Case {
    const char* name;
    const char* body;  // null: the connection is cut before the reply
    long long code;    // of the client's error; 0 with `transport`
    const char* text;
    bool transport;
  };
  const Case cases[] = {
      {"refused without a message", R"({"code":1003})", 1003, "无返回信息", false},
      {"refused with a null message", R"({"code":1003,"msg":null})", 1003, "无返回信息", false},
      {"not JSON", "<html>oops</html>", 0, "无数据", false},
      {"no network", nullptr, 0, "", true},
  };
  // The reset needs an existing account, whose password must come through every round unchanged.
  // Registration uses another number, 13900000000.
  addAccount(kChangingName, kChangingPassword);
  for (const Case& c : cases) {
    for (const char* f : {"userRegister", "resetUserPwd"}) {
      SCOPED_TRACE(testing::Message() << c.name << " / " << f);
      if (c.body)
        server->faults().add({.ac = "user", .f = f, .body = c.body});
      else
        server->faults().add({.ac = "user", .f = f, .closeAfterBytes = 0});
      // The same faults go to both operations; this picks which one to call and whether a HUD is
      // expected.
      const bool registering = std::string(f) == "userRegister";
      AccountOutcome out = registering ? registerUser("13900000000", kChangingPassword, "246810")
                                       : resetPassword(kChangingName, kNewPassword, "135790");
      EXPECT_EQ(out.order, "X");
      ASSERT_TRUE(out.error);
      if (c.transport) {
        // A cut connection is reported by the layer below, so the test asks just that the error is
        // not in the client's own domain and leaves its code and text open.
        EXPECT_NE(out.error->domain, "cn.wopral.error.domain");
      } else {
        EXPECT_EQ(out.error->code, c.code);
        EXPECT_EQ(out.error->localizedDescription, c.text);
      }
      if (registering && !c.transport) EXPECT_TRUE(windowHuds().empty()) << "the HUD goes with the refusal";
      EXPECT_EQ(serverPassword(kChangingName), kChangingPassword);
      EXPECT_FALSE(dc().isLogin());
      // Clears what this round left on the window, so the next round's check for no HUD is not
      // upset by an old one.
      ZEVOAlertView::hideAllHudViewWithAnimated(false);
    }
  }
}

TEST_F(AccountChangesTest, ResetSavesTheNewPasswordForTheNextAutomaticLogin) {
  addAccount(kChangingName, kChangingPassword, "阿强");
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
  giveCheckCode(kChangingName, "getResetPwdCode", "135790");

  AccountOutcome out = resetPassword(kChangingName, kNewPassword, "135790");
  ASSERT_EQ(out.order, "F");
  EXPECT_EQ(serverPassword(kChangingName), kNewPassword);
  EXPECT_EQ(dc().userInfo()->pwd(), kNewPassword);
  EXPECT_EQ(keychainPassword(), kNewPassword);
  // The password is kept in the keychain and the archive's field stays blank, even right after a
  // reset has saved a new one.
  EXPECT_EQ(storedArchive()["pwd"], "");
  // Saving the new password must not cost the record its other fields.
  EXPECT_EQ(storedArchive()["nickName"], "阿强");

  restart();
  // The server now accepts "new-secret" alone, so this fails if the reset left the old password in
  // the keychain.
  EXPECT_EQ(automaticLogin().order, "F");
}

TEST_F(AccountChangesTest, ResetKeepsThePasswordWithItsOwnAccount) {
  addAccount(kChangingName, kChangingPassword);
  addAccount("13700000003", "other-secret");

  // Nobody logged in (a new process): the stored pair names the account that was reset.
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
  // After this there is no current user, so the reset can tell whose password it is changing just
  // by the account number in the stored record.
  restart();
  giveCheckCode(kChangingName, "getResetPwdCode", "111111");
  ASSERT_EQ(resetPassword(kChangingName, kNewPassword, "111111").order, "F");
  EXPECT_EQ(storedArchive()["accountNo"], kChangingName);
  EXPECT_EQ(keychainPassword(), kNewPassword);
  restart();
  // Besides checking the saved pair, this logs the first account in again, which the second half
  // below depends on.
  EXPECT_EQ(automaticLogin().order, "F");

  // Logged in as one account while another one's password is reset: the record and its saved
  // password stay those of the logged-in account.
  giveCheckCode("13700000003", "getResetPwdCode", "222222");
  ASSERT_EQ(resetPassword("13700000003", "fresh-secret", "222222").order, "F");
  EXPECT_EQ(serverPassword("13700000003"), "fresh-secret");
  EXPECT_EQ(dc().userInfo()->pwd(), kNewPassword);
  EXPECT_EQ(storedArchive()["accountNo"], kChangingName);
  // Had the reset saved "fresh-secret" here, the first account's record would be paired with the
  // other account's password and the next automatic log-in would be refused.
  EXPECT_EQ(keychainPassword(), kNewPassword);
  restart();
  EXPECT_EQ(automaticLogin().order, "F");
}

TEST_F(AccountChangesTest, ResetWithAWrongCodeChangesNothing) {
  addAccount(kChangingName, kChangingPassword);
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
  giveCheckCode(kChangingName, "getResetPwdCode", "135790");
  // The server holds 135790 and is sent 999999, so the refusal comes from the code and not from
  // the account.
  AccountOutcome out = resetPassword(kChangingName, kNewPassword, "999999");
  EXPECT_EQ(out.order, "X");
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->localizedDescription, "验证码错误");
  EXPECT_EQ(keychainPassword(), kChangingPassword);
  EXPECT_EQ(dc().userInfo()->pwd(), kChangingPassword);
}

TEST_F(AccountChangesTest, NicknameChangeShowsAtOnceButIsNotStored) {
  addAccount(kChangingName, kChangingPassword, "阿强");
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");

  EXPECT_EQ(modifyNickName("新的 昵称").order, "F");
  // The name shown comes from the user info in memory, which the change updates without a new
  // log-in. The space inside the name must also reach the server intact, as the next check shows.
  EXPECT_EQ(dc().getUserNickname(), "新的 昵称");
  EXPECT_EQ(server->state().with([](fnd::Json& store) { return store["accounts"][kChangingName]["nickName"]; }),
            "新的 昵称");
  restart();
  // The record is followed through its pointer in the next check, so a missing one has to stop the
  // test here.
  ASSERT_NE(storedRecord(), nullptr);
  EXPECT_EQ(storedRecord()->nickName(), "阿强") << "the stored record keeps the nickname of the last log-in";
}

TEST_F(AccountChangesTest, NicknameChangeAfterTheSessionEndedAsksForALogin) {
  addAccount(kChangingName, kChangingPassword, "阿强");
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
  // The log-out ends the session, and the request after it is refused with code 917.
  ASSERT_EQ(logout().order, "F");
  AccountOutcome out = modifyNickName("无效");
  // Both signals are needed: one request to log in again, and the failure for the caller that is
  // waiting.
  EXPECT_EQ(out.reLogin, 1);
  EXPECT_EQ(out.order, "X") << "the caller still gets its answer";
  ASSERT_TRUE(out.error);
  EXPECT_EQ(out.error->code, 917);
}

TEST_F(AccountChangesTest, PasswordChangeReplacesTheSavedPasswordWhileRemembering) {
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "remembering on" : "remembering off");
    // The first round leaves "new-secret" on the server, so the account is set up again with the
    // old password; otherwise the second round's log-in would fail.
    addAccount(kChangingName, kChangingPassword, "阿强");
    // Set before the log-in, because logging in is what saves the password or leaves it out.
    setRememberingPassword(remember);
    ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
    // Taken after the log-in, so any difference found later can come from the password change
    // alone.
    const fnd::Json archive = storedArchive();

    AccountOutcome out = modifyUserPassword(kChangingPassword, kNewPassword);
    ASSERT_EQ(out.order, "F");
    EXPECT_EQ(serverPassword(kChangingName), kNewPassword);
    EXPECT_EQ(dc().userInfo()->pwd(), kNewPassword);
    EXPECT_EQ(storedArchive(), archive) << "the archive is not rewritten";
    if (remember) {
      EXPECT_EQ(keychainPassword(), kNewPassword);
      restart();
      EXPECT_EQ(automaticLogin().order, "F") << "the next automatic log-in uses the new password";
    } else {
      // The first round left a password in the keychain, so finding none shows that the old entry
      // was removed and that the change did not write a new one.
      EXPECT_EQ(keychainPassword(), std::nullopt);
    }
  }
}

TEST_F(AccountChangesTest, PasswordChangeWithAWrongPasswordKeepsTheOldOne) {
  addAccount(kChangingName, kChangingPassword);
  ASSERT_EQ(login(kChangingName, kChangingPassword).order, "F");
  AccountOutcome out = modifyUserPassword("guess", kNewPassword);
  EXPECT_EQ(out.order, "X");
  ASSERT_TRUE(out.error);
  // A failed log-in has the same code 1001, so the text is what tells a wrong old password from a
  // wrong name or password.
  EXPECT_EQ(out.error->code, 1001);
  EXPECT_EQ(out.error->localizedDescription, "原密码错误");
  // A refused change must leave both copies on the device alone, or the next automatic log-in
  // would send a password the server never took.
  EXPECT_EQ(dc().userInfo()->pwd(), kChangingPassword);
  EXPECT_EQ(keychainPassword(), kChangingPassword);
}

}  // namespace
}  // namespace dct
