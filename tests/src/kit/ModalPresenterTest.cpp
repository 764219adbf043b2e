#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Keyboard.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/BPAlertManager.hpp"
#include "src/kit/BPSecureAlertView.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class ModalPresenterTest : public kt::KitTest {
 protected:
  void TearDown() override {
    // The presenter lives for the process: leave it hidden for the next test.
    auto presenter = BPAlertManager::sharedManager();
    presenter->enableBackgroundTapToDisappear = false;
    presenter->dismissAnimated(false);
    finishAnimations();
    kt::KitTest::TearDown();
  }

  std::shared_ptr<BPAlertManager> present(const ui::ViewRef& view, bool animated) {
    auto presenter = BPAlertManager::initWithView(view);
    presenter->showAnimated(animated);
    return presenter;
  }
};

TEST_F(ModalPresenterTest, EveryInitAnswersTheOnePresenterWithTheLatestView) {
  auto first = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 50});
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 200, 80});
  auto a = BPAlertManager::initWithView(first);
  auto b = BPAlertManager::initWithView(second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, BPAlertManager::sharedManager());
  EXPECT_EQ(b->contentView, second);
}

TEST_F(ModalPresenterTest, VisibleOnlyOnceTheAppearingAnimationFinished) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
    auto presenter = present(panel, animated);
    ASSERT_TRUE(presenter->baseView());
    EXPECT_EQ(presenter->baseView()->superview(), window());
    EXPECT_EQ(window()->subviews().back(), presenter->baseView());
    EXPECT_FALSE(presenter->isVisiable());

    finishAnimations();
    EXPECT_TRUE(presenter->isVisiable());
    EXPECT_DOUBLE_EQ(presenter->baseView()->alpha(), 1.0);
    EXPECT_EQ(presenter->baseView()->frame(), window()->bounds());
    auto& container = presenter->container();
    EXPECT_EQ(container->center(), (ui::Point{160, 284}));
    EXPECT_TRUE(container->transform().isIdentity());
    EXPECT_DOUBLE_EQ(container->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(container->layer().cornerRadius, 5.0);
    EXPECT_EQ(panel->superview(), container);
    EXPECT_EQ(presenter->bgView()->backgroundColor(), ui::Color::fromWhite(0, 0.33));
    // The dimming layer lies behind the panel and covers the window.
    EXPECT_EQ(presenter->baseView()->subviews().front(), presenter->bgView());
    EXPECT_EQ(presenter->bgView()->frame(), window()->bounds());

    presenter->dismissAnimated(animated);
    EXPECT_TRUE(presenter->isVisiable());  // until the disappearing animation ends
    finishAnimations();
    EXPECT_FALSE(presenter->isVisiable());
    EXPECT_FALSE(presenter->baseView()->superview());
    EXPECT_FALSE(container->superview());
  }
}

TEST_F(ModalPresenterTest, PanelFollowsTheKeyboardAndBackgroundTapsLowerIt) {
  auto dialog = BPSecureAlertView::initWithTitle("支付密码", "请输入支付密码", "", "");
  auto presenter = present(dialog, true);
  finishAnimations();
  const ui::Point middle{160, 284};
  ASSERT_EQ(presenter->container()->center(), middle);

  dialog->becomeFirstResponder();
  ASSERT_TRUE(ui::Keyboard::isVisible());
  finishAnimations();
  EXPECT_TRUE(presenter->isKeyboardVisiable());
  // The middle of the room above the keyboard.
  EXPECT_EQ(presenter->container()->center(), (ui::Point{160, (568 - ui::Keyboard::kHeight) / 2}));

  // A tap on the dimmed background with the keyboard up only lowers the keyboard.
  presenter->enableBackgroundTapToDisappear = true;
  zt::tapAt(*window(), {10, 10});
  finishAnimations();
  EXPECT_FALSE(ui::Keyboard::isVisible());
  EXPECT_FALSE(presenter->isKeyboardVisiable());
  EXPECT_TRUE(presenter->isVisiable());
  EXPECT_EQ(presenter->container()->center(), middle);

  // With the keyboard down the same tap dismisses, when allowed.
  zt::tapAt(*window(), {10, 10});
  finishAnimations();
  EXPECT_FALSE(presenter->isVisiable());
}

