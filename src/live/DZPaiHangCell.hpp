#pragma once

#include <any>
#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"

// One place of the likes ranking: a badge area with the place number and the text after it.
// The first four places are coloured; from the fifth on the badge area is hidden.
class DZPaiHangCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "DZPaiHangCell";
  // The texts the row is laid out with, before it is dressed.
  static constexpr const char* kNumberText = "-";
  static constexpr const char* kNumberEndText = "名";
  static constexpr double kBadgeWidth = 64;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  // Dresses the row for its index; a row without an object is left as it is.
  void fileWithObject(const std::any& object, long index);

  const std::shared_ptr<ui::Label>& label_No() const { return label_No_; }
  const std::shared_ptr<ui::Label>& label_No_end() const { return label_No_end_; }
  const std::shared_ptr<ui::View>& badgeView() const { return view_; }
  // The badge area's width.
  double con_view_width() const { return con_view_width_; }

 private:
  std::shared_ptr<ui::Label> label_No_;
  std::shared_ptr<ui::Label> label_No_end_;
  std::shared_ptr<ui::View> view_;
  double con_view_width_ = kBadgeWidth;
};
