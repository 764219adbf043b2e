// The area content screen and the category screen over the stand-in: paging of a search, index
// pages, the live merge of area code 34, the 600 s rule, the generation guard, the page screen
// chosen by product, the drop-down keeping one category screen, the filter page and the bounded
// retry of the filter groups; and a snapshot of a tabbed category screen and of the live tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Files.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/channel/ZXZiXunViewController.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/home/ZEVOLiveViewController.hpp"
#include "src/kit/BPLoadingMoreControl.hpp"
#include "src/model/MediaAreaItem.hpp"
#include "src/model/MediaItem.hpp"
#include "src/model/MediaSectionItemData.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/Replies.hpp"
#include "tools/standin/ServerState.hpp"

namespace ht {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFilmsPath = "/clt4/4G/mx7roct/fl/dy/index.json";
constexpr const char* kDocumentaryPath = "/clt4/4G/mx7roct/fl/jlp/index.json";
constexpr const char* kChannelsPath = "/clt4/4G/2015zbsy/ws/index.json";
constexpr const char* kLiveRecommendPath = "/clt4/4G/2015zbsy/zbtj/index.json";

class CategoryScreensTest : public HomeFixture {
 protected:
  // An area screen for the path as the root of a navigation stack, after its first load.
  std::shared_ptr<MasterAreaViewController> showArea(const std::optional<std::string>& path) {
    auto area = std::dynamic_pointer_cast<MasterAreaViewController>(
        ui::ClassRegistry::makeController("MasterAreaViewController"));
    area->setRequestPath(path);
    stack = ui::make<rotateNaviViewController>(area);
    window()->setRootViewController(stack);
    settle();
    waitForReplies();
    return area;
  }
  // A category screen opened by the router as a click type 3 ticket does, from a plain root.
  std::shared_ptr<MasterCategoryViewController> openCategory(const std::string& path,
                                                             const std::string& product,
                                                             const std::string& title = "分类") {
    if (!stack) {
      root = std::make_shared<ui::ViewController>();
      stack = ui::make<rotateNaviViewController>(root);
      window()->setRootViewController(stack);
      settle();
    }
    auto router = VCAirPort::make();
    router->setPasVC(stack->topViewController());
    router->ticket()->setTitle(title);
    router->ticket()->setClickProgram(path);
    router->ticket()->setProductID(product);
    auto screen = std::dynamic_pointer_cast<MasterCategoryViewController>(router->pushVCWithTag(15));
    pass(1);
    return screen;
  }
  // The home page loaded from the stand-in, scrolled to its first section of the area code:
  // that section's header, or none.
  ui::ViewRef homeSectionHeader(long areaCode) {
    auto home = showHome();
    if (!runUntil([&] { return home->masterView()->areaItem() != nullptr; }, 10)) return nullptr;
    waitForReplies();
    auto collection = home->masterView()->collectionView();
    for (int s = 0; s < collection->numberOfSections(); ++s) {
      if (home->masterView()->tableDataSource()->areaCodeAt(s) != areaCode) continue;
      const auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath({s, 0});
      if (!place) return nullptr;
      collection->setContentOffset({0, place->frame.origin.y - 100});
      collection->layoutIfNeeded();
      settle();
      return collection->supplementaryViewForElementKind(ui::CollectionView::kSectionHeader, s);
    }
    return nullptr;
  }
  void pass(double seconds) {
    settle();
    advance(seconds);
    settle();
    waitForReplies();
  }
  static std::vector<standin::JournalEntry> calls(const std::string& f) {
    std::vector<standin::JournalEntry> out;
    for (const auto& entry : server->journal().entries())
      if (entry.f == f) out.push_back(entry);
    return out;
  }
  static std::vector<std::string> titlesOf(const std::shared_ptr<MediaSectionItemData>& data) {
    std::vector<std::string> out;
    if (data)
      for (const auto& item : data->data()) out.push_back(item->title().value_or(""));
    return out;
  }
  // Serves the content index from the data folder, failing the filter group pages.
  static void failFilterGroups() {
    server->faults().add({.ac = "index",
                          .times = 0,
                          .handler = [](const standin::ServiceCall& call, standin::ServerState& state) {
                            const std::string path = call.param("path");
                            if (path.find("/qt/sx/") != std::string::npos)
                              return standin::errorReply(9, "filter pages are down");
                            auto bytes = fnd::readFile(state.dataDir() / "index" / path.substr(1));
                            if (!bytes) return standin::errorReply(3, "no content");
                            auto page = fnd::json::parse(*bytes);
                            return page ? standin::okReply(*page) : standin::errorReply(3, "no content");
                          }});
  }

