#pragma once

#include "src/home/MasterCategoryViewController.hpp"

// The live tab's root screen: the live category page ("直播") without the category drop-down,
// with the root screens' bar items.
class ZEVOLiveViewController : public MasterCategoryViewController {
 public:
  static constexpr const char* kTitle = "直播";
  static constexpr const char* kImage = "mune_icon04_up";
  static constexpr const char* kSelectedImage = "mune_icon04_down";
  static constexpr const char* kLivePath = "/clt4/4G/2015zbsy/index.json";

  ZEVOLiveViewController();
  void viewDidLoad() override;
};
