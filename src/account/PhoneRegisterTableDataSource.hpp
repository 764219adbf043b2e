#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/account/RegisterFooterView.hpp"
#include "src/account/RegisterTableCell_WithNot_Identify.hpp"
#include "src/account/RegisterTableCell_With_Identify.hpp"
#include "src/kit/TableDataSource.hpp"

// The phone page of registration: the number, the check code with its "获取验证码" button,
// the password and its repeat. Rows are made on first request and kept, so what was typed
// lives as long as the source.
class PhoneRegisterTableDataSource : public TableDataSource,
                                     public std::enable_shared_from_this<PhoneRegisterTableDataSource> {
 public:
  static constexpr const char* kIdentifier = "PhoneRegisterIndentifier";
  static constexpr const char* kPhoneLabel = "手机号";
  static constexpr const char* kPasswordLabel = "输入密码";
  static constexpr const char* kRepeatLabel = "重复密码";
  static constexpr const char* kRequired = "必填";
  static constexpr const char* kPasswordPlaceholder = "必填, 6-10位任意字符";
  static constexpr const char* kBadNumberTitle = "警告";
  static constexpr const char* kBadNumberText = "请输入正确的手机号码!";
  static constexpr int kCodeTag = 200;
  static constexpr int kRepeatTag = 100;

  PhoneRegisterTableDataSource();

  int numberOfSectionsInTableView(ui::TableView&) override { return 3; }
  int numberOfRowsInSection(ui::TableView&, int section) override { return section == 2 ? 2 : 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override;

  bool textFieldShouldReturn(ui::TextField& field);
  void textFieldDidBeginEditing(ui::TextField& field);
  // The get-code button: an eleven-digit number is sent a code, anything else is refused.
  void getCode();

  // The field texts ("" for a row not made yet).
  std::string phone() const;
  std::string code() const;
  std::string password() const;
  std::string repeat() const;

  std::shared_ptr<RegisterTableCell_With_Identify> cellIdentify;
  std::shared_ptr<RegisterTableCell_WithNot_Identify> cellPhone, cellPsd, cellRePsd;
  std::function<void()> fieldBeginEditingBlock;
  std::function<void()> getCodeFieldBlock;
  std::shared_ptr<RegisterFooterView> registerFoot;
};
