/*
 * Builds orders with a given state and number of goods lines and compares the table rows they
 * report with expected kinds and heights. The list layout depends on the order's state, the
 * confirmation layout does not. Rows are kept in lists inside the order, so the tests also look at
 * what a second call leaves there. The state texts are static lookups and need no order.
 */
#include <gtest/gtest.h>

#include "src/commerce/NewOrderModel.hpp"

namespace {

std::shared_ptr<NewOrderModel> orderWith(int status, int lines) {
  auto order = std::make_shared<NewOrderModel>();
  order->status = status;
  for (int i = 0; i < lines; ++i) order->shoopingInfo.push_back(std::make_shared<ShoopingInfoModel>());
  return order;
}

// Row kinds by their short names: s state, l line, m more, t total, a action, h title.
std::string shortKinds(const NewOrderModel& order) {
  std::string out;
  for (const auto& kind : order.cellIdentifiters) {
    if (kind == NewOrderModel::kStateRow) out += 's';
    else if (kind == NewOrderModel::kLineRow) out += 'l';
    else if (kind == NewOrderModel::kMoreRow) out += 'm';
    else if (kind == NewOrderModel::kTotalRow) out += 't';
    else if (kind == NewOrderModel::kActionRow) out += 'a';
    else if (kind == NewOrderModel::kTitleRow) out += 'h';
    else out += '?';
  }
  return out;
}

TEST(OrderLayoutTest, RowsOfTheListAndConfirmationLayouts) {
  // Past two goods lines, one more row stands for the rest: five lines in state 99 give s, l, l,
  // m, t, a, six rows with heights 44, 89, 89, 44, 44, 53.
  struct Case {
    int status;
    int lines;
    int layout;
    std::string kinds;
    std::vector<int> heights;
  } cases[] = {
      {1, 0, 0, "sta", {44, 44, 53}},
      {1, 1, 0, "slta", {44, 89, 44, 53}},
      {2, 2, 0, "sllta", {44, 89, 89, 44, 53}},
      {5, 3, 0, "sllmta", {44, 89, 89, 44, 44, 53}},
      {99, 5, 0, "sllmta", {44, 89, 89, 44, 44, 53}},
      {0, 2, 0, "", {}},  // state 0: no rows
      {1, 0, 1, "ht", {44, 44}},
      {1, 1, 1, "hlt", {44, 89, 44}},
      {4, 2, 1, "hllt", {44, 89, 89, 44}},
      {1, 5, 1, "hllmt", {44, 89, 89, 44, 44}},
      {0, 3, 1, "hllmt", {44, 89, 89, 44, 44}},  // the confirmation layout ignores the state
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.lines << " lines, layout " << c.layout);
    auto order = orderWith(c.status, c.lines);
    // Layout 0 goes through the call without an argument, which must leave showType at 0 as well.
    const int rows = c.layout == 0 ? order->cellRowNumFromType() : order->cellRowNumFromShowType(c.layout);
    EXPECT_EQ(rows, static_cast<int>(c.kinds.size()));
    EXPECT_EQ(shortKinds(*order), c.kinds);
    EXPECT_EQ(order->cellHeights, c.heights);
    EXPECT_EQ(order->showType, c.layout);
    // Asked again, the lists are replaced, not extended.
    EXPECT_EQ(order->cellRowNumFromShowType(c.layout), rows);
    EXPECT_EQ(order->cellIdentifiters.size(), c.kinds.size());
    EXPECT_EQ(order->cellHeights.size(), c.heights.size());
  }
}

TEST(OrderLayoutTest, StateZeroAndUnknownLayoutsKeepTheRowsTheyHad) {
  auto order = orderWith(1, 1);
  ASSERT_EQ(order->cellRowNumFromShowType(1), 3);
  // Layout 2 is recorded in showType and answered with 0, yet the three rows of layout 1 stay, so
  // the returned count and the lists can disagree.
  EXPECT_EQ(order->cellRowNumFromShowType(2), 0);
  EXPECT_EQ(order->showType, 2);
  EXPECT_EQ(shortKinds(*order), "hlt");
  EXPECT_EQ(order->rownum, 3);
  order->status = 0;
  EXPECT_EQ(order->cellRowNumFromType(), 0);
  EXPECT_EQ(shortKinds(*order), "hlt");
  // The heights of layout 1 were 44, 89, 44, so a 53 at the back comes from this call.
  order->cacluteCellHeight(NewOrderModel::kActionRow);
  EXPECT_EQ(order->cellHeights.back(), 53);
}

// States with no text of their own read as empty in the list but as 已付款 in the detail; 0, 6, -1
// and 32 stand for them.
TEST(OrderLayoutTest, StateTexts) {
  struct Case {
    int status;
    const char* list;
    const char* detail;
  } cases[] = {
      {1, "待支付", "订单待支付"},     {2, "支付成功", "订单支付成功"},        {3, "支付失败", "订单支付失败"},
      {4, "待发货", "已付款"},         {5, "已发货", "已付款"},                {9, "已关闭", "订单已关闭"},
      {20, "退款请求", "已付款"},      {29, "退款审核失败", "订单退款申请失败"}, {30, "退款审核成功", "订单退款申请成功"},
      {31, "退款成功", "退款成功"},    {0, "", "已付款"},                      {6, "", "已付款"},
      {-1, "", "已付款"},              {32, "", "已付款"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NewOrderModel::stateText(c.status), c.list) << c.status;
    EXPECT_EQ(NewOrderModel::detailStateText(c.status), c.detail) << c.status;
  }
}

}  // namespace
