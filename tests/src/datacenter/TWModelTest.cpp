// The request model base: it sends nothing and answers nothing until a model fills it in.
#include <gtest/gtest.h>

#include "src/datacenter/TWModel.hpp"
#include "src/service/ZEVO_DataManager.hpp"

namespace {

TEST(TWModelTest, TheBaseOperationsReturnAtOnceAndCallNoBlock) {
  TWModel model;
  int calls = 0;
  auto finish = [&](const std::any&) { ++calls; };
  auto failed = [&](const std::optional<ServiceError>&) { ++calls; };
  model.setModelFinishBlock(finish);
  model.setModelFailedBlock(failed);
  model.setConfigBlock([&](const fnd::Json&) { ++calls; });

  model.requestData(finish, failed);
  model.requestData();
  model.refreshData();
  model.getSingalSection(2, finish, failed);

  EXPECT_EQ(calls, 0);
  EXPECT_EQ(model.currentLoadSections(), 0u);
  EXPECT_TRUE(model.sectionArray().empty());
  EXPECT_TRUE(ZEVO_DataManager::sharedDataManager().requestColection().empty());
  EXPECT_TRUE(ZEVO_DataManager::sharedDataManager().cacheRequests().empty());
}

// A model that fills in one form of requestData keeps the other reachable, and its blocks stay
// with it after the caller's copies are gone.
class OnePageModel : public TWModel {
 public:
  using TWModel::requestData;
  void requestData() override {
    if (modelFinishBlock()) modelFinishBlock()(std::string("page of ") + requestPath());
  }
};

TEST(TWModelTest, AModelDeliversThroughTheBlocksItKeeps) {
  OnePageModel model;
  std::string got;
  {
    auto block = [&got](const std::any& result) { got = std::any_cast<std::string>(result); };
    model.setModelFinishBlock(block);
  }
  model.setRequestPath("/clt4/4G/2015mx7r/sfdsy/index.json");
  TWModel& base = model;
  base.requestData();
  EXPECT_EQ(got, "page of /clt4/4G/2015mx7r/sfdsy/index.json");
  got.clear();
  base.requestData(nullptr, nullptr);
  EXPECT_TRUE(got.empty());
}

}  // namespace
