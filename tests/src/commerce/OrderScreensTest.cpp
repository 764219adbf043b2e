// The order screens against the stand-in's order book: the four tabs, the rows of every state,
// the empty page and failures, the pay and details buttons, the details and the logistics
// timeline; with snapshots of the list and of a shipped order's details.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/ui/TextMeasure.hpp"
#include "src/commerce/NewZhiFuTableViewController.hpp"
#include "src/commerce/OrderInfoCells.hpp"
#include "src/commerce/OrderInfoViewController.hpp"
#include "src/commerce/OrderScreenRows.hpp"
#include "src/commerce/OrderTableViewCells.hpp"
#include "src/commerce/WuLiuInfoViewController.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using shopt::OrderScreenFixture;

// Each pair is a line's count and price in hundredths, so {2, 1050} is two pieces at ￥10.50. Names
// count up from 商品1, which shows a test which line a row took. The total is the caller's and is
// not summed from the lines; address, waybill and logistics stay unset.
std::shared_ptr<NewOrderModel> orderOf(int status, std::vector<std::pair<int, int>> lines, int total = 0) {
  auto order = std::make_shared<NewOrderModel>();
  order->status = status;
  order->totalAmount = total;
  order->createTime = "2026-12-01 08:00:00";
  int n = 0;
  for (auto [count, price] : lines) {
    auto line = std::make_shared<ShoopingInfoModel>();
    line->prodName = "商品" + std::to_string(++n);
    line->prodCount = count;
    line->price = price;
    order->shoopingInfo.push_back(line);
  }
  return order;
}

// Asks for the cell of each row in section 0 and joins the type numbers, so state, one line, total
// and action read as "1245". A cell of another class, or none, gives "?" and the comparison fails.
std::string rowKinds(const std::shared_ptr<NewOrderModel>& order, int rows) {
  std::string kinds;
  for (int r = 0; r < rows; ++r) {
    auto cell = std::dynamic_pointer_cast<OrderBaseTableViewCell>(order_rows::cell(order, {0, r}));
    kinds += cell ? std::to_string(cell->cellType()) : "?";
  }
  return kinds;
}

class OrderListTest : public OrderScreenFixture {};

// Counts list requests in the server's journal: one for each appearance of a page, whether by
// opening, by a tab or by coming back from a pushed screen, and none for tapping the tab already
// shown.
TEST_F(OrderListTest, TabsAskForTheirStatesOnceEachTimeTheyAppear) {
  ASSERT_TRUE(openOrders());
  auto sent = calls(MyOrderManager::kListFunction);
  ASSERT_EQ(sent.size(), 1u) << "the first page appears once";
  EXPECT_FALSE(sent[0].params.count("status"));
  EXPECT_EQ(container->title(), "我的订单");
  EXPECT_EQ(page()->orderModels().size(), 10u);

  // A status of nullopt means the parameter must be missing from the request. "全部" comes last
  // because it is the page open at the start, and tapping it first would send nothing.
  struct Tab {
    const char* title;
    std::optional<std::string> status;
  } tabs[] = {{"待支付", "1"}, {"待发货", "2"}, {"已发货", "5"}, {"全部", std::nullopt}};
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.title);
    server->journal().clear();
    ASSERT_TRUE(zt::tap(zt::findButton(container->headerView(), tab.title)));
    waitUntilIdle();
    sent = calls(MyOrderManager::kListFunction);
    ASSERT_EQ(sent.size(), 1u);
    auto status = sent[0].params.find("status");
    EXPECT_EQ(status == sent[0].params.end() ? std::nullopt : std::optional(status->second), tab.status);
    if (tab.status == "2") EXPECT_NE(shownText(page()->view()).find("支付成功"), std::string::npos);
    // The selected tab again sends nothing and keeps its page.
    auto shown = page();
    ASSERT_TRUE(zt::tap(zt::findButton(container->headerView(), tab.title)));
    waitUntilIdle();
    EXPECT_EQ(calls(MyOrderManager::kListFunction).size(), 1u);
    EXPECT_EQ(page(), shown);
  }

  // A pushed screen and back: one request.
  server->journal().clear();
  auto details = OrderInfoViewController::orderInfoVc();
  std::dynamic_pointer_cast<OrderInfoViewController>(details)->setModelInfo(page()->orderModels()[6]);
  page()->pushToVc(details);
  ASSERT_TRUE(finishTransitions());
  stack->popViewController(true);
  ASSERT_TRUE(finishTransitions());
  waitUntilIdle();
  EXPECT_EQ(calls(MyOrderManager::kListFunction).size(), 1u);
  snapshot("orders-all.png");
}

