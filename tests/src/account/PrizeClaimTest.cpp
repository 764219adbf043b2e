// The prize claim: the claim screen's two rows without a claim button, the success page's
// sentences with the configured telephone, and back from either.
#include <gtest/gtest.h>

#include <memory>

#include "src/account/LingJiangTableViewCell.hpp"
#include "src/account/LingJiangTableViewController.hpp"
#include "src/account/LingQuScuessViewController.hpp"
#include "src/account/PeiSongTableViewCell.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

class PrizeClaimTest : public AccountFixture {
 protected:
  // The claim screen pushed over another screen, as the records screen pushes it.
  std::shared_ptr<LingJiangTableViewController> showClaim() {
    showInStack(ui::make<ui::ViewController>());
    auto claim = ui::make<LingJiangTableViewController>();
    stack->pushViewController(claim, false);
    settle();
    return claim;
  }
};

TEST_F(PrizeClaimTest, TheClaimScreenShowsThePrizeAndDeliveryButNoClaimButton) {
  auto claim = showClaim();
  EXPECT_EQ(claim->title(), "领取奖品");
  auto& table = *claim->tableView();
  table.layoutIfNeeded();
  ASSERT_EQ(table.numberOfRowsInSection(0), 2);
  EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 142);
  EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath({0, 1}).height(), 142);
  auto prize = std::dynamic_pointer_cast<LingJiangTableViewCell>(table.cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->shooptinName->text(), LingJiangTableViewCell::kPlaceholderName);
  EXPECT_TRUE(std::dynamic_pointer_cast<PeiSongTableViewCell>(table.cellForRowAtIndexPath({0, 1})));
  // No claim can be sent, so nothing offers to send one.
  EXPECT_FALSE(zt::findButton(claim->view(), "立即领取"));
  EXPECT_TRUE(zt::findText(claim->view(), LingJiangTableViewController::kNotOpenNote));
  snapshot("prize-claim");

  // Back pops the screen; it never opens the side menu.
  claim->setNeedShowMenu(true);
  claim->leftBarAction();
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(PrizeClaimTest, TheSuccessPageNamesThePrizeTheDaysAndTheConfiguredTelephone) {
  auto config = DataCenter::sharedDataCenter().configDic().value_or(fnd::Json::object());
  config[LingQuScuessViewController::kTelephoneSetting] = "400-555-0199";
  DataCenter::sharedDataCenter().setConfigDic(config);

  auto claim = showClaim();
  claim->lingquJiangli();
  ASSERT_TRUE(finishTransitions());
  auto success = std::dynamic_pointer_cast<LingQuScuessViewController>(stack->topViewController());
  ASSERT_TRUE(success);
  EXPECT_TRUE(success->canAddBaseView());
  EXPECT_EQ(success->title(), "领取奖励");
  EXPECT_EQ(success->shoppingName->text(), "亲，恭喜您获得商品商品名称");
  EXPECT_EQ(success->messageLabel->text(), "2天内客服电话将联系您，请保持电话畅通,感谢您对澜星传媒的支持 !");
  EXPECT_EQ(success->telephoneNum->text(), "客服电话：400-555-0199");
  EXPECT_EQ(success->dic()["days"], "2");
  snapshot("prize-claimed");

  success->leftBarAction();
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), claim);
}

}  // namespace
}  // namespace at
