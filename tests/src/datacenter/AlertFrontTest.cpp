// The alert wrappers and the log-in prompt, driven through the window as a user would.
#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/DeviceOrientation.hpp"
#include "src/datacenter/UIAlertViewAddition.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// Answers collects what the prompt's blocks report, and showPrompt wires them to it by reference,
// so an Answers object must live until the prompt has been dismissed.
class AlertFrontTest : public zt::UiTest {
 protected:
  struct Answers {
    int cancel = 0;
    int done = 0;
    // The dash marks a block that has not run, which keeps it apart from a confirmed prompt that
    // handed over empty text.
    std::string userName = "-", password = "-";
  };
  // Returning a weak pointer keeps the test from owning the prompt, so its release after dismissal
  // can be observed.
  std::weak_ptr<ZEVOAlertView> showPrompt(Answers& answers) {
    auto prompt = ZEVOAlertView::showZEVOLoginAlertViewWithTitle(
        "登录", "取消", [&answers] { ++answers.cancel; }, "确定",
        [&answers](const std::string& user, const std::string& password) {
          ++answers.done;
          answers.userName = user;
          answers.password = password;
        });
    settle();
    return prompt;
  }
};

TEST_F(AlertFrontTest, TheBodyAlertRunsTheBlockOfTheTappedButton) {
  int cancel = 0, done = 0;
  ZEVOAlertView::showZVAlertViewWithBody(
      "确定删除吗？", "取消", [&] { ++cancel; }, "删除", [&] { ++done; });
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "确定删除吗？");
  ASSERT_EQ(alert->numberOfButtons(), 2);
  ASSERT_TRUE(zt::tapAlertButton("删除"));
  settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cancel, 0);

  // Leaving out the second title and block gives an alert with the cancel button alone.
  ZEVOAlertView::showZVAlertViewWithBody("只有取消", "知道了", [&] { ++cancel; });
  ASSERT_EQ(ui::AlertView::visibleAlert()->numberOfButtons(), 1);
  ASSERT_TRUE(zt::tapAlertButton("知道了"));
  settle();
  EXPECT_EQ(cancel, 1);

  ZEVOAlertView::showZVAlertViewWithBody(
      "将被收起", "取消", [&] { ++cancel; }, "好", [&] { ++done; });
  ZEVOAlertView::hideAllAlertView();
  settle();
  EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
  // The counts carry over from the alerts above, one done and one cancel, so a sum still at 2
  // means neither block ran for the third alert.
  EXPECT_EQ(cancel + done, 2) << "taking the alert away runs neither block";
}

TEST_F(AlertFrontTest, APlainAlertHasTheOneButton) {
  UIAlertViewAddition::showAlertViewWithTitle("提示", "已保存");
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "提示");
  EXPECT_EQ(alert->message(), "已保存");
  ASSERT_EQ(alert->numberOfButtons(), 1);
  // The caller gave no button title, so this one comes from the wrapper itself.
  EXPECT_EQ(alert->buttonTitleAt(0), "确定");
}

TEST_F(AlertFrontTest, TheLoginPromptHandsOverWhatWasTyped) {
  struct Case {
    const char* name;
    std::string user, password, button;
    int cancel, done;
  };
  const Case cases[] = {
      {"typed and confirmed", "zhang@example.com", "s3cret", "确定", 0, 1},
      {"confirmed empty", "", "", "确定", 0, 1},
      {"cancelled", "li", "pw", "取消", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answers answers;
    // Locking keeps the prompt alive while its fields are examined, and a null result would mean
    // that nothing else owns it.
    auto prompt = showPrompt(answers).lock();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(ui::AlertView::visibleAlert(), prompt);
    EXPECT_TRUE(prompt->plainTextField()->isFirstResponder()) << "the user-name field takes the keyboard";
    EXPECT_EQ(prompt->plainTextField()->placeholder(), "Nickname or Email");
    EXPECT_EQ(prompt->secretTextField()->placeholder(), "Password");
    EXPECT_TRUE(prompt->secretTextField()->isSecureTextEntry());
    if (!c.user.empty()) {
      // The typed texts are plain ASCII, so size() counts characters as well as bytes; text such
      // as "小明" would have a larger byte count than character count.
      EXPECT_EQ(zt::type(prompt->plainTextField(), c.user), static_cast<int>(c.user.size()));
    }
    if (!c.password.empty()) {
      EXPECT_EQ(zt::type(prompt->secretTextField(), c.password), static_cast<int>(c.password.size()));
    }
    // The test's own reference goes before the tap, so the prompt is not kept alive beyond its
    // dismissal by the test.
    prompt.reset();
    ASSERT_TRUE(zt::tapAlertButton(c.button));
    settle();
    EXPECT_EQ(answers.cancel, c.cancel);
    EXPECT_EQ(answers.done, c.done);
    if (c.done) {
      EXPECT_EQ(answers.userName, c.user);
      EXPECT_EQ(answers.password, c.password);
    }
  }
}

TEST_F(AlertFrontTest, ThePromptFollowsTheOrientationWhileItLives) {
  // The application object is shared, so the starting orientation is set explicitly instead of
  // relying on what ran earlier.
  ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
  Answers answers;
  auto weak = showPrompt(answers);
  {
    // The strong reference is confined to this block; were it still held below, weak could not
    // expire and the release check would fail.
    auto prompt = weak.lock();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(ui::DeviceOrientation::isGeneratingNotifications());
    // Forces the pending layout to happen now, so the frame can be compared without waiting for
    // the run loop.
    prompt->layoutIfNeeded();
    EXPECT_EQ(prompt->tableView()->frame(), (ui::Rect{12, 51, 260, 56}));
    EXPECT_TRUE(prompt->plainTextField()->isDescendantOf(prompt->tableView().get()));
    EXPECT_TRUE(prompt->secretTextField()->isDescendantOf(prompt->tableView().get()));

    // The status bar and the device have separate orientations, and both are turned before the
    // next layout is forced.
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeLeft);
    ui::DeviceOrientation::set(ui::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(prompt->needsLayout()) << "an orientation change asks for a new layout";
    prompt->layoutIfNeeded();
    // Only the vertical position depends on the orientation: the table moves from 51 up to 35,
    // while its left edge and its size of 260 by 56 stay the same.
    EXPECT_EQ(prompt->tableView()->frame(), (ui::Rect{12, 35, 260, 56}));
  }
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  settle();
  EXPECT_TRUE(weak.expired()) << "the dismissed prompt is released";
  // The notifications were on while the prompt lived, so finding them off ties their end to the
  // prompt's release.
  EXPECT_FALSE(ui::DeviceOrientation::isGeneratingNotifications())
      << "and stops the orientation notifications";
}

}  // namespace
