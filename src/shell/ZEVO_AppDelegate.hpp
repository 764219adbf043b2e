#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"

// The application's delegate: it owns the window and answers the application's life cycle.
// The launch makes the window with the screen's bounds and shows a plain white root screen.
class ZEVO_AppDelegate : public ui::ApplicationDelegate {
 public:
  bool didFinishLaunching(ui::Application& app, const ui::LaunchOptions& options) override;

  const std::shared_ptr<ui::Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<ui::Window> window) { window_ = std::move(window); }

 private:
  std::shared_ptr<ui::Window> window_;
};
