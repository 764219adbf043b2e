// The configuration dictionary from the bundle's files, and URL signing with its settings.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/PropertyList.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/support/ZEVO_Logic.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class ConfigurationTest : public zt::AppTest {
 protected:
  void SetUp() override {
    zt::AppTest::SetUp();
    // The data centre is shared across tests, so it is dropped before and after each one; a
    // dictionary read from one bundle would otherwise be seen by the next test.
    DataCenter::resetSharedDataCenter();
  }
  void TearDown() override {
    DataCenter::resetSharedDataCenter();
    zt::AppTest::TearDown();
  }

  // A bundle of its own, made of the given files.
  void makeBundle(const std::optional<fnd::Json>& plist, const std::optional<std::string>& channel) {
    zt::fs::path dir = zt::makeTempDir("zevo-bundle");
    if (plist) {
      // A failed ASSERT leaves only this helper, not the test that called it, so the test would
      // carry on with the bundle it had before.
      ASSERT_TRUE(fnd::plist::writeFile(dir / "config.plist", *plist).ok());
    }
    // Binary mode writes line ends and invalid bytes exactly as given. The temporary stream closes
    // at the end of the statement, so the file is complete before the bundle is put to use.
    if (channel) std::ofstream(dir / "resourcechanel.dat", std::ios::binary) << *channel;
    useBundle(dir);
    DataCenter::resetSharedDataCenter();
  }
  static fnd::Json settings() {
    // There is no "chanelid" here, so one that turns up in the dictionary must have come from the
    // channel file.
    return {{"netserver", "http://127.0.0.1:1"}, {"appid", "A"}, {"appsecret", "S"}, {"pcode", "zevo"}};
  }
};

TEST_F(ConfigurationTest, TheDictionaryIsThePlistWithTheChannelAddedWhenItReads) {
  struct Case {
    const char* name;
    std::optional<fnd::Json> plist;
    std::optional<std::string> channel;
    bool present;
    std::optional<std::string> chanelid;
  };
  // The bytes ff and fe cannot occur in valid UTF-8, so the whole text is unreadable despite its
  // good start.
  const std::string invalidUtf8 = "20\xff\xfe";
  // The channel is taken as it stands: a trailing newline is kept, and an empty file gives an
  // empty string rather than a missing key. An unreadable channel costs only that key, whereas
  // without a usable plist there is no dictionary at all, even if the channel is fine.
  const Case cases[] = {
      {"both files", settings(), "20150\n", true, "20150\n"},
      {"no channel file", settings(), std::nullopt, true, std::nullopt},
      {"a channel file that is not UTF-8", settings(), invalidUtf8, true, std::nullopt},
      {"an empty channel file", settings(), "", true, ""},
      {"no plist", std::nullopt, "20150", false, std::nullopt},
      {"a plist that is not a dictionary", fnd::Json::array({"a"}), "20150", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeBundle(c.plist, c.channel);
    const auto& config = DataCenter::sharedDataCenter().configDic();
    ASSERT_EQ(config.has_value(), c.present);
    if (!config) continue;
    EXPECT_EQ(config->value("appid", ""), "A");
    EXPECT_EQ(config->value("netserver", ""), "http://127.0.0.1:1");
    EXPECT_EQ(fnd::json::string(*config, "chanelid"), c.chanelid);
  }
}

TEST_F(ConfigurationTest, AMissingPlistIsLookedForAgainOnTheNextUse) {
  makeBundle(std::nullopt, "7");
  DataCenter& dc = DataCenter::sharedDataCenter();
  EXPECT_FALSE(dc.configDic().has_value());
  // The file is added behind the back of the same data centre object, so the next check passes
  // only if the earlier miss was not remembered.
  ASSERT_TRUE(fnd::plist::writeFile(bundle() / "config.plist", settings()).ok());
  ASSERT_TRUE(dc.configDic().has_value());
  EXPECT_EQ(dc.configDic()->value("chanelid", ""), "7");
  // The static accessor stays empty even though the instance has a dictionary by now.
  EXPECT_EQ(DataCenter::configDicCenter(), std::nullopt);
}

TEST_F(ConfigurationTest, TheShippedBundleCarriesEverySettingAndTheChannel) {
  const auto& config = DataCenter::sharedDataCenter().configDic();
  ASSERT_TRUE(config.has_value());
  for (const char* key : {"netserver", "appid", "devid", "clienttype", "accesstype", "appsecret", "pcode",
                          DataCenter::kSignAppIdKey, DataCenter::kSignDevIdKey, DataCenter::kSignKeyKey})
    EXPECT_TRUE(fnd::json::string(*config, key).has_value()) << key;
  EXPECT_TRUE(config->contains("chanelid"));
  auto key = fnd::json::string(*config, DataCenter::kSignKeyKey).value_or("");
  // Together the two checks require 32 hexadecimal digits, that is 16 bytes; the second finds no
  // character outside the hex set.
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
}

TEST_F(ConfigurationTest, SignWithURLAddsTheIdentifiersAndSignsOnce) {
  const std::string key = "00112233445566778899aabbccddeeff";
  fnd::Json plist = settings();
  plist[DataCenter::kSignAppIdKey] = "sa";
  plist[DataCenter::kSignDevIdKey] = "sd";
  plist[DataCenter::kSignKeyKey] = key;
  makeBundle(plist, std::nullopt);
  // The signature involves the time, and the test computes the expected URL in a separate call; a
  // clock standing still gives both the same moment.
  useManualClock(1700000000.0);
  DataCenter& dc = DataCenter::sharedDataCenter();

  const std::string url = "http://h/play?id=1";
  // The identifiers are appended, appid before devid, prior to signing, so the signature covers
  // them.
  EXPECT_EQ(dc.signWithURL(url), ZEVO_Logic::urlParamsMd5(url + "&appid=sa&devid=sd", key));
  // A URL with its own appid gets no devid either: the pair is added together or not at all.
  EXPECT_EQ(dc.signWithURL(url + "&appid=own"), ZEVO_Logic::urlParamsMd5(url + "&appid=own", key))
      << "a URL with its own application id keeps it";
  const std::string done = url + "&appid=own&time=1&sign=abc";
  EXPECT_EQ(dc.signWithURL(done), done) << "a signed URL is not signed again";

  plist.erase(DataCenter::kSignKeyKey);
  makeBundle(plist, std::nullopt);
  // makeBundle has dropped the shared data centre, so it is fetched again here instead of going
  // through the earlier reference.
  EXPECT_EQ(DataCenter::sharedDataCenter().signWithURL(url), url + "&appid=sa&devid=sd")
      << "without a key the URL goes unsigned rather than signed with nothing";
}

}  // namespace
