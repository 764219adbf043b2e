/*
 * Drives the address model through list, create, update and delete requests against the fixture's
 * server, then checks the parameters sent, the records read back and how refusals reach blocks and
 * toasts. Replies arrive later, so a test starts a request, calls waitUntilIdle, and then looks at
 * the blocks, the journal of calls or the toast. The helpers list() and change() wrap that
 * sequence and expect one block to run. The server keeps its addresses between requests within a
 * test, beginning with two, so the later counts and indexes depend on the order of the changes
 * before them.
 */
#include <gtest/gtest.h>

#include "src/commerce/MyAddressModel.hpp"
#include "tests/src/commerce/ShopFixture.hpp"

namespace {

using shopt::Outcome;
using shopt::ShopFixture;
using AddressList = MyAddressModel::AddressList;

class AddressModelTest : public ShopFixture {
 protected:
  // An expectation does not stop the helper, so without a finished reply it returns an empty list
  // rather than casting a result that was never set.
  AddressList list() {
    Outcome out;
    // This temporary model is destroyed before the wait begins, so the request has to complete
    // without its sender.
    MyAddressModel().requestData(out.finish(), out.fail());
    waitUntilIdle();
    EXPECT_EQ(out.finished, 1);
    return out.finished ? std::any_cast<AddressList>(out.result) : AddressList{};
  }
  // Sends one of the three changes and returns the failure, if any.
  std::optional<ServiceError> change(const std::function<void(MyAddressModel&, DataFinishedBlock, DataFailedBlock)>& op) {
    std::optional<ServiceError> error;
    // Both blocks raise the same count: 1 means that either success or failure was reported, once.
    // Neither, both or a repeat fails the check.
    int blocks = 0;
    MyAddressModel sender;
    op(
        sender, [&](const fnd::Json&) { ++blocks; },
        [&](const std::optional<ServiceError>& e) {
          ++blocks;
          error = e;
        });
    // The blocks refer to this function's locals, so they must have run before it returns.
    waitUntilIdle();
    EXPECT_EQ(blocks, 1);
    return error;
  }
  // addressNo is left at its default, as for an address the server has not numbered yet.
  static std::shared_ptr<MyAddressModel> record(bool isDefault) {
    auto a = std::make_shared<MyAddressModel>();
    a->userName = "王小二";
    a->phone = "13611112222";
    a->provinceName = "四川省";
    a->cityName = "成都市";
    a->areaName = "武侯区";
    a->address = "天府大道100号";
    a->isDefault = isDefault;
    return a;
  }
};

TEST_F(AddressModelTest, TheListReadsTheUsersAddresses) {
  auto addresses = list();
  auto sent = calls(MyAddressModel::kListFunction);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.at("page"), "1");
  EXPECT_EQ(sent[0].params.at("pageSize"), "100");
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[0]->addressNo, "A1001");
  EXPECT_TRUE(addresses[0]->isDefault);
  EXPECT_EQ(addresses[0]->userId, 1001);
  EXPECT_EQ(addresses[0]->provinceName, "北京市");
  EXPECT_EQ(addresses[0]->phone, "13800001111");
  EXPECT_FALSE(addresses[1]->isDefault);
  EXPECT_EQ(addresses[1]->provinceName, "广东省") << "the key with a leading blank";
  EXPECT_EQ(addresses[1]->areaName, "南山区");
}