  std::shared_ptr<ui::ViewController> root;
};

TEST_F(CategoryScreensTest, SearchPagesAppendAndRefreshReplaces) {
  auto area = showArea("categoryId=3&orderby=createtime");
  ASSERT_TRUE(area->sectionItemData());
  EXPECT_TRUE(area->isSearchType());
  EXPECT_EQ(area->sectionItemData()->total(), 45);
  const auto first = titlesOf(area->sectionItemData());
  ASSERT_EQ(first.size(), 21u);
  EXPECT_TRUE(area->collectionView()->loadingMoreControl()->hasMore());

  // Load more: page 2 appends; a second pull while it runs is ignored.
  area->collectionViewDidLoadingMore(*area->collectionView(), *area->collectionView()->loadingMoreControl());
  EXPECT_TRUE(area->isLoading());
  area->collectionViewDidLoadingMore(*area->collectionView(), *area->collectionView()->loadingMoreControl());
  area->collectionViewDidRefresh(*area->collectionView(), *area->collectionView()->refreshControl());
  pass(0.2);
  EXPECT_EQ(area->cateModel()->currentPage, 2);
  auto searches = calls("programSearch");
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches.back().params["pno"], "2");
  EXPECT_EQ(searches.back().params["categoryId"], "3");
  auto two = titlesOf(area->sectionItemData());
  ASSERT_EQ(two.size(), 42u);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), two.begin()));

  area->collectionViewDidLoadingMore(*area->collectionView(), *area->collectionView()->loadingMoreControl());
  pass(0.2);
  EXPECT_EQ(titlesOf(area->sectionItemData()).size(), 45u);
  EXPECT_FALSE(area->collectionView()->loadingMoreControl()->hasMore());

  // A pull to refresh goes back to page 1 and replaces the list.
  area->collectionViewDidRefresh(*area->collectionView(), *area->collectionView()->refreshControl());
  pass(0.2);
  EXPECT_EQ(calls("programSearch").back().params["pno"], "1");
  EXPECT_EQ(titlesOf(area->sectionItemData()), first);
  EXPECT_TRUE(area->collectionView()->loadingMoreControl()->hasMore());
  EXPECT_FALSE(area->emptyView() && area->emptyView()->superview());
}

// A page that failed is asked for again by the next pull instead of being skipped.
TEST_F(CategoryScreensTest, AFailedPageIsNotSkipped) {
  auto area = showArea("categoryId=3");
  server->faults().add({.f = "programSearch", .status = 503, .body = "down"});
  auto& more = *area->collectionView()->loadingMoreControl();
  area->collectionViewDidLoadingMore(*area->collectionView(), more);
  pass(0.2);
  EXPECT_FALSE(area->isLoading());
  EXPECT_EQ(area->cateModel()->currentPage, 1);
  EXPECT_EQ(titlesOf(area->sectionItemData()).size(), 21u);
  area->collectionViewDidLoadingMore(*area->collectionView(), more);
  pass(0.2);
  EXPECT_EQ(calls("programSearch").back().params["pno"], "2");
  EXPECT_EQ(titlesOf(area->sectionItemData()).size(), 42u);
}

// A new filter's total comes from its own first page, so it pages by its own count.
TEST_F(CategoryScreensTest, EverySearchReplyCarriesItsTotal) {
  auto area = showArea("categoryId=3");
  EXPECT_EQ(area->sectionItemData()->total(), 45);
  area->setRequestPath("categoryId=3&type=动作");
  area->reloadData();
  waitForReplies();
  EXPECT_EQ(area->sectionItemData()->total(), 12);
  EXPECT_EQ(titlesOf(area->sectionItemData()).size(), 12u);
  EXPECT_FALSE(area->collectionView()->loadingMoreControl()->hasMore());

  area->setRequestPath("categoryId=99");
  area->reloadData();
  waitForReplies();
  EXPECT_TRUE(titlesOf(area->sectionItemData()).empty());
  ASSERT_TRUE(area->emptyView());
  EXPECT_TRUE(area->emptyView()->superview());
  EXPECT_EQ(area->emptyView()->text(), "无数据");
  EXPECT_EQ(area->emptyView()->tag(), 10);
}

// A reply of an earlier load (an earlier filter) that comes after a new load started is dropped.
TEST_F(CategoryScreensTest, OnlyTheLatestLoadIsTaken) {
  auto area = showArea("categoryId=5");
  area->setRequestPath("categoryId=7");
  area->reloadData();
  area->setRequestPath("categoryId=3&type=科幻");
  area->reloadData();
  waitForReplies();
  EXPECT_EQ(calls("programSearch").size(), 3u);
  EXPECT_EQ(area->sectionItemData()->total(), 11);
  for (const auto& item : area->sectionItemData()->data())
    EXPECT_NE(item->aspect()->find("科幻"), std::string::npos);
  EXPECT_FALSE(area->isLoading());
}

