#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/commerce/MyAddressModel.hpp"
#include "src/commerce/OrderPayment.hpp"
#include "src/commerce/PaySuccessDelegate.hpp"
#include "src/commerce/ZhiFuModel.hpp"
#include "src/commerce/faiHuiDelegate.hpp"

// "支付": one unpaid order with its delivery address, goods, coupon deduction, payment method and
// invoice switch, the total in a bar and the pay button. The address comes from the list (the
// default, or one picked), the coupon from the wallet; the pay button runs the order's payment.
// The total shown is the amount the payment charges.
class NewZhiFuTableViewController : public ui::ViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public faiHuiDelegate {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "NewZhiFuTableViewController";
  static constexpr const char* kTitle = "支付";
  static constexpr const char* kPayTitle = "去支付";
  static constexpr const char* kAddressTitle = "配送信息";
  static constexpr const char* kNoAddress = "地址不能为空";
  static constexpr const char* kCouponRefused = "该兑换券无法使用";
  static constexpr int kWalletTag = 7;
  enum Section : int { kAddressSection, kGoodsSection, kCouponSection, kBalanceSection, kMethodSection,
                       kInvoiceSection, kSectionCount };

  static ui::ViewControllerRef zhiFuViewController();

  void viewDidLoad() override;

  const std::shared_ptr<ZhiFuModel>& myModel() const { return myModel_; }
  void setMyModel(std::shared_ptr<ZhiFuModel> model) { myModel_ = std::move(model); }
  std::shared_ptr<PaySuccessDelegate> payDelegate() const { return payDelegate_.lock(); }
  void setPayDelegate(std::weak_ptr<PaySuccessDelegate> delegate) { payDelegate_ = std::move(delegate); }

  // The wallet's choice: a coupon whose code is empty, or whose fee is not a whole number of
  // fen of at least 1, is refused and changes nothing.
  void fanhui(const std::shared_ptr<DHItemModel>& item) override;
  // Takes `fen` off the total, never below 1 fen, and redraws the total label.
  void changeLastMoney(double fen);
  // Makes the address the order's and redraws the table.
  void refreshTableView(const std::shared_ptr<MyAddressModel>& address);
  // The pay button.
  void zhifuButtonClick();
  // The service confirmed the payment: the screen closes.
  void paySuccessNext();

  int numberOfSectionsInTableView(ui::TableView&) override { return kSectionCount; }
  int numberOfRowsInSection(ui::TableView&, int section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView&, int section) override;
  double heightForFooterInSection(ui::TableView&, int) override { return 0; }
  ui::ViewRef viewForHeaderInSection(ui::TableView& table, int section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override;

  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::Label>& totalMoneyLabel() const { return totalMoneyLabel_; }
  const std::shared_ptr<ui::Button>& zhifuButton() const { return zhifuButton_; }
  const std::shared_ptr<OrderPayment>& payment() const { return payment_; }
  int zhifuType() const { return zhifuType_; }
  bool hasDefaultAddress() const { return hasDefaultAddress_; }
  bool paySuccess() const { return paySuccess_; }
  // The coupon row opens the wallet only while the order holds no coupon amount.
  bool canChooseCoupon() const;
  // The service is being told of the choices or asked about a paid result, or the order is
  // paid: the address, the coupon and the invoice flag stay.
  bool choicesLocked() const;

 private:
  void loadAddresses();
  void openAddressList();
  void openWallet();

  std::shared_ptr<ZhiFuModel> myModel_;
  std::shared_ptr<MyAddressModel> addressModel_;
  std::shared_ptr<OrderPayment> payment_;
  std::weak_ptr<PaySuccessDelegate> payDelegate_;
  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<ui::Label> totalMoneyLabel_;
  std::shared_ptr<ui::Button> zhifuButton_;
  int zhifuType_ = 1;
  bool hasDefaultAddress_ = false;
  bool paySuccess_ = false;
};
