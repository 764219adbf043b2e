/*
 * Fills each cell from its index path and the current user record, without consulting the items or
 * the configure block of the base class.
 */
#include "src/account/UserInfoTableDataSource.hpp"

#include "platform/ui/TableView.hpp"
#include "src/account/UserInfoTableCell.hpp"
#include "src/datacenter/DataCenter.hpp"

std::shared_ptr<ui::TableViewCell> UserInfoTableDataSource::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& path) {
  // The cast also gives null for a dequeued cell of another class, and a new cell is then made.
  auto cell = std::dynamic_pointer_cast<UserInfoTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = ui::make<UserInfoTableCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  const auto& user = DataCenter::sharedDataCenter().userInfo();
  // A reused cell may come from the account row, which has neither arrow nor selection, so both
  // are restored before the row is chosen.
  cell->selectionStyle = ui::TableViewCellSelectionStyle::Default;
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  if (path.section == 0 && path.row == 0) {
    cell->leftLabel()->setText("昵称:");
    // With no user record, or no nickname in it, the value is blank.
    cell->midLabel()->setText(user ? user->nickName().value_or("") : "");
  } else if (path.section == 0) {
    cell->leftLabel()->setText("帐号:");
    cell->midLabel()->setText(user ? user->accountNo().value_or("") : "");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::None);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
  } else {
    cell->leftLabel()->setText("修改密码");
    cell->midLabel()->setText("");
  }
  return cell;
}
