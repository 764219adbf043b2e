/*
 * Decides when start-up is over by polling while it turns the main run loop, then draws the screen
 * to a PNG. A timeout is not a failure: the picture is still written.
 */
#include "app/ScreenSnapshot.hpp"

#include <chrono>
#include <iostream>

#include "platform/foundation/RunLoop.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"

bool rootScreenShown() {
  auto window = ui::Application::shared().keyWindow();
  if (!window || window->isHidden()) return false;
  auto root = window->rootViewController();
  // A loaded view may still belong to no window, or to another one, so its window is compared too.
  return root && root->isViewLoaded() && root->view()->window() == window;
}

fnd::Status writeScreenSnapshotWhenSettled(const std::filesystem::path& file, double limit) {
  using Clock = std::chrono::steady_clock;
  // Long enough for pictures and replies that start-up asked for to arrive.
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  fnd::RunLoop& loop = fnd::RunLoop::main();
  auto start = Clock::now(), lastWork = start;
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
  for (;;) {
    bool settled = rootScreenShown() && ui::ImageLoader::shared().pendingCount() == 0 &&
                   Clock::now() - lastWork >= kQuiet;
    if (settled) break;
    if (Clock::now() >= end) {
      std::cerr << "zevo: start-up did not settle within " << limit << " s; writing the screen as it is\n";
      break;
    }
    if (loop.runOnce(0.05)) lastWork = Clock::now();
  }
  render::Bitmap screen = render::snapshotScreen(ui::Screen::scale());
  // Without a size there are no pixels to write.
  if (screen.isNull()) return fnd::failure(1, "the screen has no size");
  return screen.writePng(file);
}
