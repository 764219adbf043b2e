/*
 * Tests the listening port and the settings loader with servers built by hand, since one test
 * needs two of them over one folder. The port test follows a port through its life: taken by the
 * first server, refused to the second, released by stop(), then used by the second. The settings
 * test writes property lists and reads them back through Settings::load.
 */
#include "platform/foundation/PropertyList.hpp"
#include "tests/standin/StandinFixture.hpp"
#include "tests/support/AppTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace standin_test {
namespace {

TEST(StandinServer, PicksAFreePortAndHoldsItAlone) {
  fs::path data = zt::makeTempDir("standin-empty");
  standin::StandinServer first(standin::Settings{"a", "s", "|"}, data);
  ASSERT_TRUE(first.start(0));
  ASSERT_GT(first.port(), 0);
  EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()));

  standin::StandinServer second(standin::Settings{"a", "s", "|"}, data);
  EXPECT_FALSE(second.start(first.port())) << "a taken port is not shared";

  // Kept before stop(), so the restart doesn't depend on what port() answers for a stopped server.
  int port = first.port();
  first.stop();
  EXPECT_FALSE(first.running());
  ASSERT_TRUE(second.start(port)) << "free again after stop";
  httplib::Client client("127.0.0.1", port);
  // The folder is empty, so a 404 is the proof that the second server answers; no connection would
  // give a null result.
  auto res = client.Get("/none");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  second.stop();
  fs::remove_all(data);
}

TEST(StandinSettings, ReadsTheClientsConfigurationAndNamesWhatIsMissing) {
  fs::path dir = zt::makeTempDir("standin-config");
  ASSERT_TRUE(fnd::plist::writeFile(dir / "config.plist",
                                    {{"appid", "zz"}, {"appsecret", "sec"}, {"loginkeyseparator", "#"}}));
  auto settings = standin::Settings::load(dir / "config.plist");
  ASSERT_TRUE(settings) << settings.error().message;
  EXPECT_EQ(settings->appId, "zz");
  EXPECT_EQ(settings->appSecret, "sec");
  EXPECT_EQ(settings->loginKeySeparator, "#");

  // Only appsecret is left out, and the error has to name that key.
  ASSERT_TRUE(fnd::plist::writeFile(dir / "partial.plist", {{"appid", "zz"}, {"loginkeyseparator", "#"}}));
  auto partial = standin::Settings::load(dir / "partial.plist");
  ASSERT_FALSE(partial);
  EXPECT_NE(partial.error().message.find("appsecret"), std::string::npos);
  EXPECT_FALSE(standin::Settings::load(dir / "none.plist"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace standin_test
