#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableView.hpp"
#include "src/account/ModifyTableCell.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// The password form: the old password, the new one and its repeat, checked in a fixed order
// before the change goes to the service.
class ModifyPasswordViewController : public UserCenterRootViewController,
                                     public ui::TableViewDataSource,
                                     public ui::TableViewDelegate {
 public:
  static constexpr const char* kTitle = "修改密码";
  static constexpr const char* kOldPlaceholder = "原密码";
  static constexpr const char* kNewPlaceholder = "新密码";
  static constexpr const char* kRepeatPlaceholder = "重复密码";
  static constexpr int kOldTag = 100;
  static constexpr int kNewTag = 101;
  static constexpr int kRepeatTag = 102;
  static constexpr const char* kOldEmptyText = "旧密码不能为空";
  static constexpr const char* kNewEmptyText = "新密码不能为空";
  static constexpr const char* kMismatchText = "新密码两次输入不一致";
  static constexpr const char* kTooLongText = "新密码不能大于10位";
  static constexpr const char* kTooShortText = "新密码不能小于6位！";
  static constexpr const char* kChangedText = "修改密码成功!";

  // The first check the three texts fail, or null when they pass.
  static const char* checkPasswords(const std::string& oldPassword, const std::string& newPassword,
                                    const std::string& repeat);

  void viewDidLoad() override;
  void initTableView();
  void viewTapped();
  void modifyPassword();
  void leftBarAction() override;
  // Keeps the field being edited above the keyboard.
  void textFieldDidBeginEditing(const ui::TextField& field);
  void showAlertDialog(const std::string& message);

  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  int numberOfRowsInSection(ui::TableView&, int section) override { return section == 0 ? 1 : 2; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 44; }
  double heightForHeaderInSection(ui::TableView&, int section) override { return section == 0 ? 10 : 2; }

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ModifyTableCell>& cellOldPwd() const { return cellOldPwd_; }
  const std::shared_ptr<ModifyTableCell>& cellNewPwd() const { return cellNewPwd_; }
  const std::shared_ptr<ModifyTableCell>& cellRePwd() const { return cellRePwd_; }

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ModifyTableCell> cellOldPwd_, cellNewPwd_, cellRePwd_;
  // A change is out: the button waits for its answer.
  bool changing_ = false;
};
