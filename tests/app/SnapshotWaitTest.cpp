// The snapshot of a settled start-up waits for the pictures still on their way: a poster that
// arrives well after the last reply is in the written picture, not its grey placeholder.
#include <gtest/gtest.h>

#include "app/ScreenSnapshot.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ViewController.hpp"
#include "tests/support/ui/UiTest.hpp"
#include "tools/standin/StandinServer.hpp"

namespace {

namespace fs = std::filesystem;

class SnapshotWaitTest : public zt::UiTest {};

TEST_F(SnapshotWaitTest, TheSnapshotWaitsForPicturesOnTheirWay) {
  standin::StandinServer server(standin::Settings{"app", "secret", "|"},
                                fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data");
  ASSERT_TRUE(server.start(0).ok());
  // Well past the quiet moment that ends the wait for replies.
  server.faults().add({.file = "/images/poster1.png", .delaySeconds = 1.5});

  auto screen = std::make_shared<ui::ViewController>();
  window()->setRootViewController(screen);
  auto poster = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 160, 240});
  screen->view()->addSubview(poster);
  poster->setImageWithURL(server.baseUrl() + "/images/poster1.png");
  EXPECT_GT(ui::ImageLoader::shared().pendingCount(), 0u);

  const fs::path shot = zt::makeTempDir("zevo-snapshot-wait") / "shot.png";
  ASSERT_TRUE(writeScreenSnapshotWhenSettled(shot, 10).ok());
  EXPECT_EQ(ui::ImageLoader::shared().pendingCount(), 0u);
  ASSERT_TRUE(poster->image()) << "the poster came before the snapshot was written";
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
