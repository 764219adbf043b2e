#pragma once

#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/home/BPBaseCollectionViewCell.hpp"

class ActivityItemModel;

// An activity as a table row: its cover picture, its title under it and a grey strip at the
// foot that parts it from the next row. Rows do not highlight when touched.
class JingCaiTableViewCell : public ui::TableViewCell, public BaseCollectionViewCell {
 public:
  static constexpr const char* kClassName = "JingCaiTableViewCell";
  static constexpr const char* kPlaceholderImage = "tujian.png";
  static constexpr double kBottomGrey = 0.886;
  static constexpr double kLabelHeight = 30;
  static constexpr double kBottomHeight = 8;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;  // awakeFromNib
  void layoutSubviews() override;

  // Keeps an activity that differs from the one shown and shows its title and cover; anything
  // else keeps the row as it is. Always asks for a new layout.
  void configureCellWithData(const std::shared_ptr<DataModelSetup>& data) override;

  const std::shared_ptr<ui::Label>& infoLabel() const { return infoLabel_; }
  // The cover picture (the row's own, in place of the standard image view).
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ui::View>& bottomView() const { return bottomView_; }
  const std::shared_ptr<ActivityItemModel>& item() const { return item_; }

 private:
  std::shared_ptr<ui::Label> infoLabel_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::View> bottomView_;
  std::shared_ptr<ActivityItemModel> item_;
};
