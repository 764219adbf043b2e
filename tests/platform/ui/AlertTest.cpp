/*
 * Shows alerts and action sheets in the test window, taps their buttons as a user would, and
 * checks what is on screen and which callbacks came in which order. watch() makes a popup's
 * callbacks append named lines to one shared list, which the tests compare as a whole. The usual
 * path is show, settle, tap, settle: a tap reports the click and the coming dismissal at once,
 * while the final "dismissed" line needs the second settle.
 */
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

class AlertTest : public zt::UiTest {
 protected:
  std::vector<std::string> events;
  // The name is captured by value because the callbacks run long after the argument is gone. They
  // also hold the fixture's pointer and replace any callbacks set on the popup before.
  void watch(ui::PopupView& popup, const std::string& name) {
    popup.onDidPresent = [this, name] { events.push_back(name + " presented"); };
    popup.onClickedButton = [this, name](int i) { events.push_back(name + " clicked " + std::to_string(i)); };
    popup.onWillDismiss = [this, name](int i) {
      events.push_back(name + " will dismiss " + std::to_string(i));
    };
    popup.onDidDismiss = [this, name](int i) { events.push_back(name + " dismissed " + std::to_string(i)); };
  }
};

TEST_F(AlertTest, AnAlertIsFoundOnScreenAndTappedLikeAnyView) {
  auto alert = ui::AlertView::make("系统错误", "重新获取token", "", {"再次获取"});
  watch(*alert, "retry");
  bool handled = false;
  // Added after the one title given to make(), which has index 0, so this button reports index 1.
  alert->addButton("稍后", ui::PopupView::ButtonKind::Default, [&] { handled = true; });
  alert->show();
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"retry presented"}));
  ASSERT_EQ(zt::visibleAlert(), alert);
  EXPECT_TRUE(zt::findText(window(), "系统错误"));
  EXPECT_TRUE(zt::findText(window(), "重新获取token"));
  // An empty cancel title adds no cancel button, hence -1.
  EXPECT_EQ(alert->cancelButtonIndex(), -1);

  ASSERT_TRUE(zt::tapAlertButton("稍后"));
  EXPECT_TRUE(handled);
  // Straight after the tap the alert no longer counts as visible, though its dismissal is still
  // under way: the last event so far is "will dismiss".
  EXPECT_EQ(zt::visibleAlert(), nullptr);
  EXPECT_EQ(zt::findText(window(), "系统错误"), nullptr);
  EXPECT_EQ(events.back(), "retry will dismiss 1");
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"retry presented", "retry clicked 1", "retry will dismiss 1",
                                              "retry dismissed 1"}));
}

TEST_F(AlertTest, OneAlertAtATimeTheOthersWaitInLine) {
  auto first = ui::AlertView::make("网络错误", "请先设置网络", "确定");
  auto second = ui::AlertView::make("提示", "第二个", "取消", {"好"});
  watch(*first, "first");
  watch(*second, "second");
  EXPECT_EQ(second->cancelButtonIndex(), 0);
  EXPECT_EQ(second->firstOtherButtonIndex(), 1);
  first->show();
  second->show();
  second->show();  // already waiting: not twice
  settle();
  EXPECT_EQ(zt::visibleAlert(), first);
  // Counts only alerts in waiting, not the one on screen; two here would mean the repeated show()
  // had queued the second again.
  EXPECT_EQ(ui::AlertView::queuedCount(), 1u);
  EXPECT_EQ(zt::findText(window(), "第二个"), nullptr);

  // Dismissed by the program: no click, and the next one comes once the first has gone.
  first->dismissWithClickedButtonIndex(0);
  settle();
  EXPECT_EQ(zt::visibleAlert(), second);
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  settle();
  // The first alert has no "clicked" line, and its "dismissed" comes before the second is
  // presented, so the two never overlap.
  EXPECT_EQ(events, (std::vector<std::string>{"first presented", "first will dismiss 0", "first dismissed 0",
                                              "second presented", "second clicked 0", "second will dismiss 0",
                                              "second dismissed 0"}));
  EXPECT_EQ(ui::AlertView::queuedCount(), 0u);
}

