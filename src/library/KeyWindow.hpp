#pragma once

#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"

// The width the search screens lay their bars and rows out to: the key window's, or the
// screen's before there is one.
inline double keyWindowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : ui::Screen::bounds().width();
}
