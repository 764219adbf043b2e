// "我的包月" against the stand-in's packages and the phone store's stand-in: the rows and their
// texts, empty and failed pages, further pages, scrolling, and "恢复购买" with the receipts it
// brings; with a snapshot of the list.
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/outside/Store.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/commerce/CBiOSStoreManager.hpp"
#include "src/commerce/MyOrderCell.hpp"
#include "src/commerce/MyOrderViewController.hpp"
#include "src/shell/VCAirPort.hpp"
#include "tests/src/commerce/OrderScreenFixture.hpp"
#include "tests/src/commerce/StoreNotices.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using outside::StoreStandin;

// The fee is in fen, so 990 is shown as 9.90元. A null pend leaves the key out of the package
// instead of sending a null.
fnd::Json package(const std::string& name, long fee, fnd::Json pend) {
  fnd::Json p = {{"productName", name}, {"fee", fee}, {"payModeName", "应用商店"}};
  if (!pend.is_null()) p["pend"] = pend;
  return p;
}

class SubscriptionsTest : public shopt::OrderScreenFixture {
 protected:
  void SetUp() override {
    OrderScreenFixture::SetUp();
    CBiOSStoreManager::alloc();
    recorder = std::make_unique<shopt::StoreNotices>();
  }
  // The recorder and the screen go before the base is torn down, and the alerts are reset because
  // they are reached through static calls and one left open would still be visible to the next
  // test.
  void TearDown() override {
    recorder.reset();
    ui::AlertView::reset();
    screen.reset();
    OrderScreenFixture::TearDown();
  }

  // "我的包月" pushed as the user centre pushes it, once its first page is in.
  void open() {
    auto page = ui::ClassRegistry::makeController(MyOrderViewController::kClassName);
    screen = std::dynamic_pointer_cast<MyOrderViewController>(page);
    // Null when nothing of this class is registered under the name. The ASSERT then leaves open
    // only, not the test that called it.
    ASSERT_TRUE(screen);
    page->setTitle(MyOrderViewController::kTitle);
    auto router = VCAirPort::make();
    router->setPasVC(root);
    router->pushVC(page);
    // The push has to be over before the wait for requests, so that the screen is in place when
    // its first page has come in.
    ASSERT_TRUE(finishTransitions());
    waitUntilIdle();
  }
  int rows() const { return screen->refreshTableView()->numberOfRowsInSection(0); }
  std::shared_ptr<MyOrderCell> row(int index) {
    screen->refreshTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<MyOrderCell>(screen->refreshTableView()->cellForRowAtIndexPath({0, index}));
  }
  std::string rowText(int index) {
    auto cell = row(index);
    if (!cell) return "<none>";
    return zt::textOf(*cell->nameLabel()) + "|" + zt::textOf(*cell->feeLabel()) + "|" +
           zt::textOf(*cell->payModeLabel()) + "|" + zt::textOf(*cell->endDateLabel());
  }
  bool footerShown() const {
    const auto& footer = screen->refreshTableView()->footerView();
    return footer && !footer->isHidden();
  }
  void tapRestore() { ASSERT_TRUE(zt::tap(screen->navigationItem()->rightBarButtonItem()->customView())); }

  std::shared_ptr<MyOrderViewController> screen;
  std::unique_ptr<shopt::StoreNotices> recorder;
};

TEST_F(SubscriptionsTest, TheListShowsTheUsersPackages) {
  open();
  const auto sent = calls("getUserSubscription");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ac, "user");
  // These values ask for the first page of ten packages; the later tests watch pno to see which
  // page is asked for.
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"contentType", "2"}, {"pno", "1"}, {"psize", "10"}, {"plat", "32"}, {"lan", "1"},
           {"otherAttrs", "description,himgM7,categoryId,contentId,productId,length"}})
    EXPECT_EQ(sent[0].params.at(key), value) << key;

  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(rowText(0), "院线包月|18.50元|应用商店|2026-06-30 16:00:00 +0000");
  EXPECT_EQ(rowText(1), "少儿包月|20元|支付宝|2026-12-31 16:00:00 +0000");
  // This package has no end date to show, so the text ends with the bar and nothing after it.
  EXPECT_EQ(rowText(2), "纪录片包月|15元|话费支付|");
  // The background changes with the row, light for row 0 and dark for row 1.
  EXPECT_EQ(row(0)->contentView()->layer().contents, ui::Image::named("list_shallow"));
  EXPECT_EQ(row(1)->contentView()->layer().contents, ui::Image::named("list_deep"));
  EXPECT_EQ(zt::textOf(*screen->restoreButton()), "恢复购买");
  EXPECT_EQ(screen->title(), "我的包月");
  EXPECT_EQ(shopt::hudText(window()), "");
  snapshot("subscriptions.png");
}

