// The interaction records screen: each record's row by its status and type, the payment state
// of the second record cell, loading over the stand-in (with its refusals and cut replies), and
// the buttons that open the order list or the prize claim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Dates.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/account/HuDongTableViewCell.hpp"
#include "src/account/HuDongTableViewCell2.hpp"
#include "src/account/HuDongViewController.hpp"
#include "src/account/LingJiangTableViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/kit/BPTabSegmentControl.hpp"
#include "src/live/HuDongManageModel.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/account/AccountFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace at {
namespace {

constexpr const char* kZone = "Asia/Shanghai";
using Records = std::vector<std::shared_ptr<HuDongModel>>;

class InteractionRecordsTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    registerLiveScreens();
    fnd::DateFormat::setDeviceZone(kZone);
  }

  // The screen pushed as the router pushes it, after its loads have ended.
  std::shared_ptr<HuDongViewController> showRecords() {
    auto screen = HuDongViewController::myHuDongRecordControll(0);
    screen->setTitle("我的互动记录");
    showInStack(screen);
    waitForReplies();
    return screen;
  }
  // Logs in an account of its own, which has no records.
  void logInNewUser() {
    server->state().with([](fnd::Json& store) {
      store["accounts"]["13900000007"] = {{"password", "seven7"}, {"uid", "20007"}, {"nickName", "新用户"}};
    });
    bool done = false;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", "13900000007"}, {"userPassword", "seven7"}}, [&](const auto&) { done = true; },
        [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
  }
  static std::shared_ptr<HuDongTableViewCell> cellAt(HuDongViewController& screen, int row) {
    auto& table = *screen.myTableView();
    table.scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, false);
    table.layoutIfNeeded();
    return std::dynamic_pointer_cast<HuDongTableViewCell>(table.cellForRowAtIndexPath({0, row}));
  }
  static bool showsEmptyNote(HuDongViewController& screen) {
    return zt::findText(screen.view(), HuDongViewController::kEmptyText) != nullptr;
  }
  static std::shared_ptr<HuDongModel> record(fnd::Json reply) {
    return HuDongManageModel::recordWithDictionary(reply);
  }
  // The text of the runs of a given colour.
  static std::string tailIn(const ui::AttributedString& text, const ui::Color& color) {
    std::string tail;
    for (const auto& run : text.runs())
      if (run.color == color)
        tail = ui::utf8::prefix(text.text().substr(ui::utf8::offset(text.text(), run.start)), run.length);
    return tail;
  }
};

