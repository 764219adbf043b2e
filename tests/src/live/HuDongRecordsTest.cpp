// The user's auction records: each record's outcome and payment state, and the request over the
// stand-in while auctions run and after they end.
#include <gtest/gtest.h>

#include <any>

#include "platform/foundation/Dates.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/account/HuDongModel.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/live/HuDongManageModel.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace hudong_records {

constexpr const char* kZone = "Asia/Shanghai";
using Records = HuDongManageModel::Records;

class HuDongRecordsTest : public lt::LiveFixture {
 protected:
  // The device gets the same zone that `at` uses, so time texts read in the device's zone line up
  // with the moments set on the clock.
  void SetUp() override {
    lt::LiveFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
  }
  // The parsed moment is used without a check, so the text must match the format exactly.
  static void at(const std::string& moment) {
    fnd::Clock::set(*fnd::DateFormat::parse(moment, "yyyy-MM-dd HH:mm:ss", kZone));
  }
  // Both callbacks end the wait, so this checks only that the login was answered, not that it was
  // accepted. A failed assertion leaves just this helper, and the calling test goes on.
  void logIn(const std::string& account, const std::string& password) {
    bool done = false;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", account}, {"userPassword", password}}, [&](const auto&) { done = true; },
        [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
  }
  // The flag is captured by reference, so the replies have to be awaited before the function
  // returns. Only the success callback sets it, so a refused bid and a missing answer both fail
  // the expectation.
  void bid(const std::string& activity, const std::string& fee) {
    LivePlayDetailModel model;
    bool accepted = false;
    model.AddAuction(activity, "", "", "", "", fee, "S-1", [&](const fnd::Json&) { accepted = true; }, nullptr);
    waitForReplies();
    EXPECT_TRUE(accepted) << activity << " " << fee;
  }
  // Callbacks are counted rather than flagged, so a test can tell one failure from two and see
  // that success was not reported beside it.
  struct Load {
    int finished = 0;
    int failed = 0;
    Records records;
    std::optional<ServiceError> error;
    std::vector<std::string> shownAtFailure;
  };
  Load load() {
    Load outcome;
    HuDongManageModel model;
    model.requestData(
        [&](const std::any& result) {
          ++outcome.finished;
          outcome.records = std::any_cast<Records>(result);
        },
        [&](const std::optional<ServiceError>& e) {
          ++outcome.failed;
          outcome.error = e;
          // The visible toasts are collected inside the callback, not after the wait. That is what
          // lets a test tell whether the message was already showing when the caller heard of the
          // failure.
          for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window()))
            if (hud->isShowing()) outcome.shownAtFailure.push_back(hud->labelText());
        });
    waitForReplies();
    return outcome;
  }
};

TEST_F(HuDongRecordsTest, StatusGivesOutcomeAndPaymentState) {
  at("2023-11-15 10:40:00");
  struct Row {
    fnd::Json status;
    bool lucky;
    long recordType;
  };
  // The status decides the record type: 1 gives 4, 2 gives 1 while payment is open, and 3 gives 3.
  // An unknown number or a null gives 0. A status sent as text counts like the number, and only
  // status 2 is a win.
  const Row rows[] = {{0, false, 0}, {1, false, 4}, {2, true, 1}, {3, false, 3}, {256, false, 0}, {"2", true, 1},
                      {nullptr, false, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status.dump());
    auto r = HuDongManageModel::recordWithDictionary(
        {{"status", row.status}, {"auctionTime", "2023-11-15 10:11:00"}, {"auctionFee", "150"}});
    EXPECT_EQ(r->isLucky(), row.lucky);
    EXPECT_EQ(r->recordType(), row.recordType);
    EXPECT_EQ(r->type(), 1);
    EXPECT_EQ(r->auctionFee(), "150");
  }

  struct Window {
    const char* auctionTime;
    long recordType;
    double yuTime;
  };
  // A won bid can be paid for 30 minutes after its auction time. At 10:40:00 a bid from 10:11:00
  // has until 10:41:00, so 60 seconds are left. One from 10:10:00 has just run out, which makes
  // the limit exclusive. Later than that the time left stays at 0 instead of going negative, and
  // an unreadable time counts as run out.
  const Window windows[] = {{"2023-11-15 10:11:00", 1, 60}, {"2023-11-15 10:09:00", 2, 0},
                            {"2023-11-15 10:10:00", 2, 0}, {"yesterday", 2, 0}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.auctionTime);
    HuDongModel r;
    r.setAuctionTime(w.auctionTime);
    r.setStatus(2);
    EXPECT_EQ(r.recordType(), w.recordType);
    EXPECT_DOUBLE_EQ(r.yuTime(), w.yuTime);
  }
}

