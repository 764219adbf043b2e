// Live-show activity records: reading them from the service's dictionaries, timing them by the
// server's clock, the lookups of the auction view, and copies.
#include <gtest/gtest.h>

#include "platform/foundation/Dates.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/live/LiveActivityInfo.hpp"
#include "src/live/NSArrayBpValid.hpp"
#include "tests/support/AppTest.hpp"

namespace live_records {

// Checks how live-show activities are timed, looked up, copied and read from dictionaries, all on
// plain objects without a server. The helpers build an auction from time texts and, if wanted, a
// notice with a window of its own. Most tests set the device's clock and then ask for the state
// with an offset that stands for the server's lead over it. An activity keeps the dates it has
// read from its texts, which matters for the order of calls in the copy test.
constexpr const char* kZone = "Asia/Shanghai";

class LiveActivityRecordsTest : public zt::AppTest {
 protected:
  // The rows below expect intervals exact to the second, so the clock must not run on during a
  // test, and the device must share the zone the moments are written in.
  void SetUp() override {
    zt::AppTest::SetUp();
    fnd::DateFormat::setDeviceZone(kZone);
    useManualClock();
  }
  // Moves the device's clock to the moment ("yyyy-MM-dd HH:mm:ss" in the test's zone).
  static void at(const std::string& moment) {
    fnd::Clock::set(*fnd::DateFormat::parse(moment, "yyyy-MM-dd HH:mm:ss", kZone));
  }
  // An auction announced at `pre`, bidding from `start` to `end`, with a notice of its own.
  static std::shared_ptr<LiveActivityInfo> auction(const std::string& id, const std::string& pre,
                                                   const std::string& start, const std::string& end,
                                                   fnd::Json notice = nullptr) {
    // The start and end are texts on the activity itself, while the announcement time sits in its
    // ext. Taking the ext away therefore also takes away the moment the activity begins to count
    // from.
    auto a = std::make_shared<LiveActivityInfo>();
    a->setActivityId(id);
    a->setStartTime(start);
    a->setEndTime(end);
    a->setExt(LiveActivityEXT::moreInfoWithDictionary(
        {{"preTime", pre}, {"frequency", "1"}, {"stepSize", "17"}},
        ActivityRules::moreInfoWithDictionary({{"tab1", "活动规则"}, {"tab1Msg", "每人限出价一次"}}),
        CommodityInfo::moreInfoWithDictionary({{"name", "蓝牙耳机"}, {"id", "g-1"}, {"price", "29900"}})));
    // Without a notice argument the activity has no notice at all, which is different from having
    // one that is not on.
    if (!notice.is_null()) {
      auto n = std::make_shared<LiveActivityNotice>();
      n->setupWithDictionary(notice);
      a->setNotice(n);
    }
    return a;
  }
  static fnd::Json noticeFrom(const std::string& start, const std::string& end, const std::string& title) {
    // The extra braces around the item make `data` a list holding one dictionary, the shape a
    // notice is read from.
    return {{"name", "公告"}, {"data", {{{"title", title}, {"startTime", start}, {"endTime", end}}}}};
  }
};

TEST_F(LiveActivityRecordsTest, StateAndValidityFollowTheServersClock) {
  // `state` is 0 before the announcement, 1 until bidding starts, 2 while it runs and 3 after its
  // end. `sinceStart` is negative before the start. `toBoundary` counts down to the start in state
  // 1 and to the end in state 2. Outside the valid states both are 0.
  struct Row {
    const char* device;  // the device's clock
    double offset;       // the server's clock minus the device's
    long state;
    bool valid;
    double sinceStart;
    double toBoundary;
  };
  // The offset is added to the device's clock: 09:07:30 plus 3600 seconds is 10:07:30, 150 seconds
  // after the start and 150 before the end. A boundary moment still belongs to the state before
  // it, so 10:00:00 gives 0, 10:05:00 gives 1 and 10:10:00 gives 2. The last row reads 11:00:01
  // and has ended, although the device's clock alone would say announced.
  const Row rows[] = {
      {"2026-03-02 10:00:00", 0, 0, false, 0, 0},    {"2026-03-02 10:00:01", 0, 1, true, -299, 299},
      {"2026-03-02 10:05:00", 0, 1, true, 0, 0},     {"2026-03-02 10:07:30", 0, 2, true, 150, 150},
      {"2026-03-02 10:10:00", 0, 2, true, 300, 0},   {"2026-03-02 10:10:01", 0, 3, false, 0, 0},
      {"2026-03-02 09:00:00", 3600, 0, false, 0, 0}, {"2026-03-02 09:00:01", 3600, 1, true, -299, 299},
      {"2026-03-02 09:05:00", 3600, 1, true, 0, 0},  {"2026-03-02 09:07:30", 3600, 2, true, 150, 150},
      {"2026-03-02 09:10:00", 3600, 2, true, 300, 0}, {"2026-03-02 09:10:01", 3600, 3, false, 0, 0},
      {"2026-03-02 10:00:01", 3600, 3, false, 0, 0},
  };
  // One record through every row: the dates it keeps after the first call stay right.
  auto a = auction("act-1", "2026-03-02 10:00:00", "2026-03-02 10:05:00", "2026-03-02 10:10:00");
  // The rows also go back in server time, from 10:10:01 to 10:00:00, so the state has to be worked
  // out anew on each call and must not stick at ended.
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.device) + " offset " + std::to_string(r.offset));
    at(r.device);
    EXPECT_EQ(a->stateWithTimeOffset(r.offset), r.state);
    EXPECT_EQ(a->isValidWithTimeOffset(r.offset), r.valid);
    EXPECT_DOUBLE_EQ(a->startTimeIntervalWithTimeOffset(r.offset), r.sinceStart);
    EXPECT_DOUBLE_EQ(a->endTimeIntervalWithTimeOffset(r.offset), r.toBoundary);
  }
}

