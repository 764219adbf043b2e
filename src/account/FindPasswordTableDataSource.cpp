/*
 * Builds the rows for resetting a password by phone and handles the request for a check code. The
 * code row's button calls getCode, which reads the number from the account row and sends it on if
 * it passes the check. The two password fields report the start of editing through pwdBlock and
 * rePwdBlock, told apart by their tags.
 */
#include "src/account/FindPasswordTableDataSource.hpp"

#include "src/account/AccountCheckCode.hpp"
#include "src/account/AccountFormFields.hpp"
#include "src/account/PhoneRegisterTableDataSource.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/support/NSStringRegular.hpp"

using AccountFormFields::textOf;

FindPasswordTableDataSource::FindPasswordTableDataSource()
    : TableDataSource("", cellClassOf<TWCell>(), [](const auto&, const auto&) {}) {}

std::shared_ptr<ui::TableViewCell> FindPasswordTableDataSource::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& path) {
  using Phone = PhoneRegisterTableDataSource;
  if (path.section == 0) {
    if (!cellAccount) cellAccount = AccountFormFields::plainRow(kAccountLabel, kAccountPlaceholder, false);
    return cellAccount;
  }
  if (path.section == 1) {
    if (!cellIdentifyCode) {
      cellIdentifyCode = AccountFormFields::codeRow();
      // The source keeps this cell and the cell keeps the block, so a strong pointer would make a
      // cycle that is never freed.
      std::weak_ptr<FindPasswordTableDataSource> weak = shared_from_this();
      cellIdentifyCode->getIdentifyCodeBlock = [weak] {
        if (auto source = weak.lock()) source->getCode();
      };
    }
    return cellIdentifyCode;
  }
  // A reference to the member, so the new row is stored as it is made and the next request finds
  // it.
  auto& row = path.row == 0 ? cellPwd : cellRePwd;
  if (!row) {
    row = AccountFormFields::plainRow(path.row == 0 ? Phone::kPasswordLabel : Phone::kRepeatLabel,
                                      path.row == 0 ? Phone::kPasswordPlaceholder : Phone::kRequired, false);
    auto& field = *row->field();
    field.setSecureTextEntry(true);
    field.setTag(path.row == 0 ? kPasswordTag : kRepeatTag);
    auto self = shared_from_this();
    AccountFormFields::becomeDelegate(self, field);
    std::weak_ptr<FindPasswordTableDataSource> weak = self;
    // The field holds this block itself, so the plain reference to it is good when the block runs;
    // the source may be gone by then and is held weakly.
    field.didEndEditing = [weak, &field] {
      if (auto source = weak.lock()) source->textFieldDidEndEditing(field);
    };
  }
  return row;
}

void FindPasswordTableDataSource::textFieldDidBeginEditing(ui::TextField& field) {
  // The tag decides which block runs; a field with another tag runs neither.
  if (field.tag() == kPasswordTag) {
    if (pwdBlock) pwdBlock();
  } else if (field.tag() == kRepeatTag) {
    if (rePwdBlock) rePwdBlock();
  }
}

void FindPasswordTableDataSource::textFieldDidEndEditing(ui::TextField& field) {
  field.resignFirstResponder();
}

void FindPasswordTableDataSource::getCode() {
  const std::string number = account();
  // A number that fails the check gets a message on screen and no request is sent.
  if (!NSStringRegular::isNumber(number)) {
    ZEVOAlertView::showZVHudWithBody(kBadNumberText, 5, 1.0);
    return;
  }
  AccountCheckCode::request(AccountCheckCode::kResetType, number);
}

std::string FindPasswordTableDataSource::account() const {
  return textOf(cellAccount);
}
std::string FindPasswordTableDataSource::code() const {
  return textOf(cellIdentifyCode);
}
std::string FindPasswordTableDataSource::password() const {
  return textOf(cellPwd);
}
std::string FindPasswordTableDataSource::repeat() const {
  return textOf(cellRePwd);
}
