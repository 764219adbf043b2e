#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/account/RegisterTableCell_WithNot_Identify.hpp"
#include "src/account/RegisterTableCell_With_Identify.hpp"
#include "src/kit/TableDataSource.hpp"

// The phone page of password recovery: the account (a mobile number), the check code with
// its "获取验证码" button, the new password and its repeat. Rows are made on first request and
// kept. Only the password fields have the source as their delegate.
class FindPasswordTableDataSource : public TableDataSource,
                                    public std::enable_shared_from_this<FindPasswordTableDataSource> {
 public:
  static constexpr const char* kAccountLabel = "帐号";
  static constexpr const char* kAccountPlaceholder = "手机号";
  static constexpr const char* kBadNumberText = "请输入正确的手机号!";
  static constexpr int kPasswordTag = 100;
  static constexpr int kRepeatTag = 200;

  FindPasswordTableDataSource();

  int numberOfSectionsInTableView(ui::TableView&) override { return 3; }
  int numberOfRowsInSection(ui::TableView&, int section) override { return section == 2 ? 2 : 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;

  bool textFieldShouldReturn(ui::TextField&) { return true; }
  void textFieldDidBeginEditing(ui::TextField& field);
  void textFieldDidEndEditing(ui::TextField& field);
  // The get-code button: an eleven-digit account is sent a code, anything else is refused.
  void getCode();

  std::string account() const;
  std::string code() const;
  std::string password() const;
  std::string repeat() const;

  std::function<void()> pwdBlock, rePwdBlock;
  std::shared_ptr<RegisterTableCell_With_Identify> cellIdentifyCode;
  std::shared_ptr<RegisterTableCell_WithNot_Identify> cellAccount, cellPwd, cellRePwd;
};
