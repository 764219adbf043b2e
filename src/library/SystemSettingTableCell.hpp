#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/Switch.hpp"
#include "src/kit/TWCell.hpp"

// A switch row of the playback settings: the setting's name on the left, its switch on the
// right.
class SystemSettingTableCell : public TWCell {
 public:
  static constexpr const char* kClassName = "SystemSettingTableCell";
  static constexpr double kSwitchRoom = 85;

  using TWCell::TWCell;
  void setUp() override;
  void layoutSubviews() override;

  const std::shared_ptr<ui::Label>& leftLabel() const { return leftLabel_; }
  const std::shared_ptr<ui::Switch>& rightSwitch() const { return rightSwitch_; }

 private:
  std::shared_ptr<ui::Label> leftLabel_;
  std::shared_ptr<ui::Switch> rightSwitch_;
};