TEST_F(AlertTest, InputStylesGiveTheirFields) {
  auto alert = ui::AlertView::make("登录", "", "取消", {"确定"});
  alert->setStyle(ui::AlertView::Style::LoginAndPasswordInput);
  ASSERT_TRUE(alert->textFieldAt(0));
  ASSERT_TRUE(alert->textFieldAt(1));
  EXPECT_EQ(alert->textFieldAt(2), nullptr);
  EXPECT_FALSE(alert->textFieldAt(0)->isSecureTextEntry());
  EXPECT_TRUE(alert->textFieldAt(1)->isSecureTextEntry());
  std::string typed;
  // Reads the fields after the dismissal, so their text has to outlive the alert's time on screen.
  // The alert is captured by reference; a copy of the pointer stored in its own callback would
  // keep it alive for good.
  alert->onDidDismiss = [&](int) {
    typed = alert->textFieldAt(0)->text() + "/" + alert->textFieldAt(1)->text();
  };
  alert->show();
  zt::type(alert->textFieldAt(0), "zevo");
  zt::type(alert->textFieldAt(1), "pw");
  zt::tapAlertButton("确定");
  settle();
  EXPECT_EQ(typed, "zevo/pw");
  // Going back to the plain style takes the fields away again.
  alert->setStyle(ui::AlertView::Style::Default);
  EXPECT_EQ(alert->textFieldAt(0), nullptr);
}

TEST_F(AlertTest, AnActionSheetPutsTheCancelButtonLast) {
  auto sheet = ui::ActionSheet::make("优先所选的清晰度，若没有会自动匹配最接近的。", "取消", "",
                                     {"原画", "超清", "高清", "标清"});
  watch(*sheet, "sheet");
  // Four choices take 0 to 3 and cancel follows at 4, so the third choice, tapped below, reports
  // 2.
  EXPECT_EQ(sheet->numberOfButtons(), 5);
  EXPECT_EQ(sheet->cancelButtonIndex(), 4);
  EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
  auto content = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 400});
  window()->addSubview(content);
  sheet->showInView(content);
  settle();
  ASSERT_TRUE(zt::tap(zt::findButton(window(), "高清")));
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"sheet presented", "sheet clicked 2", "sheet will dismiss 2",
                                              "sheet dismissed 2"}));
  EXPECT_FALSE(sheet->isVisible());

  // A destructive button goes before the others: it gets 0, the one choice 1, and cancel again the
  // last index, 2.
  auto destructive = ui::ActionSheet::make("", "取消", "删除", {"保留"});
  EXPECT_EQ(destructive->destructiveButtonIndex(), 0);
  EXPECT_EQ(destructive->buttonTitleAt(1), "保留");
  EXPECT_EQ(destructive->cancelButtonIndex(), 2);
}

TEST_F(AlertTest, AlertsAndSheetsStayInFrontOfViewsAddedAfterThem) {
  // A HUD shown over the window after the popup, at its own depth or raised above its
  // siblings, neither covers the popup nor takes the tap meant for its button.
  struct Case {
    bool sheet;
    double hudDepth;
  } cases[] = {{false, 0}, {false, 999}, {true, 0}, {true, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sheet ? "sheet" : "alert") + " under a HUD at " + std::to_string(c.hudDepth));
    std::shared_ptr<ui::PopupView> popup;
    if (c.sheet) {
      auto sheet = ui::ActionSheet::make("清晰度", "取消", "", {"高清"});
      sheet->showInView(window());
      popup = sheet;
    } else {
      auto alert = ui::AlertView::make("提示", "网络已断开", "", {"高清"});
      alert->show();
      popup = alert;
    }
    settle();
    // Drops the "dismissed" line left by the previous case. The popup is watched only now, after
    // it has settled, so no "presented" line is expected either.
    events.clear();
    watch(*popup, "popup");
    auto hud = ui::ProgressHUD::showHUDAddedTo(window(), false);
    hud->layer().zPosition = c.hudDepth;
    // A plain view over the whole window, added after the popup: in front of it, it would take the
    // tap.
    auto later = std::make_shared<ui::View>(window()->bounds());
    window()->addSubview(later);
    hud->show(false);  // showing again brings the HUD to the front of its siblings
    EXPECT_EQ(window()->subviews().back(), popup);

    ASSERT_TRUE(zt::tap(zt::findButton(popup, "高清")));
    // Checked with no settle after the tap, so "dismissed" is not in the list yet.
    EXPECT_EQ(events, (std::vector<std::string>{"popup clicked 0", "popup will dismiss 0"}));
    EXPECT_FALSE(popup->isVisible());
    // Clears the window for the next case; settle() then lets the popup finish going, or the next
    // alert would have to wait in line.
    later->removeFromSuperview();
    hud->hide(false);
    settle();
  }
}

}  // namespace