// An index page is one whole page: load more never asks for it again.
TEST_F(CategoryScreensTest, IndexPagesDoNotPage) {
  auto area = showArea(kDocumentaryPath);
  EXPECT_FALSE(area->isSearchType());
  EXPECT_EQ(titlesOf(area->sectionItemData()).size(), 8u);
  EXPECT_FALSE(area->collectionView()->loadingMoreControl()->hasMore());

  auto none = showArea(std::nullopt);
  EXPECT_FALSE(none->isSearchType());
  EXPECT_EQ(calls("getNewCPSIndex").back().params["path"], "");
}

TEST_F(CategoryScreensTest, LiveChannelsGetTheirProgrammeOnAir) {
  auto area = showArea(kChannelsPath);
  ASSERT_TRUE(area->sectionItemData());
  const auto& items = area->sectionItemData()->data();
  ASSERT_EQ(items.size(), 6u);
  ASSERT_EQ(calls("nowProgram").size(), 1u);
  EXPECT_EQ(calls("nowProgram")[0].params["liveid"], "lv201,lv202,lv203,lv204,lv205,lv206");
  for (const auto& item : items) EXPECT_EQ(item->clickType(), 0) << item->title().value_or("");
  EXPECT_EQ(items[0]->pid(), "lv201-1");

  // Area code 9 fills the area record and leaves the section record alone.
  auto several = showArea(kLiveRecommendPath);
  ASSERT_TRUE(several->areaItem());
  EXPECT_EQ(several->areaItem()->numberOfSections(), 4u);
  EXPECT_EQ(several->sectionItemData(), nullptr);
}

TEST_F(CategoryScreensTest, ReloadsOnlyAfterMoreThanTenMinutesAway) {
  auto area = showArea(kDocumentaryPath);
  const auto pages = [] { return calls("getNewCPSIndex").size(); };
  const std::size_t before = pages();
  advance(600);
  area->viewDidAppear(false);
  waitForReplies();
  EXPECT_EQ(pages(), before);
  advance(1);
  area->viewDidAppear(false);
  waitForReplies();
  EXPECT_EQ(pages(), before + 1);
}

// Coming back after more than ten minutes to a search that was paged loads it afresh from its
// first page: asking again for the page it had reached appended that page a second time.
TEST_F(CategoryScreensTest, AStaleReturnAfterPagingLoadsTheFirstPageAgain) {
  auto area = showArea("categoryId=3");
  const auto first = titlesOf(area->sectionItemData());
  auto& more = *area->collectionView()->loadingMoreControl();
  area->collectionViewDidLoadingMore(*area->collectionView(), more);
  pass(0.2);
  ASSERT_EQ(titlesOf(area->sectionItemData()).size(), 42u);
  advance(601);
  area->viewDidAppear(false);
  waitForReplies();
  EXPECT_EQ(calls("programSearch").back().params["pno"], "1");
  EXPECT_EQ(titlesOf(area->sectionItemData()), first);
  EXPECT_TRUE(area->collectionView()->loadingMoreControl()->hasMore());
  // Paging goes on from there.
  area->collectionViewDidLoadingMore(*area->collectionView(), more);
  pass(0.2);
  EXPECT_EQ(calls("programSearch").back().params["pno"], "2");
  auto titles = titlesOf(area->sectionItemData());
  EXPECT_EQ(titles.size(), 42u);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(std::adjacent_find(titles.begin(), titles.end()), titles.end()) << "no programme twice";
}

// A next page that comes cut, garbled or of the wrong shape ends the load and keeps the pages
// shown; one that did not come is asked for again.
TEST_F(CategoryScreensTest, GarbledNextPagesKeepTheListShown) {
  struct Case {
    const char* name;
    standin::Fault fault;
    bool failed;  // the page counter goes back
  };
  const auto body = [](fnd::Json info) { return standin::okReply({{"info", std::move(info)}}).dump(); };
  const Case cases[] = {
      {"cut in the middle", {.f = "programSearch", .closeAfterBytes = 30}, true},
      {"not JSON", {.f = "programSearch", .body = R"({"code":0,"info":{"data":[{"title":)"}, true},
      {"a list", {.f = "programSearch", .body = "[1,2,3]"}, true},
      {"info a text", {.f = "programSearch", .body = body("x")}, false},
      {"data an object", {.f = "programSearch", .body = body({{"total", 45}, {"data", {{"a", 1}}}})}, false},
      {"items not records",
       {.f = "programSearch", .body = body({{"total", 45}, {"data", {1, "x", nullptr, fnd::Json::array()}}})},
       false},
      {"total a word",
       {.f = "programSearch", .body = body({{"total", "many"}, {"data", fnd::Json::array()}})},
       false},
      {"total huge",
       {.f = "programSearch", .body = body({{"total", 1e300}, {"data", fnd::Json::array()}})},
       false},
      {"another area", {.f = "programSearch", .body = body({{"areaCode", 5}, {"total", 3}})}, false},
      {"a server error", {.f = "programSearch", .status = 500, .body = "oops"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().clear();
    auto area = showArea("categoryId=3");
    const auto first = titlesOf(area->sectionItemData());
    ASSERT_EQ(first.size(), 21u);
    server->faults().add(c.fault);
    area->collectionViewDidLoadingMore(*area->collectionView(),
                                       *area->collectionView()->loadingMoreControl());
    pass(0.2);
    EXPECT_FALSE(area->isLoading());
    EXPECT_FALSE(area->collectionView()->loadingMoreControl()->isRefreshing());
    const auto now = titlesOf(area->sectionItemData());
    ASSERT_GE(now.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), now.begin()));
    if (c.failed) EXPECT_EQ(area->cateModel()->currentPage, 1);
    // A pull to refresh brings the first page back whatever came.
    area->collectionViewDidRefresh(*area->collectionView(), *area->collectionView()->refreshControl());
    pass(0.2);
    EXPECT_EQ(titlesOf(area->sectionItemData()), first);
    EXPECT_TRUE(area->collectionView()->loadingMoreControl()->hasMore());
  }
}

