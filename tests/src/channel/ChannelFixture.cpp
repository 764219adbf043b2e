/*
 * Shared steps for the channel tests: screens are shown in a fresh navigation stack, which
 * teardown releases before the base fixture goes.
 */
#include "tests/src/channel/ChannelFixture.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"

namespace ct {

void ChannelFixture::SetUp() {
  zt::StandinTest::SetUp();
  registerKitClasses();
  registerChannelClasses();
  VCAirPort::install();
}

// The window lets go of the stack before the fixture does, so its screens can go while the base's
// set-up still stands.
void ChannelFixture::TearDown() {
  if (window()) window()->setRootViewController(nullptr);
  stack.reset();
  zt::StandinTest::TearDown();
}

// A timeout fails the test but does not stop it.
void ChannelFixture::waitForPictures() {
  EXPECT_TRUE(runUntil([] { return ui::ImageLoader::shared().pendingCount() == 0; }, 10));
  settle();
}

// Each call replaces the previous stack, so a test can show several screens in turn.
void ChannelFixture::showRoot(const std::shared_ptr<ui::ViewController>& screen) {
  stack = ui::make<rotateNaviViewController>(screen);
  window()->setRootViewController(stack);
  window()->layoutIfNeeded();
  settle();
}

// The folder is chosen on the first call and kept for the whole process; a failed assertion leaves
// only this helper.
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
