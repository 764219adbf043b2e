/*
 * Runs the coupon model's requests against the test service and checks what is sent and what the
 * caller hears. A request takes the finish and fail callbacks of an Outcome; after the service has
 * gone quiet, the Outcome tells how often each ran, with which result or error. A list comes back
 * as a type-erased shared list, from which the model's static functions read the header with the
 * total and the coupon records. The model is made anew for each request, while the service's
 * coupons and the journal last through a test, so later steps build on earlier ones. Parsing and
 * copying a single record are tested without the service.
 */
#include <gtest/gtest.h>

#include "src/commerce/DHItemDownLoadModel.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

using shopt::Outcome;
using shopt::ShopFixture;
using ItemList = DHItemDownLoadModel::ItemList;

class CouponModelTest : public ShopFixture {
 protected:
  std::shared_ptr<DHItemDownLoadModel> model() {
    auto m = std::make_shared<DHItemDownLoadModel>();
    m->typeStr = "1";
    return m;
  }
  // Waits before returning, so both callbacks have had their turn while the Outcome they report to
  // is still in scope.
  Outcome list() {
    Outcome out;
    model()->requestData(out.finish(), out.fail());
    waitUntilIdle();
    return out;
  }
  // The cast must name the exact type that was stored. An empty result, as after a failure, makes
  // it throw, so this and total are meant for a list that finished with a value.
  static std::vector<std::string> codes(const Outcome& out) {
    std::vector<std::string> found;
    for (auto& item : DHItemDownLoadModel::records(*std::any_cast<std::shared_ptr<ItemList>>(out.result)))
      found.push_back(item->infoCodeStr);
    return found;
  }
  static std::string total(const Outcome& out) {
    return DHItemDownLoadModel::header(*std::any_cast<std::shared_ptr<ItemList>>(out.result))->totalStr;
  }
};

// The list first asks the service to issue what is due, then searches; a new account gets its
// welcome coupon once.
TEST_F(CouponModelTest, TheListIssuesThenSearchesTheUsersCoupons) {
  auto first = list();
  ASSERT_EQ(first.finished, 1);
  EXPECT_EQ(first.failed, 0);
  // The order matters: the due coupon has to be issued before the search, or the first list would
  // miss it. Here the fifth record is that coupon, and a second list still counts five.
  EXPECT_EQ(functions(), (std::vector<std::string>{"getBandCoupon", "searchCoupon"}));
  EXPECT_EQ(calls("getBandCoupon")[0].params.at("channelNo"), "5");
  auto search = calls("searchCoupon")[0].params;
  EXPECT_EQ(search.at("type"), "1");
  EXPECT_EQ(search.at("count"), "20");
  EXPECT_EQ(search.at("start"), "0");
  EXPECT_EQ(total(first), "5");
  auto items = DHItemDownLoadModel::records(*std::any_cast<std::shared_ptr<ItemList>>(first.result));
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0]->infoFreeStr, "50");
  EXPECT_EQ(items[0]->infoScopeStr, "1");
  EXPECT_TRUE(items[0]->valid());
  EXPECT_EQ(items[1]->infoFreeStr, "1999");
  EXPECT_FALSE(items[2]->valid()) << "a used coupon";
  EXPECT_EQ(items[3]->infoStratStr, "下周一") << "dates are carried as they come";
  EXPECT_TRUE(items[4]->valid()) << "the coupon just issued";
  EXPECT_EQ(codes(list()).size(), 5u) << "issued once";
}

