#pragma once

#include <memory>

#include "platform/foundation/Json.hpp"
#include "platform/ui/TableViewCell.hpp"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// One winner of the day in the auction tab: the head picture, the nickname, the commodity won
// and when, with a marker below the row that joins it to the next one.
class RFQiangGouCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "RFQiangGouCell";
  static constexpr const char* kPlaceholderImage = "tujian.png";
  static constexpr const char* kMarkerImage = "qianggou_down";
  // The type of the last row, which shows no marker.
  static constexpr int kLastRowType = 3;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

  // A winner dictionary (nickName, commodityName, headUrl as a text or a list whose first
  // counts, auctionTime "yyyy-MM-dd HH:mm:ss"); anything else leaves the row as it is.
  void fillwithObject(const fnd::Json& object, int type);

  const std::shared_ptr<ui::Label>& labelName() const { return labelName_; }
  const std::shared_ptr<ui::ImageView>& img_down() const { return img_down_; }
  const std::shared_ptr<ui::Label>& labelCommodity() const { return labelCommodity_; }
  const std::shared_ptr<ui::ImageView>& imageHead() const { return imageHead_; }
  const std::shared_ptr<ui::Label>& labelTime() const { return labelTime_; }

 private:
  std::shared_ptr<ui::Label> labelName_;
  std::shared_ptr<ui::ImageView> img_down_;
  std::shared_ptr<ui::Label> labelCommodity_;
  std::shared_ptr<ui::ImageView> imageHead_;
  std::shared_ptr<ui::Label> labelTime_;
};
