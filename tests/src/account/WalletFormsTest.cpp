// The wallet forms: the payment-password dialog's two steps, the screens the account rows
// open, and the phone forms, none of which may look as if something was sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/ClassRegistry.hpp"
#include "src/account/AccountLandViewController.hpp"
#include "src/account/AccountMyAccountViewController.hpp"
#include "src/account/BangDingViewController.hpp"
#include "src/account/GengHuanViewController.hpp"
#include "src/account/WalletForm.hpp"
#include "src/account/ZhaoHuiMiMaViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

class WalletFormsTest : public AccountFixture {
 protected:
  void TearDown() override {
    // The presenter serves the whole process: leave it hidden for the next test.
    BPAlertManager::sharedManager()->dismissAnimated(false);
    // and with no animation of its panel left over for the end of the process.
    runUntil([] { return ui::View::runningAnimationCount() == 0; }, 5);
    finishTransitions();
    AccountFixture::TearDown();
  }
  template <typename Screen>
  std::shared_ptr<Screen> show() {
    auto screen = ui::make<Screen>();
    showInStack(screen);
    return screen;
  }
  // The account screen once its dialog is in place.
  std::shared_ptr<AccountMyAccountViewController> showAccount() {
    auto account = show<AccountMyAccountViewController>();
    EXPECT_TRUE(runUntil([&] { return account->alertManager() && account->alertManager()->isVisiable(); }, 5));
    return account;
  }
  // Whether the dialog went away.
  bool dialogCloses(const AccountMyAccountViewController& account) {
    return runUntil([&] { return !dialogShown(account); }, 5);
  }
  static bool dialogShown(const AccountMyAccountViewController& account) {
    return account.dialog() && account.dialog()->window() != nullptr;
  }
  // Empties the dialog's field and types the code, as a person retyping it.
  void typeCode(AccountMyAccountViewController& account, const std::string& code) {
    auto& field = account.dialog()->codeTextField;
    while (!field->text().empty()) field->deleteBackward();
    zt::type(field, code);
    settle();
  }
};

TEST_F(WalletFormsTest, PaymentPasswordIsAskedTwiceAndOnlyClosesTheDialog) {
  auto account = showAccount();
  EXPECT_EQ(account->title(), "支付密码管理");
  ASSERT_TRUE(dialogShown(*account));
  EXPECT_EQ(account->dialog()->title(), "请设置支付密码");
  EXPECT_EQ(account->dialog()->note(), AccountMyAccountViewController::kNote);
  EXPECT_EQ(account->flag(), 1);
  EXPECT_TRUE(account->dialog()->codeTextField->isFirstResponder());
  snapshot("wallet-account");

  typeCode(*account, "12345");
  EXPECT_EQ(account->flag(), 1) << "five characters are not a password";
  EXPECT_EQ(account->dialog()->title(), "请设置支付密码");
  typeCode(*account, "123456");
  EXPECT_EQ(account->flag(), 2);
  EXPECT_EQ(account->dialog()->title(), "请再次输入密码");
  EXPECT_EQ(account->dialog()->note(), AccountMyAccountViewController::kNote);

  typeCode(*account, "654321");
  EXPECT_TRUE(dialogShown(*account)) << "a different second entry changes nothing";
  EXPECT_EQ(account->flag(), 2);
  typeCode(*account, "123456");
  EXPECT_TRUE(dialogCloses(*account));
  EXPECT_EQ(account->title(), "支付密码管理") << "nothing was sent, so nothing looks opened";
  EXPECT_EQ(calledFunctions(), std::vector<std::string>{});
}

TEST_F(WalletFormsTest, TheCloseButtonClosesTheDialogAtEitherStep) {
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    auto account = showAccount();
    ASSERT_TRUE(dialogShown(*account));
    if (step == 2) typeCode(*account, "123456");
    EXPECT_EQ(account->flag(), step);
    ASSERT_TRUE(press(account->dialog()->closeBtn));
    EXPECT_TRUE(dialogCloses(*account));
    EXPECT_EQ(account->title(), "支付密码管理");
  }
}