// A screen closed while its load runs is freed, and the late reply touches nothing.
TEST_F(CategoryScreensTest, AScreenClosedWhileItLoads) {
  root = std::make_shared<ui::ViewController>();
  stack = ui::make<rotateNaviViewController>(root);
  window()->setRootViewController(stack);
  settle();
  server->faults().add({.f = "programSearch", .delaySeconds = 0.3});
  server->faults().add({.f = "getNewCPSIndex", .times = 3, .delaySeconds = 0.3});
  std::weak_ptr<ui::ViewController> area, category;
  {
    auto page = ui::ClassRegistry::makeController("MasterAreaViewController");
    std::dynamic_pointer_cast<ZEVO_BaseViewController>(page)->setRequestPath("categoryId=3");
    stack->pushViewController(page, false);
    area = page;
  }
  settle();
  stack->popToRootViewController(false);
  settle();
  {
    auto router = VCAirPort::make();
    router->setPasVC(root);
    router->ticket()->setClickProgram(kFilmsPath);
    router->ticket()->setProductID("110");
    category = router->pushVCWithTag(15);
  }
  settle();
  ASSERT_FALSE(category.expired());
  stack->popToRootViewController(false);
  settle();
  waitForReplies();
  pass(1);
  EXPECT_TRUE(area.expired());
  EXPECT_TRUE(category.expired());
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(window()).empty());
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(CategoryScreensTest, ProductChoosesThePageScreen) {
  const std::pair<long, bool> cases[] = {{0, true},   {110, true},  {112, true},  {113, true},
                                         {115, true}, {111, false}, {114, false}, {7, false}};
  for (const auto& [product, area] : cases) {
    SCOPED_TRACE(product);
    MasterCategoryViewController screen;
    screen.setProductID(product);
    auto page = screen.viewControllerWithPath("/p/index.json");
    ASSERT_TRUE(page);
    if (area) {
      auto content = std::dynamic_pointer_cast<MasterAreaViewController>(page);
      ASSERT_TRUE(content);
      EXPECT_EQ(content->productID(), product);
      EXPECT_EQ(content->requestPath(), "/p/index.json");
    } else {
      auto news = std::dynamic_pointer_cast<ZXZiXunViewController>(page);
      ASSERT_TRUE(news);
      EXPECT_EQ(news->requestPath(), "/p/index.json");
    }
  }
}

TEST_F(CategoryScreensTest, TabbedCategoryShowsItsTabsAsPages) {
  auto screen = openCategory(kFilmsPath, "110", "电影");
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->segmentControl());
  EXPECT_EQ(screen->numberOfItemsInCarousel(), 5u);
  EXPECT_EQ(screen->segmentControl()->items().size(), 5u);
  auto first = std::dynamic_pointer_cast<MasterAreaViewController>(screen->areaVCs().at("0"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->requestPath(), "categoryId=3&orderby=createtime");
  EXPECT_EQ(first->parentViewController(), screen);
  EXPECT_EQ(titlesOf(first->sectionItemData()).size(), 21u);

  // A tap on the third tab turns the carousel there, and its page loads.
  screen->segmentControlSelectedIndex(*screen->segmentControl(), 2);
  pass(1);
  EXPECT_EQ(screen->currentItemIndex(), 2u);
  EXPECT_EQ(screen->segmentControl()->currentIndex(), 2);
  auto third = std::dynamic_pointer_cast<MasterAreaViewController>(screen->areaVCs().at("2"));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->requestPath(), "categoryId=3&type=动作");
  screen->scrollToPath("categoryId=3&orderby=playcount");
  pass(1);
  EXPECT_EQ(screen->currentItemIndex(), 1u);
  screen->scrollToPath("nothing");
  pass(1);
  EXPECT_EQ(screen->currentItemIndex(), 1u);
}