TEST_F(LiveActivityRecordsTest, WhatIsNeverValid) {
  at("2026-03-02 10:07:30");  // bidding runs for the times below
  auto noRules = auction("a", "2026-03-02 10:00:00", "2026-03-02 10:05:00", "2026-03-02 10:10:00");
  // The announcement time goes with the ext, so the activity is left with a start and an end only.
  noRules->setExt(nullptr);
  auto emptyPre = auction("b", "", "2026-03-02 10:05:00", "2026-03-02 10:10:00");
  auto unreadablePre = auction("c", "soon", "2026-03-02 10:05:00", "2026-03-02 10:10:00");
  auto unreadableEnd = auction("d", "2026-03-02 10:00:00", "2026-03-02 10:05:00", "later");
  // Each of these has a start in the past, and all but one an end still to come, so it is the
  // missing or unreadable time that makes it invalid.
  for (const auto& a : {noRules, emptyPre, unreadablePre, unreadableEnd}) {
    SCOPED_TRACE(*a->activityId());
    EXPECT_FALSE(a->isValidWithTimeOffset(0));
  }
  EXPECT_EQ(noRules->stateWithTimeOffset(0), 0) << "no pre-time to count from";
  EXPECT_EQ(unreadableEnd->stateWithTimeOffset(0), 0) << "no end to tell bidding from ended";
  EXPECT_DOUBLE_EQ(unreadableEnd->endTimeIntervalWithTimeOffset(0), 0);

  // A notice item follows the same rule: its start has passed, but without a readable end it is
  // not shown.
  LiveActivityNoticeItem item;
  item.setupWithDictionary({{"startTime", "2026-03-02 10:00:00"}, {"endTime", "never"}});
  EXPECT_FALSE(item.isValidWithTimeOffset(0));
}

TEST_F(LiveActivityRecordsTest, LookupsTakeTheEarliestValidActivityAndAWholeNotice) {
  at("2026-03-02 10:07:30");
  // At 10:07:30 this window has not opened yet, while the next one has been open since 10:00:00.
  const auto quiet = noticeFrom("2026-03-02 11:00:00", "2026-03-02 11:30:00", "later today");
  const auto live = noticeFrom("2026-03-02 10:00:00", "2026-03-02 10:30:00", "now");
  auto ended = auction("ended", "2026-03-02 09:00:00", "2026-03-02 09:05:00", "2026-03-02 09:10:00", live);
  auto first = auction("first", "2026-03-02 10:00:00", "2026-03-02 10:05:00", "2026-03-02 10:10:00", quiet);
  auto second = auction("second", "2026-03-02 10:01:00", "2026-03-02 10:06:00", "2026-03-02 10:20:00", live);
  const NSArrayBpValid::Activities list = {ended, first, second};

  // Both `first` and `second` are valid at this moment. The result is `first`, which stands
  // earlier in the list and was also announced earlier.
  EXPECT_EQ(NSArrayBpValid::validActivityInfoWithTimeOffset(list, 0), first);
  // The ended activity's notice is still on: notices keep their own windows.
  EXPECT_EQ(NSArrayBpValid::validNoticeWithTimeOffset(list, 0), ended->notice());
  // Here `first` is passed over although its auction is running, because its notice only starts at
  // 11:00:00. The lookup hands back the very notice object of `second`, not just the matching
  // item.
  EXPECT_EQ(NSArrayBpValid::validNoticeWithTimeOffset({first, second}, 0), second->notice());
  EXPECT_EQ(second->notice()->validNoticeItemWithTimeOffset(0)->title(), "now");
  // A valid activity is not enough: with no notice on, the result is empty.
  EXPECT_FALSE(NSArrayBpValid::validNoticeWithTimeOffset({first}, 0));
  EXPECT_FALSE(NSArrayBpValid::validActivityInfoWithTimeOffset({}, 0));
  EXPECT_FALSE(NSArrayBpValid::validActivityInfoWithTimeOffset({ended}, 0));
}

