/*
 * Edits or deletes one address of a list. setModel keeps the list's record aside and gives the
 * form a copy; send and sendDelete both set sending_ and share finisher for success and failer for
 * failure. On success the form closes and the list's block gets the row index and a flag telling a
 * delete from an update. The block and index must be set before a request starts, because finisher
 * copies them at that point.
 */
#include "src/commerce/EditPersonInfoMationController.hpp"

#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"

std::shared_ptr<EditPersonInfoMationController> EditPersonInfoMationController::make() {
  return std::dynamic_pointer_cast<EditPersonInfoMationController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
}

// A null record clears both pointers, so neither the old original nor its copy lingers.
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
  // The base runs only now because buttons() hands out deleteButton as it stands, which would be
  // null before makeButton.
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
  // This snapshot is both what the service receives and what is later assigned to the list's
  // record. Typing in the form while the request runs therefore can't reach the list unsaved.
  const auto sent = model()->copy();
  MyAddressModel().updatePersonInfomationToServerWithAddressModel(
      *sent,
      [done = finisher(false), sent, original = std::weak_ptr<MyAddressModel>(original_)](const fnd::Json&) {
        // The service holds the change now: so does the list's record.
        if (auto record = original.lock()) record->assignRecord(*sent);
        done();
      },
      failer());
}

// Block and index are copied into the closure, because the form that holds them may be destroyed
// before the answer arrives.
std::function<void()> EditPersonInfoMationController::finisher(bool deleted) {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The list hears of the answer even when the user has left the form meanwhile.
  return [weak, deleted, block = block_, index = index_] {
    auto form = std::static_pointer_cast<EditPersonInfoMationController>(weak.lock());
    if (form) {
      form->sending_ = false;
      form->popAnimated();
    }
    if (!block) return;
    // The edited record is not what goes back: the block gets addressModel()'s separate object, or
    // a new one when the form is gone. The index and the flag tell the list what happened.
    const auto handedBack = form ? form->addressModel() : std::make_shared<MyAddressModel>();
    block(*handedBack, index, deleted);
  };
}

// A failure only clears sending_, so the form stays open and can send again. The list's record is
// left untouched.
DataFailedBlock EditPersonInfoMationController::failer() {
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  return [weak](const std::optional<ServiceError>&) {
    if (auto form = std::static_pointer_cast<EditPersonInfoMationController>(weak.lock())) form->sending_ = false;
  };
}

void EditPersonInfoMationController::deleteAddress() {
  if (sending_) return;
  takeFields();
  auto alert = ui::AlertView::make(kDeleteQuestion, "", kConfirmTitle, {kCancelTitle});
  alert->setTag(kDeleteAlertTag);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The alert owns this handler, so a strong pointer back to the alert would form a cycle and
  // neither would be freed.
  std::weak_ptr<ui::View> weakAlert = alert;
  alert->onClickedButton = [weak, weakAlert](int index) {
    auto self = std::static_pointer_cast<EditPersonInfoMationController>(weak.lock());
    auto shown = weakAlert.lock();
    // Index 0 is the button titled kConfirmTitle; a press on the other button ends here.
    if (!self || !shown || shown->tag() != kDeleteAlertTag || index != 0) return;
    self->sendDelete();
  };
  alert->show();
}

void EditPersonInfoMationController::sendDelete() {
  // Checked again because a save may have started while the question was on screen. Only the
  // address number is sent, so edits in the form don't affect a delete.
  if (sending_) return;
  sending_ = true;
  MyAddressModel().deletePersonInfomationToServerWithPersonAddressNo(
      model()->addressNo, [done = finisher(true)](const fnd::Json&) { done(); }, failer());
}