TEST_F(CategoryScreensTest, SinglePageAndNewsCategories) {
  auto documentaries = openCategory(kDocumentaryPath, "112", "纪录片");
  EXPECT_FALSE(documentaries->segmentControl());
  EXPECT_EQ(documentaries->numberOfItemsInCarousel(), 1u);
  auto page = std::dynamic_pointer_cast<MasterAreaViewController>(documentaries->areaVCs().at("0"));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->requestPath(), kDocumentaryPath);
  EXPECT_EQ(titlesOf(page->sectionItemData()).size(), 8u);

  auto news = openCategory(kDocumentaryPath, "111", "资讯");
  auto list = std::dynamic_pointer_cast<ZXZiXunViewController>(news->areaVCs().at("0"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->requestPath(), kDocumentaryPath);
}

// The home page's documentary section links to its category: a tap on its header opens the
// category screen with the category's own page.
TEST_F(CategoryScreensTest, HomeSectionOpensItsCategory) {
  auto header = homeSectionHeader(6);
  ASSERT_TRUE(header);
  ASSERT_TRUE(zt::tap(header));
  pass(1);
  auto category = std::dynamic_pointer_cast<MasterCategoryViewController>(stack->topViewController());
  ASSERT_TRUE(category);
  EXPECT_EQ(category->title(), "纪录片");
  EXPECT_EQ(category->productID(), 112);
  auto page = std::dynamic_pointer_cast<MasterAreaViewController>(category->areaVCs().at("0"));
  ASSERT_TRUE(page);
  EXPECT_EQ(titlesOf(page->sectionItemData()).front(), "大河之源");
  EXPECT_TRUE(zt::findText(category->view(), "大河之源"));
}

// The "更多" of a home section whose link is of click type 6 opens the area page the link
// names, loaded from the stand-in; a snapshot of it is written as the films' are.
TEST_F(CategoryScreensTest, HomeMoreLinkOpensItsAreaPage) {
  constexpr const char* kSeriesPath = "/clt4/4G/2015mx7r/sfdsy/rmdj/index.json";
  auto header = homeSectionHeader(0);
  ASSERT_TRUE(header);
  auto more = zt::findText(header, "更多");
  ASSERT_TRUE(more);
  // Where a person clicks: on the words.
  zt::tapAt(*window(),
            more->convertPoint({more->bounds().size.width - 10, more->bounds().size.height / 2}, nullptr));
  pass(1);
  auto area = std::dynamic_pointer_cast<MasterAreaViewController>(stack->topViewController());
  ASSERT_TRUE(area);
  EXPECT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_EQ(area->requestPath(), kSeriesPath);
  EXPECT_EQ(calls("getNewCPSIndex").back().params["path"], kSeriesPath);
  ASSERT_TRUE(area->sectionItemData());
  EXPECT_FALSE(titlesOf(area->sectionItemData()).empty());
  EXPECT_FALSE(area->emptyView() && area->emptyView()->superview());
  // The posters are laid out where a person sees them, with their titles.
  auto shown = zt::findText(area->view(), titlesOf(area->sectionItemData()).front());
  ASSERT_TRUE(shown);
  EXPECT_TRUE(zt::isShown(*shown));
  auto place = area->collectionView()->collectionViewLayout()->layoutAttributesForItemAtIndexPath({0, 0});
  ASSERT_TRUE(place);
  EXPECT_GT(place->frame.size.width, 50);
  EXPECT_GT(place->frame.size.height, 50);

  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-area-snapshots");
  fs::create_directories(folder);
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& v : zt::findAllOf<ui::ImageView>(area->view())) {
          if (v->imageURL().empty() || !zt::isShown(*v)) continue;
          if (!v->image() || v->image() == ui::Image::named("tujian.png")) return false;
        }
        return true;
      },
      10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "area-series.png"));
}