// Rows of every state and line count: kinds, heights, each line's own count and price, and the
// buttons of the action row.
TEST_F(OrderListTest, RowsByStateAndLineCount) {
  // The digits are cell types: 1 state, 2 goods line, 3 more, 4 total, 5 action. At most two lines
  // get rows of their own and a more row stands for the rest, so two lines give "12245" and five
  // give "122345". Without lines, state, total and action remain.
  struct Case {
    int status;
    int lines;
    std::string kinds;  // cell types top to bottom
    const char* buttons;  // the action row's shown titles
  } cases[] = {
      {1, 0, "145", "订单详情|立即支付|"},       {1, 1, "1245", "订单详情|立即支付|"},
      {2, 2, "12245", "查看详情|"},              {4, 3, "122345", "查看详情|"},
      {5, 5, "122345", "查看详情|"},             {9, 1, "1245", "查看详情|"},
      {20, 1, "1245", "查看详情|"},              {29, 1, "1245", "查看详情|"},
      {30, 1, "1245", "查看详情|"},              {31, 1, "1245", "查看详情|"},
      {3, 1, "1245", "查看详情|"},               {7, 1, "1245", "订单详情|"},  // as laid out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.lines << " lines");
    std::vector<std::pair<int, int>> lines;
    // Count and price differ from line to line, so a row that took its neighbour's data would
    // fail: the first line is 2 at 1050, the second 3 at 1051.
    for (int i = 0; i < c.lines; ++i) lines.push_back({i + 2, 1050 + i});
    auto order = orderOf(c.status, lines, 99900);
    const int rows = order->cellRowNumFromShowType(0);
    EXPECT_EQ(rowKinds(order, rows), c.kinds);
    for (int r = 0; r < rows; ++r) EXPECT_EQ(order_rows::height(*order, r), NewOrderModel::heightOfRow(order->cellIdentifiters[static_cast<std::size_t>(r)]));
    // Row r shows line r - 1, because row 0 is the state. With no lines the loop is skipped.
    for (int r = 1; r <= std::min(2, c.lines); ++r) {
      auto line = std::dynamic_pointer_cast<OrderTableViewCell2>(order_rows::cell(order, {0, r}));
      ASSERT_TRUE(line);
      EXPECT_EQ(line->shoppingInfo->text(), "商品" + std::to_string(r));
      EXPECT_EQ(line->numLabel->text(), "X " + std::to_string(r + 1));
      char price[32];
      std::snprintf(price, sizeof price, "￥%.2f", (1050 + r - 1) / 100.0);
      EXPECT_EQ(line->moneyLabel->text(), price);
    }
    // Total and action are the last two rows whatever the number of lines: 2 and 3 of four rows, 4
    // and 5 of six. The total comes from the order's 99900, not from its lines.
    auto total = std::dynamic_pointer_cast<OrderTableViewCell4>(order_rows::cell(order, {0, rows - 2}));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->totalPriceLabel->text(), "￥999.00");
    auto state = std::dynamic_pointer_cast<OrderTableViewCell1>(order_rows::cell(order, {0, 0}));
    EXPECT_EQ(state->typeLabel->text(), NewOrderModel::stateText(c.status));
    EXPECT_EQ(state->timeLabel->text(), "下单时间 : 2026-12-01 08:00:00");
    auto action = std::dynamic_pointer_cast<OrderTableViewCell5>(order_rows::cell(order, {0, rows - 1}));
    ASSERT_TRUE(action);
    std::string buttons;
    for (const auto& b : {action->closeOrderButton, action->checkInfoButton, action->daizhifuButton})
      if (!b->isHidden()) buttons += b->currentTitle() + "|";
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_TRUE(action->closeOrderButton->isHidden());
  }
}

