/*
 * Sizes and styles a window the caller already owns, reading the screen's width at the time of the
 * call.
 */
#include "src/kit/StatusBarOverlay.hpp"

#include "platform/ui/Screen.hpp"

ui::Rect StatusBarOverlay::statusBarFrame() {
  return {0, 0, ui::Screen::bounds().width(), kStatusBarHeight};
}

void StatusBarOverlay::setUpWindow(ui::Window& window) {
  window.setFrame(statusBarFrame());
  window.windowLevel = kStatusBarLevel + 1;
  window.setBackgroundColor(ui::Color::black());
  window.setHidden(true);
}
