/*
 * Covers the two halves of a WeChat log-in. The /sns requests go unsigned and trade a code for
 * tokens, then tokens for the user. The service's own log-in is signed like other service calls
 * and also carries two digests derived from the partner identifier and the user id. Both tests
 * first settle what is refused and with which code, then compare accepted replies with the
 * constants and functions of standin::wechat.
 */
#include <algorithm>
#include <cctype>

#include "tests/standin/StandinFixture.hpp"
#include "tools/standin/handlers/WechatUsers.hpp"

namespace standin_test {
namespace {

class WechatTest : public StandinFixture {
 protected:
  static std::string upperMd5(const std::string& text) {
    std::string hex = md5(text);
    // The parameter is unsigned char because toupper is undefined for negative values.
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
  }
  // The service's log-in for a WeChat user, signed, its items already in sorted order.
  fnd::Json otherUserLogin(const std::string& appnId, const std::string& key, const std::string& secret,
                           const std::string& userid) {
    // One string serves as both the query and the text to sign. That holds only while the items
    // stay in byte order and no value needs percent-encoding.
    const std::string items = "ac=login&appnId=" + appnId + "&f=otheruserlogin&roamSystemKey=" + key +
                              "&roamSystemSecret=" + secret + "&userid=" + userid;
    return getJson(signedTarget("/cpms/Internet", items, items));
  }
};

TEST_F(WechatTest, TheOpenPlatformChecksTheApplicationTheCodeAndTheTokens) {
  const std::string app = std::string("appid=") + kWechatAppId;
  const std::string token = "/sns/oauth2/access_token?" + app + "&secret=" + kWechatSecret;
  struct Refusal {
    std::string target;
    int errcode;
  };
  // Each request spoils one thing: the application id, the secret, the code left out, the grant
  // type, the refresh token, the access token.
  const Refusal refusals[] = {
      {"/sns/oauth2/access_token?appid=wx0&secret=" + std::string(kWechatSecret) +
           "&code=c1&grant_type=authorization_code",
       40013},
      {"/sns/oauth2/access_token?" + app + "&secret=0&code=c1&grant_type=authorization_code", 40125},
      {token + "&grant_type=authorization_code", 41008},
      {token + "&code=c1&grant_type=refresh_token", 40002},
      {"/sns/oauth2/refresh_token?" + app + "&grant_type=refresh_token&refresh_token=unknown", 40030},
      {"/sns/userinfo?access_token=unknown&openid=" + std::string(standin::wechat::kOpenId), 40001},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.target);
    fnd::Json reply = getJson(r.target);
    // A reply without errcode reads as 0 and fails, since every expected code is nonzero.
    EXPECT_EQ(reply.value("errcode", 0), r.errcode) << reply.dump();
    EXPECT_FALSE(reply.contains("access_token"));
  }

  // A code serves once; the refresh token renews the access token, which reads the user.
  fnd::Json tokens = getJson(token + "&code=c%261&grant_type=authorization_code");
  ASSERT_TRUE(tokens.contains("access_token")) << tokens.dump();
  EXPECT_EQ(tokens.value("openid", ""), standin::wechat::kOpenId);
  // The same code again, c&1 once decoded, is refused because the request above used it up.
  EXPECT_EQ(getJson(token + "&code=c%261&grant_type=authorization_code").value("errcode", 0), 40163);
  fnd::Json renewed = getJson("/sns/oauth2/refresh_token?" + app + "&grant_type=refresh_token&refresh_token=" +
                              tokens.value("refresh_token", ""));
  ASSERT_TRUE(renewed.contains("access_token")) << renewed.dump();
  EXPECT_EQ(renewed.value("refresh_token", ""), tokens.value("refresh_token", ""));
  // Built on the renewed access token, so reading the user below also proves that the renewal gave
  // a working one.
  const std::string info = "/sns/userinfo?access_token=" + renewed.value("access_token", "");
  // The token is good but belongs to another openid, hence 40003 and not the 40001 of an unknown
  // token.
  EXPECT_EQ(getJson(info + "&openid=o-other").value("errcode", 0), 40003);
  fnd::Json user = getJson(info + "&openid=" + standin::wechat::kOpenId);
  EXPECT_EQ(user.value("unionid", ""), standin::wechat::kUnionId) << user.dump();
  EXPECT_FALSE(user.contains("errcode"));
}

TEST_F(WechatTest, TheServiceLogsInAWechatUserWithTheDigestsOfThePartner) {
  const std::string user = standin::wechat::kUnionId;
  const std::string key = upperMd5(std::string(kWechatPartnerId) + "_key_" + user);
  const std::string secret = upperMd5(std::string(kWechatPartnerId) + "_secret_" + user);
  struct Case {
    const char* name;
    std::string appnId, key, secret, userid;
    int code;
  };
  // The digests of "no userid" are the right ones for an empty id, so its 4050 is about the
  // missing id alone. "lower-case key" has the right digest in the wrong case, which shows that
  // the comparison is exact.
  const Case cases[] = {
      {"right", kWechatPartnerId, key, secret, user, 0},
      {"no userid", kWechatPartnerId, upperMd5(std::string(kWechatPartnerId) + "_key_"),
       upperMd5(std::string(kWechatPartnerId) + "_secret_"), "", 4050},
      {"another partner", "00000000000000000000000000000000", key, secret, user, 1001},
      {"lower-case key", kWechatPartnerId, md5(std::string(kWechatPartnerId) + "_key_" + user), secret, user, 1001},
      {"key and secret swapped", kWechatPartnerId, secret, key, user, 1001},
      {"another user's digests", kWechatPartnerId, key, secret, "u-other", 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The request signature is correct in every case, so a refusal comes from the log-in check and
    // not from the signature.
    fnd::Json reply = otherUserLogin(c.appnId, c.key, c.secret, c.userid);
    EXPECT_EQ(reply.value("code", -1), c.code) << reply.dump();
    if (c.code == 0) {
      EXPECT_FALSE(reply["info"].value("uid", "").empty());
      EXPECT_EQ(reply["info"].value("nickName", ""), standin::wechat::nickNameFor(user));
    } else {
      EXPECT_FALSE(reply.contains("info"));
    }
  }
}

}  // namespace
}  // namespace standin_test
