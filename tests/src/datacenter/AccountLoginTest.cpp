// Log-in and log-out over the stand-in: the current record, the archive that never holds the
// password, the keychain item, and the record read back by a new process.
#include <gtest/gtest.h>

#include <regex>

#include "platform/foundation/UserDefaults.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "tests/src/datacenter/AccountFixture.hpp"

namespace dct {
namespace {

constexpr const char* kName = "13800000001";
// The space and the non-ASCII letter would expose a step that mangles the password on its way to
// the server, the keychain or back.
constexpr const char* kPassword = "pa55 wörd";

class AccountLoginTest : public AccountFixture {
 protected:
  void SetUp() override {
    // The base set-up clears the server's accounts, so it has to run before the account is added.
    AccountFixture::SetUp();
    addAccount(kName, kPassword, "小明");
  }
  static bool isLoginOnDisk() {
    // Reading the file again first makes the answer reflect what was written out, not just the
    // value held in memory.
    fnd::UserDefaults::standard().reload();
    return fnd::UserDefaults::standard().boolForKey(DataCenterAccount::kIsLoginKey);
  }
};

TEST_F(AccountLoginTest, LoginKeepsTheRecordAsTheRememberChoiceSays) {
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "remembering on" : "remembering off");
    // Both passes share one fixture, so the second must not see what the first left. Without the
    // clearing, the password saved while remembering was on would still be in the keychain when
    // the second pass expects none.
    restart();
    ZEVO_Utils::delete_(DataCenterAccount::kUserInfoKeychainKey);
    fnd::UserDefaults::standard().remove(DataCenterAccount::kUserInfoDefaultsKey);
    setRememberingPassword(remember);

