#pragma once

#include <string>

#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"

// The grey centred note a list screen shows when it has nothing to list. A screen shows at
// most one: it is found again by its tag.
class BPEmptyAlertLabel : public ui::Label {
 public:
  static constexpr int kTag = 199;
  static constexpr double kZPosition = 300;

  explicit BPEmptyAlertLabel(const std::string& title);

  // Covers the screen's view from behind its content (drawn above it all the same); NO when
  // the screen shows one already, or there is no screen.
  bool showOnViewController(ui::ViewController* screen);
  // NO when the screen shows none, or there is no screen.
  bool removeFromViewController(ui::ViewController* screen);
};
