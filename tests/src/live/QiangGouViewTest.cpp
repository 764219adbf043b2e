// The auction tab: the falling price and the countdown digits, the states an auction goes
// through on the stand-in's clock, the choice of an auction coupon, the bid with its three
// alerts, the buy state, the winners table and a snapshot at the detail screen's tab frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TableView.hpp"
#include "src/account/LoginViewController.hpp"
#include "src/commerce/DHItemModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/kit/GuangGaoCell.hpp"
#include "src/live/CommodityInfo.hpp"
#include "src/live/LiveActivityEXT.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LiveActivityNotice.hpp"
#include "src/live/QiangGouNoticeView.hpp"
#include "src/live/QiangGouView.hpp"
#include "src/live/RFQiangGouCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace qianggou_view {

namespace fs = std::filesystem;
constexpr const char* kZone = "Asia/Shanghai";
constexpr const char* kAccount = "13700001234";
constexpr const char* kPassword = "zevo123";
// The stand-in's server clock runs this far ahead of the device's.
constexpr double kSkew = 120;

// The detail screen as the auction view's host: it opens no screen itself, it counts.
class Host : public pushLoginViewDelgate {
 public:
  void pushTologinViewDelgate(const std::shared_ptr<ui::ViewController>& login) override {
    logins.push_back(login);
  }
  std::vector<std::shared_ptr<ui::ViewController>> logins;
};

std::shared_ptr<LiveActivityInfo> activity(const std::string& price, const std::string& stepSize,
                                           const std::string& frequency) {
  auto commodity = std::make_shared<CommodityInfo>();
  commodity->setName("蓝牙音箱");
  commodity->setCid("goods-9");
  commodity->setPrice(price);
  auto ext = std::make_shared<LiveActivityEXT>();
  ext->setPreTime("2026-12-18 09:59:59");
  ext->setStepSize(stepSize);
  ext->setFrequency(frequency);
  ext->setCommodityInfo(commodity);
  auto a = std::make_shared<LiveActivityInfo>();
  a->setActivityId("act-501");
  a->setStartTime("2026-12-18 10:05:00");
  a->setEndTime("2026-12-18 10:30:00");
  a->setExt(ext);
  return a;
}

std::shared_ptr<DHItemModel> coupon(const std::string& code, const std::string& fee, const std::string& status) {
  auto c = std::make_shared<DHItemModel>();
  c->infoCodeStr = code;
  c->infoFreeStr = fee;
  c->infoStatusStr = status;
  c->infoScopeStr = "1";
  return c;
}

std::string digits(const QiangGouView& view) {
  std::string out;
  for (const auto& d : view.countdownDigits()) out += (out.empty() ? "" : ",") + d->titleForState(ui::ControlState::Normal);
  return out;
}

class QiangGouViewTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
    host = std::make_shared<Host>();
    const ui::Rect screen = window()->bounds();
    // The detail screen's tab frame: under the player (180) and the tab control (44).
    view = ui::make<QiangGouView>(ui::Rect{0, 64 + 180 + 44, 320, screen.size.height - 64 - 180 - 44});
    view->setPushDelegate(host);
    window()->addSubview(view);
    heard = view->currentActivity().observe([this](const auto&, const auto& now) { told.push_back(now); });
    coupons = fnd::NotificationCenter::defaultCenter().addObserver(QiangGouView::kGetQiangGouQuanNotification,
                                                                   [this](const fnd::Notification&) { ++askedForList; });
  }
  void TearDown() override {
    fnd::NotificationCenter::defaultCenter().removeObserver(coupons);
    if (view) view->endCountDown();
    lt::LiveFixture::TearDown();
  }
  // The device's clock, "yyyy-MM-dd HH:mm:ss" in Beijing; the stand-in's runs kSkew ahead.
  void at(const std::string& moment) {
    fnd::Clock::set(*fnd::DateFormat::parse(moment, "yyyy-MM-dd HH:mm:ss", kZone));
    server->state().with([](fnd::Json& store) { store["liveActivity"]["serverSkew"] = kSkew; });
  }
  void logIn() {
    bool done = false;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", kAccount}, {"userPassword", kPassword}}, [&](const auto&) { done = true; },
        [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
  }
  // The live programme with its activity, handed over as the host does when the tab shows.
  // A logged-in user 15.5 s into the example auction's bidding, with the coupon QP1000D picked
  // in the coupon list (remembered, and shown).
  void biddingWithAPickedCoupon();
  void showProgramme(const std::string& activityId = "act-501") {
    auto programme = std::make_shared<LiveMediaInfo>();
    programme->setActivityid(activityId);
    view->setCurrentMediaInfo(programme);
    view->setData({});
    view->startCountDown();
    waitForReplies();
  }
  // Moves the clock on in ticks, letting every reply arrive between them.
  void tickFor(double seconds) {
    advance(seconds);
    waitForReplies();
  }
  std::vector<std::string> toldIds() const {
    std::vector<std::string> ids;
    for (const auto& a : told) ids.push_back(a ? a->activityId().value_or("?") : "none");
    return ids;
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window()))
      if (hud->isShowing()) out.push_back(hud->labelText());
    return out;
  }
  ui::ViewRef header() const { return view->tableView()->tableHeaderView(); }
  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const std::string& name) {
    settle();
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-snapshots");
    fs::create_directories(folder);
    ASSERT_TRUE(render::snapshotView(*view, 2).writePng(folder / name));
  }
  int rows() const { return view->tableView()->numberOfRowsInSection(0); }

  std::shared_ptr<Host> host;
  std::shared_ptr<QiangGouView> view;
  std::vector<std::shared_ptr<LiveActivityInfo>> told;
  fnd::ChangeToken heard = 0;
  fnd::ObserverToken coupons = 0;
  int askedForList = 0;
};