TEST_F(SubscriptionsTest, FeesKeepTheirFenAndEndDatesNeedTenDigits) {
  // Whole yuan lose their decimals, so 2000 fen is 20元, while any rest is written with two digits:
  // 1850 becomes 18.50元 and 5 becomes 0.05元.
  const std::pair<unsigned long, std::string> fees[] = {
      {1850, "18.50元"}, {2000, "20元"}, {0, "0元"}, {5, "0.05元"}, {199999, "1999.99元"}};
  for (const auto& [fen, text] : fees) EXPECT_EQ(MyOrderCell::feeText(fen), text) << fen;

  // The first ten characters are the seconds since 1970, so 1435680000 and 1435680000999 give the
  // same date. Nine digits are too few, and "14356800ab" has the length but not the digits; both
  // give an empty text.
  const std::pair<std::optional<std::string>, std::string> ends[] = {
      {"1435680000000", "2015-06-30 16:00:00 +0000"},  // milliseconds: the last three digits play no part
      {"1435680000", "2015-06-30 16:00:00 +0000"},
      {"1435680000999", "2015-06-30 16:00:00 +0000"},
      {std::nullopt, ""},
      {"", ""},
      {"143568000", ""},
      {"14356800ab", ""},
  };
  for (const auto& [pend, text] : ends) EXPECT_EQ(MyOrderCell::endDateText(pend), text) << pend.value_or("null");

  // A reply's entries: values of any kind, and entries that are not records.
  const auto parsed = MyOrderModel::subscriptionsOfReply(fnd::Json::parse(R"({"info": [
      {"productName": null, "fee": "1850", "payModeName": null, "pend": 1435680000000},
      {"productName": "包", "fee": -200, "pend": null},
      "not a package"]})"));
  // Three entries give two models, as the plain string is skipped. The fee "1850" is read although
  // it is text, the fee -200 becomes 0, and the numeric pend comes out as text.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0]->productname(), std::nullopt);
  EXPECT_EQ(parsed[0]->money(), 1850u);
  EXPECT_EQ(parsed[0]->orders(), std::nullopt);
  EXPECT_EQ(parsed[0]->endtime(), "1435680000000");
  EXPECT_EQ(parsed[1]->money(), 0u);
  EXPECT_EQ(parsed[1]->endtime(), std::nullopt);
  // A reply without info, or with info that is null, a record or an empty list, gives no models.
  for (const char* reply : {R"({"code": 0})", R"({"info": null})", R"({"info": {"a": 1}})", R"({"info": []})"})
    EXPECT_TRUE(MyOrderModel::subscriptionsOfReply(fnd::Json::parse(reply)).empty()) << reply;
}

