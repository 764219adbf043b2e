// The feedback screen: the hints of its two views, the mail the composer is given, the mail
// program's link where the device cannot send mail, and what each answer of the composer does.
#include <gtest/gtest.h>

#include "platform/foundation/Device.hpp"
#include "platform/outside/MailComposer.hpp"
#include "platform/ui/Application.hpp"
#include "src/library/AdviseViewController.hpp"
#include "src/library/NewSystemSettingViewController.hpp"
#include "src/service/ZEVO_GetAppInfo.hpp"
#include "src/support/NSStringAddition.hpp"
#include "tests/src/library/SettingsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using Result = outside::MailComposer::Result;

class FeedbackTest : public libt::SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    outside::MailComposer::setCanSendMail(true);
    outside::MailComposer::setResult(Result::Sent);
  }
  // The settings, then the feedback screen pushed from its row.
  std::shared_ptr<AdviseViewController> openFeedback() {
    settings = ui::make<NewSystemSettingViewController>();
    show(settings);
    tapRow(settings->tableView(), {3, 1});
    auto advise = std::dynamic_pointer_cast<AdviseViewController>(stack->topViewController());
    EXPECT_TRUE(advise);
    return advise;
  }
  std::string expectedSubject() const {
    return "【意见反馈】_悦瞳视频【" + ZEVO_GetAppInfo::getAppVersion() + "】_【iOS版本号" +
           fnd::Device::systemVersion() + "】";
  }
  std::shared_ptr<NewSystemSettingViewController> settings;
};

// Hints come back on an emptied view and go for typed text; an untouched submit mails the
// two hints; the sent mail takes the user back to the settings.
TEST_F(FeedbackTest, HintsAndAnUntouchedSubmitMailTheHints) {
  auto advise = openFeedback();
  ASSERT_TRUE(advise);
  EXPECT_EQ(advise->title(), "意见反馈");
  EXPECT_EQ(advise->adviseField()->text(), "写下你想说的");
  EXPECT_EQ(advise->emailOrPhoneField()->text(), "留下您的联系方式");
  EXPECT_TRUE(advise->advise());
  EXPECT_TRUE(advise->email());
  snapshot("feedback.png");

  // Into the message and out again, empty: the grey hint is back.
  ASSERT_TRUE(advise->adviseField()->becomeFirstResponder());
  EXPECT_EQ(advise->adviseField()->text(), "");
  EXPECT_FALSE(advise->advise());
  advise->view()->endEditing(true);
  EXPECT_EQ(advise->adviseField()->text(), "写下你想说的");
  EXPECT_TRUE(advise->advise());
  EXPECT_NE(advise->adviseField()->textColor, ui::Color::black());

  // One character typed stays, in black.
  EXPECT_EQ(zt::type(advise->emailOrPhoneField(), "1"), 1);
  advise->view()->endEditing(true);
  EXPECT_EQ(advise->emailOrPhoneField()->text(), "1");
  EXPECT_EQ(advise->emailOrPhoneField()->textColor, ui::Color::black());
  EXPECT_FALSE(advise->email());

  ASSERT_TRUE(zt::tap(advise->submitButton()));
  ASSERT_TRUE(runUntil([&] { return stack->topViewController() == settings && !advise->presentedViewController(); }));
  ASSERT_TRUE(finishTransitions());
  EXPECT_TRUE(advise->emailBL());
  EXPECT_EQ(windowHudText(), "邮件发送成功");
  auto mails = outside::MailComposer::sentMessages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subject, expectedSubject());
  EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"feedback@zevo.invalid"}));
  EXPECT_EQ(mails[0].body, "正文:写下你想说的,联系方式:1");
  EXPECT_TRUE(mails[0].isHTML);
}

// Each answer of the composer: its notice, the composer dismissed, and only a sent mail
// leaves the feedback screen; the typed texts stay otherwise.
TEST_F(FeedbackTest, EachComposerAnswerHasItsNotice) {
  struct Case {
    Result result;
    const char* notice;
    bool leaves;
  };
  for (const Case& c : {Case{Result::Cancelled, "邮件发送取消", false}, Case{Result::Saved, "邮件保存成功", false},
                        Case{Result::Failed, "邮件发送失败", false}, Case{Result::Sent, "邮件发送成功", true}}) {
    SCOPED_TRACE(c.notice);
    outside::MailComposer::setResult(c.result);
    auto advise = openFeedback();
    ASSERT_TRUE(advise);
    zt::type(advise->adviseField(), "画面卡");
    ASSERT_TRUE(zt::tap(advise->submitButton()));
    ASSERT_TRUE(runUntil([&] { return windowHudText() == c.notice; })) << windowHudText();
    ASSERT_TRUE(runUntil([&] { return !advise->presentedViewController(); }));
    ASSERT_TRUE(finishTransitions());
    EXPECT_EQ(stack->topViewController() == settings, c.leaves);
    EXPECT_EQ(advise->emailBL(), c.leaves);
    EXPECT_EQ(advise->adviseField()->text(), "画面卡");
    stack->popToRootViewController(false);
    advance(1.1);  // the notice goes
    settle();
  }
  EXPECT_EQ(outside::MailComposer::sentMessages().size(), 4u);
}

// Without mail on the device the link of the mail program opens with the composer's subject
// and the typed texts, escaped; the screen stays and nothing is mailed here.
TEST_F(FeedbackTest, WithoutMailTheLinkCarriesTheTypedTexts) {
  outside::MailComposer::setCanSendMail(false);
  auto advise = openFeedback();
  ASSERT_TRUE(advise);
  zt::type(advise->adviseField(), "字幕 & 声音");
  zt::type(advise->emailOrPhoneField(), "a@b.cn");
  const auto before = ui::Application::shared().openedURLs().size();
  ASSERT_TRUE(zt::tap(advise->submitButton()));
  settle();
  const auto& opened = ui::Application::shared().openedURLs();
  ASSERT_EQ(opened.size(), before + 1);
  const std::string link = opened.back();
  EXPECT_EQ(link.rfind("mailto:service%40zevo.invalid?subject=", 0), 0u) << link;
  EXPECT_EQ(link.find(' '), std::string::npos);
  EXPECT_EQ(link.find("&body=%E6%AD%A3%E6%96%87%3A%E5%AD%97%E5%B9%95%20%26%20%E5%A3%B0%E9%9F%B3%2C"), link.find("&body="))
      << link;
  EXPECT_NE(link.find("a%40b.cn"), std::string::npos);
  EXPECT_EQ(AdviseViewController::mailtoLink("字幕 & 声音", "a@b.cn"), link);
  EXPECT_NE(link.find("subject=" + NSStringAddition::URLEncodedString(expectedSubject()) + "&body="), std::string::npos);
  EXPECT_FALSE(advise->presentedViewController());
  EXPECT_EQ(stack->topViewController(), advise);
  EXPECT_TRUE(outside::MailComposer::sentMessages().empty());
}

}  // namespace
