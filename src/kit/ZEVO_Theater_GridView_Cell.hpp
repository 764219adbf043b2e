#pragma once

#include <any>
#include <memory>

#include "platform/ui/Label.hpp"
#include "src/kit/TWGridCell.hpp"
#include "src/kit/TWPresets.hpp"

// The poster tile of the cinema grids: the poster over the top 131 points and a one-line
// caption 20 points above the bottom edge. The caption does not clip: the text's line box is
// taller than the 14-point row it sits in, and a clip would cut the glyphs' feet.
class ZEVO_Theater_GridView_Cell : public TWGridCell {
 public:
  static constexpr double kPosterHeight = 131;
  static constexpr const char* kPlaceholder = "picture_bg1.png";

  using TWGridCell::TWGridCell;
  void setUp() override;

  // A MediaInfo: its title under its poster; anything else an empty caption and the placeholder.
  void configureCellWithCellDatas(const std::any& data) override;

  const std::shared_ptr<TWImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }

 private:
  std::shared_ptr<TWImageView> imageView_;
  std::shared_ptr<ui::Label> label_;
};