// The account rows open the recharge and bill pages (placeholders until the shop's own), the
// recovery form and the phone binding.
TEST_F(WalletFormsTest, AccountRowsOpenTheirScreens) {
  auto account = showAccount();
  ASSERT_TRUE(press(account->dialog()->closeBtn));
  ASSERT_TRUE(dialogCloses(*account));
  snapshot("wallet-account-rows");
  struct Row {
    int tag;
    std::function<bool(const ui::ViewControllerRef&)> is;
  };
  auto placeholder = [](const char* name) {
    return [name](const ui::ViewControllerRef& s) {
      auto p = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(s);
      return p && p->className() == name;
    };
  };
  const Row rows[] = {
      {1, placeholder("AccountRerchergeViewController")},
      {2, placeholder("MyBillViewController")},
      {3, [](const auto& s) { return std::dynamic_pointer_cast<ZhaoHuiMiMaViewController>(s) != nullptr; }},
      {4, [](const auto& s) { return std::dynamic_pointer_cast<BangDingViewController>(s) != nullptr; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    ASSERT_TRUE(press(zt::findTag(account->backView(), row.tag)));
    ASSERT_TRUE(finishTransitions());
    EXPECT_TRUE(row.is(stack->topViewController()));
    stack->popToRootViewController(false);
    settle();
  }
}

// "火速绑定" and the recovery's "确定" cannot bind or recover anything: they say so and stay.
TEST_F(WalletFormsTest, SubmitButtonsSayTheFunctionIsNotOpen) {
  auto land = show<AccountLandViewController>();
  EXPECT_EQ(land->formView()->tag(), AccountLandViewController::kContainerTag);
  zt::type(land->tf1(), "13712345678");
  ASSERT_TRUE(press(zt::findButton(land->view(), wallet_form::kSendCodeTitle)));
  EXPECT_TRUE(land->tf2()->isFirstResponder()) << "the code field is next";
  snapshot("wallet-not-opened");
  ASSERT_TRUE(press(zt::findButton(land->view(), AccountLandViewController::kBindTitle)));
  EXPECT_EQ(hudText(), wallet_form::kNotOpenText);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  dropHuds();

  auto recovery = show<ZhaoHuiMiMaViewController>();
  EXPECT_EQ(recovery->title(), "找回支付密码");
  ASSERT_TRUE(press(zt::findButton(recovery->view(), wallet_form::kSendCodeTitle)));
  EXPECT_EQ(hudText(), "");
  ASSERT_TRUE(press(zt::findButton(recovery->view(), ZhaoHuiMiMaViewController::kConfirmTitle)));
  EXPECT_EQ(hudText(), wallet_form::kNotOpenText);
  EXPECT_EQ(stack->viewControllers().size(), 1u);
  EXPECT_EQ(calledFunctions(), std::vector<std::string>{});
}

// The change of the bound phone: the first press turns the guidance and takes the focus; a
// later "提交" empties both fields.
TEST_F(WalletFormsTest, ChangePhoneGuidanceFocusAndSubmit) {
  logInDemo();
  auto change = show<GengHuanViewController>();
  EXPECT_EQ(change->label()->text(), GengHuanViewController::kFirstGuide);
  EXPECT_EQ(change->blabel()->text(), GengHuanViewController::kSecondGuide);
  ASSERT_TRUE(press(zt::findButton(change->view(), wallet_form::kSendCodeTitle)));
  EXPECT_EQ(change->mark(), 2);
  EXPECT_EQ(change->label()->text(), GengHuanViewController::kChangedGuide);
  EXPECT_EQ(change->blabel()->text(), "当前手机号137XXXXXXXX");
  EXPECT_TRUE(change->tf2()->isFirstResponder());

  zt::type(change->tf1(), "13812345678");
  zt::type(change->tf2(), "2468");
  ASSERT_TRUE(press(zt::findButton(change->view(), GengHuanViewController::kSubmitTitle)));
  EXPECT_EQ(change->tf1()->text(), "");
  EXPECT_EQ(change->tf2()->text(), "");
  EXPECT_TRUE(change->tf1()->isFirstResponder());
  EXPECT_EQ(change->label()->text(), GengHuanViewController::kChangedGuide) << "the guidance changes once";

  // A touch on the ground puts the keyboard away.
  zt::tapAt(*window(), {160, 400});
  EXPECT_FALSE(change->tf1()->isFirstResponder());
  EXPECT_FALSE(change->tf2()->isFirstResponder());
}

// The bound number shown is the account's own, masked, and only when the account is a number.
TEST_F(WalletFormsTest, TheBoundNumberIsTheAccountsOwn) {
  EXPECT_EQ(wallet_form::maskedOwnNumber(), "") << "nobody logged in";
  auto binding = show<BangDingViewController>();
  EXPECT_TRUE(zt::findText(binding->view(), "亲，您的手机号"));

  logInDemo();
  EXPECT_EQ(wallet_form::maskedOwnNumber(), "137XXXXXXXX");
  binding = show<BangDingViewController>();
  EXPECT_EQ(binding->title(), "手机号绑定");
  EXPECT_TRUE(zt::findText(binding->view(), "亲，您的手机号137XXXXXXXX"));
  snapshot("wallet-phone-bound");
  ASSERT_TRUE(press(zt::findButton(binding->view(), BangDingViewController::kChangeTitle)));
  ASSERT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<GengHuanViewController>(stack->topViewController()));

  for (const char* account : {"user@mail.example", "1370000123", "137000012345", "1370000123x"}) {
    DataCenter::sharedDataCenter().userInfo()->setAccountNo(std::string(account));
    EXPECT_EQ(wallet_form::maskedOwnNumber(), "") << account;
  }
}

}  // namespace
}  // namespace at