TEST_F(HuDongRecordsTest, RecordsWhileBiddingRunsAndAfter) {
  server->state().with([](fnd::Json& store) {
    store["accounts"]["13900000001"] = {{"password", "first1"}, {"uid", "20003"}, {"nickName", "第一位"}};
    store["accounts"]["13900000002"] = {{"password", "second2"}, {"uid", "20002"}, {"nickName", "第二位"}};
  });
  at("2023-11-15 10:10:00");
  logIn("13900000001", "first1");
  EXPECT_TRUE(load().records.empty()) << "no interactions yet";
  bid("act-501", "25000");
  logIn("13900000002", "second2");
  bid("act-501", "24000");

  // The second user is the one logged in now, so only the bid of 24000 comes back and not the
  // other user's 25000.
  auto running = load().records;
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0]->status(), 1);
  EXPECT_FALSE(running[0]->isLucky());
  EXPECT_EQ(running[0]->uid(), "20002");
  EXPECT_EQ(running[0]->auctionFee(), "24000");

  // Still the second user, now after the end of the auction: 24000 has lost to 25000, so the
  // status moves from 1 to 3.
  at("2023-11-15 10:31:00");
  auto lost = load().records;
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]->status(), 3);
  EXPECT_FALSE(lost[0]->isLucky()) << "a lost bid is no success";
  EXPECT_EQ(lost[0]->recordType(), 3);

  at("2023-11-15 11:10:00");  // the next hour's first auction
  logIn("13900000001", "first1");
  bid("act-501", "26000");
  // Back with the first user, the new bid of 26000 is still running while the earlier 25000 has
  // won. The newer record does not replace the older one, although both carry the same activity.
  auto mine = load().records;
  ASSERT_EQ(mine.size(), 2u) << "two records of one activity, newest first";
  EXPECT_EQ(mine[0]->auctionFee(), "26000");
  EXPECT_EQ(mine[0]->status(), 1);
  EXPECT_EQ(mine[1]->activityId(), "act-501");
  EXPECT_EQ(mine[1]->status(), 2);
  EXPECT_TRUE(mine[1]->isLucky());
  EXPECT_EQ(mine[1]->recordType(), 2) << "the bid is an hour old: the payment window is over";
  EXPECT_FALSE(mine[1]->orderId()->empty());
}

TEST_F(HuDongRecordsTest, OddRepliesAndFailures) {
  answerOnce("queryUserAction", {{"code", 0}, {"info", {{"status", 1}}}});
  EXPECT_TRUE(load().records.empty()) << "an info that is not a list";
  // The text and the number around the dictionary are skipped without spoiling the rest of the
  // list.
  answerOnce("queryUserAction", {{"code", 0}, {"info", {"x", {{"status", 2}}, 7}}});
  auto kept = load();
  ASSERT_EQ(kept.records.size(), 1u) << "only dictionaries are records";
  EXPECT_TRUE(kept.records[0]->isLucky());

  answerOnce("queryUserAction", {{"code", 52}, {"msg", "活动系统维护中"}});
  auto refused = load();
  EXPECT_EQ(refused.finished, 0);
  ASSERT_EQ(refused.failed, 1);
  EXPECT_EQ(refused.shownAtFailure, std::vector<std::string>{"活动系统维护中"}) << "the toast comes first";

  // A refusal without words has no error to show, but its caller still hears of it.
  answerOnce("queryUserAction", {{"code", 53}, {"msg", ""}});
  auto silent = load();
  EXPECT_EQ(silent.failed, 1);
  EXPECT_FALSE(silent.error);
  EXPECT_TRUE(silent.shownAtFailure.empty());

  // Clearing the journal leaves only the calls made from here on to be counted.
  server->journal().clear();
  HuDongManageModel model;
  // An argument that holds no value must still send exactly one request, with the fixed source in
  // it.
  model.createOrder(std::any());
  waitForReplies();
  auto orders = calls("createOrder");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].params["source"], "1");
  EXPECT_FALSE(orders[0].params.count("")) << "no parameter without a name";
}

}  // namespace hudong_records
