// The wallet screens as the user centre opens them: the six tiles and their confirmations, the
// rules and other-amount buttons, the typed amount and what it buys (never wrapped), one choice
// of payment at a time with no request, and the two bill tabs; with snapshots of the tiles, a
// confirmation and the bills.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.hpp"
#include "src/commerce/AccountRerchergeViewController.hpp"
#include "src/commerce/ChongzhiViewController.hpp"
#include "src/commerce/JingbiGZViewController.hpp"
#include "src/commerce/MyBillTableViewCell.hpp"
#include "src/commerce/MyBillViewController.hpp"
#include "src/commerce/ZVZdChongzhiViewController.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Drives the wallet's screens through the navigation stack and reads what they then show. A test
// opens a screen with openByName, or pushes one it has made, and goes on with tapTag, which
// answers whatever controller is on top after the tap: another controller means the button opened
// something, the same one means it did not. backTo pops to an earlier screen, so one instance
// serves a whole table of cases. Checks inside the helpers do not stop a test, so callers assert
// the returned pointer before they use it.
class WalletScreensTest : public shopt::OrderScreenFixture {
 protected:
  // Makes the screen by its class name and pushes it, as the user centre's rows do.
  template <typename T>
  std::shared_ptr<T> openByName(const char* className) {
    // The cast gives null for a name that makes no controller and for one that makes another type,
    // so this checks the registered name and its class together.
    auto screen = std::dynamic_pointer_cast<T>(ui::ClassRegistry::makeController(className));
    EXPECT_TRUE(screen) << className;
    if (!screen) return nullptr;
    stack->pushViewController(screen, false);
    EXPECT_TRUE(appeared(screen));
    return screen;
  }
  // Taps the button with the tag in the top screen and answers the screen on top afterwards.
  ui::ViewControllerRef tapTag(const ui::ViewControllerRef& screen, int tag) {
    // A tag is looked up in this screen's own view, so the same number can mean different buttons
    // on different screens: the rules open from tag 7 on the recharge screen and from tag 1 on the
    // other-amount screen.
    auto button = zt::findTag(screen->view(), tag);
    EXPECT_TRUE(button && zt::tap(button)) << "tag " << tag;
    // The push has to be over before the stack is asked for its top controller.
    EXPECT_TRUE(finishTransitions());
    return stack->topViewController();
  }
  void backTo(const ui::ViewControllerRef& screen) {
    // The screen must still be on the stack; whatever was opened above it is dropped.
    stack->popToViewController(screen, false);
    settle();
  }
};

TEST_F(WalletScreensTest, EachTileOpensTheConfirmationOfItsAmount) {
  auto recharge = openByName<AccountRerchergeViewController>("AccountRerchergeViewController");
  ASSERT_TRUE(recharge);
  EXPECT_EQ(recharge->title(), "晶币充值");
  snapshot("wallet-recharge.png");
  // One yuan buys 100 coins, so tile 1 with 500 coins costs 500 / 100 = 5 yuan, written "￥5.00" as
  // a price and "5元" in the message.
  struct Case {
    int tag;
    const char* tile;
    const char* price;
    const char* message;
  } cases[] = {
      {1, "500晶币", "￥5.00", "亲，您即将充值500晶币，需要支付5元。"},
      {2, "1000晶币", "￥10.00", "亲，您即将充值1000晶币，需要支付10元。"},
      {3, "5000晶币", "￥50.00", "亲，您即将充值5000晶币，需要支付50元。"},
      {4, "10000晶币", "￥100.00", "亲，您即将充值10000晶币，需要支付100元。"},
      {5, "20000晶币", "￥200.00", "亲，您即将充值20000晶币，需要支付200元。"},
      {6, "50000晶币", "￥500.00", "亲，您即将充值50000晶币，需要支付500元。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    auto tileText = std::dynamic_pointer_cast<ui::Label>(zt::findText(recharge->view(), c.tile));
    ASSERT_TRUE(tileText);
    // The picture's coins take the right quarter of the tile: the text is whole and left of them.
    const double tileWidth = tileText->superview()->bounds().width();
    // Measured with far more room than the tile has, so this is the width the text needs on one
    // line, uncut.
    const double textWidth = tileText->sizeThatFits({1000, 1000}).width;
    EXPECT_LE(textWidth, tileText->frame().width()) << "whole";
    // Reckons the right edge of text centred in its label. With a label at x 0 that is 80 wide and
    // a text of 60, the edge is 0 + (80 + 60) / 2 = 70, which passes in a tile of 100, where the
    // limit is 75.
    EXPECT_LE(tileText->frame().x() + (tileText->frame().width() + textWidth) / 2, tileWidth * 0.75)
        << "clear of the coins";
    EXPECT_TRUE(zt::findText(recharge->view(), c.price));
    auto confirmation = std::dynamic_pointer_cast<ChongzhiViewController>(tapTag(recharge, c.tag));
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->title(), "预存定金");
    EXPECT_EQ(confirmation->messageLabel()->text(), c.message);
    EXPECT_EQ(confirmation->priceLabel()->text(), c.price);
    if (c.tag == 6) snapshot("wallet-confirmation.png");
    // The next case looks for its tile and taps it on the recharge screen, so that has to be on
    // top again.
    backTo(recharge);
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<JingbiGZViewController>(tapTag(recharge, 7)));
  EXPECT_EQ(stack->topViewController()->title(), "晶币使用规则");
  backTo(recharge);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZVZdChongzhiViewController>(tapTag(recharge, 8)));
  // Checked last, so it covers the six confirmations, the rules and the other-amount screen
  // together.
  EXPECT_TRUE(functions().empty()) << "the wallet sends nothing";
}

