#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TWPresets.hpp"

// The programme row of the channel, cinema and related lists: a picture on the left, the name
// in bold over a second line, a product line for owners that fill it, and an arrow on the right.
// The labels run to the key window's right edge.
class ChannelCell : public TWCell {
 public:
  static constexpr const char* kClassName = "ChannelCell";
  static constexpr const char* kPlaceholder = "picture_bg.png";
  static constexpr const char* kBackground = "list_deep.png";
  static constexpr const char* kArrow = "showDetail.png";

  using TWCell::TWCell;
  void setUp() override;

  // A MediaInfo: its title, its description and its picture. The product line is the owner's.
  void configureCellWithCellDatas(const std::any& data) override;
  std::string description() const { return "媒体单元显示"; }

  const std::shared_ptr<TWImageView>& imageViewMediaImg() const { return imageViewMediaImg_; }
  const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
  const std::shared_ptr<ui::Label>& lblLenth() const { return lblLenth_; }
  const std::shared_ptr<ui::Label>& lblProductName() const { return lblProductName_; }

 private:
  std::shared_ptr<TWImageView> imageViewMediaImg_;
  std::shared_ptr<ui::Label> lblName_;
  std::shared_ptr<ui::Label> lblLenth_;
  std::shared_ptr<ui::Label> lblProductName_;
};
