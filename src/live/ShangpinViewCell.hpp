#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/BPView.hpp"
#include "src/model/MediaInfo.hpp"

// One good of a goods page: its picture over its title on white, with hairlines that draw the
// grid between the goods (two columns): a bottom line under every row but the last, a right
// line beside the left column, both kept 8 points from the grid's outer edges.
class ShangpinViewCell : public ui::CollectionViewCell {
 public:
  static constexpr const char* kClassName = "ShangpinViewCell";
  static constexpr double kLineInset = 8;
  static constexpr double kLineAlpha = 0.42;
  static constexpr double kLineZPosition = 1000;

  using ui::CollectionViewCell::CollectionViewCell;
  void setUp() override;
  void layoutSubviews() override;
  // Shows good `index` of `count` on the page; the lines follow at the next layout.
  void configure(const std::shared_ptr<MediaInfo>& good, int index, int count);
  // Places (or hides) the two hairlines for good `index` of `count` in the cell's bounds.
  void updateLines(int index, int count);

  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::Label>& firstLabel() const { return firstLabel_; }
  // Made on first use.
  const std::shared_ptr<BPLine>& bottomLine();
  const std::shared_ptr<BPLine>& rightLine();

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> firstLabel_;
  std::shared_ptr<BPLine> bottomLine_, rightLine_;
  int index_ = -1, count_ = 0;
};