// What the typed amount buys, edit by edit: whole numbers of any length, never wrapped.
TEST_F(WalletScreensTest, TheOtherAmountShowsWhatItBuys) {
  auto recharge = openByName<AccountRerchergeViewController>("AccountRerchergeViewController");
  ASSERT_TRUE(recharge);
  auto other = std::dynamic_pointer_cast<ZVZdChongzhiViewController>(tapTag(recharge, 8));
  ASSERT_TRUE(other);
  // Before anything is typed the label already matches the placeholder: 50 yuan × 100 = 5000
  // coins.
  EXPECT_EQ(other->label()->text(), "5000");
  EXPECT_EQ(other->tf()->placeholder(), "50");
  // The coins are the typed number with two zeros added, as text of any length. Leading zeros go
  // ("007" gives "700"), zero stays a single "0", and reading stops at the first letter ("12ab"
  // gives "1200"). 2147483648 is one above the largest signed 32-bit number, and twenty nines do
  // not fit in 64 bits.
  struct Case {
    const char* typed;
    const char* coins;
  } cases[] = {
      {"25", "2500"},
      {"0", "0"},
      {"007", "700"},
      {"2147483648", "214748364800"},
      {"99999999999999999999", "9999999999999999999900"},
      {"12ab", "1200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    other->tf()->setText("");
    zt::type(other->tf(), c.typed);
    EXPECT_EQ(other->tf()->text(), c.typed) << "every edit is taken";
    EXPECT_EQ(other->label()->text(), c.coins);
  }
  // The work is in the condition: it deletes one character at a time from the "12ab" left by the
  // last case until nothing is left to delete.
  while (other->tf()->deleteBackward()) {
  }
  EXPECT_EQ(other->label()->text(), "0");

  // A touch outside the field puts the keyboard away.
  zt::type(other->tf(), "25");
  // Without the focus here, the check after the touch would pass even if the touch did nothing.
  ASSERT_TRUE(other->tf()->isFirstResponder());
  snapshot("wallet-other-amount.png");
  zt::tapAt(*window(), {160, 400});
  settle();
  EXPECT_FALSE(other->tf()->isFirstResponder());

  // The amount goes on as typed; nothing checks it.
  for (const auto& [typed, message, price] :
       {std::tuple{"25", "亲，您即将充值2500晶币，需要支付25元。", "￥25.00"},
        std::tuple{"", "亲，您即将充值0晶币，需要支付元。", "￥.00"}}) {
    SCOPED_TRACE(typed);
    other->tf()->setText(typed);
    // The touch above, and then the first round's tap, took the focus away; it is given back so
    // that the check below shows the button itself ends editing.
    other->tf()->becomeFirstResponder();
    auto confirmation = std::dynamic_pointer_cast<ChongzhiViewController>(tapTag(other, 2));
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->messageLabel()->text(), message);
    // The price is the typed text with ".00" behind it, so an empty field gives "￥.00", while the
    // coins in the message are counted and come out as 0.
    EXPECT_EQ(confirmation->priceLabel()->text(), price);
    EXPECT_FALSE(other->tf()->isFirstResponder());
    backTo(other);
  }
  EXPECT_TRUE(std::dynamic_pointer_cast<JingbiGZViewController>(tapTag(other, 1)));
}

