#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// A picture-quality row of the playback settings: the setting's name and the chosen quality.
class SystemThreeGTableCell : public TWCell {
 public:
  static constexpr const char* kClassName = "SystemThreeGTableCell";

  using TWCell::TWCell;
  void setUp() override;

  const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<ui::Label>& ClarityLabel() const { return clarityLabel_; }

 private:
  std::shared_ptr<ui::Label> subtitleLabel_;
  std::shared_ptr<ui::Label> clarityLabel_;
};