TEST_F(LiveActivityRecordsTest, ACopyIsDeepAndReadsItsTimesAgain) {
  at("2026-03-02 10:07:30");
  auto original = auction("act-1", "2026-03-02 10:00:00", "2026-03-02 10:05:00", "2026-03-02 10:10:00",
                          noticeFrom("2026-03-02 10:00:00", "2026-03-02 10:30:00", "开抢啦"));
  // This call has to come before the start is changed, since it makes the original read its times
  // and keep them.
  ASSERT_EQ(original->stateWithTimeOffset(0), 2);
  original->setStartTime("2026-03-02 10:09:00");  // the original keeps the start it read

  auto copy = original->copy();
  EXPECT_EQ(original->stateWithTimeOffset(0), 2);
  // At 10:07:30 the kept start of 10:05:00 means bidding for the original. The copy takes the
  // changed text, 10:09:00, and so is still waiting for its start. If the kept dates were copied
  // along, it would answer 2.
  EXPECT_EQ(copy->stateWithTimeOffset(0), 1) << "the copy reads its own texts";

  // One field is changed in each nested object of the copy: goods, rules, ext and notice item. Any
  // object still shared between the two would show the new text in the original below.
  copy->ext()->commodityInfo()->setName("换了");
  copy->ext()->rules()->setTab1("换了");
  copy->ext()->setPreTime("换了");
  copy->notice()->data()[0]->setTitle("换了");
  EXPECT_EQ(original->ext()->commodityInfo()->name(), "蓝牙耳机");
  EXPECT_EQ(original->ext()->rules()->tab1(), "活动规则");
  EXPECT_EQ(original->ext()->preTime(), "2026-03-02 10:00:00");
  EXPECT_EQ(original->notice()->data()[0]->title(), "开抢啦");
  EXPECT_EQ(copy->ext()->rules()->tab1Msg(), "每人限出价一次");
}

TEST_F(LiveActivityRecordsTest, ReadingNoticesAndGoods) {
  // Set before the notice is read, because a cover given as a relative path is completed with this
  // base.
  fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.example/");
  LiveActivityNotice notice;
  notice.setupWithDictionary({{"name", "公告"},
                              {"data",
                               {{{"title", "a"}, {"cover", "pic/1.jpg"}, {"activityid", "act-9"}},
                                fnd::Json::object(),
                                "text",
                                {{"title", "b"}, {"cover", "https://cdn.example/2.jpg"}},
                                {{"title", "c"}}}}});
  ASSERT_EQ(notice.data().size(), 3u) << "the empty dictionary and the text are skipped";
  // The relative path gets the base put in front, while a full address stays as it came. An item
  // without a cover gets none, rather than the bare base.
  EXPECT_EQ(notice.data()[0]->cover(), "http://img.example/pic/1.jpg");
  // The service spells this key `activityid`, without a capital letter.
  EXPECT_EQ(notice.data()[0]->activityId(), "act-9");
  EXPECT_EQ(notice.data()[1]->cover(), "https://cdn.example/2.jpg");
  EXPECT_FALSE(notice.data()[2]->cover());

  auto goods = CommodityInfo::moreInfoWithDictionary(
      {{"name", "耳机"}, {"id", 501}, {"description", "降噪"}, {"pic", "http://p/1.png"}, {"price", 29900}, {"count", "3"}});
  ASSERT_TRUE(goods);
  // The id and the price were sent as numbers and come out as text, the same as the count that was
  // already text.
  EXPECT_EQ(goods->cid(), "501");
  EXPECT_EQ(goods->price(), "29900");
  EXPECT_EQ(goods->countC(), "3");
  // A null, an empty dictionary, a list and a plain text all give no object, so callers have to
  // expect an empty result from each of these readers.
  for (const fnd::Json& unusable : {fnd::Json(nullptr), fnd::Json::object(), fnd::Json::array({1}), fnd::Json("x")}) {
    EXPECT_FALSE(CommodityInfo::moreInfoWithDictionary(unusable)) << unusable;
    EXPECT_FALSE(ActivityRules::moreInfoWithDictionary(unusable)) << unusable;
    EXPECT_FALSE(LiveActivityInfo::moreInfoWithDictionary(unusable)) << unusable;
    EXPECT_FALSE(LiveActivityEXT::moreInfoWithDictionary(unusable, nullptr, nullptr)) << unusable;
  }
  const std::string text = goods->debugDescription();
  // Only the part from `>` on is compared. What comes before it in the description is left open.
  EXPECT_NE(text.find(">,name: 耳机,descriptionC: 降噪,cid: 501,price: 29900,countC:3,pic:http://p/1.png,"),
            std::string::npos)
      << text;
}

}  // namespace live_records
