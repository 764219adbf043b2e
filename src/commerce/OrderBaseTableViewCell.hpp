#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/commerce/NewOrderModel.hpp"
#include "src/commerce/PushFromOrderContainerView.hpp"

// The base of every row that draws part of a goods order. Each row class is made from the
// class registry under its own name (its layout file), loaded anew for every row; it never
// highlights when selected.
class OrderBaseTableViewCell : public ui::TableViewCell {
 public:
  // Row kinds.
  enum : int { kStateRow = 1, kLineRow = 2, kMoreRow = 3, kTotalRow = 4, kActionRow = 5 };

  using ui::TableViewCell::TableViewCell;
  void setUp() override;

  // The row of the class registered under `name`, or null.
  static std::shared_ptr<OrderBaseTableViewCell> loadFromNib(const std::string& name);

  // Keeps the order when it is another one.
  void fillContent(const std::shared_ptr<NewOrderModel>& order);
  // Draws the row at the path; by default only keeps the order.
  virtual void fillContent(const std::shared_ptr<NewOrderModel>& order, const ui::IndexPath& path);

  const std::shared_ptr<NewOrderModel>& myModel() const { return myModel_; }
  int cellType() const { return cellType_; }
  std::shared_ptr<PushFromOrderContainerView> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PushFromOrderContainerView> delegate) { delegate_ = std::move(delegate); }

 protected:
  // A label of the row's content view.
  std::shared_ptr<ui::Label> addLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& colour);
  int cellType_ = 0;

 private:
  std::shared_ptr<NewOrderModel> myModel_;
  std::weak_ptr<PushFromOrderContainerView> delegate_;
};
