/*
 * Puts a window's root navigation stack around one host controller and shows a page under test as
 * that host's child. SetUp() has to come first, because show() uses the host. standinActivity()
 * turns the asynchronous activity request into a plain return value, and writeSnapshot() renders a
 * view to a PNG.
 */
#include "tests/src/live/ActivityPagesFixture.hpp"

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Window.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/LiveScreens.hpp"

namespace lt {

namespace fs = std::filesystem;

void ActivityPagesFixture::SetUp() {
  LiveFixture::SetUp();
  registerAirPortPlaceholders();
  registerLiveScreens();
  host = std::make_shared<ui::ViewController>();
  navigation = ui::make<ui::NavigationController>(host);
  window()->setRootViewController(navigation);
  finishTransitions();
}

void ActivityPagesFixture::TearDown() {
  navigation.reset();
  host.reset();
  LiveFixture::TearDown();
}

// The top comes to 288, so a window 568 points high leaves the page 280.
ui::Rect ActivityPagesFixture::tabFrame(const ui::Window& window) {
  const double top = 64 + 180 + 44;
  return {0, top, window.bounds().width(), window.bounds().height() - top};
}

// The frame is set before the appearance calls, which bracket addSubview, so the page appears
// already at its final size.
void ActivityPagesFixture::show(const ui::ViewControllerRef& page) {
  host->addChildViewController(page);
  page->view()->setFrame(tabFrame(*window()));
  page->beginAppearanceTransition(true, false);
  host->view()->addSubview(page->view());
  page->endAppearanceTransition();
  page->didMoveToParentViewController(host.get());
  settle();
}

std::shared_ptr<LiveActivityInfo> ActivityPagesFixture::standinActivity() {
  auto model = std::make_shared<LivePlayDetailModel>();
  std::shared_ptr<LiveActivityInfo> found;
  bool done = false;
  model->getActivityMessage(
      std::string("act-501"),
      [&](const auto& activities) {
        for (const auto& a : activities)
          if (a->activityId() == "act-501") found = a;
        done = true;
      },
      [&](const auto&) { done = true; });
  // Either reply sets done, so a failed request ends the wait early; the caller then gets null, as
  // these checks do not stop the test.
  EXPECT_TRUE(runUntil([&] { return done; }, 10));
  EXPECT_TRUE(found);
  return found;
}

void ActivityPagesFixture::writeSnapshot(const ui::ViewRef& view, const std::string& name) {
  settle();
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-snapshots");
  fs::create_directories(folder);
  // A failure here returns from this helper only; the calling test carries on.
  ASSERT_TRUE(render::snapshotView(*view, 2).writePng(folder / name));
}

}  // namespace lt
