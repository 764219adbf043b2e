#pragma once

#include <any>
#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "src/kit/TWCell.hpp"

// One channel row of the live list: the channel's logo with its content provider under it,
// "正在播出 : <programme>" and the programme's clock times "HH:mm~HH:mm".
class LiveListViewCell : public TWCell {
 public:
  static constexpr const char* kPlaceholder = "picture_bg.png";
  static constexpr const char* kOnAirFormat = "正在播出 : ";

  using TWCell::TWCell;
  void setUp() override;  // initWithStyle:reuseIdentifier:

  // A LiveMediaInfo channel; anything else changes nothing.
  void configureCellWithCellDatas(const std::any& data) override;

  const std::shared_ptr<ui::ImageView>& iv_distribute() const { return iv_distribute_; }
  const std::shared_ptr<ui::Label>& lb_distribute() const { return lb_distribute_; }
  const std::shared_ptr<ui::Label>& lb_title() const { return lb_title_; }
  const std::shared_ptr<ui::Label>& lb_time() const { return lb_time_; }

 private:
  std::shared_ptr<ui::ImageView> iv_distribute_;
  std::shared_ptr<ui::Label> lb_distribute_;
  std::shared_ptr<ui::Label> lb_title_;
  std::shared_ptr<ui::Label> lb_time_;
};
