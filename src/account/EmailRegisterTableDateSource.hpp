/*
 * Describes the table behind e-mail registration: one row for the address, then a section with the
 * password and its repeat. It owns its cells, and the text getters read from them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/account/RegisterFooterView.hpp"
#include "src/account/RegisterTableCell_WithNot_Identify.hpp"
#include "src/kit/TableDataSource.hpp"

// The e-mail page of registration: the address, the password and its repeat. Rows are made
// on first request and kept.
class EmailRegisterTableDateSource : public TableDataSource,
                                     public std::enable_shared_from_this<EmailRegisterTableDateSource> {
 public:
  static constexpr const char* kIdentifier = "EmailRegisterIndentifier";
  static constexpr const char* kEmailLabel = "邮箱";

  EmailRegisterTableDateSource();

  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  // Section 1 holds the two password rows; cellForRowAtIndexPath relies on this split to pick the
  // cell.
  int numberOfRowsInSection(ui::TableView&, int section) override { return section == 1 ? 2 : 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;

  bool textFieldShouldReturn(ui::TextField& field);
  void textFieldDidBeginEditing(ui::TextField& field);

  std::string email() const;
  std::string password() const;
  std::string repeat() const;

  std::shared_ptr<RegisterTableCell_WithNot_Identify> cellEmail, cellPwd, cellRePwd;
  // May be left empty; it is checked before it is run.
  std::function<void()> fieldBeginEditingBlock;
  // Set from outside; pressing return in the repeat field runs its confirmButtonBlock, and without
  // it just ends editing.
  std::shared_ptr<RegisterFooterView> reFoot;
};
