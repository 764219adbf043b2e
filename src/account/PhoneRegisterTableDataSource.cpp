/*
 * Supplies the rows of the phone registration form and links their text fields into one input
 * chain. Rows are created lazily and kept as members, and this object becomes the delegate of
 * their fields. The return key moves from phone to code to password to repeat, and from there
 * triggers the footer's confirm block. The text getters read the kept rows, so they also work for
 * rows scrolled out of sight.
 */
#include "src/account/PhoneRegisterTableDataSource.hpp"

#include "platform/ui/AlertView.hpp"
#include "src/account/AccountCheckCode.hpp"
#include "src/account/AccountFormFields.hpp"
#include "src/support/NSStringRegular.hpp"

using AccountFormFields::textOf;

PhoneRegisterTableDataSource::PhoneRegisterTableDataSource()
    : TableDataSource(kIdentifier, cellClassOf<TWCell>(), [](const auto&, const auto&) {}) {}

std::shared_ptr<ui::TableViewCell> PhoneRegisterTableDataSource::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  // Throws bad_weak_ptr unless the source is owned by a shared_ptr, so it must not be created on
  // the stack.
  auto self = shared_from_this();
  if (path.section == 0) {
    if (!cellPhone) {
      cellPhone = AccountFormFields::plainRow(kPhoneLabel, kRequired);
      cellPhone->field()->keyboardType = ui::KeyboardType::NumberPad;
      cellPhone->field()->returnKeyType = ui::ReturnKeyType::Next;
      AccountFormFields::becomeDelegate(self, *cellPhone->field());
    }
    return cellPhone;
  }
  if (path.section == 1) {
    if (!cellIdentify) {
      cellIdentify = AccountFormFields::codeRow();
      auto& field = *cellIdentify->field();
      field.setTag(kCodeTag);
      field.returnKeyType = ui::ReturnKeyType::Next;
      field.clearButtonMode = ui::TextField::ClearButtonMode::Always;
      AccountFormFields::becomeDelegate(self, field);
      // The source keeps the cell and the cell keeps this block, so a strong pointer would tie the
      // two into a cycle.
      std::weak_ptr<PhoneRegisterTableDataSource> weak = self;
      cellIdentify->getIdentifyCodeBlock = [weak] {
        if (auto source = weak.lock()) source->getCode();
      };
    }
    return cellIdentify;
  }
  // A reference to the member itself, so that the assignment below stores the new row for later
  // calls.
  auto& row = path.row == 0 ? cellPsd : cellRePsd;
  if (!row) {
    row = AccountFormFields::plainRow(path.row == 0 ? kPasswordLabel : kRepeatLabel,
                                      path.row == 0 ? kPasswordPlaceholder : kRequired);
    auto& field = *row->field();
    field.setSecureTextEntry(true);
    field.returnKeyType = path.row == 0 ? ui::ReturnKeyType::Next : ui::ReturnKeyType::Go;
    if (path.row == 1) field.setTag(kRepeatTag);
    AccountFormFields::becomeDelegate(self, field);
  }
  return row;
}

bool PhoneRegisterTableDataSource::textFieldShouldReturn(ui::TextField& field) {
  // A row that has not been made yet is skipped, and the focus stays where it is.
  auto next = [&](const auto& row) {
    if (row) row->field()->becomeFirstResponder();
  };
  if (cellPhone && &field == cellPhone->field().get()) {
    next(cellIdentify);
  } else if (cellIdentify && &field == cellIdentify->field().get()) {
    next(cellPsd);
  } else if (cellPsd && &field == cellPsd->field().get()) {
    next(cellRePsd);
  } else {
    // Reached from the repeat field, or any field not matched above: the keyboard goes first, then
    // the form is submitted as if the footer's button had been pressed.
    field.resignFirstResponder();
    if (registerFoot && registerFoot->confirmButtonBlock) registerFoot->confirmButtonBlock();
  }
  return true;
}

// Fields are told apart by tag here, 200 for the code and 100 for the repeat; other tags report
// nothing.
void PhoneRegisterTableDataSource::textFieldDidBeginEditing(ui::TextField& field) {
  if (field.tag() == kCodeTag) {
    if (getCodeFieldBlock) getCodeFieldBlock();
  } else if (field.tag() == kRepeatTag) {
    if (fieldBeginEditingBlock) fieldBeginEditingBlock();
  }
}

void PhoneRegisterTableDataSource::getCode() {
  const std::string number = phone();
  // A refused number ends here with an alert, so no code is requested for it.
  if (!NSStringRegular::isNumber(number)) {
    ui::AlertView::make(kBadNumberTitle, kBadNumberText, "确定")->show();
    return;
  }
  AccountCheckCode::request(AccountCheckCode::kRegisterType, number);
}

std::string PhoneRegisterTableDataSource::phone() const {
  return textOf(cellPhone);
}
std::string PhoneRegisterTableDataSource::code() const {
  return textOf(cellIdentify);
}
std::string PhoneRegisterTableDataSource::password() const {
  return textOf(cellPsd);
}
std::string PhoneRegisterTableDataSource::repeat() const {
  return textOf(cellRePsd);
}
