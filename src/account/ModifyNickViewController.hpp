/*
 * Declares a screen that is its own table's data source and delegate, answering with a single row
 * 44 points high. The row's cell is a member, so the text shown in the table is the text
 * modifyNickname() reads.
 */
#pragma once

#include <memory>

#include "platform/ui/TableView.hpp"
#include "src/account/ModifyTableCell.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The nickname form: one field and "确定"; the service keeps the new nickname.
class ModifyNickViewController : public UserCenterRootViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "修改昵称";
  static constexpr const char* kPlaceholder = "昵称";
  static constexpr const char* kCellIdentifier = "TableSampleIdentifier";
  static constexpr const char* kEmptyText = "请输入要修改的昵称!";
  static constexpr const char* kSendingText = "正在修改...";
  static constexpr const char* kChangedText = "修改昵称成功!";

  void viewDidLoad() override;
  // Called from viewDidLoad(). It has to run before the table asks for a row or the nickname is
  // sent, as both use the cell it creates.
  void initTableView();
  void viewTapped();
  void modifyNickname();
  void leftBarAction() override;

  int numberOfRowsInSection(ui::TableView&, int) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath&) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 44; }

  const std::shared_ptr<ModifyTableCell>& cell() const { return cell_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

 private:
  // Both are null until initTableView() has run, and so are the accessors' results.
  std::shared_ptr<ModifyTableCell> cell_;
  std::shared_ptr<ui::TableView> tableView_;
};
