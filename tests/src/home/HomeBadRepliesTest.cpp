// The home screen given pages that are not what they should be, and the screen going away while
// its page, its guard and its live timer are still under way.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"
#include "src/model/MediaCategoryItem.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace ht {
namespace {

class HomeBadRepliesTest : public HomeFixture {
 protected:
  std::shared_ptr<MasterViewController> homeWithPage(const fnd::Json& reply) {
    server->faults().add({.f = "getIndex_v2", .times = 0, .body = reply.dump()});
    auto home = showHome();
    EXPECT_TRUE(runUntil([&] { return home->masterView()->areaItem() != nullptr; }, 10));
    waitForReplies();
    return home;
  }
};

fnd::Json manyItems(int n) {
  fnd::Json items = fnd::Json::array();
  for (int i = 0; i < n; ++i)
    items.push_back({{"title", "节目" + std::to_string(i)}, {"contentId", "zv" + std::to_string(i)}});
  return items;
}

// Sections of the wrong kind, unknown or odd area codes, empty or missing lists, items without
// a design size and a long list: the page lays out with finite, non-negative places, scrolls
// from top to bottom and keeps only the sections that are records.
TEST_F(HomeBadRepliesTest, AMalformedPageStillLaysOut) {
  const fnd::Json reply = {
      {"code", 0},
      {"data",
       fnd::Json::array(
           {"not a section",
            7,
            nullptr,
            {{"index", 1}, {"data", "x"}},
            {{"data", {{"areaCode", "abc"}, {"title", "坏码"}, {"data", manyItems(2)}}}},
            {{"data", {{"areaCode", 999}, {"title", "未知"}, {"data", manyItems(3)}}}},
            {{"data", {{"areaCode", -5}, {"data", manyItems(1)}}}},
            {{"data", {{"areaCode", 1}, {"title", "空焦点"}, {"data", fnd::Json::array()}}}},
            {{"data", {{"areaCode", 73}, {"data", nullptr}}}},
            {{"data", {{"areaCode", 102}, {"title", "空影院"}}}},
            {{"data",
              {{"areaCode", 68}, {"children", fnd::Json::array({{{"data", fnd::Json::array()}}, 3})}}}},
            {{"data",
              {{"areaCode", 124},
               {"title", "分类"},
               {"data", manyItems(1)},
               {"categorys", fnd::Json::array({fnd::Json::object(), {{"children", "x"}}})}}}},
            {{"data", {{"areaCode", 65}, {"data", {{"title", "不是列表"}}}}}},
            {{"data", {{"areaCode", 34}, {"data", fnd::Json::array({{{"startTime", "昨天"}}})}}}},
            {{"data", {{"areaCode", 6}, {"title", "很长"}, {"data", manyItems(1000)}}}}})}};
  auto home = homeWithPage(reply);
  auto collection = home->masterView()->collectionView();
  collection->layoutIfNeeded();
  const ui::Size content = collection->contentSize();
  ASSERT_TRUE(std::isfinite(content.height));
  EXPECT_GT(content.height, 1000 * 137.0);  // the long list, one a row
  for (const auto& a : collection->collectionViewLayout()->layoutAttributesForElementsInRect(
           {0, 0, content.width, content.height})) {
    SCOPED_TRACE(std::to_string(a.indexPath.section) + "," + std::to_string(a.indexPath.row));
    EXPECT_TRUE(std::isfinite(a.frame.origin.y) && std::isfinite(a.frame.size.height));
    EXPECT_GE(a.frame.size.width, 0);
    EXPECT_GE(a.frame.size.height, 0);
  }
  const double page = collection->bounds().size.height;
  for (double y = 0; y < content.height; y += page) {
    collection->setContentOffset({0, y});
    collection->layoutIfNeeded();
  }
  settle();
}

// The screen goes away with a page request in flight and its guard and live timer running: both
// timers stop, the late reply finds nothing to fill, and neither notification reaches it.
TEST_F(HomeBadRepliesTest, NothingRunsForAScreenThatIsGone) {
  auto home = homeWithPage(fnd::Json::object({{"code", 0}, {"data", fnd::Json::array()}}));
  server->faults().clear();
  advance(25);
  waitForReplies();
  const int sent = homeRequests();
  home->loadMasterData();
  const fnd::TimerRef guard = home->timer();
  const fnd::TimerRef live = home->liveTimer();
  ASSERT_TRUE(guard && live);
  std::weak_ptr<MasterViewController> gone = home;
  window()->setRootViewController(nullptr);
  stack.reset();
  home.reset();
  settle();
  ASSERT_TRUE(gone.expired());
  EXPECT_FALSE(guard->isValid());
  EXPECT_FALSE(live->isValid());
  waitForReplies();
  advance(120);
  settle();
  fnd::UserDefaults::standard().setBool("PTUpdates", true);
  fnd::NotificationCenter::defaultCenter().post("updatef5");
  fnd::NotificationCenter::defaultCenter().post("LianXi");
  waitForReplies();
  EXPECT_EQ(homeRequests(), sent + 1);  // the one in flight only
  EXPECT_EQ(calledFunctions().back(), "getIndex_v2");
  EXPECT_TRUE(fnd::UserDefaults::standard().boolForKey("PTUpdates"));
}

}  // namespace
}  // namespace ht
