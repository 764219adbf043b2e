#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

class SignatureTest : public StandinFixture {
 protected:
  void SetUp() override {
    // The base goes first because it creates server_, which the next statement uses.
    StandinFixture::SetUp();
    // A function that answers the parameters as the service understood them.
    server_->faults().add(
        {.ac = "echo", .times = 0, .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
           fnd::Json params = fnd::Json::object();
           for (const auto& [key, value] : call.params) params[key] = value;
           return fnd::Json{{"code", 0}, {"params", params}};
         }});
  }
};

// A request and its expected verdict: code 0 means accepted, and msg is compared only for the
// other codes.
struct Case {
  const char* name;
  std::string target;
  int code;
  std::string msg;
};

// The third argument of signedTarget is the decoded, sorted text. Items compare as whole strings,
// not by key: '1' is below '=' and '=' is below 'b', so a1=2 comes before a=3, and a=3 before
// ab=1. An empty item counts too: ac=echo&&f=x sorts to "", ac=echo, f=x, which joins to
// &ac=echo&f=x.
TEST_F(SignatureTest, RecomputesTheSignatureFromTheDecodedSortedItems) {
  const std::string t = kTime;
  const Case cases[] = {
      {"plain items", signedTarget("/Internet", "f=x&ac=echo", "ac=echo&f=x"), 0, ""},
      {"values travel encoded and are signed raw",
       signedTarget("/Internet", "q=a%20b%26c%3Dd%2F%E4%B8%AD&ac=echo", "ac=echo&q=a b&c=d/中"), 0, ""},
      {"an empty item keeps its place", signedTarget("/Internet", "ac=echo&&f=x", "&ac=echo&f=x"), 0, ""},
      {"items sort by their whole text, byte by byte",
       signedTarget("/Internet", "ab=1&a=3&ac=echo&a1=2", "a1=2&a=3&ab=1&ac=echo"), 0, ""},
      {"the group may stand behind a prefix", signedTarget("/cpms/Internet", "f=x&ac=echo", "ac=echo&f=x"), 0,
       ""},
      {"no time", "/Internet?ac=echo&sign=" + signOf("ac=echo"), 4001, "缺少时间戳"},
      {"no sign", "/Internet?ac=echo&time=" + t, 4002, "缺少签名"},
      {"a value changed after signing", signedTarget("/Internet", "ac=echo&f=y", "ac=echo&f=x"), 4003,
       "签名错误"},
      {"an item added after signing", signedTarget("/Internet", "ac=echo&f=x&extra=1", "ac=echo&f=x"), 4003,
       "签名错误"},
      {"signed over the encoded value", signedTarget("/Internet", "q=a%20b&ac=echo", "ac=echo&q=a%20b"), 4003,
       "签名错误"},
      {"another secret", "/Internet?ac=echo&time=" + t + "&sign=" + signOf("ac=echo", t, "other"), 4003,
       "签名错误"},
      {"another time stamp", "/Internet?ac=echo&time=20240102030406&sign=" + signOf("ac=echo"), 4003,
       "签名错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fnd::Json reply = getJson(c.target);
    // getJson gives an empty object when the request fails, so the default -1 keeps a lost reply
    // from passing as code 0.
    EXPECT_EQ(reply.value("code", -1), c.code);
    if (c.code != 0) {
      EXPECT_EQ(reply.value("msg", ""), c.msg);
    }
  }
}

TEST_F(SignatureTest, HandlersSeeDecodedParametersWithoutTheSignature) {
  fnd::Json reply =
      getJson(signedTarget("/Internet", "q=a%20b%26c%3Dd%2F%E4%B8%AD&ac=echo", "ac=echo&q=a b&c=d/中"));
  ASSERT_EQ(reply.value("code", -1), 0);
  // The whole object is compared, so a leftover time or sign among the parameters would fail here
  // as well.
  EXPECT_EQ(reply["params"], (fnd::Json{{"ac", "echo"}, {"q", "a b&c=d/中"}}));
}

TEST_F(SignatureTest, PostBodiesAreFormValuesAndMayCarryTheSignature) {
  // Signed URL, unsigned form values: the body is not part of the signature.
  auto res = client_->Post(signedTarget("/Internet", "ac=echo&f=pay", "ac=echo&f=pay"),
                           "receipt=ab%2Bc+d&n=1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  auto reply = fnd::json::parse(res->body);
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["code"], 0);
  // A bare plus becomes a space before %2B is decoded to a plus. In the other order both would end
  // as spaces, "ab c d".
  EXPECT_EQ((*reply)["params"]["receipt"], "ab+c d");
  EXPECT_EQ((*reply)["params"]["n"], "1");

  // Everything in the body, the signature too.
  const std::string t = kTime;
  // The body sends f=x both times. The sign made over f=y is refused, which shows that body items
  // are verified when the signature travels with them.
  for (auto [sign, code] : {std::pair{signOf("ac=echo&f=x"), 0}, {signOf("ac=echo&f=y"), 4003}}) {
    res = client_->Post("/Internet", "ac=echo&f=x&time=" + t + "&sign=" + sign,
                        "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    reply = fnd::json::parse(res->body);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["code"], code);
  }
}

TEST_F(SignatureTest, TheJournalRecordsRefusalsAndAcceptedCalls) {
  server_->journal().clear();
  getJson(signedTarget("/Live", "f=x&ac=echo", "ac=echo&f=x"));
  // The time is present and only the sign is missing, so the refusal is 4002 and not 4001.
  getJson("/Internet?ac=echo&f=x&time=" + std::string(kTime));
  auto entries = server_->journal().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].group, "/Live");
  EXPECT_EQ(entries[0].f, "x");
  EXPECT_EQ(entries[0].refusal, 0);
  // The sign is gone from the recorded parameters, as it is from those a handler sees.
  EXPECT_EQ(entries[0].params.count("sign"), 0u);
  EXPECT_EQ(entries[1].refusal, 4002);
  EXPECT_EQ(entries[1].refusalMessage, "缺少签名");
}

}  // namespace
}  // namespace standin_test