// Pay and details must both hand over the very order of the tapped row, which is why shared
// pointers are compared and not fields.
TEST_F(OrderListTest, PayOpensTheCheckoutAndDetailsOpenTheOrder) {
  ASSERT_TRUE(openOrders());
  auto table = page()->myTableView();
  // The unpaid order with one line (second section): pay now.
  const auto& unpaid = page()->orderModels()[1];
  auto checkout = payNow();
  ASSERT_TRUE(checkout);
  EXPECT_EQ(checkout->myModel()->shoopingModel, unpaid);
  EXPECT_EQ(checkout->payDelegate(), std::dynamic_pointer_cast<PaySuccessDelegate>(page()));
  EXPECT_EQ(checkout->totalMoneyLabel()->text(), "总价:￥68.00");
  stack->popViewController(false);
  // Back on the list, a new request goes out. It has to be finished before the journal is cleared,
  // or it would count against the close button, which must cause no entry at all.
  ASSERT_TRUE(finishTransitions());
  waitUntilIdle();

  // The close button is hidden and bound to nothing; the details button opens the order.
  server->journal().clear();
  table->scrollToRowAtIndexPath({1, 3}, ui::TableViewScrollPosition::Middle, false);
  settle();
  auto action = std::dynamic_pointer_cast<OrderTableViewCell5>(table->cellForRowAtIndexPath({1, 3}));
  ASSERT_TRUE(action);
  // Sent straight to the button, since a hidden one isn't there to be tapped.
  action->closeOrderButton->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  waitUntilIdle();
  EXPECT_TRUE(server->journal().entries().empty());
  EXPECT_EQ(stack->topViewController(), container);
  ASSERT_TRUE(zt::tap(action->checkInfoButton));
  ASSERT_TRUE(finishTransitions());
  auto details = std::dynamic_pointer_cast<OrderInfoViewController>(stack->topViewController());
  ASSERT_TRUE(details);
  EXPECT_EQ(details->modelInfo(), unpaid);
}

TEST_F(OrderListTest, TheMoreRowReloadsAndOpensNothing) {
  ASSERT_TRUE(openOrders());
  auto table = page()->myTableView();
  // The fourth order has five lines: state, two lines, more, total, action.
  table->scrollToRowAtIndexPath({3, 3}, ui::TableViewScrollPosition::Middle, false);
  settle();
  server->journal().clear();
  ASSERT_TRUE(zt::tapRow(table, {3, 3}));
  settle();
  EXPECT_EQ(stack->topViewController(), container);
  // The goods pictures of the scrolled rows may still come in; no service function is called.
  for (const auto& entry : server->journal().entries()) EXPECT_TRUE(entry.f.empty()) << entry.path;
}

