/*
 * Sends requests through the shared data centre to a loopback server and gathers what each one
 * brings. The server lives for a whole suite, while every test signs the client in anew and
 * registers observers that keep running totals of two notifications. Sending fills the caller's
 * outcome from the reply blocks; the waiting form adds how far the totals moved meanwhile.
 */
#include "tests/src/datacenter/FunnelFixture.hpp"

#include <any>

#include "src/service/ZEVO_DataManager.hpp"

namespace dct {

namespace {

const zt::StandinClient kClient{.appId = "dc-app", .secret = "dc-secret", .device = "dc-device", .imageBase = false};

}  // namespace

std::unique_ptr<standin::StandinServer> FunnelFixture::server;

void FunnelFixture::SetUpTestSuite() {
  server = zt::startStandin(kClient);
}

void FunnelFixture::TearDownTestSuite() {
  server.reset();
}

void FunnelFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  zt::resetServiceClient(false);
  ASSERT_TRUE(server && server->running());
  zt::signInto(*server, kClient);

  observers_.add(DataCenter::kReLoginNotification, [this](const fnd::Notification&) { ++reLogin_; });
  observers_.add(DataCenter::kPlayStoreNotification, [this](const fnd::Notification& n) {
    ++playStore_;
    // The pointer form of any_cast gives null for another type, so an object that is not Json
    // becomes an absent value and throws nothing.
    const auto* products = std::any_cast<fnd::Json>(&n.object);
    products_ = products ? std::optional<fnd::Json>(*products) : std::nullopt;
  });
}

void FunnelFixture::TearDown() {
  // The observers capture this fixture, so they go before the rest is taken down.
  observers_.clear();
  zt::resetServiceClient(false);
  zt::UiTest::TearDown();
}

std::string FunnelFixture::url(const std::string& ac) const {
  return server->baseUrl() + "/cpms/Internet?ac=" + ac + "&";
}

void FunnelFixture::send(const fnd::Json& params, Outcome& out, const std::string& ac,
                         const std::optional<fnd::Json>& postValues) {
  auto finished = [&out](const fnd::Json& reply) {
    ++out.finished;
    out.reply = reply;
  };
  auto failed = [&out](const std::optional<ServiceError>& error) {
    ++out.failed;
    out.error = error;
  };
  if (postValues)
    dc().requestDataWithPostValues(params, *postValues, url(ac), finished, failed);
  else
    dc().requestDataWithParams(params, url(ac), "GET", finished, failed);
}

Outcome FunnelFixture::request(const fnd::Json& params, const std::string& ac) {
  Outcome out;
  // The totals are noted before sending, so notifications from earlier requests do not count.
  int reLogin = reLogin_, playStore = playStore_;
  products_.reset();
  send(params, out, ac);
  EXPECT_TRUE(runUntil([&] { return out.answered() || reLogin_ != reLogin || playStore_ != playStore; }));
  settle();
  out.reLogin = reLogin_ - reLogin;
  out.playStore = playStore_ - playStore;
  out.products = products_;
  return out;
}

}  // namespace dct