// The total is kept as text whether it comes as 3 or "2", and a missing or null one becomes empty.
// Entries that are not objects are skipped, so 7 and "y" drop out between X and Z, and records
// that are no array give no coupons. A reply of {} still finishes, but without a value.
TEST_F(CouponModelTest, SearchRepliesAsHeaderAndRecords) {
  struct Case {
    const char* body;
    bool value;
    std::string total;
    std::vector<std::string> codes;
  } cases[] = {
      {R"({"code": 0, "info": {"total": 3, "records": [{"code": "B"}, {"code": "A"}]}})", true, "3", {"B", "A"}},
      {R"({"code": 0, "info": {"total": null}})", true, "", {}},
      {R"({"code": 0, "info": {"total": "2", "records": [{"code": "X"}, 7, "y", {"code": "Z"}]}})", true, "2",
       {"X", "Z"}},
      {R"({"code": 0, "info": {"records": {"code": "X"}}})", true, "", {}},
      {"{}", false, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer("searchCoupon", c.body);
    Outcome out;
    auto m = model();
    m->searchQiangPaiQuan(out.finish(), out.fail());
    waitUntilIdle();
    ASSERT_EQ(out.finished, 1);
    ASSERT_EQ(out.result.has_value(), c.value);
    // There is nothing to unpack without a value; the casts below would throw.
    if (!c.value) continue;
    EXPECT_EQ(total(out), c.total);
    EXPECT_EQ(codes(out), c.codes);
    // Compares the pointers, so it shows that the caller and the model share one list and not two
    // equal ones.
    EXPECT_EQ(std::any_cast<std::shared_ptr<ItemList>>(out.result), m->ItemArr) << "the model keeps the parse";
  }
}

// The status may come as a number or as text, and 1 is accepted in both forms. Missing, null and
// the other values tried make the coupon unusable, and a copy must judge the same.
TEST(CouponRecordTest, UsableOnlyWithStatusOne) {
  struct Case {
    const char* coupon;
    bool valid;
  } cases[] = {
      {R"({"status": 2})", false}, {R"({"status": "0"})", false}, {R"({})", false},
      {R"({"status": null})", false}, {R"({"status": "1"})", true}, {R"({"status": 1})", true},
  };
  for (const auto& c : cases) {
    auto record = DHItemModel::fromReply(*fnd::json::parse(c.coupon), true);
    EXPECT_EQ(record->valid(), c.valid) << c.coupon;
    EXPECT_EQ(record->copy()->valid(), c.valid) << c.coupon;
  }
  DHItemModel item;
  item.codeStr = "c";
  item.msgStr = "m";
  item.infoEndStr = "e";
  auto copy = item.copy();
  // Changing the original after the copy shows that the copy holds its own text.
  item.codeStr = "changed";
  EXPECT_EQ(copy->codeStr, "c");
  EXPECT_EQ(copy->msgStr, "m");
  EXPECT_EQ(copy->infoEndStr, "e");
}

// Whatever becomes of getBandCoupon, only the search's outcome reaches the caller; a log-in
// request answered by a notification ends the list there.
TEST_F(CouponModelTest, TheFirstRequestsOutcomeDecidesOnlyWhetherTheSearchIsSent) {
  // Both bodies are optional for different reasons: no band body cuts the connection, while no
  // search body means that no search is expected at all.
  struct Case {
    const char* name;
    std::optional<std::string> bandBody;  // none: the connection is cut
    std::optional<std::string> searchBody;
    std::vector<std::string> sent;
    int finished;
    int failed;
  } cases[] = {
      {"band cut", std::nullopt, R"({"code": 0, "info": {"total": 0}})", {"getBandCoupon", "searchCoupon"}, 1, 0},
      {"band refused", R"({"code": 4600, "msg": "x"})", R"({"code": 0, "info": {"total": 0}})",
       {"getBandCoupon", "searchCoupon"}, 1, 0},
      {"both fail", R"({"code": 4600, "msg": "x"})", R"({"code": 4601, "msg": "y"})",
       {"getBandCoupon", "searchCoupon"}, 0, 1},
      // The log-in comes first: the caller hears the code, and nothing more is sent.
      {"band needs a log-in", R"({"code": 917, "msg": "请登录"})", std::nullopt, {"getBandCoupon"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->journal().clear();
    // Faults outlast a case, so without this the cut connection of the first one would spoil those
    // after it.
    server->faults().clear();
    if (c.bandBody)
      answer("getBandCoupon", *c.bandBody);
    else
      server->faults().add({.f = "getBandCoupon", .closeAfterBytes = 0});
    if (c.searchBody) answer("searchCoupon", *c.searchBody);
    auto out = list();
    EXPECT_EQ(functions(), c.sent);
    EXPECT_EQ(out.finished, c.finished);
    EXPECT_EQ(out.failed, c.failed);
    if (c.failed) {
      // Where both requests fail, 4601 proves that the search's error was handed on and not the
      // 4600 of the request before it. The log-in code 917 is the one error of the first request
      // that reaches the caller.
      EXPECT_EQ(out.error->code, c.bandBody && c.bandBody->find("917") != std::string::npos ? 917 : 4601);
    }
  }
}

TEST_F(CouponModelTest, ClaimBindAndActivate) {
  // By channel: always coupon type "1", and the whole reply.
  Outcome byChannel;
  auto m = model();
  m->channelNoStr = "live01";
  // Set to something other than "1" on purpose: the request must send "1" all the same, which
  // shows that this field is ignored when claiming by channel.
  m->couponTypeStr = "7";
  m->newgetCouponRequestData(byChannel.finish(), byChannel.fail());
  waitUntilIdle();
  EXPECT_EQ(calls("getCoupon")[0].params.at("couponType"), "1");
  EXPECT_EQ(calls("getCoupon")[0].params.at("channelNo"), "live01");
  ASSERT_EQ(byChannel.finished, 1);
  EXPECT_EQ(std::any_cast<fnd::Json>(byChannel.result)["code"], 0);
  EXPECT_EQ(std::any_cast<fnd::Json>(byChannel.result)["info"]["fee"], 300);

  // By batch: a list of one record.
  Outcome byBatch;
  m = model();
  m->batchIdStr = "B1212";
  m->couponTypeStr = "2";
  m->channelNoStr = "1";
  m->getCouponRequestData(byBatch.finish(), byBatch.fail());
  waitUntilIdle();
  // Claiming by batch calls the same function as claiming by channel, so it is the second entry.
  // Here the coupon type is sent as it was set.
  auto batch = calls("getCoupon")[1].params;
  EXPECT_EQ(batch.at("batchId"), "B1212");
  EXPECT_EQ(batch.at("couponType"), "2");
  auto claimed = std::any_cast<std::shared_ptr<ItemList>>(byBatch.result);
  ASSERT_EQ(claimed->size(), 1u);
  EXPECT_EQ(DHItemDownLoadModel::header(*claimed)->infoFreeStr, "2000");
  EXPECT_EQ(DHItemDownLoadModel::header(*claimed)->infoNameStr, "双十二兑换券");

  // Binding a code hands nothing on, though the reply carries data; a second bind is refused.
  for (int round = 0; round < 2; ++round) {
    Outcome bound;
    m = model();
    m->couponCodeStr = "SHOP8888";
    m->channelNoStr = "1";
    m->bandCouponRequestData(bound.finish(), bound.fail());
    waitUntilIdle();
    EXPECT_EQ(bound.finished, round == 0 ? 1 : 0);
    EXPECT_FALSE(bound.result.has_value());
    EXPECT_EQ(bound.failed, round == 0 ? 0 : 1);
    if (round == 1) {
      EXPECT_EQ(bound.error->localizedDescription, "兑换码无效");
    }
  }
  EXPECT_EQ(calls("bandCoupon")[0].params.at("couponCode"), "SHOP8888");
  EXPECT_EQ(calls("bandCoupon")[0].params.at("channelNo"), "1");

  Outcome active;
  m = model();
  m->couponCodeStr = "QP0050A";
  m->recordid = "r1";
  m->scopeCode = "1";
  m->activeCouponRequestData(active.finish(), active.fail());
  waitUntilIdle();
  EXPECT_EQ(active.finished, 1);
  EXPECT_FALSE(active.result.has_value());
  auto sent = calls("activeCoupon")[0].params;
  EXPECT_EQ(sent.at("recordid"), "r1");
  EXPECT_EQ(sent.at("scopeCode"), "1");

  // The bound coupon is now in the list.
  auto after = list();
  auto items = DHItemDownLoadModel::records(*std::any_cast<std::shared_ptr<ItemList>>(after.result));
  bool found = false;
  // The coupon is recognised by its fee of 888 fen, in a list fetched by a new model, so the
  // binding must have been stored by the service.
  for (auto& item : items) found = found || item->infoFreeStr == "888";
  EXPECT_TRUE(found);
}

}  // namespace
