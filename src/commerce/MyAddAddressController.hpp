#pragma once

#include <functional>
#include <memory>

#include "src/commerce/AddressFormController.hpp"

// "新增地址": a new shipping address. Saving sends the create request and waits for its answer:
// once the service took the address the handler hears of it and the form closes; a refusal
// leaves the form open with everything typed (the data centre shows why).
class MyAddAddressController : public AddressFormController {
 public:
  static constexpr const char* kStoryboard = "AddpersonAddress";
  static constexpr const char* kClassName = "MyAddAddressController";
  static constexpr const char* kTitle = "新增地址";
  using HandlerBlock = std::function<void(const MyAddressModel&)>;

  static std::shared_ptr<MyAddAddressController> make();

  void viewDidLoad() override;
  void setHandlerBlock(HandlerBlock block) { block_ = std::move(block); }

  const std::shared_ptr<ui::Label>& personAreaName() const { return regionLabel_; }
  const std::shared_ptr<ui::TextField>& personPhoneNumber() const { return phoneField_; }
  const std::shared_ptr<PickView>& pick() const { return picker_; }

  double heightForHeaderInSection(ui::TableView&, int section) override { return section == 0 ? 0 : 20; }

 protected:
  void send() override;

 private:
  HandlerBlock block_;
};