TEST_F(QiangGouViewTest, PriceFallsFromWholeYuanAndDigitsCountMinutesAndSeconds) {
  auto a = activity("9999", "100", "10");
  view->setCurrentActivity(a);
  view->updateHeaderViewWithLiveInfo(a);
  EXPECT_EQ(view->labelPrice()->text(), "￥99.99");
  EXPECT_EQ(view->labelPerPrice()->text(), "￥0.10/秒");
  EXPECT_EQ(view->labelName()->text(), "蓝牙音箱");
  // The point and the decimals are drawn smaller: 14 pt in the header, 15 pt while falling.
  ASSERT_TRUE(view->labelPrice()->attributedText());
  EXPECT_EQ(view->labelPrice()->attributedText()->runs().back().font->pointSize(), 14);
  struct Row {
    double seconds;
    const char* shown;
  };
  const Row rows[] = {{0, "￥99.00"}, {15.5, "￥97.45"}, {989, "￥0.10"}, {990, "￥0.00"}, {5000, "￥0.00"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    view->displayPriceWithDurationTime(row.seconds);
    EXPECT_EQ(view->labelPrice()->text(), row.shown);
    EXPECT_EQ(view->labelPrice()->attributedText()->runs().back().font->pointSize(), 15);
  }

  // A step of 0 seconds leaves the drop where it was: 0 on a fresh view, so no fall.
  auto fresh = ui::make<QiangGouView>(ui::Rect{0, 0, 320, 400});
  auto still = activity("9999", "100", "0");
  fresh->setCurrentActivity(still);
  fresh->updateHeaderViewWithLiveInfo(still);
  fresh->displayPriceWithDurationTime(100);
  EXPECT_EQ(fresh->per(), 0);
  EXPECT_EQ(fresh->labelPrice()->text(), "￥99.00");
  view->updateHeaderViewWithLiveInfo(still);
  EXPECT_DOUBLE_EQ(view->per(), 0.1) << "the previous activity's drop stays";

  const std::pair<long, const char*> countdowns[] = {{3599, "5,9,5,9"}, {6000, "10,0,0,0"}, {0, "0,0,0,0"}, {61, "0,1,0,1"}};
  for (const auto& [seconds, shown] : countdowns) {
    view->disPlayCountDown(seconds);
    EXPECT_EQ(digits(*view), shown) << seconds;
  }
}

TEST_F(QiangGouViewTest, AnnouncedThenBiddingThenEndedOnTheServersClock) {
  at("2026-12-18 10:02:40");  // 10:04:40 on the stand-in: act-501 is announced, opens at 10:05
  logIn();
  showProgramme();
  // The first load makes the last activity current, which is not valid yet: the notice shows.
  EXPECT_DOUBLE_EQ(view->timeOffset(), kSkew);
  EXPECT_EQ(toldIds(), (std::vector<std::string>{"act-502"}));
  auto notice = std::dynamic_pointer_cast<QiangGouNoticeView>(header());
  ASSERT_TRUE(notice);
  settle();
  EXPECT_EQ(notice->descTextLabel()->text(), "无线蓝牙耳机，10:05 — 10:30，准时开抢");
  EXPECT_EQ(notice->thumbImgV()->imageURL(), server->baseUrl() + "/images/goods1.png");

  tickFor(0.1);
  EXPECT_EQ(toldIds(), (std::vector<std::string>{"act-502", "act-501"}));
  EXPECT_EQ(header(), view->activityHeader());
  tickFor(0.1);
  EXPECT_EQ(view->activityStatus(), 1);
  EXPECT_EQ(view->labelPrice()->text(), "￥299.00");
  EXPECT_EQ(digits(*view), "0,0,1,9");
  // The buy state found no bid: the button follows the state, not yet open.
  EXPECT_FALSE(view->activityFlags().hasBought);
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled());
  EXPECT_EQ(view->firstBuyBtn()->currentTitle(), "稍后抢购");
  // Entering the state granted and searched a coupon: the first usable one is held, not shown.
  EXPECT_EQ(calls("getBandCoupon").size(), 2u) << "the grant, then the list's own";
  ASSERT_TRUE(view->qpqItem());
  EXPECT_EQ(view->qpqItem()->infoCodeStr, "QP0050A");
  EXPECT_TRUE(view->view_qiangpaiquan()->isHidden());
  EXPECT_FALSE(view->btn_yusheQuan()->isHidden());

  tickFor(20);  // 10:05:00.1 opened bidding; now 10:05:00 + 0.1 * n
  EXPECT_EQ(view->activityStatus(), 2);
  EXPECT_TRUE(view->firstBuyBtn()->isEnabled());
  EXPECT_EQ(view->firstBuyBtn()->currentTitle(), "立即抢购");
  const std::string before = view->labelPrice()->text();
  tickFor(10);
  EXPECT_LT(view->curPrice(), 299.0);
  EXPECT_NE(view->labelPrice()->text(), before) << "the price falls";
  EXPECT_EQ(toldIds(), (std::vector<std::string>{"act-502", "act-501"})) << "the same activity tells nothing";
  EXPECT_EQ(calls("getBandCoupon").size(), 2u) << "a coupon held: no second grant";

  // The end passed: the tick goes on to the next activity, which the host hears once.
  const auto loads = calls("queryActivityInfo").size();
  at("2026-12-18 10:28:00");
  tickFor(0.2);
  EXPECT_EQ(toldIds(), (std::vector<std::string>{"act-502", "act-501", "act-502"}));
  EXPECT_EQ(view->activityStatus(), 1);
  EXPECT_EQ(view->labelName()->text(), "双人电影兑换券");
  // State 3 lies between the validity test and the state, so it is drawn directly: it loads
  // the activities again.
  view->updateViewsForStatus(LiveActivityInfo::Ended, view->currentActivity().get());
  waitForReplies();
  EXPECT_EQ(calls("queryActivityInfo").size(), loads + 1);
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled());

  // Stopped, nothing on the view changes.
  view->endCountDown();
  const std::string frozen = digits(*view);
  tickFor(5);
  EXPECT_EQ(digits(*view), frozen);
}

TEST_F(QiangGouViewTest, ProgrammeWithoutActivityShowsTheWaitingNotice) {
  showProgramme("");
  auto notice = std::dynamic_pointer_cast<QiangGouNoticeView>(header());
  ASSERT_TRUE(notice);
  settle();
  EXPECT_EQ(notice->descTextLabel()->text(), "12:00 — 13:00，准时开抢");
  EXPECT_EQ(notice->thumbImgV()->image(), ui::Image::named(QiangGouNoticeView::kWaitingImage));
  EXPECT_TRUE(calls("queryActivityInfo").empty());
  writeSnapshot("live-auction-waiting.png");
  // A reply that is not a list empties the activities; the next tick shows the notice.
  at("2026-12-18 10:10:00");
  answerOnce("queryActivityInfo", {{"code", 0}, {"info", "x"}});
  showProgramme();
  EXPECT_TRUE(view->activityList().empty());
}