TEST_F(WalletScreensTest, OnlyTheLastChoiceIsMarkedAndPayingStartsNothing) {
  auto confirmation = ui::make<ChongzhiViewController>();
  // The amount is handed over before the push, so the screen never appears without it.
  confirmation->setNumStr("50");
  stack->pushViewController(confirmation, false);
  ASSERT_TRUE(appeared(confirmation));
  // Writes the selection as one digit per choice, read afresh at each call: "01" means the second
  // choice alone is marked.
  auto chosen = [&] {
    std::string out;
    for (const auto& choice : confirmation->choices()) out += choice->isSelected() ? "1" : "0";
    return out;
  };
  EXPECT_EQ(chosen(), "00");
  // The second tap on 11 shows that choosing again does not switch the mark off, and the return to
  // 10 that the earlier choice is cleared.
  for (const auto& [tag, expected] : {std::pair{10, "10"}, {11, "01"}, {11, "01"}, {10, "10"}}) {
    EXPECT_EQ(tapTag(confirmation, tag), confirmation);
    EXPECT_EQ(chosen(), expected) << "after tag " << tag;
  }
  EXPECT_EQ(tapTag(confirmation, 20), confirmation) << "立即支付 opens nothing";
  EXPECT_EQ(chosen(), "10");
  EXPECT_TRUE(functions().empty()) << "and sends nothing";
}

TEST_F(WalletScreensTest, TheBillTabsShowTheirSampleRows) {
  auto bills = openByName<MyBillViewController>("MyBillViewController");
  ASSERT_TRUE(bills);
  auto rows = [&] {
    std::vector<std::shared_ptr<MyBillTableViewCell>> out;
    // The table has to lay out its rows before it can hand over their cells. A row with no cell,
    // or with a cell of another class, comes out as null, hence the assertion on each cell below.
    bills->tableView()->layoutIfNeeded();
    for (int r = 0; r < bills->tableView()->numberOfRowsInSection(0); ++r)
      out.push_back(std::dynamic_pointer_cast<MyBillTableViewCell>(bills->tableView()->cellForRowAtIndexPath({0, r})));
    return out;
  };
  // The first tab comes twice: going back to it must bring its own texts back and leave nothing of
  // the second tab in the rows.
  struct Case {
    int tag;
    const char* title;
    const char* rowTitle;
    const char* payment;
    const char* money;
    const char* timeTitle;
  } cases[] = {
      {1, "我的账单", MyBillTableViewCell::kLayoutTitle, "兑换劵", "500 晶币", "充值时间："},
      {2, "交易记录", "购买XXX", MyBillTableViewCell::kLayoutPayment, "-500 晶币", "交易时间："},
      {1, "我的账单", MyBillTableViewCell::kLayoutTitle, "兑换劵", "500 晶币", "充值时间："},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The first case is checked without a tap, since the screen must open on tab 1 by itself.
    // Later taps answer the same controller because the tabs switch in place.
    if (!first) {
      EXPECT_EQ(tapTag(bills, c.tag), bills);
    }
    first = false;
    // mark() holds the tag of the chosen tab and counts from 1, while tabs() is indexed from 0.
    EXPECT_EQ(bills->mark(), c.tag);
    EXPECT_EQ(bills->title(), c.title);
    EXPECT_EQ(bills->tabs()[0]->isSelected(), c.tag == 1);
    EXPECT_EQ(bills->tabs()[1]->isSelected(), c.tag == 2);
    auto cells = rows();
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& cell : cells) {
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->titleLabel()->text(), c.rowTitle);
      EXPECT_EQ(cell->zFLabel()->text(), c.payment);
      EXPECT_EQ(cell->moneyLabel()->text(), c.money);
      EXPECT_EQ(cell->titleTimeLabel()->text(), c.timeTitle);
      EXPECT_EQ(cell->numTitleLabel()->text(), "流水号：");
      EXPECT_EQ(cell->frame().height(), 80);
      EXPECT_EQ(cell->selectionStyle, ui::TableViewCellSelectionStyle::None);
    }
    if (c.tag == 2) snapshot("wallet-bills.png");
  }
  EXPECT_FALSE(bills->tableView()->bounces);
}

}  // namespace
