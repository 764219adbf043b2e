#include "tests/src/datacenter/FunnelFixture.hpp"

#include <any>

#include "platform/foundation/UserDefaults.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace dct {

namespace {

constexpr const char* kAppId = "dc-app";
constexpr const char* kSecret = "dc-secret";

void resetManager() {
  auto& manager = ZEVO_DataManager::sharedDataManager();
  manager.cancelAllRequest();
  manager.setTimeOut(5);
  manager.setLaodRequestOneByOne(false);
}

}  // namespace

std::unique_ptr<standin::StandinServer> FunnelFixture::server;

void FunnelFixture::SetUpTestSuite() {
  server = std::make_unique<standin::StandinServer>(
      standin::Settings{kAppId, kSecret, "|"}, std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
}

void FunnelFixture::TearDownTestSuite() {
  server.reset();
}

void FunnelFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  ZEVO_API::resetService();
  resetManager();
  DataCenter::resetSharedDataCenter();
  ASSERT_TRUE(server && server->running());
  server->faults().clear();
  server->journal().clear();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI(kAppId, "dc-device", kSecret, "4", "1", "ch-1", "zevo", "token-1");
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");

  observers_.add(DataCenter::kReLoginNotification, [this](const fnd::Notification&) { ++reLogin_; });
  observers_.add(DataCenter::kPlayStoreNotification, [this](const fnd::Notification& n) {
    ++playStore_;
    const auto* products = std::any_cast<fnd::Json>(&n.object);
    products_ = products ? std::optional<fnd::Json>(*products) : std::nullopt;
  });
}

void FunnelFixture::TearDown() {
  observers_.clear();
  resetManager();
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  zt::UiTest::TearDown();
}

std::string FunnelFixture::url(const std::string& ac) const {
  return server->baseUrl() + "/cpms/Internet?ac=" + ac + "&";
}

void FunnelFixture::send(const fnd::Json& params, Outcome& out, const std::string& ac) {
  dc().requestDataWithParams(
      params, url(ac), "GET",
      [&out](const fnd::Json& reply) {
        ++out.finished;
        out.reply = reply;
      },
      [&out](const std::optional<ServiceError>& error) {
        ++out.failed;
        out.error = error;
      });
}

Outcome FunnelFixture::request(const fnd::Json& params, const std::string& ac) {
  Outcome out;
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
