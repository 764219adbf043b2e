// The live detail requests over the stand-in: what each sends, the records each delivers, the
// errors each makes of a reply without its payload, and the HUD or alert that some show.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/foundation/Dates.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/UserInfo.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/LivePlayDetailModel.hpp"
#include "src/live/NSArrayBpValid.hpp"
#include "src/model/CommentInfo.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/support/BPDateFormatter.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/Replies.hpp"

namespace live_requests {

// Used both as the device's zone and to read the moments given to at(), so a wall time in a test
// is the one the requests write: 2023-11-15 06:13:20 goes out as auctiontime 20231115061320.
constexpr const char* kZone = "Asia/Shanghai";
using Params = std::map<std::string, std::string>;
using Comments = std::vector<std::shared_ptr<CommentInfo>>;
using Activities = std::vector<std::shared_ptr<LiveActivityInfo>>;

class LiveDetailRequestsTest : public lt::LiveFixture {
 protected:
  // The base set-up comes first because it installs the manual clock that at() moves and starts
  // the server. The zone is fixed afterwards, so day boundaries don't depend on the machine
  // running the tests.
  void SetUp() override {
    lt::LiveFixture::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
  }
  // Moves the manual clock to a wall time in kZone. The parse result is dereferenced unchecked, so
  // the text must match the pattern exactly.
  static void at(const std::string& moment) {
    fnd::Clock::set(*fnd::DateFormat::parse(moment, "yyyy-MM-dd HH:mm:ss", kZone));
  }
  // The parameters of the last call of the function, without the per-client ones.
  Params sent(const std::string& f) const {
    auto entries = calls(f);
    // With no recorded call the result is an empty map, so a comparison fails with a readable
    // difference instead of reading back() of an empty vector.
    if (entries.empty()) return {};
    Params p = entries.back().params;
    for (const char* key : {"appid", "devid", "token", "accessType", "channelID", "pcode", "iosid"}) p.erase(key);
    return p;
  }
  // The error that the failed block got, and whether the finished block ran instead.
  struct Outcome {
    int finished = 0;
    int failed = 0;
    std::optional<ServiceError> error;
    // The block holds a pointer to this Outcome, so the Outcome must stay in place until the reply
    // has arrived. The tests keep it in a local and call waitForReplies() before it leaves scope.
    DataFailedBlock failedBlock() {
      return [this](const std::optional<ServiceError>& e) {
        ++failed;
        error = e;
      };
    }
  };
  // Both blocks set the same flag, so a refused log-in ends the wait at once and is then reported
  // by the isLogin() check. The assertions return from this helper alone; the calling test carries
  // on after them.
  void logIn(const std::string& account, const std::string& password) {
    bool done = false;
    DataCenter::sharedDataCenter().loginWithUserAndPassword(
        {{"usernameNew", account}, {"userPassword", password}}, [&](const auto&) { done = true; },
        [&](const auto&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    ASSERT_TRUE(DataCenter::sharedDataCenter().isLogin());
  }
  // Runs one activity query to its end. An empty list can mean a failure or an empty delivery, so
  // callers that care look at the outcome's counters and error. The model and the captured locals
  // live through the wait.
  Activities activities(const std::string& ids, Outcome& outcome) {
    Activities got;
    LivePlayDetailModel model;
    model.getActivityMessage(
        ids,
        [&](const Activities& list) {
          ++outcome.finished;
          got = list;
        },
        outcome.failedBlock());
    waitForReplies();
    return got;
  }
  std::vector<std::string> hudTexts() const {
    std::vector<std::string> texts;
    // A HUD can still be in the window's tree after it stopped showing, so each one found is asked
    // before its text counts.
    for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window()))
      if (hud->isShowing()) texts.push_back(hud->labelText());
    return texts;
  }
};

// The clock stands at 06:13:20 on the 15th, so date types 0, 1 and 2 must send 20231114, 20231115
// and 20231116, and the unlisted type 5 falls back to the 15th. The null blocks also make each
// request finish with nobody listening.
TEST_F(LiveDetailRequestsTest, WhatEachRequestSends) {
  at("2023-11-15 06:13:20");
  struct Row {
    const char* name;
    std::function<void(LivePlayDetailModel&)> send;
    const char* f;
    Params expected;
  };
  // Missing optional values are still sent, as empty strings: liveid in the type 5 row, productId
  // in the new comment. Some arguments leave no trace in what is sent: the "p-9" and 7 of the
  // comment page, and the "ignored" of the winners, whose date comes from the clock.
  const Row rows[] = {
      {"yesterday", [](auto& m) { m.requestProgramDataWithDateType(0, "live01", nullptr, nullptr); }, "schedule",
       {{"ac", "program"}, {"f", "schedule"}, {"date", "20231114"}, {"liveid", "live01"}}},
      {"today", [](auto& m) { m.requestProgramDataWithDateType(1, "live01", nullptr, nullptr); }, "schedule",
       {{"ac", "program"}, {"f", "schedule"}, {"date", "20231115"}, {"liveid", "live01"}}},
      {"tomorrow", [](auto& m) { m.requestNewProgramDataWithDateType(2, "live02", nullptr, nullptr); }, "schedule",
       {{"ac", "program"}, {"f", "schedule"}, {"date", "20231116"}, {"liveid", "live02"}}},
      {"another type is today", [](auto& m) { m.requestProgramDataWithDateType(5, std::nullopt, nullptr, nullptr); },
       "schedule", {{"ac", "program"}, {"f", "schedule"}, {"date", "20231115"}, {"liveid", ""}}},
      {"live info", [](auto& m) { m.requestLiveInfowithLiveId("live01", nullptr, nullptr); }, "liveInfo",
       {{"ac", "program"}, {"f", "liveInfo"}, {"liveid", "live01"}}},
      {"comment page 3", [](auto& m) { m.fetchCommentsByRId("zv1001", "p-9", 3, 7, nullptr, nullptr); },
       "getCommentList_v2",
       {{"ac", "comment"}, {"f", "getCommentList_v2"}, {"plat", "32"}, {"rid", "zv1001"}, {"commentType", "1"},
        {"psize", "20"}, {"page", "3"}}},
      {"new comment",
       [](auto& m) { m.addCommentsByRId("zv1001", std::nullopt, "晨光列车", "好看", nullptr, nullptr); },
       "addComment_v2",
       {{"ac", "comment"}, {"f", "addComment_v2"}, {"plat", "32"}, {"rid", "zv1001"}, {"comment", "好看"},
        {"rname", "晨光列车"}, {"productId", ""}, {"commentType", "1"}}},
      {"activities", [](auto& m) { m.getActivityMessage("act-501", nullptr, nullptr); }, "queryActivityInfo",
       {{"ac", "liveActivity"}, {"f", "queryActivityInfo"}, {"activityIds", "act-501"}, {"needExt", "1"}}},
      {"a bid with a coupon",
       [](auto& m) {
         // The coupon code goes out twice, as couponCode and as recordid, and auctiontime is the
         // clock's time with its separators removed.
         m.AddAuction("act-501", "goods-501", "无线蓝牙耳机", "QPQ-1", "500", "12345", "S-1", nullptr, nullptr);
       },
       "auction",
       {{"ac", "liveActivity"}, {"f", "auction"}, {"activityId", "act-501"}, {"commodityId", "goods-501"},
        {"commodityName", "无线蓝牙耳机"}, {"couponCode", "QPQ-1"}, {"couponAmount", "500"},
        {"auctiontime", "20231115061320"}, {"auctionFee", "12345"}, {"clienttype", "4"}, {"scopeCode", "S-1"},
        {"recordid", "QPQ-1"}}},
      {"a bid without",
       [](auto& m) {
         // Without a coupon the keys stay in the request with empty values, recordid among them.
         m.AddAuction("act-501", "goods-501", std::nullopt, std::nullopt, std::nullopt, "900", "S-1", nullptr,
                      nullptr);
       },
       "auction",
       {{"ac", "liveActivity"}, {"f", "auction"}, {"activityId", "act-501"}, {"commodityId", "goods-501"},
        {"commodityName", ""}, {"couponCode", ""}, {"couponAmount", ""}, {"auctiontime", "20231115061320"},
        {"auctionFee", "900"}, {"clienttype", "4"}, {"scopeCode", "S-1"}, {"recordid", ""}}},
      {"winners", [](auto& m) { m.queryWinningUser(std::string("ignored"), nullptr, nullptr); }, "queryWinningUser",
       {{"ac", "liveActivity"}, {"f", "queryWinningUser"}, {"date", "20231115"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Several rows call the same function, such as the four schedule rows. Clearing the journal
    // keeps sent() from reading an earlier row's call when the present one sent nothing.
    server->journal().clear();
    LivePlayDetailModel model;
    row.send(model);
    waitForReplies();
    auto got = sent(row.f);
    // clienttype is compared where a row names it, as the two bids do. For the other rows it is
    // dropped like the per-client parameters.
    if (!row.expected.count("clienttype")) got.erase("clienttype");
    EXPECT_EQ(got, row.expected);
    // A request may leave an alert up; it is dismissed so that the next row starts without it.
    if (auto alert = ui::AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
}

// Which missing payload counts as an error differs by request. Live info fails on a null, absent
// or empty info, while a schedule fails on null but finishes when info is absent or an empty
// array. The resulting error keeps the reply's code, 0, and gets a text of its own; a refusal with
// code 52 keeps both its code and its message.
TEST_F(LiveDetailRequestsTest, PayloadsMissingBecomeCodeZeroErrors) {
  struct Row {
    const char* name;
    std::function<void(LivePlayDetailModel&, Outcome&)> send;
    const char* f;
    std::optional<fnd::Json> reply;  // the stand-in's own answer when none
    const char* text;                // "" when the finished block runs
  };
  // These senders adapt requests with different block types to one signature. The finished blocks
  // capture the Outcome by reference, which holds because each row waits for its reply before the
  // Outcome goes.
  auto liveInfo = [](LivePlayDetailModel& m, Outcome& o) {
    m.requestLiveInfowithLiveId("live01", [&o](const auto&) { ++o.finished; }, o.failedBlock());
  };
  auto schedule = [](LivePlayDetailModel& m, Outcome& o) {
    m.requestProgramDataWithDateType(1, "live01", [&o](const auto&) { ++o.finished; }, o.failedBlock());
  };
  auto sale = [](LivePlayDetailModel& m, Outcome& o) {
    m.getActivityMessage("act-501", [&o](const auto&) { ++o.finished; }, o.failedBlock());
  };
  auto programme = [](LivePlayDetailModel& m, Outcome& o) {
    m.queryLiveProgrameInfoWithLiveID("live01", [&o](const auto&) { ++o.finished; }, o.failedBlock());
  };
  const Row rows[] = {
      {"live info", liveInfo, "liveInfo", std::nullopt, ""},
      {"live info null", liveInfo, "liveInfo", fnd::Json{{"code", 0}, {"info", nullptr}}, "无节目单"},
      {"live info absent", liveInfo, "liveInfo", fnd::Json{{"code", 0}}, "无节目单"},
      {"live info empty", liveInfo, "liveInfo", fnd::Json{{"code", 0}, {"info", fnd::Json::object()}}, "无节目单"},
      {"schedule", schedule, "schedule", std::nullopt, ""},
      {"schedule null", schedule, "schedule", fnd::Json{{"code", 0}, {"info", nullptr}}, "无节目单"},
      {"schedule absent", schedule, "schedule", fnd::Json{{"code", 0}}, ""},
      {"schedule empty", schedule, "schedule", fnd::Json{{"code", 0}, {"info", fnd::Json::array()}}, ""},
      {"programme with a sale", programme, "liveProgramInfo", std::nullopt, ""},
      {"programme with an empty activity id", programme, "liveProgramInfo",
       fnd::Json{{"code", 0}, {"info", {{"liveid", "live01"}, {"activityid", ""}}}}, "无活动信息"},
      {"activities", sale, "queryActivityInfo", std::nullopt, ""},
      {"activities absent", sale, "queryActivityInfo", fnd::Json{{"code", 0}}, "无抢购活动"},
      {"activities empty", sale, "queryActivityInfo", fnd::Json{{"code", 0}, {"info", fnd::Json::array()}},
       "无抢购活动"},
      {"activities of another kind", sale, "queryActivityInfo", fnd::Json{{"code", 0}, {"info", {{"a", 1}}}},
       "无抢购活动"},
      {"a refusal passes unchanged", sale, "queryActivityInfo", fnd::Json{{"code", 52}, {"msg", "活动已下线"}},
       "活动已下线"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.reply) answerOnce(row.f, *row.reply);
    LivePlayDetailModel model;
    Outcome outcome;
    row.send(model, outcome);
    waitForReplies();
    // Removes a prepared answer that the request did not use up, so it can't reach a later row
    // asking for the same function.
    server->faults().clear();
    if (std::string(row.text).empty()) {
      EXPECT_EQ(outcome.finished, 1);
      EXPECT_EQ(outcome.failed, 0);
    } else {
      EXPECT_EQ(outcome.finished, 0);
      // An assertion here ends the whole test, later rows included. It and the next one guard the
      // reading of the error below.
      ASSERT_EQ(outcome.failed, 1);
      ASSERT_TRUE(outcome.error);
      EXPECT_EQ(outcome.error->localizedDescription, row.text);
      // Rows that expect an error must carry a reply, since it is dereferenced here for the
      // expected code: 52 for the refusal, 0 for the others.
      EXPECT_EQ(outcome.error->code, row.reply->value("code", 0));
    }
  }
  // The journal is not cleared between rows, so this counts the whole test. The five rows sent
  // through the sale lambda account for the 5 calls: a failure sends no second query, and the
  // programme rows finish or fail without asking queryActivityInfo.
  EXPECT_EQ(calls("queryActivityInfo").size(), 5u) << "nothing is retried";
}

TEST_F(LiveDetailRequestsTest, ACutOrGarbledReplyFailsOnceAndChangesNothing) {
  struct Row {
    const char* name;
    standin::Fault fault;
  };
  const Row rows[] = {
      {"cut before the body", {.f = "getCommentList_v2", .closeAfterBytes = 0}},
      {"cut inside the body", {.f = "getCommentList_v2", .closeAfterBytes = 9}},
      {"not JSON", {.f = "getCommentList_v2", .body = "<html>busy</html>"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    server->faults().add(row.fault);
    LivePlayDetailModel model;
    // A page count set beforehand shows whether a failed reply writes to it: 7 must still be there
    // afterwards. A well-formed reply without a comment list behaves differently and sets the
    // count to 0, as CommentTimesAndWriters checks.
    model.setTotalPage(7);
    Outcome outcome;
    model.fetchCommentsByRId("live01", std::nullopt, 1, 1, [&](const Comments&) { ++outcome.finished; },
                             outcome.failedBlock());
    waitForReplies();
    EXPECT_EQ(outcome.finished, 0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(model.totalPage(), 7u);
    if (auto alert = ui::AlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
}

// At 12:30 the programme that started at 12:00 is on air. The same moment is written into the
// expectations for isPlay and isRecord below, so the clock and those texts must change together.
TEST_F(LiveDetailRequestsTest, LiveEntryAndScheduleRecords) {
  at("2023-11-15 12:30:00");
  LivePlayDetailModel model;
  std::shared_ptr<LiveMediaInfo> entry, day;
  // Three requests are started before one wait, so they also have to get along while pending
  // together. The locals they fill and the model outlive that wait.
  model.requestLiveInfowithLiveId("live01", [&](const auto& info) { entry = info; }, nullptr);
  model.requestProgramDataWithDateType(1, "live01", [&](const auto& info) { day = info; }, nullptr);
  std::vector<std::shared_ptr<LiveMediaInfo>> list;
  model.requestNewProgramDataWithDateType(1, "live02", [&](const auto& programmes) { list = programmes; }, nullptr);
  waitForReplies();
  ASSERT_TRUE(entry && day);
  EXPECT_EQ(entry->liveId(), "live01");
  EXPECT_EQ(entry->startTime(), "2023-11-15 12:00:00");
  EXPECT_EQ(entry->productID(), "1001");
  EXPECT_EQ(entry->duration(), "7200");
  EXPECT_TRUE(entry->isPlay());
  EXPECT_FALSE(entry->activityid()) << "the live entry carries no activity";

  ASSERT_EQ(day->liveList().size(), 12u);
  for (const auto& p : day->liveList()) {
    SCOPED_TRACE(p->startTime().value_or("-"));
    EXPECT_EQ(p->liveId(), "live01");
    EXPECT_EQ(p->isPlay(), p->startTime() == "2023-11-15 12:00:00");
    // The schedule gives the programme on air its activity, act-501, and the others none. The live
    // entry for the same programme, checked above, has no activity, so the id has to be taken from
    // the schedule.
    EXPECT_EQ(p->activityid(), p->isPlay() ? std::optional<std::string>("act-501") : std::nullopt);
    // The times are fixed-width text from year to second, so comparing them as text orders them by
    // time. A programme ending at 12:00:00 is recorded; one ending at 14:00:00 is not.
    EXPECT_EQ(p->isRecord(), p->endTime() <= "2023-11-15 12:30:00");
  }
  ASSERT_EQ(list.size(), 12u);
  EXPECT_EQ(list[6]->liveId(), "live02") << "the array variant reads liveId";
  EXPECT_EQ(list[6]->activityid(), "act-502");

  // A programme whose duration is missing reads "(null)", as the text form of nothing.
  answerOnce("schedule", {{"code", 0}, {"info", {{{"liveid", "x"}, {"isplay", nullptr}}}}});
  // The block overwrites day, which still holds the 12 programmes of the first query, so a size of
  // 1 proves that this reply was delivered. The null isplay must read as false.
  model.requestProgramDataWithDateType(1, "x", [&](const auto& info) { day = info; }, nullptr);
  waitForReplies();
  ASSERT_EQ(day->liveList().size(), 1u);
  EXPECT_EQ(day->liveList()[0]->duration(), "(null)");
  EXPECT_FALSE(day->liveList()[0]->isPlay());
}

// With the clock at 10:00 on the 15th, a comment of the same day shows its time and one of an
// earlier day its date, even when it is just ten hours old. An unreadable time gives none. The
// entry that is a plain string is skipped, so four entries make three comments.
TEST_F(LiveDetailRequestsTest, CommentTimesAndWriters) {
  at("2023-11-15 10:00:00");
  const fnd::Json reply = {{"code", 0},
                           {"commentList",
                            {{"pagetotal", 4},
                             {"data",
                              {{{"comment", "今天"}, {"createTime", "2023-11-15 00:00:01"}, {"userID", "20001"}},
                               {{"comment", "昨天"}, {"createTime", "2023-11-14 23:59:59"}, {"userID", "30001"}},
                               {{"comment", "不知何时"}, {"createTime", "soon"}, {"userID", "30002"}},
                               "not a comment"}}}}};
  struct Row {
    const char* name;
    std::optional<std::string> account;  // logged in with, or nobody
    std::vector<long> types;
  };
  // Type 0 marks a comment whose userID is that of the logged-in user, here 20001, and 1 marks the
  // rest. The row without an account must stay first, because nothing logs out between rows.
  const Row rows[] = {{"nobody logged in", std::nullopt, {1, 1, 1}},
                      {"the demo account", "13700001234", {0, 1, 1}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.account) logIn(*row.account, "zevo123");
    answerOnce("getCommentList_v2", reply);
    LivePlayDetailModel model;
    Comments got;
    unsigned pagesWhenDelivered = 0;
    model.fetchCommentsByRId("zv1001", std::nullopt, 1, 0, [&](const Comments& comments) {
      got = comments;
      // Read inside the block on purpose: the total must already be stored when the comments are
      // delivered, so that a list can decide there whether more pages follow.
      pagesWhenDelivered = model.totalPage();
    }, nullptr);
    waitForReplies();
    EXPECT_EQ(pagesWhenDelivered, 4u);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0]->createTime(), "00:00:01");
    EXPECT_EQ(got[1]->createTime(), "2023-11-14");
    EXPECT_FALSE(got[2]->createTime());
    EXPECT_EQ((std::vector<long>{got[0]->commentType(), got[1]->commentType(), got[2]->commentType()}), row.types);
  }

  // No commentList at all: no pages, no comments, and the finished block all the same.
  answerOnce("getCommentList_v2", {{"code", 0}});
  LivePlayDetailModel model;
  model.setTotalPage(9);
  // Starting at -1 tells a block that did not run from one that delivered an empty list. In the
  // same way the 9 set above makes the reset to 0 visible.
  int delivered = -1;
  model.fetchCommentsByRId("zv1001", std::nullopt, 1, 0, [&](const Comments& c) { delivered = int(c.size()); },
                           nullptr);
  waitForReplies();
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(model.totalPage(), 0u);
}

TEST_F(LiveDetailRequestsTest, CommentsArePagedAndANewOneComesFirst) {
  logIn("13700001234", "zevo123");
  // Held by pointer so that the end of the test can destroy the model while a request is still
  // pending.
  auto model = std::make_unique<LivePlayDetailModel>();
  // Fetches one page and waits for it. A failure would also return an empty list, since no failed
  // block is given.
  auto page = [&](unsigned n) {
    Comments got;
    model->fetchCommentsByRId("live01", std::nullopt, n, 1, [&](const Comments& c) { got = c; }, nullptr);
    waitForReplies();
    return got;
  };
  // The sample has 23 comments for live01: 20 on page 1 and 3 on page 2, hence 2 pages, and page 3
  // is delivered empty. After one is posted there are 24, so page 2 grows to 4.
  EXPECT_EQ(page(1).size(), 20u);
  EXPECT_EQ(model->totalPage(), 2u);
  EXPECT_EQ(page(2).size(), 3u);
  EXPECT_TRUE(page(3).empty());

  std::shared_ptr<CommentInfo> posted;
  model->addCommentsByRId("live01", "p-1", "综合频道", "主持人好专业", [&](const auto& c) { posted = c; }, nullptr);
  waitForReplies();
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->commentText(), "主持人好专业");
  EXPECT_EQ(posted->userName(), "小鹿看世界");
  // Dropping 11 characters removes the date and the space after it: "2023-11-15 06:13:20" becomes
  // "06:13:20", the form used for a comment of the same day.
  EXPECT_EQ(posted->createTime(), BPDateFormatter::stringFromDate(fnd::Clock::now(), 0).substr(11));
  EXPECT_EQ(posted->commentType(), 1) << "a posted comment is not marked as the user's own";
  auto first = page(1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0]->commentText(), "主持人好专业");
  // The same comment fetched back from the list has type 0, because there its writer is compared
  // with the logged-in user. The record handed to the posting block had 1.
  EXPECT_EQ(first[0]->commentType(), 0);
  EXPECT_EQ(page(2).size(), 4u);

  // A model gone before its reply: the page count has nowhere to go, and nothing breaks.
  bool delivered = false;
  model->fetchCommentsByRId("live01", std::nullopt, 1, 1, [&](const Comments&) { delivered = true; }, nullptr);
  // Destroyed after sending and before waiting, so the reply finds no model. The caller's block
  // must run all the same.
  model.reset();
  waitForReplies();
  EXPECT_TRUE(delivered);
}

// A reply the data centre answers with the log-in or purchase window still ends the comment
// requests in their failed block, so that the list's spinner and paging stop.
TEST_F(LiveDetailRequestsTest, ReplyCodesAnsweredByAWindowStillEndEachCommentRequest) {
  for (long long code : {917LL, 30902LL, 136LL}) {
    SCOPED_TRACE(code);
    const std::string body = R"({"code":)" + std::to_string(code) + R"(,"msg":"请先登录"})";
    // Each answer is tied to its function and used once, so both can be prepared before either
    // request is sent, whichever reaches the server first.
    server->faults().add({.f = "getCommentList_v2", .times = 1, .body = body});
    server->faults().add({.f = "addComment_v2", .times = 1, .body = body});
    LivePlayDetailModel model;
    // This local sent hides the fixture's sent() within the loop.
    Outcome list, sent;
    model.fetchCommentsByRId("zv1001", std::nullopt, 1, 1, [&](const Comments&) { ++list.finished; },
                             list.failedBlock());
    model.addCommentsByRId("zv1001", std::nullopt, "节目", "好看", [&](const auto&) { ++sent.finished; },
                           sent.failedBlock());
    waitForReplies();
    for (const Outcome* o : {&list, &sent}) {
      EXPECT_EQ(o->finished, 0);
      EXPECT_EQ(o->failed, 1);
      ASSERT_TRUE(o->error);
      // The code must arrive as the server gave it, so a caller can still tell 917 from 136 after
      // the window has been dealt with.
      EXPECT_EQ(o->error->code, code);
    }
  }
}

TEST_F(LiveDetailRequestsTest, AFailedCommentShowsTheServicesWordsAfterItsBlock) {
  LivePlayDetailModel model;
  // The "-" stands for a failed block that did not run. The block replaces it with the HUD texts
  // at that moment, and the empty list expected below proves that the HUD appears after the block.
  std::vector<std::string> shownAtFailure{"-"};
  std::optional<ServiceError> error;
  model.addCommentsByRId("live01", std::nullopt, std::nullopt, std::nullopt, nullptr,
                         [&](const std::optional<ServiceError>& e) {
                           error = e;
                           shownAtFailure = hudTexts();
                         });
  waitForReplies();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 4050);
  EXPECT_EQ(shownAtFailure, std::vector<std::string>{});
  EXPECT_EQ(hudTexts(), std::vector<std::string>{"缺少参数：comment"});
  // Moves the manual clock 1100 ms on, just past the HUD's 1.0 s, and lets the pending work run,
  // so the test need not wait in real time.
  fnd::Clock::set(fnd::Clock::now() + std::chrono::milliseconds(1100));
  settle();
  EXPECT_TRUE(hudTexts().empty()) << "gone after 1.0 s";
}

// Activities with a readable start come first, in order of time. Those with an unreadable or
// missing start follow in the order of the reply, so unknown-1 stays ahead of unknown-2. The
// indexes checked below are positions after sorting: 0 is "ten", whose ext has no rules, and 1 is
// "eleven", whose notice is empty.
TEST_F(LiveDetailRequestsTest, ActivitiesComeSortedByStart) {
  answerOnce("queryActivityInfo",
             {{"code", 0},
              {"info",
               {{{"activityId", "noon"}, {"startTime", "2023-11-15 12:00:00"}},
                {{"activityId", "unknown-1"}, {"startTime", "soon"}},
                {{"activityId", "ten"}, {"startTime", "2023-11-15 10:00:00"}, {"ext", {{"preTime", "x"}}}},
                {{"activityId", "unknown-2"}},
                {{"activityId", "eleven"}, {"startTime", "2023-11-15 11:00:00"}, {"notice", fnd::Json::object()}}}}});
  Outcome outcome;
  auto list = activities("act-501", outcome);
  std::vector<std::string> ids;
  for (const auto& a : list) ids.push_back(*a->activityId());
  EXPECT_EQ(ids, (std::vector<std::string>{"ten", "eleven", "noon", "unknown-1", "unknown-2"}));
  EXPECT_FALSE(list[0]->ext()) << "an ext without rules is dropped";
  EXPECT_FALSE(list[1]->notice()) << "an empty notice is dropped";
}

TEST_F(LiveDetailRequestsTest, OneAuctionIsAlwaysAnnouncedOrRunningByTheServersClock) {
  struct Row {
    const char* device;
    double skew;  // the stand-in's server clock ahead of the device's
    const char* expected;
    long state;
  };
  // State 1 is announced and 2 is running. act-501 runs from 10:05 to 10:30 inclusive, and a
  // second later act-502 is announced. In the last two rows the skew decides: 09:10 plus 3600 s is
  // 10:10 for the server, and 09:40 minus 1800 s is 09:10, which falls in the same part of the
  // hourly cycle.
  const Row rows[] = {
      {"2023-11-15 10:00:00", 0, "act-501", 1},    {"2023-11-15 10:04:59", 0, "act-501", 1},
      {"2023-11-15 10:05:01", 0, "act-501", 2},    {"2023-11-15 10:30:00", 0, "act-501", 2},
      {"2023-11-15 10:30:01", 0, "act-502", 1},    {"2023-11-15 10:59:59", 0, "act-502", 2},
      {"2023-11-15 09:10:00", 3600, "act-501", 2}, {"2023-11-15 09:40:00", -1800, "act-501", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.device) + " skew " + std::to_string(row.skew));
    at(row.device);
    server->state().with([&](fnd::Json& store) { store["liveActivity"]["serverSkew"] = row.skew; });
    Outcome outcome;
    auto list = activities("act-502", outcome);
    // Asking for one auction of the pair brings both, which lets the choice below move from
    // act-501 to act-502 without another request.
    ASSERT_EQ(list.size(), 2u);
    // The auction view's offset: the server's time at its answer minus the device's.
    const auto serverTime = BPDateFormatter::dateFromString(*list[0]->serverTime(), 0);
    ASSERT_TRUE(serverTime);
    const double offset = fnd::toSeconds(*serverTime) - fnd::Clock::nowSeconds();
    // Exact equality works because the server's time is text in whole seconds and at() sets whole
    // seconds too. A device time with a fraction would shift the offset by that fraction.
    EXPECT_DOUBLE_EQ(offset, row.skew);
    auto current = NSArrayBpValid::validActivityInfoWithTimeOffset(list, offset);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->activityId(), row.expected);
    EXPECT_EQ(current->stateWithTimeOffset(offset), row.state);
    ASSERT_TRUE(current->ext() && current->ext()->commodityInfo() && current->ext()->rules());
    // A result of 0 from rfind with start 0 means that the address begins with the server's own
    // image path, so a relative path has been completed.
    EXPECT_EQ(current->ext()->commodityInfo()->pic()->rfind(server->baseUrl() + "/images/goods", 0), 0u);
    EXPECT_TRUE(current->ext()->rules()->tab2Msg());
    ASSERT_TRUE(NSArrayBpValid::validNoticeWithTimeOffset(list, offset));
  }
  Outcome outcome;
  EXPECT_TRUE(activities("act-999", outcome).empty());
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->localizedDescription, "无抢购活动");
}

// 10:10 lies within the running time of act-501, so the first bid is taken with code 0. The
// second, from the same account, fails with code 1 and is explained in an alert's title, its
// message left empty.
TEST_F(LiveDetailRequestsTest, ASecondBidIsRefusedWithItsOwnAlert) {
  at("2023-11-15 10:10:00");
  logIn("13700001234", "zevo123");
  auto bid = [&](Outcome& outcome) {
    LivePlayDetailModel model;
    fnd::Json reply;
    model.AddAuction("act-501", "goods-501", "无线蓝牙耳机", std::nullopt, std::nullopt, "25000", "S-1",
                     [&](const fnd::Json& r) {
                       ++outcome.finished;
                       reply = r;
                     },
                     [&](const std::optional<ServiceError>& e) {
                       // Feeds the shared counters first, then checks that no alert is up yet. The
                       // alert is looked for after the wait, which fixes the order of block and
                       // alert.
                       outcome.failedBlock()(e);
                       EXPECT_FALSE(ui::AlertView::visibleAlert()) << "the alert comes after the block";
                     });
    waitForReplies();
    return reply;
  };
  Outcome first;
  EXPECT_EQ(bid(first).value("code", -1), 0);
  EXPECT_EQ(first.finished, 1);
  EXPECT_FALSE(ui::AlertView::visibleAlert());

  Outcome second;
  bid(second);
  ASSERT_TRUE(second.error);
  EXPECT_EQ(second.error->code, 1);
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "亲，本轮竞拍您已经出过价喽，等下轮吧~");
  EXPECT_EQ(alert->message(), "");
}

TEST_F(LiveDetailRequestsTest, WinnersOfTheDay) {
  at("2023-11-15 10:10:00");
  logIn("13700001234", "zevo123");
  LivePlayDetailModel model;
  // The bid has to be placed while the auction runs and the winners asked for after it ends, so
  // the clock is set twice: 10:10:00, then 10:30:01.
  model.AddAuction("act-501", "goods-501", "无线蓝牙耳机", std::nullopt, std::nullopt, "25000", "S-1", nullptr,
                   nullptr);
  waitForReplies();
  at("2023-11-15 10:30:01");  // the auction is over: the demo account bid first
  fnd::Json winners;
  model.queryWinningUser({}, [&](const fnd::Json& w) { winners = w; }, nullptr);
  waitForReplies();
  ASSERT_TRUE(winners.is_array());
  ASSERT_EQ(winners.size(), 4u);
  EXPECT_EQ(winners[0]["nickName"], "小鹿看世界");
  // headUrl can be text or an array, and both forms reach the block as the server sent them, so a
  // reader must check the kind first.
  EXPECT_TRUE(winners[1]["headUrl"].is_string());
  EXPECT_TRUE(winners[2]["headUrl"].is_array());

  // An object or a string in place of the winners' array, or a null info, counts as no data: the
  // failed block gets code 0 with a text of its own, and the finished block does not run.
  for (const fnd::Json& info : {fnd::Json{{"winningUserInfo", {{"nickName", "x"}}}}, fnd::Json(nullptr),
                                fnd::Json{{"winningUserInfo", "none"}}}) {
    SCOPED_TRACE(info.dump());
    answerOnce("queryWinningUser", {{"code", 0}, {"info", info}});
    Outcome outcome;
    model.queryWinningUser({}, [&](const fnd::Json&) { ++outcome.finished; }, outcome.failedBlock());
    waitForReplies();
    EXPECT_EQ(outcome.finished, 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 0);
    EXPECT_EQ(outcome.error->localizedDescription, "无数据");
  }
}

}  // namespace live_requests
