#pragma once

#include "src/shell/BPBaseViewController.hpp"

// The root of a "热点" tab not in the tab bar yet: the tab's title and pictures, the root bar
// items, and the base screen's note that the page is still being developed.
class ZEVOTopViewController : public BPBaseViewController {
 public:
  static constexpr const char* kTabTitle = "热点";
  static constexpr const char* kTabImage = "mune_icon02_up";
  static constexpr const char* kTabSelectedImage = "mune_icon02_down";

  ZEVOTopViewController();
  void viewDidLoad() override;
};