// Follows the empty text, the loading HUD and the footer through held, empty, failed and
// overlapping requests. Each prepared answer serves one list request, after which the server
// returns its usual ten orders. The steps build on each other, so their order counts.
TEST_F(OrderListTest, EmptyPagesAndFailures) {
  // Nothing shows "暂无订单" while the first request is under way.
  // (Held in the stand-in until released, however long the opening takes.)
  server->faults().add({.f = MyOrderManager::kListFunction, .delaySeconds = 60,
                        .body = R"({"code": 0, "info": {"result": []}})"});
  // Opened by hand because openOrders() waits until idle, and the held request would keep it
  // waiting.
  auto router = VCAirPort::make();
  router->setPasVC(root);
  container = std::dynamic_pointer_cast<MyOrderContainterViewController>(router->pushVCWithTag(5));
  ASSERT_TRUE(finishTransitions());
  ASSERT_TRUE(runUntil([&] { return !calls(MyOrderManager::kListFunction).empty(); }));
  EXPECT_TRUE(page()->isaBool());
  EXPECT_FALSE(zt::findText(page()->view(), AllOrderViewController::kEmptyText));
  // Releasing on every check, and not just once, also lets go a request that is held only after
  // the first release.
  ASSERT_TRUE(runUntil([&] {
    server->releaseStalls();
    return zt::requestsAnswered();
  }));
  waitUntilIdle();
  ASSERT_TRUE(zt::findText(page()->view(), AllOrderViewController::kEmptyText));

  // Orders come, then a reply without orders empties the page again.
  page()->requestMyOrderList();
  waitUntilIdle();
  EXPECT_EQ(page()->orderModels().size(), 10u);
  EXPECT_FALSE(zt::findText(page()->view(), AllOrderViewController::kEmptyText));
  // Valid JSON without a result: it has to clear the ten orders shown, not leave them standing.
  answer(MyOrderManager::kListFunction, "{}");
  page()->requestMyOrderList();
  waitUntilIdle();
  EXPECT_TRUE(page()->orderModels().empty());
  EXPECT_EQ(page()->myTableView()->numberOfSections(), 0);
  EXPECT_TRUE(zt::findText(page()->view(), AllOrderViewController::kEmptyText));

  // A failed pull-up ends the footer's loading state, so the next pull-up asks again.
  page()->requestMyOrderList();
  waitUntilIdle();
  // Code 4600 makes this answer a failure. Unlike the empty reply, it keeps the ten rows.
  server->faults().add({.f = MyOrderManager::kListFunction, .body = R"({"code": 4600, "msg": "订单服务维护中"})"});
  auto table = page()->myTableView();
  server->journal().clear();
  table->footerView()->setLoading(true);  // as a released pull-up leaves it
  page()->pullTableViewDidStartPullUpLoadMore(*table);
  waitUntilIdle();
  EXPECT_FALSE(table->footerView()->isLoading());
  EXPECT_EQ(page()->orderModels().size(), 10u) << "the rows stay";
  EXPECT_EQ(ui::ProgressHUD::allHUDsForView(page()->view()).size(), 0u) << "the loading HUD goes";
  // No prepared answer is left, so this one succeeds; with the failed one it makes two requests
  // since the journal was cleared.
  page()->pullTableViewDidStartPullUpLoadMore(*table);
  waitUntilIdle();
  EXPECT_EQ(calls(MyOrderManager::kListFunction).size(), 2u);

  // A pull-up while the appearance's request is out: the first answer is empty, the second is
  // held back. The page stays loading and says nothing of "暂无订单" until the last answer.
  answer(MyOrderManager::kListFunction, R"({"code": 0, "info": {"result": []}})");
  // Without a body this fault only delays: the usual ten orders arrive once it is released.
  server->faults().add({.f = MyOrderManager::kListFunction, .delaySeconds = 60});
  // The journal still holds the two earlier pull-ups, so the wait below is for a count of 4, which
  // proves that both new requests are out.
  const std::size_t asked = calls(MyOrderManager::kListFunction).size();
  page()->requestMyOrderList();
  page()->pullTableViewDidStartPullUpLoadMore(*table);
  ASSERT_TRUE(runUntil([&] { return calls(MyOrderManager::kListFunction).size() == asked + 2; }));
  // The rows going from ten to none is the sign that the first answer has been handled.
  ASSERT_TRUE(runUntil([&] { return page()->orderModels().empty(); }));
  settle();
  EXPECT_TRUE(page()->isaBool());
  EXPECT_FALSE(zt::findText(page()->view(), AllOrderViewController::kEmptyText));
  EXPECT_FALSE(ui::ProgressHUD::allHUDsForView(page()->view()).empty()) << "the loading HUD stays";
  ASSERT_TRUE(runUntil([&] {
    server->releaseStalls();
    return zt::requestsAnswered();
  }));
  waitUntilIdle();
  EXPECT_FALSE(page()->isaBool());
  EXPECT_EQ(page()->orderModels().size(), 10u);
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(page()->view()).empty());
}

class OrderDetailTest : public OrderScreenFixture {
 protected:
  // Shows an order's details without the list or the router. The order is set before the push, and
  // the table is laid out at once so that its header and cells are there to read. Checks are
  // EXPECTs because ASSERT can't be used in a function that returns a value.
  std::shared_ptr<OrderInfoViewController> show(const std::shared_ptr<NewOrderModel>& order) {
    auto screen = std::dynamic_pointer_cast<OrderInfoViewController>(OrderInfoViewController::orderInfoVc());
    screen->setModelInfo(order);
    stack->pushViewController(screen, false);
    EXPECT_TRUE(finishTransitions());
    screen->myTableview()->layoutIfNeeded();
    settle();
    return screen;
  }
};

