#include <gtest/gtest.h>

#include "src/commerce/MyOrderManager.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

using shopt::Outcome;
using shopt::ShopFixture;
using OrderList = MyOrderManager::OrderList;

class OrderManagerTest : public ShopFixture {
 protected:
  // Sends one list request and returns what its blocks received. The wait comes before the return
  // so that the manager and the outcome are still alive when the reply is handled.
  Outcome fetch(int viewType) {
    Outcome out;
    MyOrderManager manager;
    manager.currentType = viewType;
    manager.requestData(out.finish(), out.fail());
    waitUntilIdle();
    return out;
  }
};

// Each view type asks for its state; the first page of ten is the whole list.
TEST_F(OrderManagerTest, ViewTypeChoosesTheStateAndTheFirstPageIsTheList) {
  struct Case {
    int viewType;
    // nullopt means the parameter must be missing from the request altogether, which is not the
    // same as an empty status.
    std::optional<std::string> status;
    std::vector<int> states;  // of the orders that come, in order
  } cases[] = {
      {0, std::nullopt, {1, 1, 1, 1, 2, 4, 5, 9, 29, 30}},  // fourteen in the book, ten come
      {1, "1", {1, 1, 1, 1}},
      {4, "2", {2, 2}},  // awaiting shipment asks for the paid orders
      {5, "5", {5}},
      {7, std::nullopt, {1, 1, 1, 1, 2, 4, 5, 9, 29, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType);
    // Without this, the calls of earlier cases would be counted too and the check for exactly one
    // request would fail from the second case on.
    server->journal().clear();
    auto out = fetch(c.viewType);
    ASSERT_EQ(out.finished, 1);
    EXPECT_EQ(out.failed, 0);
    auto sent = calls(MyOrderManager::kListFunction);
    ASSERT_EQ(sent.size(), 1u);
    auto status = sent[0].params.find("status");
    EXPECT_EQ(status == sent[0].params.end() ? std::nullopt : std::optional(status->second), c.status);
    EXPECT_EQ(sent[0].params.at("page"), "1");
    EXPECT_EQ(sent[0].params.at("pageSize"), "10");
    EXPECT_EQ(sent[0].params.at("plat"), "32");
    std::vector<int> states;
    for (auto& order : std::any_cast<OrderList>(out.result)) states.push_back(order->status);
    // Compares count and sequence together. View 0 shows one order in state 2 while view 4 brings
    // two, so the second one is among the four orders that the first page leaves out.
    EXPECT_EQ(states, c.states);
  }
}

// The stand-in's orders read as the screens need them: lines, amounts, address, waybill.
TEST_F(OrderManagerTest, OrdersOfTheServiceAreReadWithLinesAddressAndWaybill) {
  auto orders = std::any_cast<OrderList>(fetch(0).result);
  // Stops the test before the fixed positions below, up to index 9, could reach past the end of a
  // shorter list.
  ASSERT_EQ(orders.size(), 10u);
  EXPECT_TRUE(orders[0]->shoopingInfo.empty());
  EXPECT_EQ(orders[0]->amount, orders[0]->totalAmount + 1000) << "freight";
  ASSERT_EQ(orders[3]->shoopingInfo.size(), 5u);
  EXPECT_EQ(orders[3]->shoopingInfo[0]->prodName, "纪念T恤");
  EXPECT_EQ(orders[3]->shoopingInfo[0]->price, 9900);
  // Looks for the path inside the address, so the part before it may differ from run to run.
  EXPECT_NE(orders[3]->shoopingInfo[0]->prodPic.find("/images/goods"), std::string::npos);
  EXPECT_EQ(orders[4]->shoopingInfo[0]->prodCount, 3) << "a count sent as text";
  EXPECT_EQ(orders[6]->wayBillInfo.value("wayBillNo", ""), "SF1020304050");
  ASSERT_TRUE(orders[6]->addressModel);
  EXPECT_EQ(orders[6]->addressModel->userName, "张晓明");
  EXPECT_EQ(orders[6]->addressModel->provinceName, "北京市");
  ASSERT_TRUE(orders[8]->addressModel);
  EXPECT_EQ(orders[8]->addressModel->provinceName, "广东省") << "the key with a leading blank";
  EXPECT_FALSE(orders[9]->addressModel) << "no addressNo";
}

TEST(OrderParseTest, OrdersOfAReply) {
  const auto address = fnd::json::parse(R"({"status": 2, "addressNo": "A9", "anUserName": "收件人",
      "anProvinceName": "浙江省", "anCityName": "杭州市", "anAreaName": "西湖区", "anAddress": "文三路1号",
      "anPhone": "13500000000"})");
  ASSERT_TRUE(address.ok());
  // The parser takes the content of the reply's info, without the code and msg around it. Text
  // that is not JSON is recorded as a failure and parsing goes on with a default value.
  auto parse = [](const std::string& info) {
    auto json = fnd::json::parse(info);
    EXPECT_TRUE(json.ok()) << info;
    return MyOrderManager::jixiDic(json.ok() ? *json : fnd::Json());
  };

  // The address fields lie flat in the order itself, next to its status; the parser gathers them
  // into a separate address record.
  auto one = parse(R"({"result": [)" + fnd::json::dump(*address) + "]}");
  ASSERT_TRUE(one && one->size() == 1);
  const auto& a = (*one)[0]->addressModel;
  ASSERT_TRUE(a);
  EXPECT_EQ(a->addressNo, "A9");
  EXPECT_EQ(a->userName, "收件人");
  EXPECT_EQ(a->provinceName + a->cityName + a->areaName + a->address, "浙江省杭州市西湖区文三路1号");
  EXPECT_EQ(a->phone, "13500000000");

  struct Case {
    const char* name;
    std::string order;
    std::string province;  // "-" for no address record
  } cases[] = {
      {"blank key alone", R"({"status": 1, "addressNo": "A1", " anProvinceName": "江苏省"})", "江苏省"},
      {"both keys", R"({"status": 1, "addressNo": "A1", " anProvinceName": "江苏省", "anProvinceName": "上海市"})",
       "上海市"},
      {"null addressNo", R"({"status": 1, "addressNo": null, "anProvinceName": "上海市", "anUserName": "甲"})", "-"},
      {"no addressNo", R"({"status": 1, "anProvinceName": "上海市"})", "-"},
      {"numeric addressNo", R"({"status": 1, "addressNo": 7, "anProvinceName": "上海市"})", "上海市"},
  };
  // The addressNo decides whether there is a record at all: null or missing gives none even with a
  // province present, while the number 7 is enough. If both province keys come, the one without
  // the blank wins, so 上海市 replaces 江苏省.
  for (const auto& c : cases) {
    auto orders = parse(R"({"result": [)" + c.order + "]}");
    ASSERT_TRUE(orders && orders->size() == 1) << c.name;
    const auto& model = (*orders)[0]->addressModel;
    EXPECT_EQ(model ? model->provinceName : "-", c.province) << c.name;
  }

  // Lines and fields: counts as text, lines that are not dictionaries, nulls, numbers as text.
  auto lines = parse(R"({"result": [{"status": "4", "orderNo": 20261201, "amount": "1050", "createTime": null,
      "wayBillInfo": {"wayBillNo": "YT1"}, "unknownKey": 5, "commodityInfo": [
        {"commodityName": "甲", "count": "3", "price": 250, "picPath": "/p.png", "ext": "红"},
        "not a line", 5, {"commodityName": "乙"}]}]})");
  ASSERT_TRUE(lines && lines->size() == 1);
  const auto& order = *(*lines)[0];
  // Types are converted both ways: the text "4" becomes the number 4, and the number 20261201
  // becomes text. The null createTime reads as an empty string.
  EXPECT_EQ(order.status, 4);
  EXPECT_EQ(order.orderNo, "20261201");
  EXPECT_EQ(order.amount, 1050);
  EXPECT_EQ(order.createTime, "");
  EXPECT_EQ(order.wayBillInfo.value("wayBillNo", ""), "YT1");
  // Of the four entries in commodityInfo, the text and the bare 5 are dropped, which leaves two
  // lines. The second has no count or price and reads 0 for both.
  ASSERT_EQ(order.shoopingInfo.size(), 2u);
  EXPECT_EQ(order.shoopingInfo[0]->prodCount, 3);
  EXPECT_EQ(order.shoopingInfo[0]->price, 250);
  EXPECT_EQ(order.shoopingInfo[0]->otherInfo, "红");
  EXPECT_EQ(order.shoopingInfo[1]->prodCount, 0);
  EXPECT_EQ(order.shoopingInfo[1]->price, 0);

  // Elements that are not orders are skipped; no orders at all is nothing, not an empty list.
  auto skipped = parse(R"({"result": [1, "x", [], {}, null, {"status": 9}]})");
  ASSERT_TRUE(skipped);
  // Six elements go in and one comes out; the empty object is dropped along with those of other
  // types.
  ASSERT_EQ(skipped->size(), 1u);
  EXPECT_EQ((*skipped)[0]->status, 9);
  for (const char* none : {R"({})", R"({"result": []})", R"({"result": null})", R"({"result": {"a": 1}})", "[]"})
    EXPECT_FALSE(parse(none)) << none;
}

