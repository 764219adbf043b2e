#include "src/commerce/EditPersonInfoMationController.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"

std::shared_ptr<EditPersonInfoMationController> EditPersonInfoMationController::make() {
  return std::dynamic_pointer_cast<EditPersonInfoMationController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
}

void EditPersonInfoMationController::setModel(const std::shared_ptr<MyAddressModel>& record) {
  original_ = record;
  model_ = record ? record->copy() : nullptr;
}

const std::shared_ptr<MyAddressModel>& EditPersonInfoMationController::addressModel() {
  if (!addressModel_) addressModel_ = std::make_shared<MyAddressModel>();
  return addressModel_;
}

void EditPersonInfoMationController::viewDidLoad() {
  // The delete button is one of the rows the base lays out.
  deleteButton = makeButton(kDeleteImage, kDeleteTitle, [](AddressFormController& form) {
    static_cast<EditPersonInfoMationController&>(form).deleteAddress();
  });
  deleteButton->setBackgroundColor(ui::Color::fromWhite(0.6));
  AddressFormController::viewDidLoad();
  setTitle(kTitle);
  const auto& record = *model();
  addressSwitch->setOn(record.isDefault);
  showRegion();
  personAddressTF->setText(record.address);
  personNameTF->setText(record.userName);
  phoneField_->setText(record.phone);
}

double EditPersonInfoMationController::heightForHeaderInSection(ui::TableView&, int section) {
  if (section == 2) return 15;
  return section == 3 ? 5 : 1;
}

void EditPersonInfoMationController::send() {
  takeFields();
  sending_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<EditPersonInfoMationController>(weak.lock()); };
  const auto sent = model()->copy();
  MyAddressModel().updatePersonInfomationToServerWithAddressModel(
      *sent,
      [self, sent](const fnd::Json&) {
        auto form = self();
        if (!form) return;
        form->sending_ = false;
        // The service holds the change now: so does the list's record.
        if (form->original_) form->original_->assignRecord(*sent);
        form->finish(false);
      },
      [self](const std::optional<ServiceError>&) {
        if (auto form = self()) form->sending_ = false;
      });
}

void EditPersonInfoMationController::deleteAddress() {
  if (sending_) return;
  takeFields();
  auto alert = ui::AlertView::make(kDeleteQuestion, "", kConfirmTitle, {kCancelTitle});
  alert->setTag(kDeleteAlertTag);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  std::weak_ptr<ui::View> weakAlert = alert;
  alert->onClickedButton = [weak, weakAlert](int index) {
    auto self = std::static_pointer_cast<EditPersonInfoMationController>(weak.lock());
    auto shown = weakAlert.lock();
    if (!self || !shown || shown->tag() != kDeleteAlertTag || index != 0) return;
    self->sendDelete();
  };
  alert->show();
}

void EditPersonInfoMationController::sendDelete() {
  if (sending_) return;
  sending_ = true;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<EditPersonInfoMationController>(weak.lock()); };
  MyAddressModel().deletePersonInfomationToServerWithPersonAddressNo(
      model()->addressNo,
      [self](const fnd::Json&) {
        auto form = self();
        if (!form) return;
        form->sending_ = false;
        form->finish(true);
      },
      [self](const std::optional<ServiceError>&) {
        if (auto form = self()) form->sending_ = false;
      });
}

void EditPersonInfoMationController::finish(bool deleted) {
  popAnimated();
  if (block_) block_(*addressModel(), index_, deleted);
}