// Opened by the router on a navigation stack (as the home page's more links open it), an area
// screen waits for its first page behind the spinner "正在加载中..", which goes when the page
// came; the pages inside the category screen show none of their own.
TEST_F(CategoryScreensTest, APushedAreaScreenWaitsBehindItsSpinner) {
  root = std::make_shared<ui::ViewController>();
  stack = ui::make<rotateNaviViewController>(root);
  window()->setRootViewController(stack);
  settle();
  auto router = VCAirPort::make();
  router->setPasVC(root);
  router->ticket()->setClickProgram("/clt4/4G/2015mx7r/sfdsy/rmdj/index.json");
  auto area = std::dynamic_pointer_cast<MasterAreaViewController>(router->pushVCWithTag(17));
  ASSERT_TRUE(area);
  auto spinner = ui::ProgressHUD::HUDForView(area->view());
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->labelText(), MasterAreaViewController::kLoadingText);
  EXPECT_EQ(spinner->mode(), ui::ProgressHUD::Mode::Indeterminate);
  pass(1);
  EXPECT_FALSE(titlesOf(area->sectionItemData()).empty());
  EXPECT_FALSE(ui::ProgressHUD::HUDForView(area->view()));

  auto films = openCategory(kFilmsPath, "110", "电影");
  ASSERT_TRUE(films);
  for (const auto& [key, page] : films->areaVCs()) {
    SCOPED_TRACE(key);
    if (page && page->isViewLoaded()) EXPECT_FALSE(ui::ProgressHUD::HUDForView(page->view()));
  }
}

TEST_F(CategoryScreensTest, TabbedPageWithoutTabsHasNoPages) {
  server->faults().add(
      {.f = "getNewCPSIndex", .handler = [](const standin::ServiceCall&, standin::ServerState&) {
         return standin::okReply({{"areaCode", 32}, {"tabs", fnd::Json::array()}});
       }});
  auto screen = openCategory("/empty/index.json", "110");
  ASSERT_TRUE(screen->carousel());
  EXPECT_FALSE(screen->segmentControl());
  EXPECT_EQ(screen->numberOfItemsInCarousel(), 0u);
  EXPECT_TRUE(screen->areaVCs().empty());
  EXPECT_EQ(screen->carousel()->frame(), screen->view()->bounds());
}

// Moving through the drop-down keeps one category screen on the stack, and the chosen entry's
// title shows in the title even when the screen was opened with another.
TEST_F(CategoryScreensTest, LeftListChoiceReplacesTheCategoryScreen) {
  auto films = openCategory(kFilmsPath, "110", "影院");
  ASSERT_TRUE(films->tableViewDataArray());
  EXPECT_EQ(films->tableViewDataArray()->size(), 5u);
  EXPECT_EQ(films->rowIndex(), 0);
  EXPECT_EQ(films->leftLabel()->text(), "电影");
  ASSERT_EQ(films->navigationItem()->titleView(), films->middleView());

  films->openLeftList();
  settle();
  ASSERT_TRUE(films->tableView());
  EXPECT_TRUE(films->tableView()->superview());
  films->ZVTableViewDidSelectRowAtIndexPath(*films->tableView(), {0, 2});
  pass(1);
  auto documentaries = std::dynamic_pointer_cast<MasterCategoryViewController>(stack->topViewController());
  ASSERT_TRUE(documentaries);
  EXPECT_NE(documentaries, films);
  EXPECT_EQ(documentaries->productID(), 112);
  EXPECT_EQ(documentaries->leftLabel()->text(), "纪录片");
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_EQ(stack->viewControllers()[0], root);
  EXPECT_FALSE(films->screeView()->superview());

  // The same product again is still a new screen, and the old one goes.
  documentaries->openLeftList();
  documentaries->ZVTableViewDidSelectRowAtIndexPath(*documentaries->tableView(), {0, 2});
  pass(1);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_NE(stack->topViewController(), documentaries);
}

// A category chosen from the drop-down takes the one it was chosen on off the stack once; coming
// back to it later (from a programme it opened) takes nothing more away, not even the live tab's
// own root, which is a category screen too.
TEST_F(CategoryScreensTest, TheDropDownChoiceReplacesOnlyOnce) {
  auto live = std::dynamic_pointer_cast<ZEVOLiveViewController>(
      ui::ClassRegistry::makeController("ZEVOLiveViewController"));
  stack = ui::make<rotateNaviViewController>(live);
  window()->setRootViewController(stack);
  pass(1);
  root = live;
  auto films = openCategory(kFilmsPath, "110", "电影");
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  films->openLeftList();
  settle();
  ASSERT_TRUE(films->tableView());
  films->ZVTableViewDidSelectRowAtIndexPath(*films->tableView(), {0, 2});
  pass(1);
  auto documentaries = std::dynamic_pointer_cast<MasterCategoryViewController>(stack->topViewController());
  ASSERT_TRUE(documentaries);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_EQ(stack->viewControllers()[0], live);

  // A programme over it, and back.
  stack->pushViewController(std::make_shared<ui::ViewController>(), false);
  pass(1);
  stack->popViewController(false);
  pass(1);
  ASSERT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_EQ(stack->viewControllers()[0], live);
  EXPECT_EQ(stack->topViewController(), documentaries);
}

