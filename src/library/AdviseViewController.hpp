#pragma once

#include <memory>
#include <string>

#include "platform/outside/MailComposer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TextView.hpp"
#include "src/shell/UserCenterRootViewController.hpp"

// "意见反馈": a message and a contact, mailed to the service's feedback mailbox with the
// device's mail composer, or handed to the mail program as a link where the device cannot
// send mail from here. Nothing goes to the service's own servers.
class AdviseViewController : public UserCenterRootViewController {
 public:
  static constexpr const char* kClassName = "AdviseViewController";
  static constexpr const char* kAdviseHint = "写下你想说的";
  static constexpr const char* kContactHint = "留下您的联系方式";
  static constexpr const char* kSubmitTitle = "提交反馈";
  static constexpr const char* kSubjectFormat = "【意见反馈】_悦瞳视频【%s】_【iOS版本号%s】";
  static constexpr const char* kBodyFormat = "正文:%s,联系方式:%s";
  static constexpr const char* kCancelledText = "邮件发送取消";
  static constexpr const char* kSavedText = "邮件保存成功";
  static constexpr const char* kSentText = "邮件发送成功";
  static constexpr const char* kFailedText = "邮件发送失败";

  void viewDidLoad() override;
  void leftBarAction() override;

  void submitAdvise();
  void back();
  void mailComposeControllerDidFinish(outside::MailComposer& composer, outside::MailComposer::Result result);

  // The mail's subject and body for the texts in the two views.
  static std::string subject();
  static std::string body(const std::string& advise, const std::string& contact);
  // The mail program's link: the address setting with the subject and the body, escaped.
  static std::string mailtoLink(const std::string& advise, const std::string& contact);

  const std::shared_ptr<ui::ScrollView>& bgView() const { return bgView_; }
  const std::shared_ptr<ui::TextView>& adviseField() const { return adviseField_; }
  const std::shared_ptr<ui::TextView>& emailOrPhoneField() const { return emailOrPhoneField_; }
  const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }
  bool advise() const { return advise_; }
  bool email() const { return email_; }
  bool emailBL() const { return emailBL_; }

 private:
  std::shared_ptr<ui::TextView> makeField(double top, double height, const char* hint, bool AdviseViewController::*flag);
  void beginEditing(ui::TextView& field, bool& flag);
  void endEditing(ui::TextView& field, bool& flag, const char* hint);

  std::shared_ptr<ui::ScrollView> bgView_;
  std::shared_ptr<ui::TextView> adviseField_;
  std::shared_ptr<ui::TextView> emailOrPhoneField_;
  std::shared_ptr<ui::Button> submitButton_;
  bool advise_ = true;
  bool email_ = true;
  bool emailBL_ = false;
};