TEST_F(AddressModelTest, ListReplies) {
  struct Case {
    const char* body;
    std::vector<std::string> provinces;
  } cases[] = {
      {"{}", {}},  // no code is a success: an empty list, so that the screens stop waiting
      {R"({"code": 0})", {}},
      {R"({"code": 0, "info": {}})", {}},
      {R"({"code": 0, "info": {"result": {"a": 1}}})", {}},
      {R"({"code": 0, "info": {"result": [{" provinceName": "江苏省"}, {" provinceName": "江苏省",
          "provinceName": "上海市"}, 5, {"provinceName": null, " provinceName": "湖南省"}]}})",
       {"江苏省", "上海市", "湖南省"}},
  };
  // In the last body four entries give three addresses: the key with the blank is read when it
  // stands alone, the plain key wins when both are there, the number 5 is dropped, and a null
  // plain key falls back to the one with the blank.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    answer(MyAddressModel::kListFunction, c.body);
    std::vector<std::string> provinces;
    for (auto& a : list()) provinces.push_back(a->provinceName);
    EXPECT_EQ(provinces, c.provinces);
  }
  // The flag is read from a boolean, a string or a number, and userId from a string. An empty
  // object still makes a record with default values, unlike the bare number above.
  auto flags = MyAddressModel::jiexishuju(
      *fnd::json::parse(R"([{"isDefault": true, "userId": "12"}, {"isDefault": "0"}, {"isDefault": 1}, {}])"));
  ASSERT_EQ(flags.size(), 4u);
  EXPECT_TRUE(flags[0]->isDefault);
  EXPECT_EQ(flags[0]->userId, 12);
  EXPECT_FALSE(flags[1]->isDefault);
  EXPECT_TRUE(flags[2]->isDefault);
  EXPECT_FALSE(flags[3]->isDefault);
  EXPECT_EQ(flags[3]->addressNo, "");
}

TEST_F(AddressModelTest, CreateUpdateAndDeleteSendTheirKeys) {
  for (bool isDefault : {true, false}) {
    SCOPED_TRACE(isDefault);
    // Cleared on each pass, so that at(0) below is this pass's create request and not the previous
    // one.
    server->journal().clear();
    auto a = record(isDefault);
    EXPECT_FALSE(change([&](MyAddressModel& m, DataFinishedBlock done, DataFailedBlock failed) {
      m.addPersonInformationToServerWithAddressModel(*a, done, failed);
    }));
    auto created = calls(MyAddressModel::kCreateFunction).at(0).params;
    EXPECT_EQ(created.at("area"), "武侯区");
    EXPECT_EQ(created.at("areaName"), "武侯区");
    EXPECT_EQ(created.at("username"), "王小二");
    EXPECT_EQ(created.at("provinceName"), "四川省");
    EXPECT_EQ(created.at("cityName"), "成都市");
    EXPECT_EQ(created.at("address"), "天府大道100号");
    EXPECT_EQ(created.at("phone"), "13611112222");
    EXPECT_EQ(created.at("isdefault"), isDefault ? "1" : "0");
    EXPECT_FALSE(created.count("addressNo"));
  }
  // Two addresses from the start and two from the loop make 4, so index 2 is past the original
  // ones.
  auto all = list();
  ASSERT_EQ(all.size(), 4u);
  auto mine = all[2];
  EXPECT_EQ(mine->provinceName + mine->cityName + mine->areaName + mine->address, "四川省成都市武侯区天府大道100号");

  mine->areaName = "锦江区";
  mine->isDefault = false;
  EXPECT_FALSE(change([&](MyAddressModel& m, DataFinishedBlock done, DataFailedBlock failed) {
    m.updatePersonInfomationToServerWithAddressModel(*mine, done, failed);
  }));
  auto updated = calls(MyAddressModel::kUpdateFunction).at(0).params;
  EXPECT_EQ(updated.at("areaName"), "锦江区");
  EXPECT_EQ(updated.at("addressNo"), mine->addressNo);
  EXPECT_EQ(updated.at("isdefault"), "0");
  // An update names the district under areaName alone, while a create sends it under area as well.
  EXPECT_FALSE(updated.count("area"));
  // Read again from the server: the change was stored and the address kept its place.
  EXPECT_EQ(list()[2]->areaName, "锦江区");

  EXPECT_FALSE(change([&](MyAddressModel& m, DataFinishedBlock done, DataFailedBlock failed) {
    m.deletePersonInfomationToServerWithPersonAddressNo(mine->addressNo, done, failed);
  }));
  EXPECT_EQ(calls(MyAddressModel::kDeleteFunction).at(0).params.at("addressNo"), mine->addressNo);
  EXPECT_EQ(list().size(), 3u);
}