// From a single-page category to a tabbed one through the drop-down: the new screen loads its
// first tab and offers its filter.
TEST_F(CategoryScreensTest, TheDropDownOpensATabbedCategoryThatLoads) {
  auto documentaries = openCategory(kDocumentaryPath, "112", "纪录片");
  documentaries->openLeftList();
  settle();
  ASSERT_TRUE(documentaries->tableView());
  std::weak_ptr<MasterCategoryViewController> chosenOn = documentaries;
  documentaries->ZVTableViewDidSelectRowAtIndexPath(*documentaries->tableView(), {0, 0});
  documentaries.reset();
  // The drop-down closes while the new screen slides in; once it is in, the screen it was
  // chosen on goes, and the run loop goes on.
  settle();
  EXPECT_FALSE(chosenOn.expired());
  ASSERT_TRUE(finishTransitions());
  settle();
  EXPECT_TRUE(chosenOn.expired());
  pass(1);
  auto films = std::dynamic_pointer_cast<MasterCategoryViewController>(stack->topViewController());
  ASSERT_TRUE(films);
  EXPECT_EQ(films->productID(), 110);
  ASSERT_TRUE(films->segmentControl());
  ASSERT_TRUE(films->areaVCs().count("0"));
  auto first = std::dynamic_pointer_cast<MasterAreaViewController>(films->areaVCs().at("0"));
  ASSERT_TRUE(first);
  EXPECT_EQ(titlesOf(first->sectionItemData()).size(), 21u);
  EXPECT_FALSE(films->navigationItem()->rightBarButtonItems().empty());
}

TEST_F(CategoryScreensTest, FilterChoicesShowAndClearTheFilterPage) {
  auto films = openCategory(kFilmsPath, "110", "电影");
  ASSERT_EQ(films->rightButtonDataArray().size(), 4u);
  EXPECT_EQ(films->rightButtonDataArray().back()->typeName, "排序");
  ASSERT_FALSE(films->navigationItem()->rightBarButtonItems().empty());
  films->openFilterPanel();
  pass(0.5);
  auto menu = films->menuView();
  ASSERT_TRUE(menu);
  EXPECT_DOUBLE_EQ(menu->frame().size.height, 120);

  // 类型 喜剧 and the newest first.
  menu->segmentControlSelectedIndex(*menu->segmentControls()[0], 2);
  waitForReplies();
  auto filter = std::dynamic_pointer_cast<MasterAreaViewController>(films->scVC());
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->parentViewController(), films);
  EXPECT_EQ(filter->requestPath(), "categoryId=3&type=喜剧&&&orderby=createtime");
  ASSERT_TRUE(filter->scLabel());
  EXPECT_EQ(filter->scLabel()->text(), filter->screenDescriptionText());
  EXPECT_EQ(titlesOf(filter->sectionItemData()).size(), 11u);
  EXPECT_EQ(calls("programSearch").back().params["type"], "喜剧");

  // Back to the first options: the filter page takes itself away and the panel is reset.
  menu->segmentControlSelectedIndex(*menu->segmentControls()[0], 0);
  settle();
  EXPECT_FALSE(filter->parentViewController());
  EXPECT_FALSE(filter->view()->superview());

  // A new choice puts the same page back, loaded for the new parameters.
  menu->segmentControlSelectedIndex(*menu->segmentControls()[1], 1);
  waitForReplies();
  EXPECT_EQ(films->scVC(), filter);
  EXPECT_EQ(filter->parentViewController(), films);
  EXPECT_EQ(filter->requestPath(), "&area=内地&&orderby=createtime");
  EXPECT_EQ(filter->sectionItemData()->total(), 44);
  EXPECT_EQ(titlesOf(filter->sectionItemData()).size(), 21u);
  EXPECT_TRUE(filter->collectionView()->loadingMoreControl()->hasMore());

  // With the panel closed, "清除筛选" clears the page and every group of the panel.
  films->allClear();
  pass(0.5);
  EXPECT_FALSE(films->screeView()->superview());
  ASSERT_TRUE(zt::tap(filter->clearBtn()));
  settle();
  EXPECT_FALSE(filter->parentViewController());
  for (const auto& group : films->rightButtonDataArray()) EXPECT_EQ(group->selectedIndex, 0);
}