    AccountOutcome out = login(kName, kPassword);
    ASSERT_EQ(out.order, "F");
    // Pointers are compared here: the block must receive the very object the data centre holds,
    // not an equal copy.
    ASSERT_EQ(out.user, dc().userInfo()) << "the finished block gets the current record";
    EXPECT_TRUE(dc().isLogin());
    EXPECT_TRUE(isLoginOnDisk());
    const UserInfo& user = *out.user;
    EXPECT_EQ(user.accountNo(), kName);
    EXPECT_EQ(user.pwd(), kPassword) << "the password stays in memory";
    EXPECT_EQ(user.nickName(), "小明");
    EXPECT_EQ(user.uid(), std::string("u-") + kName);
    ASSERT_TRUE(user.createDate());
    // The expected form is a date, a time and a fixed zero offset, such as "2023-11-14 22:13:20
    // +0000".
    EXPECT_TRUE(std::regex_match(*user.createDate(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \+0000)")))
        << *user.createDate();
    EXPECT_EQ(dc().getUserNickname(), "小明");

    fnd::Json archive = storedArchive();
    ASSERT_TRUE(archive.is_object()) << archive;
    EXPECT_EQ(archive["pwd"], "") << "the archive never holds the password";
    // Looking at each top-level value catches the password even if it were stored under some other
    // key than "pwd".
    for (const auto& [key, value] : archive.items()) EXPECT_NE(value, kPassword) << key;
    EXPECT_EQ(archive["accountNo"], kName);
    EXPECT_EQ(archive["nickName"], "小明");
    if (remember) {
      EXPECT_EQ(archive["uid"], std::string("u-") + kName);
      EXPECT_EQ(archive["createDate"], *user.createDate());
      EXPECT_EQ(keychainPassword(), kPassword);
    } else {
      EXPECT_TRUE(archive["uid"].is_null()) << "only account and nickname are kept";
      EXPECT_TRUE(archive["createDate"].is_null());
      EXPECT_EQ(keychainPassword(), std::nullopt);
    }

    restart();
    EXPECT_FALSE(dc().isLogin()) << "a new process starts logged out";
    EXPECT_FALSE(dc().userInfo()->accountNo());
    // The flag in the file and the state in memory part ways here: the file still says logged in,
    // while the new data centre does not take that over.
    EXPECT_TRUE(isLoginOnDisk());
    auto stored = storedRecord();
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, dc().userInfo()) << "reading the stored record leaves the current one alone";
    EXPECT_FALSE(dc().userInfo()->accountNo());
    EXPECT_EQ(stored->accountNo(), kName);
    EXPECT_EQ(stored->nickName(), "小明");
    // The archive's "pwd" is empty, so after a restart the password can only have come from the
    // keychain item. With remembering off it reads as an empty string, whereas the uid is missing
    // altogether.
    EXPECT_EQ(stored->pwd(), remember ? kPassword : "");
    EXPECT_EQ(stored->uid(), remember ? std::optional<std::string>(std::string("u-") + kName) : std::nullopt);
    EXPECT_FALSE(stored->channelType());
  }
}

TEST_F(AccountLoginTest, NothingStoredReadsAsNoRecord) {
  // Besides the null pointer, storedRecord checks that the finished block ran exactly once and the
  // failed block did not, so absent and damaged records alike must count as an ordinary answer.
  EXPECT_EQ(storedRecord(), nullptr);
  // Damaged records: no archive at all, and a map announcing more entries than memory holds,
  // which the archive reader reports by throwing.
  for (const std::string& damaged : {std::string("not an archive"), std::string("\xbb\x65\x26\x6f:\"{cd0,\"info\":\"x\"}")}) {
    fnd::UserDefaults::standard().setBytes(DataCenterAccount::kUserInfoDefaultsKey, damaged);
    EXPECT_EQ(storedRecord(), nullptr);
  }
}

TEST_F(AccountLoginTest, ReplyWithoutNicknameTakesTheAccount) {
  // The canned reply replaces the server's own, so the nickname stored with the account is not
  // sent. The account name has to fill in, and the numeric uid 7 has to come out as the text "7".
  server->faults().add({.ac = "login", .f = "userlogin", .body = R"({"code":0,"info":{"uid":7}})"});
  AccountOutcome out = login(kName, kPassword);
  ASSERT_EQ(out.order, "F");
  EXPECT_EQ(out.user->nickName(), kName);
  EXPECT_EQ(out.user->uid(), "7");
}

TEST_F(AccountLoginTest, FailedLoginsLeaveTheStoredRecord) {
  ASSERT_EQ(login(kName, kPassword).order, "F");
  const fnd::Json archive = storedArchive();

  struct Case {
    const char* name;
    std::string body;  // empty: the stand-in's own answer to a wrong password
    // -1 leaves the connection alone; 0 closes it before a single byte of the reply.
    int closeAfterBytes;
    int reLogin;
    std::optional<long long> code;  // of the error in the failed block; none: no block
    std::optional<std::string> text;
  };
  // The rows pin down how a reply's code and message are read. The text "5" becomes the number 5,
  // and a null code becomes -1. A null message gets a default text, while a missing one gives no
  // error, except for code 917. A code of -1e300 is held at the smallest long long, written as a
  // subtraction because its magnitude does not fit a positive literal.
  const Case cases[] = {
      {"wrong password", "", -1, 0, 1001, "用户名或密码错误"},
      {"log in again", R"({"code":917,"msg":"请重新登录"})", -1, 1, 917, "请重新登录"},
      {"log in again, no message", R"({"code":917})", -1, 1, 917, "无返回信息"},
      {"null code", R"({"code":null,"msg":"x"})", -1, 0, -1, "数据错误"},
      {"code without message", R"({"code":"5"})", -1, 0, std::nullopt, std::nullopt},
      {"null message", R"({"code":"5","msg":null})", -1, 0, 5, "无返回信息"},
      {"not JSON", "<html>502 Bad Gateway</html>", -1, 0, 0, "无数据"},
      {"code out of range", R"({"code":-1e300,"msg":"x"})", -1, 0, -9223372036854775807LL - 1, "x"},
      {"no network", "", 0, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a successful log-in, so what a failure did to the current record does
    // not reach the next case. It also relies on a fault being used up by one request.
    ASSERT_EQ(login(kName, kPassword).order, "F");
    if (!c.body.empty()) server->faults().add({.ac = "login", .f = "userlogin", .body = c.body});
    if (c.closeAfterBytes >= 0) server->faults().add({.ac = "login", .f = "userlogin", .closeAfterBytes = 0});
    // Only the first case sends a wrong password. "no network" has an empty body too, but its
    // closeAfterBytes of 0 keeps the right one.
    AccountOutcome out = login(kName, c.body.empty() && c.closeAfterBytes < 0 ? "wrong" : kPassword);

    EXPECT_EQ(out.finished, 0);
    EXPECT_EQ(out.reLogin, c.reLogin);
    ASSERT_EQ(out.failed, 1) << "every log-in ends with one answer";
    if (c.code) {
      ASSERT_TRUE(out.error);
      EXPECT_EQ(out.error->domain, "cn.wopral.error.domain");
      EXPECT_EQ(out.error->code, *c.code);
      EXPECT_EQ(out.error->localizedDescription, *c.text);
    } else if (c.closeAfterBytes == 0) {
      ASSERT_TRUE(out.error) << "the transport error";
      EXPECT_NE(out.error->domain, "cn.wopral.error.domain");
      EXPECT_EQ(dc().userInfo()->nickName(), "") << "a transport failure clears nickname and uid";
      EXPECT_EQ(dc().userInfo()->uid(), "");
      // The account number survives in memory, and the checks below show that the archive and the
      // keychain keep what a later start needs.
      EXPECT_EQ(dc().userInfo()->accountNo(), kName);
    } else if (out.failed) {
      EXPECT_FALSE(out.error) << "a refusal without a message fails with no error";
    }
    EXPECT_EQ(storedArchive(), archive);
    EXPECT_EQ(keychainPassword(), kPassword);
  }
}

TEST_F(AccountLoginTest, LogoutWithoutNetworkLogsOutOnTheDeviceAndReportsBoth) {
  ASSERT_EQ(login(kName, kPassword).order, "F");
  server->faults().add({.ac = "login", .f = "userloginout", .closeAfterBytes = 0});

  AccountOutcome out = logout();
  EXPECT_EQ(out.order, "FX") << "finished, then failed with the transport error";
  ASSERT_TRUE(out.error);
  EXPECT_NE(out.error->domain, "cn.wopral.error.domain");
  // Logging out does not depend on the server's consent here: with no reply at all, both the state
  // in memory and the flag on disk are cleared.
  EXPECT_FALSE(dc().isLogin());
  EXPECT_FALSE(isLoginOnDisk());
  EXPECT_EQ(dc().userInfo()->nickName(), "");
  EXPECT_EQ(dc().userInfo()->uid(), "");

  auto stored = storedRecord();
  ASSERT_NE(stored, nullptr) << "the stored record and password stay";
  EXPECT_EQ(stored->pwd(), kPassword);
}

TEST_F(AccountLoginTest, LogoutRepliesDecideWhetherTheUserIsLoggedOut) {
  struct Case {
    const char* name;
    const char* body;  // null: the stand-in's own answer
    const char* order;
    int reLogin;
    bool loggedOut;
  };
  // Only an agreed log-out, or a lost connection as in the test above, logs the user out. Replies
  // with an error code, 917 included, leave the log-in as it was, and only 917 also posts the
  // re-login notification.
  const Case cases[] = {
      {"agreed", nullptr, "F", 0, true},
      {"log in again", R"({"code":917})", "X", 1, false},
      {"refused", R"({"code":3,"msg":"退出失败"})", "X", 0, false},
      {"refused, null message", R"({"code":3,"msg":null})", "X", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The agreed case ends logged out, so each round logs in again to have something to lose.
    ASSERT_EQ(login(kName, kPassword).order, "F");
    if (c.body) server->faults().add({.ac = "login", .f = "userloginout", .body = c.body});
    AccountOutcome out = logout();
    EXPECT_EQ(out.order, c.order);
    EXPECT_EQ(out.reLogin, c.reLogin);
    EXPECT_EQ(dc().isLogin(), !c.loggedOut);
    EXPECT_EQ(isLoginOnDisk(), !c.loggedOut);
    if (std::string(c.order) == "X") {
      ASSERT_TRUE(out.error);
      EXPECT_EQ(out.error->code, c.reLogin ? 917 : 3);
      // Wrapping the literal in std::string compares the text instead of the pointers. A row
      // expecting "X" needs a body, because comparing a null pointer with a string is undefined.
      EXPECT_EQ(out.error->localizedDescription,
                c.body == std::string(R"({"code":3,"msg":"退出失败"})") ? "退出失败" : "无返回信息");
    }
  }
}

}  // namespace
}  // namespace dct
