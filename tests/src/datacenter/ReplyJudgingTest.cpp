// The funnel over real HTTP: every kind of reply envelope, and where it goes.
#include <gtest/gtest.h>

#include <mutex>

#include "src/datacenter/ContentIndexRequest.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/datacenter/FunnelFixture.hpp"
#include "tools/standin/HandlerRegistry.hpp"

namespace dct {
namespace {

// Expected on the errors made from a judged reply, the re-login and purchase ones included.
constexpr const char* kDomain = "cn.wopral.error.domain";

// Where a reply must end. ReLogin and PlayStore are notifications that come on top of the failed
// block, not instead of it; FailedWithoutError calls the failed block with an empty optional.
enum class Route { Finished, Failed, FailedWithoutError, ReLogin, PlayStore };

// One reply kind and what must follow from it. The code and desc are compared just for the routes
// that carry an error; in the Finished and FailedWithoutError rows they are fillers.
struct Case {
  std::string kind;  // the stand-in's reply kind; "" for an empty body
  std::string f;     // the request's function
  Route route;
  long long code = 0;
  std::string desc;
  bool hudsHidden = false;
};

// Gives SCOPED_TRACE a readable row, since testing::Message prints a Case through this operator.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << "kind=" << c.kind << " f=" << c.f;
}

class ReplyJudgingTest : public FunnelFixture {};

TEST_F(ReplyJudgingTest, EachReplyGoesWhereItsCodeSays) {
  // Rows that look alike end differently. The kinds failureNoMsg and failureEmptyMsg reach the
  // failed block without an error, while failureNullMsg keeps code 5 and gets a substitute text.
  // The kind bidPlaced has another text for "auction" than for "bid", so the function takes part
  // in the judging. With nullCode and objectCode the error is -1 and the waiting HUD stays;
  // replies that are no object, and the empty body, give 0 and take the HUD away.
  const std::vector<Case> cases = {
      {"ok", "getIndex", Route::Finished, 0, "", false},
      {"okTextCode", "getIndex", Route::Finished, 0, "", false},
      {"noCode", "getIndex", Route::Finished, 0, "", false},
      // The notifications still end the request: its failed block gets the code, its HUDs go.
      {"relogin", "getIndex", Route::ReLogin, 917, "请重新登录", true},
      {"reloginText", "getIndex", Route::ReLogin, 917, "请重新登录", true},
      {"reloginAgain", "getIndex", Route::ReLogin, 30902, "请重新登录", true},
      {"reloginNoMsg", "getIndex", Route::ReLogin, 30902, "无返回信息", true},
      {"purchase", "play", Route::PlayStore, 136, "请购买", true},
      {"purchaseNullMsg", "play", Route::PlayStore, 136, "无返回信息", true},
      {"hugeCode", "getIndex", Route::Failed, 9223372036854775807LL, "x", true},
      {"failure", "getIndex", Route::Failed, 5, "服务器忙", true},
      {"failureTextCode", "getIndex", Route::Failed, 5, "服务器忙", true},
      {"failureNoMsg", "getIndex", Route::FailedWithoutError, 0, "", true},
      {"failureNullMsg", "getIndex", Route::Failed, 5, "无返回信息", true},
      {"failureEmptyMsg", "getIndex", Route::FailedWithoutError, 0, "", true},
      {"bidPlaced", "auction", Route::Failed, 1, "亲，本轮竞拍您已经出过价喽，等下轮吧~", true},
      {"bidPlaced", "bid", Route::Failed, 1, "already bid", true},
      {"nullCode", "getIndex", Route::Failed, -1, "数据错误", false},
      {"objectCode", "getIndex", Route::Failed, -1, "数据错误", false},
      {"bareNumber", "getIndex", Route::Failed, 0, "无数据", true},
      {"jsonNull", "getIndex", Route::Failed, 0, "无数据", true},
      {"array", "getIndex", Route::Failed, 0, "无数据", true},
      {"", "getIndex", Route::Failed, 0, "无数据", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c);
    if (c.kind.empty()) server->faults().add({.ac = "replies", .body = ""});
    ZEVOAlertView::showZVHudWithBody("加载中");  // a waiting HUD the judging may take away
    // Without this, a HUD that was not shown in the first place would pass for one that the
    // judging hid.
    ASSERT_EQ(windowHuds().size(), 1u);

    Outcome out = request({{"f", c.f}, {"kind", c.kind}});

    EXPECT_EQ(out.finished, c.route == Route::Finished ? 1 : 0);
    // Re-login and purchase count here too: a request that does not finish calls its failed block
    // exactly once, so its sender learns that it ended.
    EXPECT_EQ(out.failed, c.route == Route::Finished ? 0 : 1);
    EXPECT_EQ(out.reLogin, c.route == Route::ReLogin ? 1 : 0);
    EXPECT_EQ(out.playStore, c.route == Route::PlayStore ? 1 : 0);
    if (c.route == Route::Failed || c.route == Route::ReLogin || c.route == Route::PlayStore) {
      ASSERT_TRUE(out.error.has_value());
      EXPECT_EQ(out.error->domain, kDomain);
      // The hugeCode row has the largest signed 64-bit value, so a code narrowed to 32 bits or
      // passed through a double on the way would not match.
      EXPECT_EQ(out.error->code, c.code);
      EXPECT_EQ(out.error->localizedDescription, c.desc);
    }
    if (c.route == Route::FailedWithoutError) {
      EXPECT_FALSE(out.error.has_value());
    }
    // Checked both ways: where hudsHidden is false, the waiting HUD must still be there.
    EXPECT_EQ(windowHuds().empty(), c.hudsHidden);
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr) << "only transport failures raise the alert";
    // Rows such as "ok" leave the HUD up; it is taken down so that it does not carry over into the
    // next pass.
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

TEST_F(ReplyJudgingTest, SuccessHandsOverTheWholeReplyAndPurchaseItsProducts) {
  Outcome ok = request({{"f", "getIndex"}, {"kind", "ok"}});
  // Compared as a whole: the finished block gets code, msg and total as well, not just the info
  // part.
  EXPECT_EQ(ok.reply, (fnd::Json{{"code", 0}, {"msg", ""}, {"info", {{"name", "首页"}}}, {"total", 2}}));

  Outcome buy = request({{"f", "play"}, {"kind", "purchase"}});
  // These are ASSERTs because the element is indexed below, which needs a present, non-empty
  // array.
  ASSERT_TRUE(buy.products.has_value());
  ASSERT_TRUE(buy.products->is_array());
  ASSERT_EQ(buy.products->size(), 1u);
  EXPECT_EQ((*buy.products)[0].value("productId", ""), "p1");
}

TEST_F(ReplyJudgingTest, NumbersGoAsTheirDecimalTextAndOtherValuesAsTheyAre) {
  // One value for each way of writing: 3.0 loses its fraction, true becomes 1, an array or object
  // goes as compact JSON, and 12345678901 is above the 32-bit limit of 2147483647, so it must not
  // be cut.
  fnd::Json params = {{"f", "getIndex"},  {"kind", "ok"},         {"count", 4},
                      {"text", "4"},      {"ratio", 2.5},         {"whole", 3.0},
                      {"flag", true},     {"big", 12345678901LL}, {"ids", fnd::Json::array({1, "a"})},
                      {"sub", {{"k", 1}}}};
  Outcome out = request(params);
  ASSERT_EQ(out.finished, 1);
  auto entries = server->journal().entries();
  ASSERT_FALSE(entries.empty());
  const auto& sent = entries.back().params;
  // The number 4 and the text "4" leave as the same text, so the service cannot tell them apart.
  EXPECT_EQ(sent.at("count"), "4");
  EXPECT_EQ(sent.at("text"), "4");
  EXPECT_EQ(sent.at("ratio"), "2.5");
  EXPECT_EQ(sent.at("whole"), "3");
  EXPECT_EQ(sent.at("flag"), "1");
  EXPECT_EQ(sent.at("big"), "12345678901");
  EXPECT_EQ(sent.at("ids"), R"([1,"a"])");
  EXPECT_EQ(sent.at("sub"), R"({"k":1})");
  EXPECT_EQ(entries.back().refusal, 0) << "the stand-in accepted the signature";
}

// The three ways a content-index request leaves: each must reach the service as a request of
// its own kind, whatever the sender put in the URL or the parameters.
TEST_F(ReplyJudgingTest, ContentIndexSendersAskForPagesAndSections) {
  const std::string section = "/clt4/4G/2015mx7r/sfdsy/rmdj/index.json";
  // Hides the outer Case within this test. The f and type members are what the service must
  // receive, which need not be what the row passes in.
  struct Case {
    const char* name;
    std::string url;
    fnd::Json params;
    const char* f;
    const char* type;
  };
  // The last two rows ask for the same section, once with the function among the parameters and
  // once with it in the URL, and must arrive alike.
  const Case cases[] = {
      {"page", ContentIndexRequest::url(), ContentIndexRequest::pageParams(ContentIndexRequest::kHomePath),
       "getNewCPSIndex", "homeIndex"},
      {"section", ContentIndexRequest::url(), ContentIndexRequest::sectionParams(section), "getIndex",
       "omspath"},
      {"section named in the URL", ContentIndexRequest::urlWithSectionFunction(),
       fnd::Json{{"path", section}}, "getIndex", "omspath"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool done = false;
    fnd::Json reply;
    // Both blocks set done, so a failed request also ends the wait and is then caught by the
    // checks on the reply.
    dc().requestDataWithParams(
        c.params, c.url, "GET",
        [&](const fnd::Json& r) {
          reply = r;
          done = true;
        },
        [&](const std::optional<ServiceError>&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(reply.value("code", -1), 0) << reply.dump();
    // Copied, so that it does not depend on how long the list returned by entries() lives.
    const auto sent = server->journal().entries().back();
    EXPECT_EQ(sent.refusal, 0) << sent.refusalMessage;
    EXPECT_EQ(sent.path, "/cpms/Internet");
    EXPECT_EQ(sent.ac, "index");
    EXPECT_EQ(sent.f, c.f);
    // The third row passes nothing but the path, so its type, lan and pcode must come from the URL
    // or be added on the way.
    EXPECT_EQ(sent.params.at("type"), c.type);
    EXPECT_EQ(sent.params.at("lan"), "1");
    EXPECT_EQ(sent.params.at("path"), c.params.at("path"));
    EXPECT_EQ(sent.params.at("pcode"), "zevo");
  }
  EXPECT_EQ(ContentIndexRequest::url(), url("index"));
}

TEST_F(ReplyJudgingTest, AContentIndexPageComesBackThroughTheFunnel) {
  Outcome out;
  bool done = false;
  ContentIndexRequest::send(
      ContentIndexRequest::homeParams(ContentIndexRequest::kHomePath, ContentIndexRequest::kHomeFreePath,
                                      ContentIndexRequest::kHomeVipPath),
      [&](const fnd::Json& reply) {
        out.reply = reply;
        done = true;
      },
      [&](const std::optional<ServiceError>&) { done = true; });
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_EQ(out.reply.value("areaName", ""), "首页");
  EXPECT_TRUE(out.reply["data"].is_array());

  const auto sent = server->journal().entries().back();
  EXPECT_EQ(sent.path, "/cpms/Internet");
  EXPECT_EQ(sent.ac, "index");
  EXPECT_EQ(sent.f, "getIndex_v2");
  EXPECT_EQ(sent.params.at("type"), "homeIndex");
  EXPECT_EQ(sent.params.at("lan"), "1");
  EXPECT_EQ(sent.params.at("pcode"), "zevo") << "the client's product code replaces the request's";
  EXPECT_EQ(sent.params.at("path"), ContentIndexRequest::kHomePath);
  EXPECT_EQ(sent.params.at("freePath"), ContentIndexRequest::kHomeFreePath);
  EXPECT_EQ(sent.params.at("vipPath"), ContentIndexRequest::kHomeVipPath);
}

// Values that must stay out of the URL travel as the form body of a POST, numbers as decimal
// text like the parameters; the reply is judged as for every request.
TEST_F(ReplyJudgingTest, PostValuesTravelInTheBodyAndTheReplyIsJudgedAlike) {
  struct Seen {
    std::mutex mutex;
    std::string method;
    std::set<std::string> queryKeys;
    std::map<std::string, std::string> params;
  };
  // Shared with the handler, which the server keeps and which may therefore outlive this
  // function's locals.
  auto seen = std::make_shared<Seen>();
  struct Case {
    const char* kind;
    bool finished;
    long long code;
  } cases[] = {{"ok", true, 0}, {"relogin", false, 917}, {"failure", false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The stand-in notes what came, then answers as it always does.
    server->faults().add({.ac = "replies",
                          .handler = [seen](const standin::ServiceCall& call, standin::ServerState& state) {
                            {
                              // The inner block ends the lock before the ordinary handler runs, so
                              // it is not held while the reply is made.
                              std::lock_guard lock(seen->mutex);
                              seen->method = call.method;
                              seen->queryKeys = call.queryKeys;
                              seen->params = call.params;
                            }
                            return standin::HandlerRegistry::find(call.group, call.ac, call.f)(call, state);
                          }});
    Outcome out;
    // The last argument is what makes this a POST: its members go into the body, while f, kind and
    // n stay in the URL.
    send({{"f", "getIndex"}, {"kind", c.kind}, {"n", 7}}, out, "replies",
         fnd::Json{{"secret", "a+b &c=d"}, {"count", 42}});
    ASSERT_TRUE(runUntil([&] { return out.answered(); }));
    settle();
    {
      std::lock_guard lock(seen->mutex);
      EXPECT_EQ(seen->method, "POST");
      for (const char* key : {"f", "kind", "n"}) EXPECT_TRUE(seen->queryKeys.count(key)) << key;
      for (const char* key : {"secret", "count"}) EXPECT_FALSE(seen->queryKeys.count(key)) << key << " in the URL";
      // Each of the special characters has a meaning in a form body: an unescaped "+" would be
      // read as a space, and an unescaped "&" would end the value after "a+b ".
      EXPECT_EQ(seen->params["secret"], "a+b &c=d");
      EXPECT_EQ(seen->params["count"], "42");
      EXPECT_EQ(seen->params["n"], "7");
    }
    EXPECT_EQ(out.finished, c.finished ? 1 : 0);
    EXPECT_EQ(out.failed, c.finished ? 0 : 1);
    if (!c.finished) {
      ASSERT_TRUE(out.error.has_value());
      EXPECT_EQ(out.error->code, c.code);
    }
  }
}

TEST_F(ReplyJudgingTest, ARequestDroppedByCancelNeverAnswers) {
  // With one request at a time the second one waits in the queue, which gives the cancel something
  // to drop.
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(true);
  // The delay keeps the first request in flight while the second is queued and the cancel is made.
  server->faults().add({.ac = "replies", .delaySeconds = 0.3});
  Outcome first, second;
  send({{"f", "a"}, {"kind", "ok"}}, first);
  send({{"f", "b"}, {"kind", "ok"}}, second);
  dc().cancelAllRequest();
  ASSERT_TRUE(runUntil([&] { return first.answered(); })) << "the request in flight still answers";
  // Leaves time for a second request that was wrongly kept to be sent and answered.
  fnd::RunLoop::main().runFor(0.3);
  EXPECT_FALSE(second.answered());
  // One entry shows that the second request was not sent at all, not merely that its answer was
  // dropped.
  EXPECT_EQ(server->journal().entries().size(), 1u);
}

}  // namespace
}  // namespace dct
