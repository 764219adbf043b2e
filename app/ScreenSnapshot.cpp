#include "app/ScreenSnapshot.hpp"

#include <chrono>

#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Screen.hpp"

fnd::Status writeScreenSnapshotWhenSettled(const std::filesystem::path& file, double limit) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  fnd::RunLoop& loop = fnd::RunLoop::main();
  auto start = Clock::now(), lastWork = start;
  while (Clock::now() - lastWork < kQuiet && Clock::now() - start < std::chrono::duration<double>(limit))
    if (loop.runOnce(0.05)) lastWork = Clock::now();
  render::Bitmap screen = render::snapshotScreen(ui::Screen::scale());
  if (screen.isNull()) return fnd::failure(1, "the screen has no size");
  return screen.writePng(file);
}