TEST_F(QiangGouViewTest, CouponChoice) {
  using List = DHItemDownLoadModel::ItemList;
  auto header = std::make_shared<DHItemModel>();
  const DHItemDownLoadModel::Records records = {coupon("A", "500", "2"), coupon("B", "500", "1"), coupon("C", "550", "1"),
                                                coupon("D", "550", "x"), coupon("E", "600", "1")};
  struct Row {
    const char* name;
    List list;
    std::optional<std::string> remembered;
    const char* taken;  // "" for none
    bool shown;
  };
  const Row rows[] = {
      {"the remembered code on the third usable", {header, records}, "E", "E", true},
      {"none remembered", {header, records}, std::nullopt, "B", false},
      {"an empty remembered code", {header, records}, "", "B", false},
      {"a remembered code no longer there", {header, records}, "Z", "B", false},
      {"a remembered code that is used", {header, records}, "A", "B", false},
      {"a one-element answer", {header}, std::nullopt, "", false},
      {"nothing usable", {header, DHItemDownLoadModel::Records{coupon("A", "500", "2"), coupon("D", "5", "")}}, "A", "",
       false},
      {"a usable coupon without a code", {header, DHItemDownLoadModel::Records{coupon("", "500", "1"), coupon("B", "500", "1")}},
       std::nullopt, "B", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto choice = QiangGouView::chooseQiangPaiQuan(row.list, row.remembered);
    EXPECT_EQ(choice.item ? choice.item->infoCodeStr : "", row.taken);
    EXPECT_EQ(choice.show, row.shown);
  }

  // Picked by the user: remembered and shown with its value in whole yuan.
  view->refreshQiangPaiQuan(coupon("QP550", "550", "1"), true);
  EXPECT_EQ(fnd::UserDefaults::standard().string(QiangGouView::kLastQiangPaiQuanKey), "QP550");
  EXPECT_EQ(view->label_price()->text(), "5元");
  EXPECT_FALSE(view->view_qiangpaiquan()->isHidden());
  EXPECT_TRUE(view->btn_yusheQuan()->isHidden());
  EXPECT_TRUE(view->activityFlags().hasSetupQiangPaiQuan);
}

TEST_F(QiangGouViewTest, TheRememberedCouponIsFoundAndShown) {
  at("2026-12-18 10:02:40");
  fnd::UserDefaults::standard().setString(QiangGouView::kLastQiangPaiQuanKey, "QP1000D");
  logIn();
  showProgramme();
  tickFor(0.1);
  ASSERT_TRUE(view->qpqItem());
  EXPECT_EQ(view->qpqItem()->infoCodeStr, "QP1000D");
  EXPECT_EQ(view->label_price()->text(), "10元");
  EXPECT_FALSE(view->view_qiangpaiquan()->isHidden());
  // The coupon panel asks the host for the coupon list.
  ASSERT_TRUE(zt::tap(view->view_qiangpaiquan()));
  EXPECT_EQ(askedForList, 1);
}

// The user centre logs another account in while the auction stays open: the coupon held was
// the last account's, and the bid is to spend one of the account now logged in.
TEST_F(QiangGouViewTest, ALogInTakesTheCouponsOfTheAccountNowLoggedIn) {
  at("2026-12-18 10:08:00");
  logIn();
  showProgramme();
  tickFor(0.1);
  ASSERT_TRUE(view->qpqItem());
  ASSERT_EQ(view->qpqItem()->infoCodeStr, "QP0050A");

  const fnd::Json theirs = {{"code", "QPB0300"}, {"fee", "300"}, {"type", "1"}, {"status", "1"}, {"scope", "1"}};
  answerOnce("searchCoupon", {{"code", 0}, {"info", {{"total", 1}, {"records", fnd::Json::array({theirs})}}}});
  const auto grants = calls("getBandCoupon").size();
  logIn();
  fnd::NotificationCenter::defaultCenter().post(LoginViewController::kLoginSucceedNotification);
  waitForReplies();
  ASSERT_TRUE(view->qpqItem());
  EXPECT_EQ(view->qpqItem()->infoCodeStr, "QPB0300");
  EXPECT_GT(calls("getBandCoupon").size(), grants) << "the new account's coupon of the day is asked for";
  EXPECT_TRUE(view->view_qiangpaiquan()->isHidden());
}

TEST_F(QiangGouViewTest, TheGrantsAnswerIsLoggedWithoutItsCoupons) {
  const fnd::Json reply = {{"code", 0}, {"msg", "ok"}, {"info", {{"code", "GC5001"}, {"coupons", {"QP0050A"}}}}};
  const std::string line = QiangGouView::bandCouponLogLine(reply);
  EXPECT_EQ(line, "getBandCoupon code=0 msg=ok");
  EXPECT_EQ(QiangGouView::bandCouponLogLine(fnd::Json::array({"GC5001"})), "getBandCoupon code=none msg=");
}

// A crafted auction like the Part's example: 99.99 yuan, 1 yuan off every 10 seconds, opening
// at 10:05 on the stand-in's clock.
fnd::Json exampleAuction(const std::string& serverTime) {
  fnd::Json auction = {{"activityId", "act-501"},
                       {"name", "整点抢拍"},
                       {"startTime", "2026-12-18 10:05:00"},
                       {"endTime", "2026-12-18 10:30:00"},
                       {"serverTime", serverTime}};
  auction["ext"] = {{"preTime", "2026-12-18 09:59:59"}, {"frequency", "10"}, {"stepSize", "100"}};
  auction["ext"]["rules"] = {{"tab1", "活动规则"}, {"tab1Msg", "每人每场限出价一次。"}};
  auction["ext"]["commodityInfo"] = {{"name", "蓝牙音箱"}, {"id", "goods-9"}, {"price", "9999"}};
  return {{"code", 0}, {"info", fnd::Json::array({auction})}};
}

void QiangGouViewTest::biddingWithAPickedCoupon() {
  at("2026-12-18 10:03:00");  // 10:05:00 on the stand-in: bidding opens
  logIn();
  answerOnce("queryActivityInfo", exampleAuction("2026-12-18 10:05:00"));
  showProgramme();
  view->refreshQiangPaiQuan(coupon("QP1000D", "1000", "1"), true);
  tickFor(15.5);
}

TEST_F(QiangGouViewTest, BidSendsThePriceShownAtTheTap) {
  biddingWithAPickedCoupon();
  EXPECT_EQ(view->labelPrice()->text(), "￥97.45");
  ASSERT_TRUE(zt::tap(view->firstBuyBtn()));
  auto confirm = zt::visibleAlert();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->tag(), QiangGouView::kConfirmAlertTag);
  EXPECT_EQ(confirm->message(), "蓝牙音箱\n 本次出价:￥97.45\n抢购券抵扣10元");
  tickFor(3);
  EXPECT_NE(view->labelPrice()->text(), "￥97.45") << "the display falls on behind the alert";
  ASSERT_TRUE(zt::tapAlertButton("出价抢购"));
  waitForReplies();
  auto bids = calls("auction");
  ASSERT_EQ(bids.size(), 1u);
  EXPECT_EQ(bids[0].params.at("auctionFee"), "9745");
  EXPECT_EQ(bids[0].params.at("couponCode"), "QP1000D");
  EXPECT_EQ(bids[0].params.at("couponAmount"), "1000");
  EXPECT_EQ(bids[0].params.at("activityId"), "act-501");
  EXPECT_EQ(bids[0].params.at("commodityId"), "goods-9");

  settle();
  auto success = zt::visibleAlert();
  ASSERT_TRUE(success);
  EXPECT_EQ(success->tag(), QiangGouView::kSucceedAlertTag);
  EXPECT_EQ(success->title(), "亲，出价成功啦！");
  EXPECT_EQ(view->labelQiangGouJia()->text(), "￥97.45");
  EXPECT_FALSE(fnd::UserDefaults::standard().has(QiangGouView::kLastQiangPaiQuanKey));
  EXPECT_FALSE(view->auctionActivityInfo());
  // The spent coupon is gone; the search takes the first usable one, held but not shown.
  ASSERT_TRUE(view->qpqItem());
  EXPECT_EQ(view->qpqItem()->infoCodeStr, "QP0050A");
  EXPECT_TRUE(view->view_qiangpaiquan()->isHidden());
  EXPECT_TRUE(view->activityFlags().hasBought);
  tickFor(1);
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled()) << "locked for the rest of the auction";
  EXPECT_EQ(view->firstBuyBtn()->currentTitle(), "立即抢购");
}

