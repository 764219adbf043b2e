/*
 * Builds the registration rows for an e-mail account and leads the user through them with the
 * return key. Rows are kept in three members, which the return key handling and the text getters
 * use as well. Return moves from address to password to repeat, and from there confirms through
 * the footer's block.
 */
#include "src/account/EmailRegisterTableDateSource.hpp"

#include "src/account/AccountFormFields.hpp"
#include "src/account/PhoneRegisterTableDataSource.hpp"

using AccountFormFields::textOf;

EmailRegisterTableDateSource::EmailRegisterTableDateSource()
    : TableDataSource(kIdentifier, cellClassOf<TWCell>(), [](const auto&, const auto&) {}) {}

std::shared_ptr<ui::TableViewCell> EmailRegisterTableDateSource::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  using Phone = PhoneRegisterTableDataSource;
  // Needs the source to be owned by a shared_ptr already, or shared_from_this throws.
  auto self = shared_from_this();
  // A reference to the member, so assigning row below also stores the cell: section 1, row 1 fills
  // cellRePwd.
  auto& row = path.section == 0 ? cellEmail : path.row == 0 ? cellPwd : cellRePwd;
  if (row) return row;
  if (path.section == 0) {
    row = AccountFormFields::plainRow(kEmailLabel, Phone::kRequired);
    row->field()->keyboardType = ui::KeyboardType::EmailAddress;
  } else {
    row = AccountFormFields::plainRow(path.row == 0 ? Phone::kPasswordLabel : Phone::kRepeatLabel,
                                      path.row == 0 ? Phone::kPasswordPlaceholder : Phone::kRequired);
    row->field()->setSecureTextEntry(true);
  }
  // The key's label matches what textFieldShouldReturn does: Go on the repeat field, which
  // confirms, and Next on the two before it.
  const bool last = path.section == 1 && path.row == 1;
  row->field()->returnKeyType = last ? ui::ReturnKeyType::Go : ui::ReturnKeyType::Next;
  AccountFormFields::becomeDelegate(self, *row->field());
  return row;
}

bool EmailRegisterTableDateSource::textFieldShouldReturn(ui::TextField& field) {
  if (cellEmail && &field == cellEmail->field().get()) {
    if (cellPwd) cellPwd->field()->becomeFirstResponder();
  } else if (cellPwd && &field == cellPwd->field().get()) {
    if (cellRePwd) cellRePwd->field()->becomeFirstResponder();
  } else {
    // Reached from the repeat field; the keyboard is dismissed before the confirm block runs, and
    // with no footer or block that is all that happens.
    field.resignFirstResponder();
    if (reFoot && reFoot->confirmButtonBlock) reFoot->confirmButtonBlock();
  }
  return true;
}

void EmailRegisterTableDateSource::textFieldDidBeginEditing(ui::TextField&) {
  if (fieldBeginEditingBlock) fieldBeginEditingBlock();
}

std::string EmailRegisterTableDateSource::email() const {
  return textOf(cellEmail);
}
std::string EmailRegisterTableDateSource::password() const {
  return textOf(cellPwd);
}
std::string EmailRegisterTableDateSource::repeat() const {
  return textOf(cellRePwd);
}