// The service's refusals reach the failed block and show as a toast, with or without a block.
TEST_F(AddressModelTest, RefusalsAreHandedOnAndShown) {
  // Seven digits instead of eleven, which the server refuses.
  auto badPhone = record(false);
  badPhone->phone = "1361111";
  auto unknown = record(false);
  unknown->addressNo = "A0";
  struct Case {
    const char* name;
    std::function<void(MyAddressModel&, DataFinishedBlock, DataFailedBlock)> op;
    std::string msg;
  } cases[] = {
      {"short phone",
       [&](MyAddressModel& m, DataFinishedBlock d, DataFailedBlock f) {
         m.addPersonInformationToServerWithAddressModel(*badPhone, d, f);
       },
       "手机号码格式不正确"},
      {"unknown update",
       [&](MyAddressModel& m, DataFinishedBlock d, DataFailedBlock f) {
         m.updatePersonInfomationToServerWithAddressModel(*unknown, d, f);
       },
       "收货地址不存在"},
      {"unknown delete",
       [&](MyAddressModel& m, DataFinishedBlock d, DataFailedBlock f) {
         m.deletePersonInfomationToServerWithPersonAddressNo("A0", d, f);
       },
       "收货地址不存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes down the previous toast, so the text read below belongs to this request.
    ui::ProgressHUD::hideAllHUDsForView(window(), false);
    auto error = change(c.op);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription, c.msg);
    EXPECT_EQ(windowHudText(), c.msg);
    // Without a failed block the toast still shows.
    ui::ProgressHUD::hideAllHUDsForView(window(), false);
    MyAddressModel sender;
    // The model has to cope with empty blocks here, as calling an empty std::function throws.
    c.op(sender, nullptr, nullptr);
    waitUntilIdle();
    EXPECT_EQ(windowHudText(), c.msg);
  }
  // Three cases sent twice make six refused requests, and none of them added or removed an
  // address.
  EXPECT_EQ(list().size(), 2u);
}

// Unlike the three changes, a list request without blocks fails silently.
TEST_F(AddressModelTest, AListFailureShowsOnlyWhenAFailedBlockWasGiven) {
  answer(MyAddressModel::kListFunction, R"({"code": 4600, "msg": "地址服务维护中"})");
  MyAddressModel().requestData(nullptr, nullptr);
  waitUntilIdle();
  EXPECT_EQ(windowHudCount(), 0);

  answer(MyAddressModel::kListFunction, R"({"code": 4600, "msg": "地址服务维护中"})");
  Outcome out;
  MyAddressModel().requestData(out.finish(), out.fail());
  waitUntilIdle();
  EXPECT_EQ(out.failed, 1);
  EXPECT_EQ(windowHudText(), "地址服务维护中");
}

// The second call with type 1 must not append again: two rows, not four. Type 2 is stored but
// leaves the rows as they are.
TEST(AddressRowsTest, ShowTypeOneLaysOutTwoRowsOnce) {
  MyAddressModel a;
  a.setShowType(1);
  a.setShowType(1);
  const std::vector<std::string> kinds{"OrderInfoTableViewCell1", "WuLiuInfoTableViewCell1"};
  const std::vector<std::string> heights{"44", "80"};
  EXPECT_EQ(a.cellIdentifier, kinds);
  EXPECT_EQ(a.cellHeight, heights);
  a.setShowType(2);
  EXPECT_EQ(a.showType(), 2);
  EXPECT_EQ(a.cellIdentifier, kinds);
  EXPECT_EQ(a.cellHeight, heights);
  MyAddressModel fresh;
  EXPECT_EQ(fresh.showType(), 0);
  EXPECT_TRUE(fresh.cellIdentifier.empty());
}

}  // namespace
