/*
 * Makes a message view its own delegate and data source, places it in the test window under the
 * manual clock, and saves the screen as a PNG.
 */
#include "tests/src/detail/CommentThreadFixture.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"

namespace dt {

void TestThread::setUp() {
  JSMessagesView::setUp();
  // shared_from_this needs a shared_ptr that already owns the object, so this wiring sits here and
  // not in the constructor.
  auto self = std::static_pointer_cast<TestThread>(shared_from_this());
  setDelegate(std::static_pointer_cast<JSMessagesViewDelegate>(self));
  setDataSource(std::static_pointer_cast<JSMessagesViewDataSource>(self));
}

std::optional<bool> TestThread::hasTimestampForRowAtIndexPath(const ui::IndexPath& path) {
  // An empty list gives no answer at all instead of "no"; with {0, 2}, row 2 gives true and row 1
  // false.
  if (customTimestampRows.empty()) return std::nullopt;
  return std::find(customTimestampRows.begin(), customTimestampRows.end(), unsigned(path.row)) !=
         customTimestampRows.end();
}

void CommentThreadTest::SetUp() {
  zt::UiTest::SetUp();
  useManualClock();
}

std::shared_ptr<TestThread> CommentThreadTest::makeThread() {
  auto thread = ui::make<TestThread>(window()->bounds());
  window()->addSubview(thread);
  settle();
  return thread;
}

std::string writeSnapshot(const std::string& file) {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-snapshots");
  fs::create_directories(folder);
  const auto shot = render::snapshotScreen(2);
  if (shot.isNull() || !shot.writePng(folder / file)) return "";
  return (folder / file).string();
}

}  // namespace dt