// Every record's row, as the request makes the record: the result sentence and icon, the
// button, the row height, the bid sentence and the goods sentence.
TEST_F(InteractionRecordsTest, ARowShowsItsRecordByStatusAndType) {
  auto quiz = record({{"status", 2}, {"commodityName", "定制保温杯"}, {"auctionTime", "2023-11-15 10:11:00"}});
  quiz->setType(2);
  struct Row {
    const char* name;
    std::shared_ptr<HuDongModel> record;
    const char* result;
    const char* icon;
    const char* button;  // empty: hidden
    double height;
    std::string bid;
    std::string goods;
    std::string highlighted;  // the goods sentence's orange tail
  };
  const fnd::Json bid = {{"activityName", "整点抢拍·第一场"}, {"commodityName", "无线蓝牙耳机"},
                         {"auctionFee", "150"}, {"auctionTime", "2023-11-15 10:11:00"}};
  auto with = [&](int status) {
    fnd::Json reply = bid;
    reply["status"] = status;
    return record(reply);
  };
  const Row rows[] = {
      {"placed", with(1), "亲，出价成功", "bq_icon01", "", 110, "您在\"整点抢拍·第一场\"中出价1.50元", "未成功竞拍", ""},
      {"won", with(2), "亲，抢拍成功！", "bq_icon01", "查看订单", 150,
       "您在\"整点抢拍·第一场\"中出价1.50元, 成功竞拍到: 无线蓝牙耳机（30分钟内未支付，订单将被取消哦）",
       "成功竞拍 无线蓝牙耳机", "无线蓝牙耳机"},
      // A lost bid is no success: its goods sentence says so.
      {"lost", with(3), "亲，很遗憾竞拍失败，请再接再厉", "bq_icon02", "", 110, "您在\"整点抢拍·第一场\"中出价1.50元",
       "未成功竞拍", ""},
      // The quiz sentence's highlight starts at its tenth character, the blank before the prize.
      {"quiz prize", quiz, "亲，抢拍成功！", "bq_icon01", "领取奖品", 150,
       "您在\"\"中出价0.00元, 成功竞拍到: 定制保温杯（30分钟内未支付，订单将被取消哦）", "完成了所有题目，获得 定制保温杯",
       " 定制保温杯"},
  };
  Records records;
  for (const auto& row : rows) records.push_back(row.record);
  logInNewUser();
  auto screen = showRecords();
  screen->refreshTable(records);
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    auto cell = cellAt(*screen, i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->alertLabel->text(), row.result);
    EXPECT_EQ(cell->signImageView->image(), ui::Image::named(row.icon));
    EXPECT_EQ(zt::isShown(*cell->hideView), *row.button != 0);
    EXPECT_EQ(zt::isShown(*cell->lineImageView), *row.button != 0);
    if (*row.button) {
      EXPECT_EQ(cell->hideView->currentTitle(), row.button);
    }
    EXPECT_DOUBLE_EQ(screen->myTableView()->rectForRowAtIndexPath({0, i}).height(), row.height);
    EXPECT_EQ(cell->leibieLabel->text(), row.bid);
    EXPECT_EQ(cell->shoppingName->text(), row.goods);
    EXPECT_EQ(tailIn(*cell->shoppingName->attributedText(), HuDongTableViewCell::highlightColour()),
              row.highlighted);
    EXPECT_EQ(cell->timeLabe->text(), row.record->auctionTime().value_or(""));
  }
  // The won bid's payment note is red, and only the note.
  auto won = cellAt(*screen, 1);
  ASSERT_TRUE(won->leibieLabel->attributedText());
  EXPECT_EQ(tailIn(*won->leibieLabel->attributedText(), HuDongLabel::noteColor()), HuDongLabel::kPaymentNote);
}

// The second record cell by payment state, on the manual clock: a win 29 minutes old still
// has about a minute to pay.
TEST_F(InteractionRecordsTest, SecondCellShowsThePaymentState) {
  useManualClock(fnd::toSeconds(*fnd::DateFormat::parse("2023-11-15 10:40:00", "yyyy-MM-dd HH:mm:ss", kZone)));
  struct Row {
    int status;
    const char* auctionTime;
    long recordType;
    const char* button;
    const char* background;  // null: none
    bool countdown;
    double width;
  };
  const Row rows[] = {{2, "2023-11-15 10:11:00", 1, "去支付", "red_btn", true, 75},
                      {2, "2023-11-15 10:09:00", 2, "已过期", "gray_btn2", false, 75},
                      {2, "soon", 2, "已过期", "gray_btn2", false, 75},
                      {1, "2023-11-15 10:39:00", 4, "已付款", "gray_btn2", false, 75},
                      {3, "2023-11-15 10:39:00", 3, "去商场购买", nullptr, false, 100}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.auctionTime);
    auto r = record({{"status", row.status}, {"auctionTime", row.auctionTime}, {"auctionFee", "12345"}});
    ASSERT_EQ(r->recordType(), row.recordType);
    auto cell = std::dynamic_pointer_cast<HuDongTableViewCell2>(
        ui::ClassRegistry::makeCell(HuDongTableViewCell2::kClassName));
    ASSERT_TRUE(cell);
    cell->fillContent(r);
    EXPECT_EQ(cell->secondLabel->text(), "出价：￥123.45");
    EXPECT_EQ(cell->thridLabel->text(), row.auctionTime);
    EXPECT_EQ(cell->stateButton->currentTitle(), row.button);
    EXPECT_EQ(cell->stateButton->currentBackgroundImage(), row.background ? ui::Image::named(row.background) : nullptr);
    EXPECT_EQ(!cell->lastLabel->isHidden(), row.countdown);
    EXPECT_EQ(!cell->fourLabel->isHidden(), row.countdown);
    EXPECT_DOUBLE_EQ(cell->buttonWidth, row.width);
    if (row.countdown) {
      EXPECT_EQ(cell->lastLabel->text(), "剩余支付时间：00:01:00");
    }
  }

  RecordCountDownLabel left;
  const std::pair<double, const char*> times[] = {{3725.9, "剩余支付时间：01:02:05"},
                                                  {0, "剩余支付时间：00:00:00"},
                                                  {-5, "剩余支付时间：00:00:00"},
                                                  {360000, "剩余支付时间：100:00:00"}};
  for (const auto& [seconds, text] : times) {
    left.totalCountTime(seconds);
    EXPECT_EQ(left.text(), text) << seconds;
  }
}