TEST_F(SubscriptionsTest, AnEmptyPageShowsNoRowsAndNoFooter) {
  for (const char* reply : {R"({"code": 0, "info": []})", R"({"code": 0})"}) {
    SCOPED_TRACE(reply);
    answer("getUserSubscription", reply);
    // The first reply is met by opening the screen and the second by reloading the same screen, so
    // both ways of loading are covered.
    if (!screen) {
      open();
    } else {
      screen->upPage();
      waitUntilIdle();
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(footerShown());
  }
}

// The Part had the list stand still, so packages below the screen could never be seen.
TEST_F(SubscriptionsTest, AListLongerThanTheScreenScrolls) {
  fnd::Json many = fnd::Json::array();
  for (int i = 0; i < 10; ++i) many.push_back(package("包月" + std::to_string(i), 1000 + i, "1782835200"));
  answer("getUserSubscription", fnd::json::dump({{"code", 0}, {"info", many}}));
  open();
  ASSERT_EQ(rows(), 10);
  const auto& table = screen->refreshTableView();
  // Without content taller than the table the drag below could prove nothing.
  ASSERT_GT(table->contentSize().height, table->bounds().size.height);
  EXPECT_TRUE(table->isScrollEnabled());
  // The finger moves 240 points up. The check asks only for more than 100, so it does not depend
  // on the exact distance the gesture scrolls.
  zt::drag(table, {100, 300}, {100, 60}, 8, 0.2);
  settle();
  EXPECT_GT(table->contentOffset().y, 100);
}

// A further page joins the list, and an empty one keeps it (the Part had each page replace the
// list, which a pull-up could then empty).
TEST_F(SubscriptionsTest, FurtherPagesJoinTheListAndAReloadShowsPageOneAlone) {
  open();
  ASSERT_EQ(rows(), 3);
  // Replaces the next answer only, which is the one for page 2; its one package joins the three
  // already there and makes four.
  answer("getUserSubscription", fnd::json::dump({{"code", 0}, {"info", {package("体育包月", 990, "1782835200")}}}));
  screen->loadNextPage();
  waitUntilIdle();
  EXPECT_EQ(calls("getUserSubscription").back().params.at("pno"), "2");
  ASSERT_EQ(rows(), 4);
  EXPECT_EQ(rowText(3), "体育包月|9.90元|应用商店|2026-06-30 16:00:00 +0000");

  screen->loadNextPage();
  waitUntilIdle();
  EXPECT_EQ(calls("getUserSubscription").back().params.at("pno"), "3");
  EXPECT_EQ(rows(), 4) << "the stand-in's third page is empty";
  EXPECT_FALSE(footerShown());

  // Starts again from page 1, so the package that joined from page 2 is gone and three rows are
  // left.
  screen->upPage();
  waitUntilIdle();
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(rowText(0), "院线包月|18.50元|应用商店|2026-06-30 16:00:00 +0000");
}

TEST_F(SubscriptionsTest, AFailedLoadKeepsTheListAndSaysWhy) {
  open();
  answer("getUserSubscription", R"({"code": 4600, "msg": "包月服务维护中"})");
  screen->upPage();
  waitUntilIdle();
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(windowHudText(), "包月服务维护中");
  // The next pull-up asks for page 2, not further.
  answer("getUserSubscription", R"({"code": 4600, "msg": "包月服务维护中"})");
  screen->loadNextPage();
  waitUntilIdle();
  screen->loadNextPage();
  waitUntilIdle();
  EXPECT_EQ(calls("getUserSubscription").back().params.at("pno"), "2");
  EXPECT_EQ(rows(), 3);
}

// Two restored purchases bring two receipts; the first reloads the list and marks RStore, the
// restore's end clears the purchasing mark.
TEST_F(SubscriptionsTest, RestoringReloadsTheListOnce) {
  StoreStandin::setEarlierPurchases({{"cn.zevo.a", "receipt-a"}, {"cn.zevo.b", "receipt-b"}});
  open();
  tapRestore();
  // Raised by the tap itself, before the run loop turns; a receipt that arrives while it is set
  // causes the reload.
  EXPECT_TRUE(screen->restoreBL());
  EXPECT_TRUE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));
  ASSERT_TRUE(runUntil([&] { return recorder->count("gotrecipt") == 2; }));
  waitUntilIdle();
  EXPECT_EQ(StoreStandin::restoreRequests(), 1);
  // The first receipt uses up the restore, so the second one finds nothing to reload for.
  EXPECT_EQ(calls("getUserSubscription").size(), 2u) << "the opening load and one reload";
  EXPECT_TRUE(fnd::UserDefaults::standard().boolForKey("RStore"));
  EXPECT_FALSE(screen->restoreBL());
  EXPECT_EQ(rows(), 3);
  // The mark falls at the end of the restore and not with the receipts, so it needs a wait of its
  // own.
  ASSERT_TRUE(runUntil([] { return !fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"); }));
}

TEST_F(SubscriptionsTest, AReceiptWithoutARestoreLeavesTheListAlone) {
  open();
  // Posted by hand, with no tap on the restore button before it, so the screen is not waiting for
  // a receipt and must neither reload nor set RStore.
  fnd::NotificationCenter::defaultCenter().post("gotrecipt", std::string("receipt of a purchase elsewhere"));
  waitUntilIdle();
  EXPECT_EQ(calls("getUserSubscription").size(), 1u);
  EXPECT_FALSE(fnd::UserDefaults::standard().has("RStore"));
}

TEST_F(SubscriptionsTest, WithoutPaymentsRestoreOnlySaysSo) {
  StoreStandin::setCanMakePayments(false);
  open();
  tapRestore();
  settle();
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Alert");
  EXPECT_EQ(alert->message(), "You can‘t purchase in app store");
  EXPECT_TRUE(zt::findButton(alert, "关闭"));
  EXPECT_EQ(StoreStandin::restoreRequests(), 0);
  // The mark is not set when payments are unavailable, as no restore was started whose end could
  // clear it.
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey("IsIapPurChaseing"));
  EXPECT_TRUE(screen->restoreBL()) << "until the next completed load";
  ASSERT_TRUE(zt::tapAlertButton("关闭"));
  // The flag was raised by the tap although no restore began; this completed load is what lowers
  // it.
  screen->upPage();
  waitUntilIdle();
  EXPECT_FALSE(screen->restoreBL());
}

}  // namespace