TEST_F(OrderDetailTest, SectionsAndHeaderByState) {
  // The freight flag says whether the bottom label is shown, which is so for status 4 alone;
  // statuses 2, 5 and 8 add a second section below the order's own rows.
  struct Case {
    int status;
    int sections;
    const char* top;
    bool freight;
  } cases[] = {
      {1, 1, "订单待支付", false}, {2, 2, "订单支付成功", false}, {3, 1, "订单支付失败", false},
      {4, 1, "已付款", true},      {5, 2, "已付款", false},        {9, 1, "订单已关闭", false},
      {20, 1, "已付款", false},    {29, 1, "订单退款申请失败", false}, {30, 1, "订单退款申请成功", false},
      {31, 1, "退款成功", false},  {8, 2, "已付款", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Three lines are the fewest that bring up the more row. Five rows result, one less than in
    // the list, since the details have no action row here.
    auto order = orderOf(c.status, {{1, 100}, {1, 200}, {1, 300}});
    // The header takes this amount, 1050 giving ￥10.50. The total is left at 0 and the lines come
    // to 600, so neither could pass for it.
    order->amount = 1050;
    auto screen = show(order);
    EXPECT_EQ(screen->title(), "订单详情");
    EXPECT_EQ(screen->myTableview()->numberOfSections(), c.sections);
    EXPECT_EQ(screen->myTableview()->numberOfRowsInSection(0), 5) << "state, two lines, more, total";
    ASSERT_TRUE(screen->toplabel);
    EXPECT_EQ(screen->toplabel->text(), c.top);
    EXPECT_EQ(screen->centerLabel->text(), "订单金额(含运费) : ￥10.50");
    EXPECT_EQ(!screen->bottomLabel->isHidden(), c.freight);
    stack->popViewController(false);
    ASSERT_TRUE(finishTransitions());
  }
}

TEST_F(OrderDetailTest, TheReceiverOfAShippedOrder) {
  ASSERT_TRUE(openOrders());
  const auto shipped = page()->orderModels()[6];
  // The receiver's row read below is in the second section, which a status 5 order has.
  ASSERT_EQ(shipped->status, 5);
  auto screen = show(shipped);
  screen->myTableview()->scrollToRowAtIndexPath({1, 1}, ui::TableViewScrollPosition::Bottom, false);
  settle();
  auto receiver = std::dynamic_pointer_cast<WuLiuInfoTableViewCell1>(screen->myTableview()->cellForRowAtIndexPath({1, 1}));
  ASSERT_TRUE(receiver);
  EXPECT_EQ(receiver->nameLabel->text(), "收货人：张晓明");
  EXPECT_EQ(receiver->phoneLabel->text(), "联系电话：13800001111");
  EXPECT_EQ(receiver->addressLabel->text(), "收货地址：北京市北京市朝阳区建国路88号3单元1201");
  EXPECT_EQ(receiver->peisongLabel->text(), "配送方式：快递");
  EXPECT_TRUE(receiver->arrowImage->isHidden());
  screen->myTableview()->setContentOffset({0, 0});
  snapshot("order-details-shipped.png");

  // Without an address: the prefixes alone. From an address record: the arrow shows.
  auto bare = ui::make<WuLiuInfoTableViewCell1>();
  // This order has no address, and each label must keep its prefix with nothing behind it.
  bare->fillContent(orderOf(2, {}), {1, 1});
  EXPECT_EQ(bare->nameLabel->text(), "收货人：");
  EXPECT_EQ(bare->phoneLabel->text(), "联系电话：");
  EXPECT_EQ(bare->addressLabel->text(), "收货地址：");
  MyAddressModel address;
  address.userName = "李文静";
  address.cityName = "深圳市";
  // Only name and city are set, so the address is just the city, with nothing for the empty parts.
  bare->addMyaddress(address);
  EXPECT_EQ(bare->nameLabel->text(), "收货人：李文静");
  EXPECT_EQ(bare->addressLabel->text(), "收货地址：深圳市");
  EXPECT_FALSE(bare->arrowImage->isHidden());
}

// Section 0 holds the order's rows and section 1 the timeline, whose row 0 is not an entry: three
// entries make four rows, and row 1 shows entry 0.
TEST_F(OrderDetailTest, TheLogisticsTimeline) {
  auto order = orderOf(5, {{1, 100}});
  order->wayBillInfo = {{"wayBillNo", "SF1020304050"}, {"company", "顺丰速运"}};
  for (const char* text : {"快件已由朝阳区建国路营业点派送，签收人：本人", "快件到达北京转运中心", "顺丰速运已收件"}) {
    auto entry = std::make_shared<WuLiuModel>();
    entry->descriptionMes = text;
    entry->time = "2026-12-12 18:00:00";
    order->wuliuInfos.push_back(entry);
  }
  auto screen = std::dynamic_pointer_cast<WuLiuInfoViewController>(WuLiuInfoViewController::wuliuInfoVc());
  screen->setModel(order);
  stack->pushViewController(screen, false);
  ASSERT_TRUE(finishTransitions());
  auto table = screen->tableView();
  table->layoutIfNeeded();
  settle();
  EXPECT_EQ(screen->title(), "物流详情");
  EXPECT_EQ(table->numberOfRowsInSection(0), 4) << "with the action row";
  ASSERT_EQ(table->numberOfRowsInSection(1), 4);
  EXPECT_EQ(screen->centerLabel ? screen->centerLabel->text() : "", "运单编号 : SF1020304050");
  const double measured = ui::measureText(order->wuliuInfos[0]->descriptionMes, ui::Font::system(14), 200).height;
  // The row grows with its text: the height of the text in system font 14 at a width of 200, plus
  // a fixed 37.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 1}).height(), measured + 37);
  EXPECT_EQ(caculateLabelHeight(""), 0);
  table->scrollToRowAtIndexPath({1, 3}, ui::TableViewScrollPosition::Bottom, false);
  settle();
  auto first = std::dynamic_pointer_cast<WuLiuInfoTableViewCell2>(table->cellForRowAtIndexPath({1, 1}));
  auto second = std::dynamic_pointer_cast<WuLiuInfoTableViewCell2>(table->cellForRowAtIndexPath({1, 2}));
  ASSERT_TRUE(first && second);
  // The first entry has a red circle and a visible line with no offset; the next has a gray
  // circle, a hidden line and an offset of -25.
  EXPECT_EQ(first->addressImageView->image(), ui::Image::named("red_circle"));
  EXPECT_FALSE(first->lineLabel->isHidden());
  EXPECT_EQ(first->labelImageConstant, 0);
  EXPECT_EQ(second->addressImageView->image(), ui::Image::named("gray_circle"));
  EXPECT_TRUE(second->lineLabel->isHidden());
  EXPECT_EQ(second->labelImageConstant, -25);
  EXPECT_EQ(second->addressLabel->text(), "快件到达北京转运中心");
  snapshot("order-logistics.png");

  // The header reads the waybill whatever kind of value carries its number.
  struct Waybill {
    fnd::Json info;
    const char* company;
    const char* number;
  } waybills[] = {
      {{{"wayBillNo", 773012345678LL}, {"company", "中通快递"}}, "中通快递", "运单编号 : 773012345678"},
      {{{"wayBillNo", nullptr}}, "快递", "运单编号 : "},
      {"SF1020304050", "快递", "运单编号 : "},
      {nullptr, "快递", "运单编号 : "},
  };
  for (const auto& w : waybills) {
    SCOPED_TRACE(w.info.dump());
    // The screen was given this same order, so a change made here reaches its header.
    order->wayBillInfo = w.info;
    table->reloadData();
    screen->viewForHeaderInSection(*table, 0);
    EXPECT_EQ(screen->toplabel->text(), w.company);
    EXPECT_EQ(screen->centerLabel->text(), w.number);
  }
}

}  // namespace
