#include "tests/src/channel/ChannelFixture.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace ct {

void ChannelFixture::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
  server = std::make_unique<standin::StandinServer>(standin::Settings{"channel-app", "channel-secret", "|"},
                                                    std::filesystem::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server->start(0).ok());
  ZEVO_API::resetService();
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  DataCenter::resetSharedDataCenter();
  ZEVO_API::setTestDomain(server->baseUrl());
  ZEVO_API::initAPI("channel-app", "channel-device", "channel-secret", "4", "1", "ch-1", "zevo", "token-1");
  fnd::UserDefaults::standard().setString("ZEVO4G", server->baseUrl() + "/cpms");
  fnd::UserDefaults::standard().setString("ZEVO4G_img", imageBase());
  registerKitClasses();
  registerChannelClasses();
  VCAirPort::install();
}

void ChannelFixture::TearDown() {
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  ZEVO_DataManager::sharedDataManager().cancelAllRequest();
  ZEVO_API::resetService();
  DataCenter::resetSharedDataCenter();
  server.reset();
  zt::UiTest::TearDown();
}

std::vector<standin::JournalEntry> ChannelFixture::calls(const std::string& f) const {
  std::vector<standin::JournalEntry> out;
  for (const auto& entry : server->journal().entries())
    if (entry.f == f) out.push_back(entry);
  return out;
}

void ChannelFixture::answerOnce(const std::string& f, fnd::Json reply) {
  server->faults().add(
      {.f = f, .handler = [reply](const standin::ServiceCall&, standin::ServerState&) { return reply; }});
}

void ChannelFixture::waitForReplies() {
  const auto& manager = ZEVO_DataManager::sharedDataManager();
  EXPECT_TRUE(runUntil([&] { return manager.requestColection().empty() && manager.cacheRequests().empty(); }, 10));
  settle();
}

void ChannelFixture::waitForPictures() {
  EXPECT_TRUE(runUntil([] { return ui::ImageLoader::shared().pendingCount() == 0; }, 10));
  settle();
}

void ChannelFixture::showRoot(const std::shared_ptr<ui::ViewController>& screen) {
  stack = ui::make<rotateNaviViewController>(screen);
  window()->setRootViewController(stack);
  window()->layoutIfNeeded();
  settle();
}

void ChannelFixture::snapshot(const std::string& name) {
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  static const auto folder = dir ? std::filesystem::path(dir) : zt::makeTempDir("zevo-channel-snapshots");
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(finishTransitions());
  window()->layoutIfNeeded();
  settle();
  const auto image = render::snapshotScreen(2);
  ASSERT_FALSE(image.isNull());
  ASSERT_TRUE(image.writePng(folder / (name + ".png")));
}

}  // namespace ct
