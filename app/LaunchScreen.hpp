#pragma once

#include <memory>

#include "platform/ui/Application.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Window.hpp"

// The platform's launch picture: a window of its own that shows from the start of the launch
// until the application's launch has finished, so that a slow start (the device log-in waits
// for the service) never leaves the screen empty. The application's window comes over it as
// soon as it is made visible.
class LaunchScreen {
 public:
  static constexpr ui::Color kBackground{0.914, 0.0, 0.294, 1.0};

  LaunchScreen();
  ~LaunchScreen() { hide(); }
  LaunchScreen(const LaunchScreen&) = delete;
  LaunchScreen& operator=(const LaunchScreen&) = delete;

  void show();
  void hide();
  const std::shared_ptr<ui::Window>& window() const { return window_; }

 private:
  std::shared_ptr<ui::Window> window_;
};

// Launches the application with the launch picture on the screen until the launch finished.
bool launchBehindLaunchScreen(ui::Application& app, const ui::LaunchOptions& options);
