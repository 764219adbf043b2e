#include "src/commerce/MyAddAddressController.hpp"

#include "platform/ui/ClassRegistry.hpp"

std::shared_ptr<MyAddAddressController> MyAddAddressController::make() {
  return std::dynamic_pointer_cast<MyAddAddressController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
}

void MyAddAddressController::viewDidLoad() {
  AddressFormController::viewDidLoad();
  model()->isDefault = false;
  addressSwitch->setOn(false);
  setTitle(kTitle);
  showRegion();
}

void MyAddAddressController::send() {
  takeFields();
  const auto sent = model()->copy();
  sending_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<MyAddAddressController>(weak.lock()); };
  // The list hears of an accepted address even when the user has left the form meanwhile.
  MyAddressModel().addPersonInformationToServerWithAddressModel(
      *sent,
      [self, sent, block = block_](const fnd::Json&) {
        if (block) block(*sent);
        auto form = self();
        if (!form) return;
        form->sending_ = false;
        form->popAnimated();
      },
      [self](const std::optional<ServiceError>&) {
        if (auto form = self()) form->sending_ = false;
      });
}
