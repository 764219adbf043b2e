#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/commerce/ZhiFuModel.hpp"

// The checkout's own rows. None of them highlights when tapped.

// A row that draws part of the checkout model; it keeps the model it is given.
class ZhiFuBaseCell : public ui::TableViewCell {
 public:
  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  virtual void fillContent(const std::shared_ptr<ZhiFuModel>& model) { zhiFuModel = model; }
  std::shared_ptr<ZhiFuModel> zhiFuModel;

 protected:
  // The white panel the row draws on.
  std::shared_ptr<ui::View> panel;
};

// Type 1: the coupon row "抢拍券抵扣" with the deduction on the right once the order holds one;
// type 0: the add-address row "+暂无地址，立即新增".
class ZhiFuOtherCell1 : public ZhiFuBaseCell {
 public:
  static constexpr const char* kCouponTitle = "抢拍券抵扣";
  static constexpr const char* kAddAddressTitle = "+暂无地址，立即新增";
  static std::shared_ptr<ZhiFuOtherCell1> zhifuCell1(int type);
  using ZhiFuBaseCell::ZhiFuBaseCell;
  void setUp() override;
  // Reads the order's coupon amount; the model is not kept.
  void fillContent(const std::shared_ptr<ZhiFuModel>& model) override;
  int type = 1;
  std::shared_ptr<ui::Label> titleLabel, moneyLabel;
  std::shared_ptr<ui::ImageView> arrowImage;
};

// The invoice row: its switch writes the model's invoice flag, unless the row is locked; then
// the switch goes back to the flag.
class ZhiFuOtherCell2 : public ZhiFuBaseCell {
 public:
  static constexpr const char* kTitle = "是否需要发票";
  static std::shared_ptr<ZhiFuOtherCell2> zhifuCell2(int type);
  using ZhiFuBaseCell::ZhiFuBaseCell;
  void setUp() override;
  void fillContent(const std::shared_ptr<ZhiFuModel>& model) override;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Switch> faPiaoSwitch;
  // Asked at each change of the switch; none: never locked.
  std::function<bool()> locked;
};

// A payment method; type 1 is the payment service.
class ZhiFuMethodTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kTitle = "支付宝支付";
  static constexpr const char* kSubtitle = "支持支付宝余额，快捷支付，网银支付";
  static std::shared_ptr<ZhiFuMethodTableViewCell> zhifuMethod(int type);
  using ui::TableViewCell::TableViewCell;
  void setUp() override;
  // Marks the row when its method is the chosen one.
  void setBeSelect(bool selected);
  int type = 1;
  std::shared_ptr<ui::ImageView> iconImage, selectImage;
  std::shared_ptr<ui::Label> titleLabel, subtitleLabel;
  std::shared_ptr<ui::View> lineView;
};

// The heading row of the payment methods.
class YuChunMoneyCell1 : public ZhiFuBaseCell {
 public:
  static constexpr const char* kTitle = "支付方式";
  static std::shared_ptr<YuChunMoneyCell1> yuChunMoney();
  using ZhiFuBaseCell::ZhiFuBaseCell;
  void setUp() override;
  std::shared_ptr<ui::Label> titleLabel;
};
