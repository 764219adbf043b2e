#pragma once

#include "platform/ui/TableViewCell.hpp"

// A row of the news list, found by tags: 1 the picture, 2 the title, 3 the description, 5 a
// corner mark that the list hides.
class ZXzixunTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kClassName = "ZXzixunTableViewCell";
  static constexpr int kPictureTag = 1;
  static constexpr int kTitleTag = 2;
  static constexpr int kDescriptionTag = 3;
  static constexpr int kMarkTag = 5;

  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> line_;
};
