// The news list: more pages while fewer rows than the reply's total are shown, a pull-down and
// a load at the end that exclude each other, a failed load at the end asked again, the filter
// strip and its "清除筛选"; and the list in a news category, opened and filtered as a person
// would, with its snapshot.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/channel/ZXZiXunViewController.hpp"
#include "src/channel/ZXzixunTableViewCell.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/kit/RightMenuView.hpp"
#include "src/kit/ScreenSectionInfo.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

constexpr const char* kNewsPath = "/clt4/4G/mx7roct/fl/zx/index.json";

class NewsListTest : public ct::ChannelFixture {
 protected:
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    registerHomeScreens();
  }
  // The list as a category's filter child, in a plain parent screen at the root of the window.
  std::shared_ptr<ZXZiXunViewController> embed(const std::string& query, const std::string& description) {
    parent = std::make_shared<ui::ViewController>();
    showRoot(parent);
    auto list = ui::make<ZXZiXunViewController>();
    list->setRequestPath(query);
    list->setScreenDescriptionText(description);
    parent->addChildViewController(list);
    list->view()->setFrame(parent->view()->bounds());
    parent->view()->addSubview(list->view());
    list->reloadData();
    waitForReplies();
    settle();
    // Both page-1 requests of the opening (loading and the parent's reload) are done with.
    server->journal().clear();
    return list;
  }
  void loadMore(const std::shared_ptr<ZXZiXunViewController>& list) {
    list->tableViewDidLoadingMore(*list->AnotherTableView(), *list->AnotherTableView()->loadingMoreControl());
  }
  void pull(const std::shared_ptr<ZXZiXunViewController>& list) {
    list->tableViewDidRefresh(*list->AnotherTableView(), *list->AnotherTableView()->refreshControl());
  }
  void pass(double seconds) {
    settle();
    advance(seconds);
    settle();
    waitForReplies();
    settle();
  }
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& call : calls("programSearch")) pages.push_back(call.params.at("pno"));
    return pages;
  }
  bool hasMore(const std::shared_ptr<ZXZiXunViewController>& list) const {
    return list->AnotherTableView()->loadingMoreControl()->hasMore();
  }

  std::shared_ptr<ui::ViewController> parent;
};

// 21 of the 45 films and there are more; 42; all 45 and there are none; a reply without a total
// stops loading at the end.
TEST_F(NewsListTest, MorePagesWhileFewerRowsThanTheTotal) {
  auto list = embed("categoryId=3", "");
  ASSERT_TRUE(list->AnotherTableView());
  EXPECT_EQ(list->dataArr().size(), 21u);
  EXPECT_TRUE(hasMore(list));
  loadMore(list);
  pass(0.2);
  EXPECT_EQ(list->dataArr().size(), 42u);
  EXPECT_TRUE(hasMore(list));
  loadMore(list);
  pass(0.2);
  EXPECT_EQ(list->dataArr().size(), 45u);
  EXPECT_FALSE(hasMore(list));
  EXPECT_FALSE(list->isLoading());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"2", "3"}));

  // A finger dragging past the end asks as the control does: nothing more after the last page.
  const auto& table = list->AnotherTableView();
  table->layoutIfNeeded();
  table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->frame().height())}, false);
  zt::dragAndRelease(table, {100, 200}, {100, 50});
  pass(0.2);
  EXPECT_EQ(pagesAsked().size(), 2u);

  answerOnce("programSearch", {{"code", 0}, {"info", {{"data", {{{"title", "只一条"}}}}}}});
  list->reloadData();
  pass(0);
  EXPECT_EQ(list->dataArr().size(), 1u);
  EXPECT_FALSE(hasMore(list));
}

// While a load at the end runs, a pull-down is ignored, and the other way round.
TEST_F(NewsListTest, PullAndLoadAtTheEndExcludeEachOther) {
  auto list = embed("categoryId=3", "");
  loadMore(list);
  EXPECT_TRUE(list->isLoading());
  pull(list);
  pass(0.2);
  EXPECT_EQ(list->dataArr().size(), 42u);
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"2"}));

  pull(list);
  EXPECT_TRUE(list->isLoading());
  loadMore(list);
  pass(0.2);
  EXPECT_FALSE(list->isLoading());
  EXPECT_EQ(list->cenModel->currentPage, 1);
  EXPECT_EQ(list->dataArr().size(), 21u);
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"2", "1"}));
}

// A load at the end that fails leaves the page number where it was: the next one asks for the
// same page, and no page is skipped.
TEST_F(NewsListTest, FailedLoadAtTheEndIsAskedAgain) {
  auto list = embed("categoryId=3", "");
  server->faults().add({.f = "programSearch", .body = R"({"code":5,"msg":"服务忙"})"});
  loadMore(list);
  pass(0.2);
  EXPECT_EQ(list->cenModel->currentPage, 1);
  EXPECT_EQ(list->dataArr().size(), 21u);
  EXPECT_FALSE(list->isLoading());
  loadMore(list);
  pass(0.2);
  EXPECT_EQ(list->dataArr().size(), 42u);
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"2", "2"}));
}