TEST_F(QiangGouViewTest, ATapWhileABidIsOutWaitsForItsAnswer) {
  biddingWithAPickedCoupon();
  // The bid's answer is slow; the price falls on and the user taps again meanwhile.
  server->faults().add({.f = "auction", .stallAfterBytes = 0, .stallSeconds = 60});
  ASSERT_TRUE(zt::tap(view->firstBuyBtn()));
  ASSERT_TRUE(zt::tapAlertButton("出价抢购"));
  advance(3);
  settle();
  EXPECT_EQ(view->labelPrice()->text(), "￥97.15");
  zt::tap(view->firstBuyBtn());
  EXPECT_FALSE(zt::visibleAlert()) << "no second confirmation for the coupon that is being spent";
  server->releaseStalls();
  waitForReplies();
  settle();
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->tag(), QiangGouView::kSucceedAlertTag);
  EXPECT_EQ(view->labelQiangGouJia()->text(), "￥97.45") << "the price that was bid";
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  tickFor(0.1);
  EXPECT_EQ(calls("auction").size(), 1u);
}

TEST_F(QiangGouViewTest, RefusedBids) {
  at("2026-12-18 10:08:00");  // 10:10 on the stand-in: act-501 bidding
  logIn();
  showProgramme();
  tickFor(0.1);
  ASSERT_TRUE(view->qpqItem());
  ASSERT_TRUE(view->firstBuyBtn()->isEnabled());
  const auto held = view->qpqItem();

  // Another error: the coupon stays and the button stays open for another try.
  answerOnce("auction", {{"code", 5}, {"msg", "系统繁忙"}});
  ASSERT_TRUE(zt::tap(view->firstBuyBtn()));
  ASSERT_TRUE(zt::tapAlertButton("出价抢购"));
  waitForReplies();
  settle();
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->title(), "系统繁忙");
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  tickFor(0.1);
  EXPECT_EQ(view->qpqItem(), held);
  EXPECT_TRUE(view->firstBuyBtn()->isEnabled());
  EXPECT_FALSE(view->auctionActivityInfo());

  // Code 1, the user's bid is in already: locked.
  answerOnce("auction", {{"code", 1}, {"msg", "重复出价"}});
  ASSERT_TRUE(zt::tap(view->firstBuyBtn()));
  ASSERT_TRUE(zt::tapAlertButton("出价抢购"));
  waitForReplies();
  settle();
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->title(), "亲，本轮竞拍您已经出过价喽，等下轮吧~");
  tickFor(0.1);
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled());
  EXPECT_EQ(view->qpqItem(), held);

  // Cancelling the confirmation sends nothing.
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  view->click_qianggou();
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  waitForReplies();
  EXPECT_EQ(calls("auction").size(), 2u);
}

