// The service client against the loopback stand-in, which checks every signature and log-in key
// on its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/PropertyList.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_BaseService.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/service/ZEVO_Utils.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/Codes.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

class StandinTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    // The service is static state, so whatever an earlier test left in it is dropped before the
    // client is set up again.
    ZEVO_API::resetService();
    auto config = fnd::plist::readFile(bundle() / "config.plist");
    ASSERT_TRUE(config && config->is_object());
    configuration = *config;
    // The server reads the same config.plist that the tests take their arguments from, so both
    // sides sign with the same secret.
    auto settings = standin::Settings::load(bundle() / "config.plist");
    ASSERT_TRUE(settings.ok());
    server = std::make_unique<standin::StandinServer>(
        *settings, std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
    // The server must be running before its address is handed to the client on the next line.
    ASSERT_TRUE(server->start(0).ok());
    ZEVO_API::setTestDomain(server->baseUrl());
  }
  void TearDown() override {
    auto& m = ZEVO_DataManager::sharedDataManager();
    // Requests are cancelled while the server still exists. The manager is shared by the whole
    // process, so the time-out and the one-by-one mode set by a test are also replaced here.
    m.cancelAllRequest();
    m.setTimeOut(5);
    m.setLaodRequestOneByOne(false);
    server.reset();
    ZEVO_API::resetService();
    zt::AppTest::TearDown();
  }

  std::string config(const char* key) const { return configuration.value(key, ""); }

  // Sends through `call` and waits for the reply object.
  fnd::Json send(const std::function<void(ServiceFinishBlock)>& call) {
    // The block passed to the call writes to these two locals, so it has to run before this method
    // returns. On an error, or a body that is not a JSON object or array, the reply stays null.
    bool done = false;
    fnd::Json reply;
    call([&](const std::optional<std::string>& body, const std::optional<ServiceError>& error) {
      done = true;
      if (auto parsed = ZEVO_Utils::JSONObjectFromData(body); parsed && !error) reply = *parsed;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return reply;
  }
  // Needs at least one request in the journal. 0 stands for an accepted request.
  int lastRefusal() const { return server->journal().entries().back().refusal; }
  std::string checkCode(const std::string& phone, const std::string& purpose) {
    // The code is read from the server's own store, so a message for the same phone and purpose
    // must have been requested first.
    return server->state().with(
        [&](fnd::Json& store) { return store["checkCodes"][phone].value(purpose, ""); });
  }

  fnd::Json configuration;
  // Held by pointer so that TearDown can end the server at a chosen point, after the requests and
  // before the service is reset.
  std::unique_ptr<standin::StandinServer> server;
};

TEST_F(StandinTest, DeviceLogInAndSignedRequestsAreAccepted) {
  fnd::Json login = send([&](ServiceFinishBlock b) {
    ZEVO_API::initAPI(config("appid"), config("devid"), config("clienttype"), config("accesstype"),
                      config("appsecret"), "channel-1", config("pcode"), b);
  });
  // Everything after this needs the token, so a failed log-in ends the test.
  ASSERT_EQ(login.value("code", -1), 0) << login.dump();
  EXPECT_EQ(lastRefusal(), 0);
  const std::string token = login.value("token", "");
  ASSERT_FALSE(token.empty());
  // The client has to keep the token itself: the requests below never pass it, yet the server
  // finds it among their parameters.
  EXPECT_EQ(ZEVO_API::sharedService()->userInfo()->token(), token);

  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.setTimeOut(30);
  manager.setLaodRequestOneByOne(true);

  // The generic request: the caller's query items, "&", spaces and Chinese in values.
  send([&](ServiceFinishBlock b) {
    ZEVO_API::requsetWithFinishBlock(
        b, server->baseUrl() + "/cpms/Internet?ac=index&",
        {{"f", "getIndex"}, {"path", "/clt4/4G/none.json"}, {"kw", "a&b c+d 中文=?"}});
  });
  EXPECT_EQ(lastRefusal(), 0) << server->journal().entries().back().refusalMessage;
  // With a bare "&" the value would have arrived as "a".
  EXPECT_EQ(server->journal().entries().back().params.at("kw"), "a&b c+d 中文=?");
  EXPECT_EQ(server->journal().entries().back().params.at("token"), token);
  // With post values: the service reads each value as it was given. A receipt is base64 with
  // "+", "/" and "="; a value with "&" or "=" adds no field and overrides none.
  const std::string receipt = "MIIT+9x/Ab==";
  send([&](ServiceFinishBlock b) {
    ZEVO_API::requsetWithFinishBlock(b, server->baseUrl() + "/cpms/Internet?ac=index", {{"f", "getIndex"}},
                                     {{"receipt-data", receipt}, {"note", "a&f=steal c+d 中文"}});
  });
  EXPECT_EQ(lastRefusal(), 0);
  // A copy of this one entry, so the checks below all look at the same request.
  const auto posted = server->journal().entries().back();
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.params.at("receipt-data"), receipt);
  EXPECT_EQ(posted.params.at("note"), "a&f=steal c+d 中文");
  // Unescaped, the note would have split at "&" and its "f=steal" could have taken the place of
  // the real f.
  EXPECT_EQ(posted.params.at("f"), "getIndex");
  EXPECT_EQ(posted.params.count("steal c+d 中文"), 0u);

  // The account kinds, from registration by check code to a reset password.
  const std::string phone = "13800138000";
  // A reply without a code counts as -1 and so cannot pass for success.
  auto code = [](const fnd::Json& reply) { return reply.value("code", -1); };
  ASSERT_EQ(code(send([&](auto b) { ZEVO_API::sendMessageWithFinishBlock(b, "register", phone); })), 0);
  const std::string registerCode = checkCode(phone, "register");
  ASSERT_EQ(
      code(send([&](auto b) { ZEVO_API::registerWithFinishBlock(b, phone, "pw-1", "nick", registerCode); })),
      0);
  fnd::Json user = send([&](auto b) { ZEVO_API::loginWithUserName(phone, "pw-1", b); });
  ASSERT_EQ(code(user), 0);
  EXPECT_FALSE(user["info"].value("uid", "").empty());
  EXPECT_EQ(code(send([&](auto b) { ZEVO_API::modifyPasswordWithFinishBlick(b, phone, "pw-1", "pw-2"); })),
            0);
  EXPECT_EQ(code(send([&](auto b) { ZEVO_API::sendHeartWithFinishBlock(b); })), 0);
  EXPECT_EQ(code(send([&](auto b) { ZEVO_API::logoutWithFinishBlock(b); })), 0);
  // Logging out must also clear the user name kept on the client.
  EXPECT_FALSE(ZEVO_API::sharedService()->userInfo()->uname());
  ASSERT_EQ(code(send([&](auto b) { ZEVO_API::sendMessageWithFinishBlock(b, "getResetPwdCode", phone); })),
            0);
  const std::string resetCode = checkCode(phone, "getResetPwdCode");
  // The reset comes after the log-out, so the check code stands in for the old password.
  EXPECT_EQ(code(send([&](auto b) { ZEVO_API::resetPassWordWithFinishBlock(b, phone, "pw-3", resetCode); })),
            0);
  // "pw-2" was valid until the reset, so its failure shows that the password was really replaced.
  EXPECT_NE(code(send([&](auto b) { ZEVO_API::loginWithUserName(phone, "pw-2", b); })), 0);
  EXPECT_EQ(code(send([&](auto b) { ZEVO_API::loginWithUserName(phone, "pw-3", b); })), 0);

  // The log-in with the old password is among these entries. It fails through its reply code but
  // is no refusal, so a refusal here means that the request itself was not accepted.
  for (const auto& entry : server->journal().entries())
    EXPECT_EQ(entry.refusal, 0) << entry.path << " f=" << entry.f;
}

TEST_F(StandinTest, TheStandInRefusesAWrongSecret) {
  ZEVO_API::initAPI(config("appid"), config("devid"), "not-the-secret", config("clienttype"),
                    config("accesstype"), "channel-1", config("pcode"), std::nullopt);
  // The request is signed with the wrong secret, while the server computes its digest with the
  // configured one.
  fnd::Json reply = send([&](auto b) { ZEVO_API::sendHeartWithFinishBlock(b); });
  // The default of 0 makes a reply without a code fail here.
  EXPECT_EQ(reply.value("code", 0), standin::code::kBadSign);
  EXPECT_EQ(lastRefusal(), standin::code::kBadSign);
}

}  // namespace
