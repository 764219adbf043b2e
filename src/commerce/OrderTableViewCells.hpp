#pragma once

#include <memory>

#include "src/commerce/OrderBaseTableViewCell.hpp"

// The rows an order is drawn with on the order list, the order details and the checkout, one
// class per row kind, each registered under its own name.

// The state row: the state's text and when the order was placed.
class OrderTableViewCell1 : public OrderBaseTableViewCell {
 public:
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  std::shared_ptr<ui::Label> typeLabel, timeLabel;
};

// A line row: row r shows line r - 1 with its picture, name, variant, count and unit price.
class OrderTableViewCell2 : public OrderBaseTableViewCell {
 public:
  static constexpr const char* kPlaceholder = "tujian.png";
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  std::shared_ptr<ui::Label> shoppingInfo, colorLabel, numLabel, moneyLabel;
  std::shared_ptr<ui::ImageView> shooingImageView;
};

// The more row: stands for the lines beyond the second.
class OrderTableViewCell3 : public OrderBaseTableViewCell {
 public:
  static constexpr const char* kText = "查看更多商品";
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
};

// The total row.
class OrderTableViewCell4 : public OrderBaseTableViewCell {
 public:
  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  std::shared_ptr<ui::Label> totalPriceLabel;
};

// The action row: pay now and details, by the order's state.
class OrderTableViewCell5 : public OrderBaseTableViewCell {
 public:
  static constexpr int kPayTag = 150;
  static constexpr int kDetailsTag = 152;
  static constexpr const char* kPayTitle = "立即支付";
  static constexpr const char* kDetailsTitle = "查看详情";

  using OrderBaseTableViewCell::OrderBaseTableViewCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path) override;
  void buttonClick(ui::Button& button);

  std::shared_ptr<ui::Button> daizhifuButton, checkInfoButton, closeOrderButton;
};

// Registers the five rows under their names.
void registerOrderRowCells();