TEST_F(QiangGouViewTest, WithoutACouponTheUserIsAskedToGetOne) {
  at("2026-12-18 10:08:00");  // bidding; nobody logged in, so no coupon and no buy state
  showProgramme();
  tickFor(0.1);
  // Not logged in: the coupon button hands the host a log-in screen.
  ASSERT_TRUE(zt::tap(view->btn_yusheQuan()));
  ASSERT_EQ(host->logins.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(host->logins[0]));

  struct Row {
    const char* name;
    bool loggedIn;
    std::optional<std::string> nickName;
    int lists;   // coupon lists asked for
    int logins;  // log-in screens handed over
  };
  const Row rows[] = {{"logged in with a nickname", true, "小鹿", 1, 0},
                      {"logged in without a nickname", true, std::nullopt, 0, 1},
                      {"not logged in", false, "小鹿", 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto& center = DataCenter::sharedDataCenter();
    center.setIsLogin(row.loggedIn);
    auto user = std::make_shared<UserInfo>();
    user->setNickName(row.nickName);
    center.setUserInfo(user);
    host->logins.clear();
    askedForList = 0;
    ASSERT_TRUE(zt::tap(view->firstBuyBtn()));
    auto alert = zt::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), QiangGouView::kNoCouponAlertTag);
    EXPECT_EQ(alert->title(), "");
    ASSERT_TRUE(zt::tapAlertButton("立即获取"));
    EXPECT_EQ(askedForList, row.lists);
    EXPECT_EQ(static_cast<int>(host->logins.size()), row.logins);
  }

  // Logged in without a coupon, the coupon button asks the same with its own title.
  DataCenter::sharedDataCenter().setIsLogin(true);
  ASSERT_TRUE(zt::tap(view->btn_yusheQuan()));
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->tag(), QiangGouView::kNoCouponAlertTag);
  EXPECT_NE(zt::visibleAlert()->title(), "");
  EXPECT_TRUE(zt::tapAlertButton("取消"));
}