// A failed pull-down keeps the rows of its filter. A new filter whose first page fails shows
// none of the old filter's rows under its own description; a pull-down asks for it again.
TEST_F(NewsListTest, AFailedNewFilterShowsNoRowsOfTheOldOne) {
  auto list = embed("categoryId=7", "纪实");
  ASSERT_EQ(list->dataArr().size(), 12u);
  const standin::Fault refused{.f = "programSearch", .body = R"({"code":5,"msg":"服务忙"})"};
  server->faults().add(refused);
  pull(list);
  pass(0);
  EXPECT_EQ(list->dataArr().size(), 12u);

  server->faults().add(refused);
  list->setScreenDescriptionText(std::string("电影"));
  list->setRequestPath(std::string("categoryId=3"));
  list->reloadData();
  pass(0);
  EXPECT_EQ(list->scLabel()->text(), "电影");
  EXPECT_TRUE(list->dataArr().empty());
  EXPECT_EQ(list->AnotherTableView()->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(hasMore(list));
  EXPECT_FALSE(list->isLoading());

  pull(list);
  pass(0);
  EXPECT_EQ(list->dataArr().size(), 21u);
  EXPECT_EQ(calls("programSearch").back().params["categoryId"], "3");
}

// The strip shows the filter; a new filter shows in the same strip. "清除筛选" takes the list off
// its parent, posts the clear notice with the list, and the filter menu goes back to its first
// options. Without a description there is no strip and the list starts at the top.
TEST_F(NewsListTest, ClearFilterDetachesTheListAndClearsTheMenu) {
  auto plain = embed("categoryId=7", "");
  EXPECT_FALSE(plain->headerView());
  EXPECT_EQ(plain->AnotherTableView()->frame().y(), 0);

  auto list = embed("categoryId=7&area=内地", "纪实/内地");
  ASSERT_TRUE(list->headerView());
  EXPECT_EQ(list->scLabel()->text(), "纪实/内地");
  EXPECT_EQ(list->AnotherTableView()->frame().y(), ZXZiXunViewController::kStripHeight);
  list->setScreenDescriptionText(std::string("纪实/港台"));
  list->setRequestPath(std::string("categoryId=7&area=港台"));
  list->reloadData();
  waitForReplies();
  EXPECT_EQ(list->scLabel()->text(), "纪实/港台");

  auto group = std::make_shared<ScreenSectionInfo>();
  group->setupWithDictionary({{"typeName", "地区"}, {"data", {{{"title", "港台"}, {"clickParam", "area=港台"}}}}});
  group->selectedIndex = 1;
  auto menu = ui::make<RightMenuView>(std::vector{group});
  window()->addSubview(menu);
  std::any posted;
  fnd::ObserverBag observers;
  observers.add(ZXZiXunViewController::kClearNotification, [&](const fnd::Notification& n) { posted = n.object; });

  ASSERT_TRUE(zt::tap(list->clearBtn()));
  settle();
  EXPECT_FALSE(list->view()->superview());
  EXPECT_FALSE(list->parentViewController());
  const auto* object = std::any_cast<std::shared_ptr<ui::ViewController>>(&posted);
  const auto* exact = std::any_cast<std::shared_ptr<ZXZiXunViewController>>(&posted);
  EXPECT_TRUE((object && *object == list) || (exact && *exact == list));
  EXPECT_EQ(group->selectedIndex, 0);
  EXPECT_TRUE(menu->isDefaultScreenParameters());
}

// A person opens the news category, picks a filter in its menu, and sees the filtered list with
// the stand-in's pictures over the category's page; "清除筛选" takes it away.
TEST_F(NewsListTest, NewsCategoryShowsTheFilterResults) {
  auto root = std::make_shared<ui::ViewController>();
  showRoot(root);
  auto router = VCAirPort::make();
  router->setPasVC(root);
  router->ticket()->setTitle(std::string("资讯"));
  router->ticket()->setClickProgram(std::string(kNewsPath));
  router->ticket()->setProductID(std::string("111"));
  auto category = std::dynamic_pointer_cast<MasterCategoryViewController>(router->pushVCWithTag(15));
  ASSERT_TRUE(category);
  ASSERT_TRUE(finishTransitions());
  pass(1);
  ASSERT_TRUE(std::dynamic_pointer_cast<ZXZiXunViewController>(category->areaVCs().at("0")));
  ASSERT_EQ(category->rightButtonDataArray().size(), 4u);
  ASSERT_FALSE(category->navigationItem()->rightBarButtonItems().empty());
  ASSERT_TRUE(zt::tap(category->navigationItem()->rightBarButtonItems().front()->customView()));
  pass(0.5);
  auto menu = category->menuView();
  ASSERT_TRUE(menu);
  // 栏目 纪实 (the first option is "全部").
  menu->segmentControlSelectedIndex(*menu->segmentControls()[0], 1);
  pass(0.5);
  category->allClear();
  pass(0.5);
  auto list = std::dynamic_pointer_cast<ZXZiXunViewController>(category->scVC());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->parentViewController(), category);
  ASSERT_TRUE(list->headerView());
  // The category's newest first, which the menu's ordering row starts with.
  EXPECT_EQ(list->scLabel()->text(), "纪实/最新更新");
  ASSERT_EQ(list->dataArr().size(), 12u);
  EXPECT_EQ(calls("programSearch").back().params["categoryId"], "7");
  waitForPictures();
  auto cell = list->AnotherTableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(std::dynamic_pointer_cast<ZXzixunTableViewCell>(cell));
  EXPECT_EQ(zt::textOf(*cell->viewWithTag(ZXzixunTableViewCell::kTitleTag)), "星空观测站");
  auto picture = std::dynamic_pointer_cast<ui::ImageView>(cell->viewWithTag(ZXzixunTableViewCell::kPictureTag));
  ASSERT_TRUE(picture && picture->image());
  EXPECT_NE(picture->image(), ui::Image::named("tujian.png"));
  snapshot("news-filter-results");

  ASSERT_TRUE(zt::tap(list->clearBtn()));
  settle();
  EXPECT_FALSE(list->parentViewController());
  for (const auto& group : category->rightButtonDataArray()) EXPECT_EQ(group->selectedIndex, 0);
}

}  // namespace
