#pragma once

#include <functional>
#include <memory>

#include "src/commerce/AddressFormController.hpp"

// "新增地址": a new shipping address. Saving sends the create request and waits for its answer:
// once the service took the address the handler hears of it and the form closes; a refusal
// leaves the form open with everything typed (the data centre shows why). When the answer is
// lost on its way (a cut connection, a reply that is no answer) the service may hold the
// address all the same: the form reads the list before it lets the address be sent again, and
// an address found there counts as taken.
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
  // A create was sent whose answer was lost, and the list has not yet told whether it holds it.
  bool answerLost() const { return lost_ != nullptr; }

 protected:
  void send() override;

 private:
  // Sends the create for the record as it stands.
  void create();
  // Reads the list for the address whose create answer was lost: found, it counts as taken;
  // not found, `notThere` runs. A failed read leaves the question open.
  void lookForLostAddress(std::function<void(MyAddAddressController&)> notThere);
  // What runs once the service holds `sent`: the list hears of it, the form (if still there) closes.
  std::function<void()> taken(std::shared_ptr<MyAddressModel> sent);

  HandlerBlock block_;
  std::shared_ptr<MyAddressModel> lost_;
};