TEST_F(CategoryScreensTest, FailedFilterGroupsAreRetriedThreeTimesThenGivenUp) {
  failFilterGroups();
  auto films = openCategory(kFilmsPath, "110", "电影");
  const auto groupRequests = [] {
    int n = 0;
    for (auto entry : calls("getNewCPSIndex")) n += entry.params["path"].find("/qt/sx/") != std::string::npos;
    return n;
  };
  EXPECT_EQ(groupRequests(), 1);
  // The clock's time of each retry, counted from the end of the opening. The first failure may be
  // answered at either end of the opening's second, so the first retry comes 1 or 2 s later; the
  // gaps between retries are exact.
  std::vector<double> retries;
  int seen = groupRequests();
  for (double elapsed = 0.25; elapsed <= 30 && retries.size() < 3; elapsed += 0.25) {
    pass(0.25);
    if (groupRequests() == seen) continue;
    EXPECT_EQ(groupRequests(), seen + 1) << "one retry at a time";
    seen = groupRequests();
    retries.push_back(elapsed);
  }
  ASSERT_EQ(retries.size(), 3u);
  EXPECT_GE(retries[0], 1.0);
  EXPECT_LE(retries[0], 2.0);
  EXPECT_DOUBLE_EQ(retries[1] - retries[0], 4.0);
  EXPECT_DOUBLE_EQ(retries[2] - retries[1], 8.0);
  pass(60);
  EXPECT_EQ(groupRequests(), 4);
  EXPECT_FALSE(films->shouldShowShaiXuanMenu());
  EXPECT_TRUE(films->navigationItem()->rightBarButtonItems().empty());
}

TEST_F(CategoryScreensTest, FilterRetriesStopWhenTheScreenGoes) {
  failFilterGroups();
  std::weak_ptr<MasterCategoryViewController> weak = openCategory(kFilmsPath, "110", "电影");
  stack->popToRootViewController(false);
  pass(1);
  EXPECT_TRUE(weak.expired());
  const auto before = server->journal().entries().size();
  pass(30);
  EXPECT_EQ(server->journal().entries().size(), before);
}

TEST_F(CategoryScreensTest, LiveTabRoot) {
  auto live = std::dynamic_pointer_cast<ZEVOLiveViewController>(
      ui::ClassRegistry::makeController("ZEVOLiveViewController"));
  ASSERT_TRUE(live);
  EXPECT_EQ(live->tabBarItem()->title(), "直播");
  stack = ui::make<rotateNaviViewController>(live);
  window()->setRootViewController(stack);
  pass(1);
  EXPECT_TRUE(live->categoryItemHidden());
  EXPECT_EQ(live->requestPath(), "/clt4/4G/2015zbsy/index.json");
  EXPECT_EQ(live->navigationItem()->titleView(), nullptr);
  EXPECT_FALSE(live->tableViewDataArray());
  ASSERT_TRUE(live->segmentControl());
  EXPECT_EQ(live->cateInfo()->tabTitles(), (std::vector<std::string>{"推荐", "卫视", "体育", "地方台"}));
  auto first = std::dynamic_pointer_cast<MasterAreaViewController>(live->areaVCs().at("0"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->productID(), 0);
  EXPECT_TRUE(first->areaItem());
  for (const auto& entry : server->journal().entries())
    EXPECT_NE(entry.params.count("path") ? entry.params.at("path") : "", "/clt4/4G/mx7roct/qt/tj/index.json");
}

// Tabbed screens from the stand-in with their pictures: written to ZEVO_SNAPSHOT_DIR when set,
// else to a temporary folder.
TEST_F(CategoryScreensTest, SnapshotsOfTheFilmsAndTheLiveTab) {
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-category-snapshots");
  fs::create_directories(folder);
  const auto pictured = [&](const ui::ViewRef& in) {
    return [&, in] {
      for (const auto& v : zt::findAllOf<ui::ImageView>(in)) {
        if (v->imageURL().empty() || !zt::isShown(*v)) continue;
        if (!v->image() || v->image() == ui::Image::named("tujian.png")) return false;
      }
      return true;
    };
  };
  auto films = openCategory(kFilmsPath, "110", "电影");
  ASSERT_TRUE(runUntil(pictured(films->view()), 10));
  settle();
  auto image = render::snapshotScreen(2);
  ASSERT_TRUE(image.writePng(folder / "category-films.png"));
  EXPECT_TRUE(zt::findText(films->view(), "最热"));

  films->openFilterPanel();
  pass(0.5);
  films->menuView()->segmentControls()[0]->selectIndex(3);
  films->menuView()->segmentControlSelectedIndex(*films->menuView()->segmentControls()[0], 3);
  waitForReplies();
  ASSERT_TRUE(runUntil(pictured(films->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "category-panel.png"));
  films->allClear();
  pass(0.5);
  ASSERT_TRUE(runUntil(pictured(films->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "category-filtered.png"));

  stack.reset();
  root.reset();
  auto live = ui::ClassRegistry::makeController("ZEVOLiveViewController");
  stack = ui::make<rotateNaviViewController>(live);
  window()->setRootViewController(stack);
  pass(1);
  auto category = std::static_pointer_cast<MasterCategoryViewController>(live);
  ASSERT_TRUE(runUntil(pictured(live->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-recommend.png"));
  category->segmentControlSelectedIndex(*category->segmentControl(), 1);
  pass(1);
  ASSERT_TRUE(runUntil(pictured(live->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-channels.png"));
}

}  // namespace
}  // namespace ht