TEST_F(QiangGouViewTest, BuyState) {
  at("2026-12-18 10:08:00");
  logIn();
  // A bid already placed in this auction, from another device.
  LivePlayDetailModel model;
  model.AddAuction(std::string("act-501"), std::string("goods-501"), std::string("无线蓝牙耳机"), std::string("QP0050A"),
                   std::string("50"), std::string("25000"), std::string("1"), nullptr, nullptr);
  waitForReplies();
  showProgramme();
  tickFor(0.1);
  EXPECT_TRUE(view->activityFlags().hasBought);
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled());
  EXPECT_EQ(toasts(), (std::vector<std::string>{"亲，本商品您已完成出价"}));
  // Asked again as the screen comes back: no second toast.
  tickFor(2);
  EXPECT_TRUE(toasts().empty());
  view->getBuyState();
  waitForReplies();
  EXPECT_TRUE(toasts().empty());
  EXPECT_FALSE(view->firstBuyBtn()->isEnabled());

  // No record of this auction: unlocked, the next tick sets the button by the state.
  answerOnce("queryUserAction", {{"code", 0}, {"info", fnd::Json::array({{{"activityId", "act-502"}}})}});
  view->getBuyState();
  waitForReplies();
  EXPECT_FALSE(view->activityFlags().hasBought);
  tickFor(0.1);
  EXPECT_TRUE(view->firstBuyBtn()->isEnabled());

  // A failure says so and leaves the button.
  answerOnce("queryUserAction", {{"code", 7}, {"msg", "服务忙"}});
  view->getBuyState();
  waitForReplies();
  EXPECT_EQ(toasts(), (std::vector<std::string>{"获取抢购状态失败"}));
  EXPECT_TRUE(view->firstBuyBtn()->isEnabled());
}

