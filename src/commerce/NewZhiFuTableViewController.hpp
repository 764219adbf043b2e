#pragma once

#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/commerce/PaySuccessDelegate.hpp"
#include "src/commerce/ZhiFuModel.hpp"

// The checkout of an order ("MyOrder" storyboard). Until the checkout itself is built it shows
// the order's number and amount.
class NewZhiFuTableViewController : public ui::ViewController {
 public:
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kClassName = "NewZhiFuTableViewController";
  static constexpr const char* kTitle = "确认订单";

  static ui::ViewControllerRef zhiFuViewController();

  void viewDidLoad() override;

  const std::shared_ptr<ZhiFuModel>& myModel() const { return myModel_; }
  void setMyModel(std::shared_ptr<ZhiFuModel> model) { myModel_ = std::move(model); }
  std::shared_ptr<PaySuccessDelegate> payDelegate() const { return payDelegate_.lock(); }
  void setPayDelegate(std::weak_ptr<PaySuccessDelegate> delegate) { payDelegate_ = std::move(delegate); }

  std::shared_ptr<ui::Label> orderLabel, amountLabel;

 private:
  std::shared_ptr<ZhiFuModel> myModel_;
  std::weak_ptr<PaySuccessDelegate> payDelegate_;
};
