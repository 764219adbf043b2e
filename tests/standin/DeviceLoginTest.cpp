/*
 * Checks the device log-in: the token and proxy addresses it answers, and which log-in keys it
 * accepts. keyOf makes the key from a time, and login sends it in a request signed at a time of
 * its own, so a test can set the two apart. A good key brings a new token, a bad or missing one
 * code 4004 and no token.
 */
#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

class DeviceLoginTest : public StandinFixture {
 protected:
  // The log-in key as the client makes it: MD5 of secret, separator, app id, separator, time.
  static std::string keyOf(const std::string& time, const std::string& separator = "|") {
    return md5(std::string(kSecret) + separator + kAppId + separator + time);
  }
  // The device log-in request, signed at `time`, carrying `loginKey` (none when empty).
  fnd::Json login(const std::string& time, const std::string& loginKey) {
    std::string wire = "os=Linux%406&appid=test-app&ac=login&f=mobilelogin_v2";
    std::string items = "ac=login&appid=test-app&f=mobilelogin_v2";
    // An empty key leaves the parameter out altogether. In the signed text loginKey stands between
    // `f` and `os`, so it is added before `os` follows.
    if (!loginKey.empty()) {
      wire += "&loginKey=" + loginKey;
      items += "&loginKey=" + loginKey;
    }
    items += "&os=Linux@6";
    return getJson(signedTarget("/Internet", wire, items, time));
  }
};

TEST_F(DeviceLoginTest, AnswersATokenAndProxiesPointingBackAtItself) {
  fnd::Json reply = login(kTime, keyOf(kTime));
  ASSERT_EQ(reply.value("code", -1), 0) << reply.dump();
  std::string token = reply.value("token", "");
  EXPECT_EQ(token.size(), 32u);
  std::string self = "http://127.0.0.1:" + std::to_string(server_->port());
  EXPECT_EQ(reply["proxy"]["apihost"], self);
  EXPECT_EQ(reply["proxy"]["imghost"], self);
  EXPECT_NE(login(kTime, keyOf(kTime)).value("token", ""), token) << "every log-in gets a token of its own";
}

TEST_F(DeviceLoginTest, ChecksTheLoginKey) {
  struct Case {
    const char* name;
    std::string time;
    std::string key;
    int code;
    std::string msg;
  };
  // The key may be as old as one second before the signature, but not two, and not newer. One
  // second before 20240101000000 is 20231231235959, which takes calendar arithmetic: subtracting 1
  // from the digits would give 20240100999999.
  const Case cases[] = {
      {"key of the signature's second", kTime, keyOf(kTime), 0, ""},
      {"key of the second before", kTime, keyOf("20240102030404"), 0, ""},
      {"the second before crosses a year", "20240101000000", keyOf("20231231235959"), 0, ""},
      {"two seconds before", kTime, keyOf("20240102030403"), 4004, "登录密钥错误"},
      {"the second after", kTime, keyOf("20240102030406"), 4004, "登录密钥错误"},
      {"another separator", kTime, keyOf(kTime, ","), 4004, "登录密钥错误"},
      {"no key", kTime, "", 4004, "缺少登录密钥"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fnd::Json reply = login(c.time, c.key);
    EXPECT_EQ(reply.value("code", -1), c.code);
    if (c.code != 0) {
      EXPECT_EQ(reply.value("msg", ""), c.msg);
      EXPECT_FALSE(reply.contains("token"));
    }
  }
}

}  // namespace
}  // namespace standin_test
