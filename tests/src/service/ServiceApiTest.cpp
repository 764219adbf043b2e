/*
 * Calls the client interface and reads back from a loopback server what was really sent, then
 * checks the client record once the reply has been handled. A call goes through ZEVO_API to the
 * service object and on to the shared data manager; both outlive a test, so the fixture resets
 * them on either side. The manual clock makes the time parameter and the log-in key repeatable.
 * Blocks made by count() keep the running number of answers and the latest body and error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Device.hpp"
#include "platform/foundation/Files.hpp"
#include "src/service/ServiceSettings.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/service/ZEVO_BaseService.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/service/LoopbackServer.hpp"
#include "tests/support/AppTest.hpp"

namespace {

// Goes into the digest behind loginKey but must not show up itself in a request or a log line. The
// unusual mix of cases keeps a search for it from matching ordinary text.
constexpr const char* kSecret = "sEcReT-42";

// The parameters every request carries, and the signature's.
const std::set<std::string> kClientAndSignature = {"appid",      "devid", "channelID", "token", "clienttype",
                                                   "accessType", "pcode", "iosid",     "time",  "sign"};

class ServiceApiTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    useManualClock(1700000000.0);  // 20231115061320 in Shanghai
    ZEVO_API::resetService();
    resetManager();
  }
  void TearDown() override {
    resetManager();
    ZEVO_API::resetService();
    ZEVO_API_Log::showDebugInfo(false);
    zt::AppTest::TearDown();
  }
  // Leaves the manager in immediate mode with 5 s, the state in which the device log-in below
  // expects to be sent.
  static void resetManager() {
    auto& m = ZEVO_DataManager::sharedDataManager();
    m.cancelAllRequest();
    m.setTimeOut(5);
    m.setLaodRequestOneByOne(false);
  }

  std::string serverUrl() const { return server.base() + "/v2/"; }
  // The secret is the third argument here, but the fifth, after "4" and "1", in the overload that
  // takes a finish block. All of them are text, so a mix-up may well compile.
  void initClient(const ZEVO_API::Text& token) {
    ZEVO_API::setTestDomain(serverUrl());
    ZEVO_API::initAPI("A", "D", kSecret, "4", "1", "ch", "zevo", token);
  }
  // Usable only once a service object exists, and the reference should not be kept past
  // resetService().
  ZEVO_Client_UserInfo& record() { return *ZEVO_API::sharedService()->userInfo(); }

  // Only the last body and error are kept, so a test has to look at them before the next answer
  // comes in.
  ServiceFinishBlock count() {
    return [this](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
      ++answers;
      lastBody = body;
      lastError = error;
    };
  }
  // Runs until the number of answers reaches n.
  bool waitAnswers(int n) {
    // n is a running total for the whole test. Callers that pass answers + 1 rely on no answer
    // having been counted between sending and this call.
    return runUntil([&] { return answers >= n; });
  }
  // Replaces the handler of the path for requests answered from now on; the body is copied into
  // the handler, so the argument may be a temporary.
  void reply(const std::string& path, const std::string& body) {
    server.on(path, [body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/json");
    });
  }
  // The parameters of a request besides the client's, the signature's, ac and f.
  static std::map<std::string, std::string> ownParams(const st::SeenRequest& r) {
    // What is left is compared as a whole map, so one parameter too many fails a test just as a
    // missing one does.
    std::map<std::string, std::string> out;
    for (auto& [k, v] : r.params)
      if (!kClientAndSignature.count(k) && k != "ac" && k != "f") out[k] = v;
    return out;
  }

  st::LoopbackServer server;
  int answers = 0;
  std::optional<std::string> lastBody;
  std::optional<ServiceError> lastError;
};

TEST_F(ServiceApiTest, ClientParametersReplaceTheCallersOnlyWhereTheRecordHasThem) {
  struct Case {
    ZEVO_API::Text recordToken;
    std::string sentToken;
  };
  // With "T1" in the record the caller's "mine" is replaced; with no token there, "mine" goes
  // through. In both rounds the caller's pcode "4" and clienttype "1" give way to the record's
  // "zevo" and "4".
  for (const Case& c : {Case{"T1", "T1"}, Case{std::nullopt, "mine"}}) {
    ZEVO_API::resetService();
    initClient(c.recordToken);
    ZEVO_API::requsetWithFinishBlock(
        count(), server.base() + "/cpms/Internet?ac=index&",
        {{"f", "getIndex"}, {"pcode", "4"}, {"clienttype", "1"}, {"token", "mine"}, {"lan", "zh"}});
    // The server keeps the requests of both rounds, so it waits for 1 arrival in the first and 2
    // in the second, one more than the answers so far.
    ASSERT_TRUE(server.waitFor("/cpms/Internet", answers + 1));
    ASSERT_TRUE(waitAnswers(answers + 1));
    const st::SeenRequest r = server.seen("/cpms/Internet").back();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.param("token"), c.sentToken);
    EXPECT_EQ(r.param("pcode"), "zevo");
    EXPECT_EQ(r.param("clienttype"), "4");
    EXPECT_EQ(r.param("accessType"), "1");
    EXPECT_EQ(r.param("appid"), "A");
    EXPECT_EQ(r.param("devid"), "D");
    EXPECT_EQ(r.param("channelID"), "ch");
    EXPECT_EQ(r.param("iosid"), fnd::Device::identifier());
    EXPECT_EQ(r.param("f"), "getIndex");
    EXPECT_EQ(r.param("ac"), "index");
    EXPECT_EQ(r.param("lan"), "zh");
    EXPECT_EQ(r.param("time"), "20231115061320");
    // Only the length is fixed, which is that of an MD5 digest in hex.
    EXPECT_EQ(r.param("sign").size(), 32u);
    EXPECT_EQ(r.target.find(kSecret), std::string::npos);
    // The record's value has to take the place of the caller's, not be added as a second token.
    EXPECT_EQ(r.params.count("token"), 1u);
  }
}

TEST_F(ServiceApiTest, DeviceLogInCarriesDeviceFactsAndNeverTheUserOrAnOldToken) {
  initClient("T1");
  // Signs a user in first, so that the record holds a name, a password and the token "T1" which
  // the device log-in then has to leave out.
  ZEVO_API::loginWithUserName("u1", "p1", count());
  ASSERT_TRUE(waitAnswers(1));
  ASSERT_EQ(record().uname(), "u1");

  reply("/v2/Internet", R"({"code":0,"token":"NEWTOK","proxy":{"apihost":"http://h","imghost":"http://i"}})");
  ZEVO_API::initAPI("A", "D", "4", "1", kSecret, "ch", "zevo", count());
  // Sent at once, before one-by-one mode, with the initial time-out.
  ASSERT_EQ(ZEVO_DataManager::sharedDataManager().cacheRequests().size(), 1u);
  EXPECT_FLOAT_EQ(ZEVO_DataManager::sharedDataManager().cacheRequests().front()->timeOut(), 5.0f);
  ASSERT_TRUE(waitAnswers(2));
  EXPECT_NE(lastBody->find("NEWTOK"), std::string::npos);

  const st::SeenRequest r = server.seen("/v2/Internet").back();
  EXPECT_EQ(r.param("f"), "mobilelogin_v2");
  // The log-in parameters open the query in this order, which a look-up by name would not show.
  EXPECT_NE(r.target.find("ac=login&f=mobilelogin_v2&loginKey="), std::string::npos);
  // md5("sEcReT-42|A|20231115061320")
  EXPECT_EQ(r.param("loginKey"), "56c7117cd9e90d99689bb5de8f9b1c08");
  EXPECT_FALSE(r.has("token"));
  EXPECT_FALSE(r.has("uname"));
  EXPECT_FALSE(r.has("upass"));
  // loginKey is compared with itself here because its value is already fixed above; the rest must
  // match exactly, with nothing added.
  EXPECT_EQ(ownParams(r),
            (std::map<std::string, std::string>{{"os", "iPhone OS@" + fnd::Device::systemVersion()},
                                                {"ver", "2.0.0.1"},
                                                {"resolution", "640*1136"},
                                                {"NetType", record().nettype().value_or("?")},
                                                {"terminal", fnd::Device::machine()},
                                                {"imsiid", "null"},
                                                {"loginKey", r.param("loginKey")}}));
  // The reply's token replaces "T1" in the record, and the user who was signed in before is gone.
  EXPECT_EQ(record().token(), "NEWTOK");
  EXPECT_FALSE(record().uname());
  EXPECT_FALSE(record().upass());

  // Later requests, queued with 30 s, carry the new token.
  ZEVO_DataManager::sharedDataManager().setTimeOut(30);
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(true);
  ZEVO_API::requsetWithFinishBlock(count(), server.base() + "/cpms/Internet?ac=index&", {{"f", "getIndex"}});
  // Read right after the hand-over, while the request is still at the head of the queue.
  EXPECT_FLOAT_EQ(ZEVO_DataManager::sharedDataManager().requestColection().front()->timeOut(), 30.0f);
  ASSERT_TRUE(waitAnswers(3));
  EXPECT_EQ(server.seen("/cpms/Internet").back().param("token"), "NEWTOK");

  // A repeated device log-in with a user logged in and a token held carries neither.
  ZEVO_API::loginWithUserName("u1", "p1", count());
  ASSERT_TRUE(waitAnswers(4));
  // Without this check the missing parameters below would prove nothing, as the record might
  // simply have been empty.
  ASSERT_TRUE(record().uname() && record().token());
  ZEVO_API::sharedService()->loadingWithFinishBlock(count());
  ASSERT_TRUE(waitAnswers(5));
  const st::SeenRequest again = server.seen("/v2/Internet").back();
  EXPECT_EQ(again.param("f"), "mobilelogin_v2");
  for (const char* key : {"token", "uname", "upass"}) EXPECT_FALSE(again.has(key)) << key;
}

TEST_F(ServiceApiTest, AccountKindsSendTheirListedParameters) {
  using Params = std::map<std::string, std::string>;
  // call takes only the finish block, so interface methods with different argument orders fit into
  // one table.
  struct Case {
    const char* name;
    std::function<void(ServiceFinishBlock)> call;
    std::string path, ac, f;
    Params params;
  };
  // A missing name takes the password with it: log-in then sends no parameters of its own and
  // registration only checkNo. A missing check code leaves out nothing but itself. The nickname
  // given to registration is not sent at all.
  const std::vector<Case> cases = {
      {"log-in",
       [](auto b) { ZEVO_API::loginWithUserName("u", "p", b); },
       "/v2/Internet",
       "login",
       "userlogin",
       {{"uname", "u"}, {"upass", "p"}}},
      {"log-in without a name",
       [](auto b) { ZEVO_API::loginWithUserName(std::nullopt, "p", b); },
       "/v2/Internet",
       "login",
       "userlogin",
       {}},
      {"log-out",
       [](auto b) { ZEVO_API::logoutWithFinishBlock(b); },
       "/v2/Internet",
       "login",
       "userloginout",
       {}},
      {"registration",
       [](auto b) { ZEVO_API::registerWithFinishBlock(b, "u", "p", "nick", "1234"); },
       "/v2/Live",
       "user",
       "userRegister",
       {{"checkNo", "1234"}, {"accountNo", "u"}, {"password", "p"}}},
      {"registration without a name",
       [](auto b) { ZEVO_API::registerWithFinishBlock(b, std::nullopt, "p", "nick", "1234"); },
       "/v2/Live",
       "user",
       "userRegister",
       {{"checkNo", "1234"}}},
      {"heartbeat",
       [](auto b) { ZEVO_API::sendHeartWithFinishBlock(b); },
       "/v2/Internet",
       "heart",
       "sendheart",
       {}},
      {"check code",
       [](auto b) { ZEVO_API::sendMessageWithFinishBlock(b, "register", "13800138000"); },
       "/v2/Internet",
       "sendMessage",
       "send",
       {{"type", "register"}, {"phone", "13800138000"}}},
      {"password reset",
       [](auto b) { ZEVO_API::resetPassWordWithFinishBlock(b, "u", "newp", "99"); },
       "/v2/Live",
       "user",
       "resetUserPwd",
       {{"checkNo", "99"}, {"newPassword", "newp"}, {"accountNo", "u"}}},
      {"password reset without a check code",
       [](auto b) { ZEVO_API::resetPassWordWithFinishBlock(b, "u", "newp", std::nullopt); },
       "/v2/Live",
       "user",
       "resetUserPwd",
       {{"newPassword", "newp"}, {"accountNo", "u"}}},
      {"password change",
       [](auto b) { ZEVO_API::modifyPasswordWithFinishBlick(b, "u", "old", "new"); },
       "/v2/Live",
       "user",
       "modifyUserPwd",
       {{"password", "old"}, {"newPassword", "new"}, {"accountNo", "u"}}},
  };
  for (const auto& c : cases) {
    // A new service object for each row keeps the user signed in by one row out of the next.
    ZEVO_API::resetService();
    initClient("T1");
    // Rows share paths and the server's record keeps growing, so the arrival to wait for is
    // counted from here.
    const std::size_t before = server.seen(c.path).size();
    c.call(count());
    ASSERT_TRUE(server.waitFor(c.path, before + 1)) << c.name;
    const st::SeenRequest r = server.seen(c.path).back();
    EXPECT_EQ(r.param("ac"), c.ac) << c.name;
    EXPECT_EQ(r.param("f"), c.f) << c.name;
    EXPECT_EQ(ownParams(r), c.params) << c.name;
    EXPECT_EQ(r.param("token"), "T1") << c.name;
    EXPECT_FALSE(r.has("nickName")) << c.name;
    // Collecting the answer before the next row keeps the running total in step and leaves no
    // block open.
    ASSERT_TRUE(waitAnswers(answers + 1)) << c.name;
  }
}

TEST_F(ServiceApiTest, AccountRepliesUpdateTheClientRecordBeforeTheCallerSeesThem) {
  initClient("T1");
  // Sends a log-in that will meet the given reply. The nickname is set after sending and before
  // the reply is handled, so that a refusal has one to clear.
  auto signIn = [&](const std::string& replyBody) {
    reply("/v2/Internet", replyBody);
    ZEVO_API::loginWithUserName("u", "p", count());
    record().setNickName("nick");
    return waitAnswers(answers + 1);
  };

  ASSERT_TRUE(signIn(R"({"code":0})"));
  EXPECT_EQ(record().uname(), "u");

  testing::internal::CaptureStderr();
  // The code may come as text: "12" is read as a number other than 0 and so counts as a refusal.
  ASSERT_TRUE(signIn(R"({"code":"12","msg":"密码错误"})"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: tag:loading *** message:密码错误\n");
  EXPECT_FALSE(record().uname());
  EXPECT_FALSE(record().upass());
  EXPECT_FALSE(record().nickName());

  // Codes of any size are read clamped: refusals both, the user cleared.
  for (const char* body : {R"({"code":1e300,"msg":"大"})", R"({"code":-1e300,"msg":"大"})",
                           R"({"code":18446744073709551616,"msg":"大"})"}) {
    // The codes of this loop do not fit a 64-bit integer; 18446744073709551616 is 2 to the power
    // of 64. If one of them wrapped round to 0, the refusal would pass for a success.
    ASSERT_TRUE(signIn(R"({"code":0})"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(signIn(body));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: tag:loading *** message:大\n") << body;
    EXPECT_FALSE(record().uname()) << body;
  }
  ASSERT_TRUE(signIn(R"({"code":0.5})"));
  EXPECT_EQ(record().uname(), "u") << "a fraction below 1 reads as 0";

  // A reply that is not JSON: a note, and the caller still gets the body.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(signIn("<html>busy</html>"));
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("info: tag:loading *** message:请求数据失败，请稍后重试"), std::string::npos) << log;
  EXPECT_EQ(lastBody, "<html>busy</html>");
  // The name was stored when the log-in was sent, and a reply that cannot be read does not take it
  // back.
  EXPECT_EQ(record().uname(), "u");

  // Log-out clears the user only when the service agrees.
  reply("/v2/Internet", R"({"code":5,"msg":"no"})");
  // The user from the sign-in above is still in the record, so a refused log-out has something to
  // keep.
  ZEVO_API::logoutWithFinishBlock(count());
  ASSERT_TRUE(waitAnswers(answers + 1));
  EXPECT_EQ(record().uname(), "u");
  reply("/v2/Internet", R"({"code":0})");
  ZEVO_API::logoutWithFinishBlock(count());
  ASSERT_TRUE(waitAnswers(answers + 1));
  EXPECT_FALSE(record().uname());

  // A device log-in whose reply has no token leaves none.
  record().setToken("T1");
  // The reply set above is still {"code":0}, so this log-in succeeds but brings no token, and the
  // old "T1" must not survive it.
  ZEVO_API::initAPI("A", "D", "4", "1", kSecret, "ch", "zevo", count());
  ASSERT_TRUE(waitAnswers(answers + 1));
  EXPECT_FALSE(record().token());

  // A transport failure reaches the caller only; the record keeps its state.
  ZEVO_API::setTestDomain("http://127.0.0.1:1/v2/");
  ZEVO_API::loginWithUserName("u2", "p2", count());
  ASSERT_TRUE(waitAnswers(answers + 1));
  ASSERT_TRUE(lastError);
  EXPECT_FALSE(lastBody);
  // "u2" entered the record on sending; with no reply to judge by, it stays.
  EXPECT_EQ(record().uname(), "u2");
}

TEST_F(ServiceApiTest, BeforeInitialisationNothingIsSentAndNoBlockIsCalled) {
  // The guard line is a debug line and would not be printed with the switch off.
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ZEVO_API::ServiceRunTest());
  const std::string guard = "debug: tag:ZVEO_API *** message:Please Call initAPI before anyAction!\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), guard);

  // Captured separately from the call above, so that each of the two is seen to print the line
  // exactly once.
  testing::internal::CaptureStderr();
  ZEVO_API::registerWithFinishBlock(count(), "u", "p", "n", "1");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), guard);
  // Unlike registration, these calls stay silent when there is no service object; the capture has
  // to end up empty.
  testing::internal::CaptureStderr();
  ZEVO_API::loginWithUserName("u", "p", count());
  ZEVO_API::resetPassWordWithFinishBlock(count(), "u", "p", "1");
  ZEVO_API::modifyPasswordWithFinishBlick(count(), "u", "p", "q");
  ZEVO_API::sendMessageWithFinishBlock(count(), "register", "1");
  ZEVO_API::requsetWithFinishBlock(count(), server.base() + "/Internet?ac=index&");
  // Start-up's form makes no service object of its own: only setTestDomain and the
  // token-taking form do.
  ZEVO_API::initAPI("A", "D", "4", "1", kSecret, "ch", "zevo", count());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Gives a request sent by mistake the time to arrive and answer before the counts are checked.
  fnd::RunLoop::main().runFor(0.2);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(server.seen().empty());
  EXPECT_FALSE(ZEVO_API::sharedService());
}

TEST_F(ServiceApiTest, TheDefaultInterfaceAddressIsStoredOnFirstUseAndKept) {
  const std::string shipped = ServiceSettings::current().defaultServerUrl;
  // rfind from position 0 can only match at the very start, so a result of 0 means that the
  // address begins with https.
  EXPECT_EQ(shipped.rfind("https://", 0), 0u);
  // The closing slash matters because the name of the interface follows it directly, as in "/v2/"
  // and "Internet".
  EXPECT_EQ(shipped.substr(shipped.size() - 4), "/v2/");

  ServiceSettings settings = ServiceSettings::current();
  settings.defaultServerUrl = serverUrl();
  ServiceSettings::setCurrent(settings);
  // setTestDomain is left out here, so the service has no address until its first request takes
  // the one from the settings.
  ZEVO_API::initAPI("A", "D", kSecret, "4", "1", "ch", "zevo", std::nullopt);
  EXPECT_FALSE(ZEVO_API::sharedService()->serverUrl());
  ZEVO_API::logoutWithFinishBlock(count());
  ASSERT_TRUE(waitAnswers(1));
  EXPECT_EQ(ZEVO_API::sharedService()->serverUrl(), serverUrl());

  // Nothing is expected to answer at this address. If the heartbeat read the settings again it
  // would fail, so no error and two arrivals at the server show that the first address was kept.
  settings.defaultServerUrl = "http://127.0.0.1:1/other/";
  ServiceSettings::setCurrent(settings);
  ZEVO_API::sendHeartWithFinishBlock(count());
  ASSERT_TRUE(waitAnswers(2));
  EXPECT_FALSE(lastError);
  EXPECT_EQ(server.seen("/v2/Internet").size(), 2u);
}

TEST_F(ServiceApiTest, RequestsThatCannotBeBuiltAreAnsweredWithCodeOne) {
  initClient("T1");
  // The service has no request to build for type 8, so the block is called before this returns, as
  // the check without a wait shows.
  ZEVO_API::sharedService()->requsetwithType(8, count());
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(lastError->code, 1);
  EXPECT_FALSE(lastBody);

  // The data manager refuses an address without a scheme and leaves the block alone; at this level
  // the caller gets an answer with code 1 instead.
  ZEVO_API::requsetWithFinishBlock(count(), "Internet?ac=index&", {{"f", "getIndex"}});
  ASSERT_EQ(answers, 2);
  EXPECT_EQ(lastError->code, 1);
  EXPECT_FALSE(lastError->domain.empty());

  // A device log-in without a block is still sent and its reply still processed.
  reply("/v2/Internet", R"({"code":0,"token":"T2"})");
  ZEVO_API::initAPI("A", "D", "4", "1", kSecret, "ch", "zevo", ServiceFinishBlock());
  // With an empty block there is no answer to count, so the token in the record is the sign that
  // the reply was processed.
  ASSERT_TRUE(runUntil([&] { return record().token() == "T2"; }));
  fnd::RunLoop::main().runFor(0.1);
  // One request in all: neither of the two failed calls above reached the server.
  EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(ServiceApiTest, NoSecretReachesTheLog) {
  // Error lines are written to the file only if it exists, so it is created before anything is
  // logged.
  std::ofstream(home() / "Documents" / "zevo_log.error").close();
  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();

  reply("/v2/Internet", R"({"code":0,"token":"TOKEN-xyz"})");
  ZEVO_API::setTestDomain(serverUrl());
  ZEVO_API::initAPI("A", "D", "4", "1", kSecret, "ch", "zevo", count());
  ASSERT_TRUE(waitAnswers(1));
  ZEVO_DataManager::sharedDataManager().setTimeOut(30);
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(true);

  // The reply repeats the password and is not JSON, so a failed parse that logged its input would
  // give it away.
  reply("/v2/Internet", "not json at all: Pw-Secret-1");
  ZEVO_API::loginWithUserName("user1", "Pw-Secret-1", count());
  ZEVO_API::registerWithFinishBlock(count(), "user1", "Pw-Secret-1", "nick", "CHK-777");
  ZEVO_API::modifyPasswordWithFinishBlick(count(), "user1", "Pw-Secret-1", "newPw-2");
  ZEVO_API::requsetWithFinishBlock(count(), server.base() + "/cpms/Internet?ac=user&f=modifyUserPwd&",
                                   {{"password", "Pw-Secret-1"}, {"newPassword", "newPw-2"}});
  ZEVO_API::requsetWithFinishBlock(count(), server.base() + "/cpms/Live?ac=order", {{"checkNo", "CHK-777"}},
                                   {{"receipt", "Pw-Secret-1"}});
  ZEVO_API::requsetWithFinishBlock(count(), server.base() + "/cpms/Internet?kw=中文&token=TOKEN-xyz", {});
  // One answer from the device log-in and six from the queued calls above.
  ASSERT_TRUE(waitAnswers(7));
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  // Nothing is expected to listen here, so the last log-in adds the log lines of a failed transfer
  // to what is searched.
  ZEVO_API::setTestDomain("http://127.0.0.1:1/v2/");
  ZEVO_API::loginWithUserName("user1", "Pw-Secret-1", count());
  ASSERT_TRUE(waitAnswers(8));

  const std::string console = testing::internal::GetCapturedStderr();
  const std::string errorFile = *fnd::readFile(home() / "Documents" / "zevo_log.error");
  for (const std::string& out : {console, errorFile}) {
    // The question mark rules out a logged query string altogether, whichever parameters it holds.
    for (const char* secret :
         {kSecret, "TOKEN-xyz", "Pw-Secret-1", "newPw-2", "CHK-777", "loginKey=", "sign=", "?"})
      EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in:\n" << out;
  }
  // The log did speak: the normalisation, the queue, the transport and the failed parse.
  for (const char* tag :
       {"tag:checkUrl:", "tag:getDataQuee", "tag:getPrivateDataWithFinishBlock",
        "tag:sendAsynchronousRequest", "tag:ZEVO_EXCEPTION", "tag:+[ZEVO_Utils JSONObjectFromData:]"})
    EXPECT_NE(console.find(tag), std::string::npos) << tag;
  // Shows that the file was written to; an empty one would pass the search above without proving
  // anything.
  EXPECT_NE(errorFile.find("tag:+[ZEVO_Utils JSONObjectFromData:]"), std::string::npos);
}

}  // namespace