// The demo account's records from the stand-in, in the order and states it gives them.
TEST_F(InteractionRecordsTest, TheDemoAccountsRecordsFromTheService) {
  logInDemo();
  server->journal().clear();
  auto screen = showRecords();
  // The first display asks twice: once as the view loads, once as it appears.
  EXPECT_EQ(zt::callsOf(*server, "queryUserAction").size(), 2u);
  ASSERT_EQ(screen->dataSource().size(), 4u);
  const char* results[] = {"亲，出价成功", "亲，抢拍成功！", "亲，抢拍成功！", "亲，很遗憾竞拍失败，请再接再厉"};
  const long payment[] = {4, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cellAt(*screen, i)->alertLabel->text(), results[i]);
    EXPECT_EQ(screen->dataSource()[i]->recordType(), payment[i]);
  }
  EXPECT_GT(screen->dataSource()[1]->yuTime(), 0);
  EXPECT_LE(screen->dataSource()[1]->yuTime(), HuDongModel::kPaymentWindowSeconds);
  EXPECT_FALSE(showsEmptyNote(*screen));
  EXPECT_EQ(hudText(screen->view()), "");
  screen->myTableView()->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  snapshot("interaction-records");

  reappear();
  waitForReplies();
  EXPECT_EQ(zt::callsOf(*server, "queryUserAction").size(), 3u) << "every appearance loads anew";
}

// The empty note comes once a load has ended without records, never while one is out; a
// failed load keeps the rows and its toast.
TEST_F(InteractionRecordsTest, EmptyNoteAndFailedLoads) {
  logInNewUser();
  server->faults().add({.f = "queryUserAction", .times = 2, .delaySeconds = 30});
  auto screen = HuDongViewController::myHuDongRecordControll(0);
  showInStack(screen);
  EXPECT_TRUE(screen->isaBool());
  EXPECT_EQ(hudText(screen->view()), HuDongViewController::kLoadingText);
  screen->myTableView()->reloadData();
  EXPECT_FALSE(showsEmptyNote(*screen)) << "not while the records are on their way";
  server->releaseStalls();
  waitForReplies();
  EXPECT_TRUE(screen->dataSource().empty());
  EXPECT_TRUE(showsEmptyNote(*screen));
  EXPECT_EQ(zt::findAllOf<BPEmptyAlertLabel>(screen->view()).size(), 1u);

  // Records arrive: the note goes.
  zt::answerOnce(*server, "queryUserAction", {{"code", 0}, {"info", {{{"status", 1}, {"activityName", "一场"}}}}});
  reappear();
  waitForReplies();
  ASSERT_EQ(screen->dataSource().size(), 1u);
  EXPECT_FALSE(showsEmptyNote(*screen));

  struct Failure {
    const char* name;
    standin::Fault fault;
    const char* toast;
  };
  const Failure failures[] = {
      {"refused", {.f = "queryUserAction", .body = R"({"code":52,"msg":"活动系统维护中"})"}, "活动系统维护中"},
      {"cut", {.f = "queryUserAction", .closeAfterBytes = 5}, nullptr},
      {"garbled", {.f = "queryUserAction", .body = R"({"code":0,"info":[)"}, nullptr},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.name);
    server->faults().clear();
    server->faults().add(failure.fault);
    reappear();
    waitForReplies();
    EXPECT_FALSE(screen->isaBool());
    ASSERT_EQ(screen->dataSource().size(), 1u) << "the rows stay";
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(showsEmptyNote(*screen));
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty() ||
                !ui::ProgressHUD::HUDForView(screen->view())->isShowing())
        << "the spinner goes";
    if (failure.toast) {
      EXPECT_EQ(hudText(), failure.toast) << "the error stays readable";
    }
    dropHuds();
  }
}

