#pragma once

#include <memory>

#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/OrderBaseTableViewCell.hpp"

// The rows of the order details and the logistics screen, each registered under its own name.

// A title row; the screens set its title.
class OrderInfoTableViewCell1 : public OrderBaseTableViewCell {
 public:
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  std::shared_ptr<ui::Label> titleLabel;
};

// The receiver of an order (arrow hidden), or a shipping address being chosen (arrow shown).
class WuLiuInfoTableViewCell1 : public OrderBaseTableViewCell {
 public:
  static constexpr const char* kDelivery = "快递";
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  void addMyaddress(const MyAddressModel& address);
  std::shared_ptr<ui::Label> nameLabel, phoneLabel, addressLabel, peisongLabel;
  std::shared_ptr<ui::ImageView> arrowImage;

 private:
  void draw(const MyAddressModel* address);
};

// One tracking entry on the timeline; the first entry is the current one.
class WuLiuInfoTableViewCell2 : public OrderBaseTableViewCell {
 public:
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  // Draws entry path.row - 1 of the order's tracking entries.
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  std::shared_ptr<ui::Label> addressLabel, timeLabel;
  std::shared_ptr<ui::View> botomView, leftLine, lineLabel;
  std::shared_ptr<ui::ImageView> addressImageView;
  // Where the entry's text stands from the dot: 0 for the current entry, -25 for the others.
  double labelImageConstant = 0;
};

// The height of a text in the system font of 14 points within 200 points (at most 1000); 0 for
// no text.
double caculateLabelHeight(const std::string& text);

void registerOrderInfoCells();
