#pragma once

#include <functional>

#include "src/kit/TableDelegate.hpp"

// The playback settings' list delegate: a tap on a picture-quality row asks its screen to
// offer the qualities.
class SystemSettingTableDelegate : public TableDelegate {
 public:
  static constexpr int kThreeGRow = 5;
  static constexpr int kWIFIRow = 6;

  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  std::function<void()> ThreeGCenterBlock;
  std::function<void()> WIFICenterBlock;
};