// "查看订单" of a won auction opens the order list: pushed from the screen, presented in a
// stack of its own from the detail screen's page. A quiz prize's button opens the claim only.
TEST_F(InteractionRecordsTest, ButtonsOpenTheOrderListOrThePrizeClaim) {
  auto won = record({{"status", 2}, {"commodityName", "无线蓝牙耳机"}, {"auctionTime", "2023-11-15 10:11:00"}});
  auto quiz = record({{"status", 2}, {"commodityName", "定制保温杯"}});
  quiz->setType(2);
  logInNewUser();
  auto screen = showRecords();
  screen->refreshTable({won, quiz});
  ASSERT_TRUE(press(cellAt(*screen, 0)->hideView));
  ASSERT_TRUE(finishTransitions());
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  auto orders = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
  ASSERT_TRUE(orders);
  EXPECT_EQ(orders->className(), "MyOrderContainterViewController");
  stack->popViewController(false);
  waitForReplies();  // back on the list, which loads again under its spinner
  screen->refreshTable({won, quiz});
  ASSERT_TRUE(press(cellAt(*screen, 1)->hideView));
  ASSERT_TRUE(finishTransitions());
  ASSERT_EQ(stack->viewControllers().size(), 2u) << "one screen, not the order list as well";
  EXPECT_TRUE(std::dynamic_pointer_cast<LingJiangTableViewController>(stack->topViewController()));
  stack->popViewController(false);
  settle();

  // The detail screen's page: the screen is a child of the page holder.
  auto holder = ui::make<ui::ViewController>();
  showInStack(holder);
  auto page = HuDongViewController::myHuDongRecordControll(1);
  holder->addChildViewController(page);
  holder->view()->addSubview(page->view());
  page->didMoveToParentViewController(holder.get());
  waitForReplies();
  ASSERT_TRUE(page->segmentControl());
  EXPECT_EQ(page->segmentControl()->titles(), std::vector<std::string>{HuDongViewController::kPageTitle});
  EXPECT_DOUBLE_EQ(page->myTableView()->contentInset().top, 44);
  page->refreshTable({won});
  ASSERT_TRUE(press(cellAt(*page, 0)->hideView));
  ASSERT_TRUE(runUntil([&] { settle(); return holder->presentedViewController() != nullptr; }, 5));
  auto presented = std::dynamic_pointer_cast<rotateNaviViewController>(holder->presentedViewController());
  ASSERT_TRUE(presented);
  auto presentedOrders = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(presented->topViewController());
  ASSERT_TRUE(presentedOrders);
  EXPECT_EQ(presentedOrders->className(), "MyOrderContainterViewController");
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// The back action shows the side menu first only where there is room for one.
TEST_F(InteractionRecordsTest, BackShowsTheMenuOnlyOnAWideWindow) {
  for (double width : {320.0, 375.0}) {
    window()->setFrame({0, 0, width, 568});
    EXPECT_EQ(HuDongViewController::myHuDongRecordControll(0)->needShowMenu(), width > 320) << width;
  }
}

}  // namespace
}  // namespace at
