#pragma once

#include "platform/ui/Window.hpp"

// What the two status-bar overlays share: a black window over the status bar's frame, one
// level above it, hidden until shown.
namespace StatusBarOverlay {
constexpr double kStatusBarLevel = 1000;
constexpr double kStatusBarHeight = 20;
ui::Rect statusBarFrame();
void setUpWindow(ui::Window& window);
}  // namespace StatusBarOverlay
