#pragma once

#include <string>

#include "platform/ui/View.hpp"

// A message as a toast: a text-only HUD that goes by itself after 1.25 s.
class NSStringBpToast {
 public:
  static constexpr int kToastTag = 999;
  static constexpr double kToastDuration = 1.25;

  // Hides the HUDs of the window (also for an empty text), then shows the text as a toast on
  // the view, or on the window when none is given.
  static void makeToastOnView(const std::string& text, const ui::ViewRef& view);
  static void makeToast(const std::string& text);
};