// Replies without orders, refusals and a transport failure: the blocks and the toast.
TEST_F(OrderManagerTest, RepliesWithoutOrdersAndFailures) {
  struct Case {
    const char* body;  // nullptr: the connection is cut
    int finished;
    bool orders;
    int failed;
    std::string toast;  // "-": none at all
  } cases[] = {
      {"{}", 1, false, 0, ""},
      {R"({"code": 0, "info": {"result": []}})", 1, false, 0, ""},
      {R"({"code": 0})", 1, false, 0, ""},
      {R"({"code": 4600, "msg": "订单服务维护中"})", 0, false, 1, "订单服务维护中"},
      {R"({"code": 917, "msg": "请重新登录"})", 0, false, 1, "-"},  // the log-in screen says it
      {nullptr, 0, false, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body ? c.body : "cut");
    // Clears the HUD of the previous case, so that a toast found below belongs to this one.
    ui::ProgressHUD::hideAllHUDsForView(window(), false);
    settle();
    if (c.body)
      answer(MyOrderManager::kListFunction, c.body);
    else
      server->faults().add({.f = MyOrderManager::kListFunction, .closeAfterBytes = 0});
    auto out = fetch(0);
    EXPECT_EQ(out.finished, c.finished);
    // A reply without orders still runs the finish block, but with no value in it, so callers must
    // test for a value before casting.
    EXPECT_EQ(out.result.has_value(), c.orders);
    EXPECT_EQ(out.failed, c.failed);
    // An empty toast in the table leaves the HUD unchecked; "-" demands that none is shown.
    if (c.toast == "-") {
      EXPECT_EQ(windowHudCount(), 0);
    } else if (!c.toast.empty()) {
      EXPECT_EQ(windowHudText(), c.toast);
    }
  }
}

