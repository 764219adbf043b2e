/*
 * Describes a table of fixed shape, one section with one row, whose cell belongs to the data
 * source rather than to the table's reuse. The form reads the address through email(), which goes
 * to that cell.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/account/RegisterTableCell_WithNot_Identify.hpp"
#include "src/kit/TableDataSource.hpp"

// The e-mail page of password recovery: one row, the account's address. Its field has no
// delegate, so fieldBeginEditingBlock never runs.
class EmailPasswordTableDataSource : public TableDataSource {
 public:
  static constexpr const char* kIdentifier = "EmailRegisterIndentifier";
  static constexpr const char* kAccountLabel = "账户";
  static constexpr const char* kPlaceholder = "邮箱";

  EmailPasswordTableDataSource();

  int numberOfSectionsInTableView(ui::TableView&) override { return 1; }
  int numberOfRowsInSection(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  void textFieldDidBeginEditing(ui::TextField&) {
    if (fieldBeginEditingBlock) fieldBeginEditingBlock();
  }

  // Reads the field at the moment of the call; until the table has asked for the row, cellEmail is
  // null and there is no field to read.
  std::string email() const;

  std::shared_ptr<RegisterTableCell_WithNot_Identify> cellEmail, cellPwd, cellRePwd;
  std::function<void()> fieldBeginEditingBlock;
};
