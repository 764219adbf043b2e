#pragma once

#include <any>
#include <memory>

#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"

// A channel in the time line's left column: its logo over its name.
class TBLiveCell : public TWCell {
 public:
  static constexpr const char* kIdentifier = "TBLiveCell";
  static constexpr const char* kPlaceholder = "picture_bg.png";
  static constexpr const char* kArrowPicture = "iconlist_right.png";

  using TWCell::TWCell;  // initWithStyle:reuseIdentifier:
  void setUp() override;

  // A time-line channel (a LiveMediaInfo): its logo and title.
  void configureCellWithCellDatas(const std::any& data) override;

  const std::shared_ptr<TWImageView>& iv_pragram() const { return iv_pragram_; }
  const std::shared_ptr<TWLabel>& lb_pragram() const { return lb_pragram_; }

 private:
  std::shared_ptr<TWImageView> iv_pragram_;
  std::shared_ptr<TWLabel> lb_pragram_;
};