TEST_F(OrderManagerTest, PaymentDataIsAskedWithTheOrderAndItsFailureShowsAfterTheBlock) {
  server->faults().add({.f = MyOrderManager::kPaySignFunction,
                        .body = R"({"code": 0, "info": {"sign": "abc", "orderStr": "x=1"}})"});
  std::optional<fnd::Json> reply;
  // The manager is a temporary that is gone when this statement ends, before the wait below, so
  // the blocks have to work without it.
  MyOrderManager().getPaySignWithOrderNo(
      "Z20261200013", "6800", "熊猫毛绒公仔", [&](const fnd::Json& r) { reply = r; },
      [](const std::optional<ServiceError>&) { ADD_FAILURE(); }, 1);
  waitUntilIdle();
  auto sent = calls(MyOrderManager::kPaySignFunction);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ac, "order");
  EXPECT_EQ(sent[0].params.at("orderNo"), "Z20261200013");
  EXPECT_EQ(sent[0].params.at("amount"), "6800");
  EXPECT_EQ(sent[0].params.at("prodName"), "熊猫毛绒公仔");
  EXPECT_EQ(sent[0].params.at("payMode"), "1");
  ASSERT_TRUE(reply);
  // Unlike the list request, which hands over parsed orders, this one passes the reply with its
  // info wrapper still in place.
  EXPECT_EQ((*reply)["info"]["sign"], "abc") << "the whole reply";

  answer(MyOrderManager::kPaySignFunction, R"({"code": 4600, "msg": "订单已支付"})");
  // Starts at -1 so that a block that did not run cannot be mistaken for one that saw no toast.
  int toastsWhenFailed = -1;
  std::optional<ServiceError> error;
  MyOrderManager().getPaySignWithOrderNo(
      "Z1", "1", "甲", [](const fnd::Json&) { ADD_FAILURE(); },
      [&](const std::optional<ServiceError>& e) {
        error = e;
        // Counting inside the block captures the order of events: 0 here and the message on the
        // window after the wait mean that the toast came second.
        toastsWhenFailed = windowHudCount();
      },
      1);
  waitUntilIdle();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 4600);
  EXPECT_EQ(toastsWhenFailed, 0) << "the block first";
  EXPECT_EQ(windowHudText(), "订单已支付");
}

// Closing sends the order's number and account; nothing else the model offers reads a reply.
TEST_F(OrderManagerTest, CloseEndsAnUnpaidOrderAndTheSampleCallsSendTheirFunctions) {
  auto unpaid = std::any_cast<OrderList>(fetch(1).result);
  ASSERT_EQ(unpaid.size(), 4u);
  // Shared by the success and failure blocks of all three calls, so a single run of either kind
  // would show.
  int blocks = 0;
  MyOrderManager manager;
  manager.closeOrder([&](const fnd::Json&) { ++blocks; }, [&](const std::optional<ServiceError>&) { ++blocks; },
                     *unpaid[1]);
  manager.changeOrder([&](const fnd::Json&) { ++blocks; }, [&](const std::optional<ServiceError>&) { ++blocks; },
                      *unpaid[1]);
  manager.createOrder([&](const fnd::Json&) { ++blocks; }, [&](const std::optional<ServiceError>&) { ++blocks; },
                      *unpaid[1]);
  // The calls must have been answered before a count of 0 proves that their replies are ignored.
  waitUntilIdle();
  EXPECT_EQ(blocks, 0);
  auto closed = calls(MyOrderManager::kCloseFunction);
  ASSERT_EQ(closed.size(), 1u);
  // This function's key is written orderno in small letters, unlike the orderNo of the payment
  // data request.
  EXPECT_EQ(closed[0].params.at("orderno"), unpaid[1]->orderNo);
  EXPECT_EQ(closed[0].params.at("accountCode"), unpaid[1]->accountCode);
  EXPECT_EQ(calls("updatePayOrder").size(), 1u);
  EXPECT_EQ(calls("createOrder").size(), 1u);
  // Since closing reports nothing back, its effect is read from a new list: four unpaid orders
  // become three, and the closed one is not among them.
  auto after = std::any_cast<OrderList>(fetch(1).result);
  ASSERT_EQ(after.size(), 3u);
  for (auto& order : after) EXPECT_NE(order->orderNo, unpaid[1]->orderNo);
}

}  // namespace