TEST_F(ModalPresenterTest, ASecondShowReplacesThePanelAndOnlyItStays) {
  auto first = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 280, 120});
  present(first, false);
  auto presenter = present(second, false);
  finishAnimations();
  ASSERT_EQ(presenter->baseView()->subviews().size(), 2u);  // the dimming layer and one panel
  EXPECT_EQ(second->superview(), presenter->container());
  EXPECT_FALSE(first->superview() && first->superview()->superview());
  presenter->dismissAnimated(false);
  finishAnimations();
  EXPECT_EQ(presenter->baseView()->subviews().size(), 1u);
  presenter->showAnimated(false);  // the next show brings only its own panel
  finishAnimations();
  EXPECT_EQ(presenter->baseView()->subviews().size(), 2u);
}

TEST_F(ModalPresenterTest, BackgroundTapDoesNothingByDefaultAndLateKeyboardNoticesMoveNothing) {
  auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
  auto presenter = present(panel, false);
  finishAnimations();
  zt::tapAt(*window(), {10, 10});
  finishAnimations();
  EXPECT_TRUE(presenter->isVisiable());

  auto container = presenter->container();
  presenter->dismissAnimated(true);
  finishAnimations();
  const ui::Point before = container->center();
  ui::Keyboard::show();
  finishAnimations();
  EXPECT_EQ(container->center(), before);
  EXPECT_FALSE(presenter->isKeyboardVisiable());
  ui::Keyboard::hide();
  finishAnimations();
}

// The keyboard went down after the panel had gone, unheard: the next panel still takes a tap on
// its background for a dismissal, not for lowering a keyboard that is not up.
TEST_F(ModalPresenterTest, AKeyboardThatWentDownUnheardDoesNotHoldTheNextPanel) {
  auto presenter = present(std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200}), false);
  finishAnimations();
  ui::Keyboard::show();  // the keyboard of a field under the panel
  finishAnimations();
  ASSERT_TRUE(presenter->isKeyboardVisiable());
  presenter->dismissAnimated(false);
  finishAnimations();
  ui::Keyboard::hide();
  finishAnimations();

  auto panel = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
  present(panel, false);
  finishAnimations();
  EXPECT_FALSE(presenter->isKeyboardVisiable());
  presenter->enableBackgroundTapToDisappear = true;
  zt::tapAt(*window(), {10, 10});
  finishAnimations();
  EXPECT_FALSE(presenter->isVisiable());
}

TEST_F(ModalPresenterTest, AShowRightAfterADismissStaysUp) {
  auto first = std::make_shared<ui::View>(ui::Rect{0, 0, 300, 200});
  auto second = std::make_shared<ui::View>(ui::Rect{0, 0, 280, 120});
  present(first, true);
  finishAnimations();
  auto presenter = BPAlertManager::sharedManager();
  // Dismissed twice, then shown again before the disappearing animation ended.
  presenter->dismissAnimated(true);
  presenter->dismissAnimated(true);
  present(second, true);
  finishAnimations();
  EXPECT_TRUE(presenter->isVisiable());
  EXPECT_EQ(presenter->baseView()->superview(), window());
  EXPECT_DOUBLE_EQ(presenter->baseView()->alpha(), 1.0);
  EXPECT_EQ(second->superview(), presenter->container());
  EXPECT_TRUE(presenter->container()->superview());

  // The keyboard is still followed.
  ui::Keyboard::show();
  finishAnimations();
  EXPECT_TRUE(presenter->isKeyboardVisiable());
  ui::Keyboard::hide();
  finishAnimations();
}

}  // namespace