TEST_F(QiangGouViewTest, Winners) {
  at("2026-12-18 10:02:40");
  view->setFrame({0, 0, 320, window()->bounds().height()});
  showProgramme();
  // The stand-in's three winners of the day: a header row, then one row each.
  ASSERT_EQ(rows(), 4);
  settle();
  std::vector<std::shared_ptr<RFQiangGouCell>> cells;
  for (int row = 1; row < 4; ++row)
    cells.push_back(std::dynamic_pointer_cast<RFQiangGouCell>(view->tableView()->cellForRowAtIndexPath({0, row})));
  ASSERT_TRUE(cells[0] && cells[1] && cells[2]);
  EXPECT_EQ(cells[0]->labelName()->text(), "山间小溪");
  EXPECT_EQ(cells[0]->labelCommodity()->text(), "抢购成功无线蓝牙耳机");
  EXPECT_FALSE(cells[0]->img_down()->isHidden());
  EXPECT_FALSE(cells[1]->img_down()->isHidden());
  EXPECT_TRUE(cells[2]->img_down()->isHidden());
  EXPECT_EQ(cells[1]->imageHead()->imageURL(), server->baseUrl() + "/images/logo3.png") << "headUrl as a list";
  EXPECT_EQ(cells[2]->labelTime()->text(), "5:30");
  auto head = std::dynamic_pointer_cast<HeadViewCell>(view->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(head);

  // A malformed answer to a refresh ends the request all the same: the next one is heard.
  answerOnce("queryWinningUser", {{"code", 0}, {"info", "none"}});
  ASSERT_TRUE(zt::tap(head->refreshButton()));
  waitForReplies();
  EXPECT_FALSE(view->isRequestingUserlist());
  EXPECT_EQ(rows(), 4) << "the old list stays";
  answerOnce("queryWinningUser", {{"code", 0}, {"info", {{"winningUserInfo", fnd::Json::array()}}}});
  ASSERT_TRUE(zt::tap(head->refreshButton()));
  waitForReplies();
  EXPECT_EQ(calls("queryWinningUser").size(), 3u);
  EXPECT_EQ(rows(), 4) << "an empty answer keeps the old list";

  // A request sent while the host's reply is handled is the view's own: the host dropping its
  // requests does not leave the mark set.
  const auto hostRequests = DataCenter::newRequestOwner();
  {
    DataCenter::RequestOwnerScope fromHostsReply(hostRequests);
    view->refreshWinningUsers();
  }
  DataCenter::sharedDataCenter().cancelRequestsOfOwner(hostRequests);
  waitForReplies();
  EXPECT_FALSE(view->isRequestingUserlist());
  EXPECT_EQ(calls("queryWinningUser").size(), 4u);

  // A refresh while one runs is dropped, done block and all.
  view->queryWinningUserListFinished(nullptr);
  int done = 0;
  view->queryWinningUserListFinished([&] { ++done; });
  waitForReplies();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(calls("queryWinningUser").size(), 5u);

  // Elements that are not winners take no row.
  answerOnce("queryWinningUser",
             {{"code", 0},
              {"info", {{"winningUserInfo", fnd::Json::array({{{"nickName", "甲"}}, 7, "乙", nullptr, {{"nickName", "丙"}}})}}}});
  ASSERT_TRUE(zt::tap(head->refreshButton()));
  waitForReplies();
  ASSERT_EQ(rows(), 3);
  settle();
  auto second = std::dynamic_pointer_cast<RFQiangGouCell>(view->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->labelName()->text(), "丙");
  EXPECT_TRUE(second->img_down()->isHidden());

  // No winners on a fresh view: no rows, not even the header row.
  auto fresh = ui::make<QiangGouView>(ui::Rect{0, 0, 320, 400});
  answerOnce("queryWinningUser", {{"code", 0}, {"info", {{"winningUserInfo", fnd::Json::array()}}}});
  auto programme = std::make_shared<LiveMediaInfo>();
  fresh->setCurrentMediaInfo(programme);
  waitForReplies();
  EXPECT_EQ(fresh->tableView()->numberOfRowsInSection(0), 0);
}

// The view at the detail screen's tab frame, bidding with a chosen coupon and the winners.
TEST_F(QiangGouViewTest, Snapshot) {
  at("2026-12-18 10:08:00");
  logIn();
  fnd::UserDefaults::standard().setString(QiangGouView::kLastQiangPaiQuanKey, "QP1000D");
  showProgramme();
  tickFor(12.3);
  ASSERT_EQ(view->activityStatus(), 2);
  ASSERT_FALSE(view->view_qiangpaiquan()->isHidden());
  ASSERT_EQ(rows(), 4);
  // The pictures of the goods and the winners arrive from the stand-in.
  ASSERT_TRUE(runUntil([&] {
    settle();
    for (const auto& cell : zt::findAllOf<RFQiangGouCell>(view->tableView()))
      if (!cell->imageHead()->imageURL().empty() && cell->imageHead()->image() == ui::Image::named("tujian.png"))
        return false;
    return true;
  }, 10));
  writeSnapshot("live-auction.png");
}

}  // namespace qianggou_view
