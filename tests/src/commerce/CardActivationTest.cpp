// Card activation against the stand-in's cards: opened through the router's tag 12, a card
// activated and the screen gone, the refusals with the fields cleared and the focus on the
// number, the empty reply, the check before sending, and the password kept out of every URL and
// log line; with a snapshot of the screen.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/commerce/KaJiHuoViewController.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/service/ZEVO_API_Log.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class CardActivationTest : public shopt::OrderScreenFixture {
 protected:
  void TearDown() override {
    ZEVO_API_Log::showDebugInfo(false);
    OrderScreenFixture::TearDown();
  }
  // Pushes the screen as the router does for tag 12.
  std::shared_ptr<KaJiHuoViewController> openCard() {
    auto router = VCAirPort::make();
    router->setPasVC(root);
    auto screen = std::dynamic_pointer_cast<KaJiHuoViewController>(router->pushVCWithTag(12));
    EXPECT_TRUE(screen) << "tag 12 opens card activation";
    EXPECT_TRUE(screen && appeared(screen));
    return screen;
  }
  // Types both texts (an empty one is left alone) and taps the button.
  void activate(const std::shared_ptr<KaJiHuoViewController>& screen, const std::string& number,
                const std::string& password) {
    if (!number.empty()) zt::type(screen->kajihuoTextField(), number);
    if (!password.empty()) zt::type(screen->mimaTextField(), password);
    ASSERT_TRUE(zt::tap(screen->activateButton()));
  }
};

TEST_F(CardActivationTest, ActivatesACardAndGoesBack) {
  auto screen = openCard();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "卡激活");
  EXPECT_EQ(screen->kajihuoShuoming()->text(), "激活体验卡成功后，您就可以免费观看4G VIP会员内容");
  EXPECT_TRUE(screen->mimaTextField()->isSecureTextEntry());
  EXPECT_FALSE(screen->kajihuoTextField()->isSecureTextEntry());
  EXPECT_FALSE(screen->baseView()->superview()) << "the screen lays out its own content";
  snapshot("card-activation.png");

  ZEVO_API_Log::showDebugInfo(true);
  testing::internal::CaptureStderr();
  activate(screen, "ZV4G0001", "800010001");
  // The spinner stays in the screen's view until the reply.
  auto spinners = ui::ProgressHUD::allHUDsForView(screen->view());
  ASSERT_EQ(spinners.size(), 1u);
  EXPECT_EQ(spinners.front()->labelText(), "正在加载中");
  EXPECT_FALSE(zt::tap(screen->activateButton())) << "the spinner covers the form: one activation at a time";
  waitUntilIdle();
  const std::string log = testing::internal::GetCapturedStderr();

  EXPECT_EQ(windowHudText(), "卡激活成功");
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), root) << "back to the screen that opened it";

  // The number in the query, the password only in the form body of a POST (the stand-in refuses
  // it in the query), and neither in any log line.
  auto sent = calls("FourGCardActive");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].params["carNum"], "ZV4G0001");
  EXPECT_EQ(sent[0].params["carPass"], "800010001");
  EXPECT_EQ(log.find("800010001"), std::string::npos) << log;
  EXPECT_EQ(log.find("ZV4G0001"), std::string::npos) << log;
}

// Every way an activation ends without success: what the user reads, whether a request left,
// and the form left empty with the keyboard on the number.
TEST_F(CardActivationTest, RefusalsClearTheFormAndFocusTheNumber) {
  struct Case {
    const char* name;
    const char* number;
    const char* password;
    const char* answer;  // the service's reply in place of the stand-in's; null: the stand-in's
    bool sent;
    const char* message;
  } cases[] = {
      {"only the number", "ZV4G0003", "", nullptr, false, "卡号或密码为空"},
      {"only the password", "", "800030003", nullptr, false, "卡号或密码为空"},
      {"a wrong password", "ZV4G0003", "123456", nullptr, true, "卡号或密码错误"},
      {"a number of one space", " ", "800030003", nullptr, true, "卡号或密码错误"},
      {"an empty reply", "ZV4G0004", "800040004", "{}", true, "无数据"},
      {"a cut reply", "ZV4G0004", "800040004", R"({"code":0,"cardNum":"ZV4)", true, "无数据"},
      {"a new log-in asked for", "ZV4G0004", "800040004", R"({"code":917,"msg":"请重新登录"})", true, ""},
      {"a refusal without a message", "ZV4G0004", "800040004", R"({"code":6199,"msg":null})", true, "无返回信息"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    if (c.answer) answer("FourGCardActive", c.answer);
    auto screen = openCard();
    ASSERT_TRUE(screen);
    activate(screen, c.number, c.password);
    waitUntilIdle();
    auto sent = calls("FourGCardActive");
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent && !sent.empty()) {
      EXPECT_EQ(sent[0].params["carNum"], c.number) << "spaces are typed text";
    }
    EXPECT_EQ(windowHudText(), c.message);
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty()) << "no spinner is left";
    EXPECT_EQ(stack->topViewController(), screen) << "the screen stays";
    if (c.sent) {
      EXPECT_EQ(screen->kajihuoTextField()->text(), "");
      EXPECT_EQ(screen->mimaTextField()->text(), "");
      EXPECT_TRUE(screen->kajihuoTextField()->isFirstResponder());
    }
    stack->popViewController(false);
    settle();
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

TEST_F(CardActivationTest, ACardIsActivatedOnce) {
  for (const char* expected : {"卡激活成功", "该卡已激活"}) {
    SCOPED_TRACE(expected);
    auto screen = openCard();
    ASSERT_TRUE(screen);
    activate(screen, "ZV4G0005", "800050005");
    waitUntilIdle();
    EXPECT_EQ(windowHudText(), expected);
    ASSERT_TRUE(finishTransitions());
    if (stack->topViewController() != root) stack->popViewController(false);
    advance(KaJiHuoViewController::kDoneSeconds + 0.1);  // the message goes by itself
    settle();
  }
}

// The side menu makes the screen from its layout file with the menu flag; it titles itself the
// same way.
TEST_F(CardActivationTest, TheLayoutFileGivesTheSameScreen) {
  auto screen = std::dynamic_pointer_cast<KaJiHuoViewController>(
      ui::ClassRegistry::makeController(KaJiHuoViewController::kClassName));
  ASSERT_TRUE(screen);
  screen->setNeedShowMenu(true);
  screen->setTitle("卡激活");
  stack->pushViewController(screen, false);
  ASSERT_TRUE(appeared(screen));
  EXPECT_EQ(screen->title(), "卡激活");
  EXPECT_TRUE(screen->needShowMenu());
  EXPECT_EQ(screen->kajihuoTextField()->placeholder(), "请输入卡号");
}

}  // namespace
