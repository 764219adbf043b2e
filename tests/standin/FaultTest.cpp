#include "tests/standin/StandinFixture.hpp"

namespace standin_test {
namespace {

using FaultTest = StandinFixture;

std::string pageTarget() {
  return signedTarget("/Internet", "f=getIndex&path=%2Fpages%2Fhome.json&ac=index",
                      "ac=index&f=getIndex&path=/pages/home.json");
}

TEST_F(FaultTest, AnOverrideAnswersTheNextCallOnlyAndOnlyOfItsFunction) {
  // `times` is not set, so the fault serves one call. The call to another function in between must
  // neither get it nor use it up.
  server_->faults().add({.f = "getIndex", .status = 503, .body = R"({"code":917,"msg":"again"})"});
  // Another function is not touched.
  EXPECT_EQ(getJson(signedTarget("/Internet", "ac=index&f=other&path=%2Fpages%2Fhome.json",
                                 "ac=index&f=other&path=/pages/home.json"))
                .value("areaName", ""),
            "测试首页");
  auto res = client_->Get(pageTarget());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  EXPECT_EQ(res->body, R"({"code":917,"msg":"again"})");
  res = client_->Get(pageTarget());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(server_->faults().size(), 0u);
}

TEST_F(FaultTest, AStandingFaultLastsUntilRemovedAndNeverHidesABadSignature) {
  // With `times` 0 the fault is not used up by calls, so its id is kept to remove it later.
  int id = server_->faults().add({.ac = "index", .times = 0, .body = R"({"code":0,"data":[]})"});
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(getJson(pageTarget()), (fnd::Json{{"code", 0}, {"data", fnd::Json::array()}}));
  // The fault matches this call too, yet the answer is 4003: the signature is checked before the
  // fault takes effect.
  EXPECT_EQ(getJson("/Internet?ac=index&f=getIndex&time=" + std::string(kTime) + "&sign=0").value("code", -1),
            4003);
  server_->faults().remove(id);
  EXPECT_EQ(getJson(pageTarget()).value("areaName", ""), "测试首页");
}

TEST_F(FaultTest, ADelayOutlastsTheClientsTimeOut) {
  server_->faults().add({.f = "getIndex", .delaySeconds = 3});
  // The second number is in microseconds, so the client gives up after 0.2 seconds, well inside
  // the delay of 3 seconds.
  client_->set_read_timeout(0, 200000);
  auto res = client_->Get(pageTarget());
  EXPECT_FALSE(res);
  EXPECT_EQ(res.error(), httplib::Error::Read);
}

TEST_F(FaultTest, ACutTransferResumesWithARange) {
  const std::string path = standin::StandinServer::kSampleVideoPath;
  auto whole = client_->Get(path);
  ASSERT_TRUE(whole);
  // Added after the whole file was fetched, since that download would otherwise have used up the
  // fault.
  server_->faults().add({.file = path, .closeAfterBytes = 5000});

  std::string received;
  // Returning true asks for more data, so it is the server and not this receiver that ends the
  // transfer.
  auto cut = client_->Get(path, [&](const char* data, std::size_t length) {
    received.append(data, length);
    return true;
  });
  EXPECT_FALSE(cut) << "the transfer ends short of its announced length";
  EXPECT_EQ(received, whole->body.substr(0, 5000));

  // The 5000 bytes received are numbers 0 to 4999, so the range starts at 5000, the first one
  // missing. The fault is spent by now and the rest arrives undisturbed.
  auto rest = client_->Get(path, {{"Range", "bytes=" + std::to_string(received.size()) + "-"}});
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->status, 206);
  EXPECT_EQ(received + rest->body, whole->body);
}

TEST_F(FaultTest, AFaultCanCloseAServiceCallBeforeItsBody) {
  server_->faults().add({.ac = "index", .closeAfterBytes = 0});
  EXPECT_FALSE(client_->Get(pageTarget()));
  // The closed call used up the fault, so the same target is answered again.
  EXPECT_EQ(getJson(pageTarget()).value("code", -1), 0);
}

TEST_F(FaultTest, AReplacementHandlerKeepsStateAndClearEndsIt) {
  // A function no handler file knows, answered by the test.
  server_->faults().add({.ac = "probe",
                         .f = "keep",
                         .times = 0,
                         .handler = [](const standin::ServiceCall& call, standin::ServerState& state) {
                           // The handler records the value in the server's own state, where the
                           // test reads it back below through the same `with`.
                           state.with(
                               [&](fnd::Json& store) { store["kept"].push_back(call.param("value")); });
                           return fnd::Json{{"code", 0}, {"msg", "ok"}};
                         }});
  fnd::Json reply = getJson(
      signedTarget("/Live", "value=13800000000&ac=probe&f=keep", "ac=probe&f=keep&value=13800000000"));
  EXPECT_EQ(reply.value("msg", ""), "ok");
  EXPECT_EQ(server_->state().with([](fnd::Json& store) { return store["kept"]; }),
            fnd::Json::array({"13800000000"}));
  server_->faults().clear();
  // Once the handler is gone, the call gets the code of an unknown function.
  EXPECT_EQ(getJson(signedTarget("/Live", "ac=probe&f=keep", "ac=probe&f=keep")).value("code", -1), 4040);
}

TEST_F(FaultTest, AStallHoldsTheBodyOfACallAFileAndAnOpenPathUntilReleased) {
  // The open platform's user information refuses an unknown token, with a body all the same.
  const std::string openPath = "/sns/userinfo?access_token=unknown&openid=o";
  struct Case {
    standin::Fault fault;
    std::string target;
  };
  // The three entries take different routes: a signed call matched by group, a file, and an open
  // path. The last fault names the path without the query that its target carries.
  const Case cases[] = {
      {{.ac = "index", .stallAfterBytes = 0, .stallSeconds = 60}, pageTarget()},
      {{.file = "/images/digits.bin", .stallAfterBytes = 4, .stallSeconds = 60}, "/images/digits.bin"},
      {{.file = "/sns/userinfo", .stallAfterBytes = 0, .stallSeconds = 60}, openPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    server_->faults().add(c.fault);
    // 0.3 seconds, far less than the stall of 60, so the first request fails while the server
    // still holds the body.
    client_->set_read_timeout(0, 300000);
    EXPECT_FALSE(client_->Get(c.target)) << "the body is held back";
    // Ends the stall at once instead of leaving it to run out. The longer time-out set next keeps
    // the second request from failing on a slow machine.
    server_->releaseStalls();
    client_->set_read_timeout(60, 0);
    auto again = client_->Get(c.target);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->body.empty());
  }
}

}  // namespace
}  // namespace standin_test
