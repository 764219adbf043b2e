// The highlighted activities over the stand-in: the activities and topics replies in their
// shapes, the tiles' size, a tile's ticket through the router, the silent and the told failure,
// and the in-app web page with its HUD and the exact address the router hands it; with
// snapshots of the list and of an activity page.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/NSStringBpToast.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/live/Activitymodel.hpp"
#include "src/live/JingCaiChildViewController.hpp"
#include "src/live/LiveScreens.hpp"
#include "src/live/NewZhuanTiModel.hpp"
#include "src/live/pages/JIngCaiHuodongViewController.hpp"
#include "src/live/pages/JingCaiTableViewCell.hpp"
#include "src/live/pages/LivePageScreens.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/ZEVO_AppDelegate.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace activities_list {

using Json = fnd::Json;

class ActivitiesTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    registerAirPortPlaceholders();
    registerLiveScreens();
    registerLivePageScreens();
    VCAirPort::install();
  }
  void TearDown() override {
    if (window()) window()->setRootViewController(nullptr);
    stack.reset();
    ui::Application::shared().setDelegate(nullptr);
    settle();
    lt::LiveFixture::TearDown();
  }
  // The screen at the root of a navigation stack in the window, after its first load.
  void show(const ui::ViewControllerRef& screen) {
    stack = ui::make<rotateNaviViewController>(screen);
    window()->setRootViewController(stack);
    settle();
    waitForReplies();
    settle();
    screen->view()->layoutIfNeeded();
  }
  std::string toast() const {
    for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(window()))
      if (hud->tag() == NSStringBpToast::kToastTag && hud->isShowing()) return hud->labelText();
    return "";
  }
  std::vector<std::string> titlesOf(const JIngCaiHuodongViewController& screen) const {
    std::vector<std::string> titles;
    for (const auto& item : screen.dataArr()) titles.push_back(item ? item->title().value_or("?") : "null");
    return titles;
  }
  // Written to ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
  void writeSnapshot(const std::string& name) {
    settle();
    ASSERT_TRUE(render::snapshotView(*window(), 2).writePng(snapshotFolder() / name));
  }

  std::shared_ptr<ui::NavigationController> stack;
};

Json tile(const std::string& title) { return {{"title", title}, {"clickType", 2}, {"clickParam", "/p"}}; }

// The tab dictionary's shapes: a `data` list makes the tiles (what is not a dictionary with
// entries is skipped); any other `data` keeps the list the model had.
TEST_F(ActivitiesTest, TheActivitiesTabReadsItsTilesAndKeepsTheListOnOtherShapes) {
  struct Case {
    const char* name;
    Json tab;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"tiles in the reply's order", {{"data", {tile("甲"), tile("乙")}}}, {"甲", "乙"}},
      {"elements that are not dictionaries with entries are skipped",
       {{"data", {tile("甲"), 3, "乙", Json::object(), Json::array(), nullptr, tile("丙")}}},
       {"甲", "丙"}},
      {"an empty list empties it", {{"data", Json::array()}}, {}},
      {"no data keeps the list", {{"title", "精彩活动"}}, {"旧"}},
      {"data not a list keeps the list", {{"data", {{"title", "甲"}}}}, {"旧"}},
      {"a tab that is not a dictionary keeps the list", Json::array({tile("甲")}), {"旧"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activitymodel model;
    model.jiexiDic({{"data", {tile("旧")}}});
    std::vector<std::string> titles;
    for (const auto& item : model.jiexiDic(c.tab)) titles.push_back(item->title().value_or(""));
    EXPECT_EQ(titles, c.titles);
  }
}

// Over the stand-in: the page request, the four tiles with their fields, a reply without tabs
// (an empty list, the finished block still runs) and a failed transfer (the failed block only).
TEST_F(ActivitiesTest, TheActivitiesRequestDeliversTheFirstTabsTiles) {
  auto model = std::make_shared<Activitymodel>();
  std::optional<std::optional<Activitymodel::Items>> got;
  model->requestData([&](const std::optional<Activitymodel::Items>& items) { got = items; },
                     [](const std::optional<ServiceError>&) { ADD_FAILURE() << "failed"; });
  waitForReplies();
  auto sent = calls("getNewCPSIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ac, "index");
  EXPECT_EQ(sent[0].params.at("path"), "/clt4/4G/mx7R/hd/4ghd12/index.json");
  EXPECT_EQ(sent[0].params.at("type"), "homeIndex");
  EXPECT_EQ(sent[0].params.at("lan"), "1");
  ASSERT_TRUE(got && *got);
  const auto& items = **got;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0]->title(), "冬日观影打卡季");
  EXPECT_EQ(items[0]->descriptionInfo(), "连续七天观看任意节目，赢取会员月卡");
  EXPECT_EQ(items[0]->clickType(), 2);
  EXPECT_EQ(items[0]->clickParam(), server->baseUrl() + "/activity/daka.html");
  EXPECT_EQ(items[0]->cover(), server->baseUrl() + "/images/activity1.png");
  EXPECT_EQ(items[0]->activityJoin(), "12860");
  EXPECT_EQ(items[1]->clickType(), 2);  // sent as the text "2"
  EXPECT_EQ(items[2]->clickType(), 0);
  EXPECT_EQ(items[2]->clickParam(), "zv1004");

  // A reply without tabs keeps the list; a failed transfer reaches only the failed block.
  answerOnce("getNewCPSIndex", {{"code", 0}, {"msg", ""}, {"tabs", Json::array()}});
  got.reset();
  model->requestData([&](const std::optional<Activitymodel::Items>& items) { got = items; }, {});
  waitForReplies();
  ASSERT_TRUE(got && *got);
  EXPECT_EQ((*got)->size(), 4u);

  server->faults().add({.f = "getNewCPSIndex", .closeAfterBytes = 0});
  got.reset();
  std::optional<ServiceError> failure;
  model->requestData([&](const std::optional<Activitymodel::Items>& items) { got = items; },
                     [&](const std::optional<ServiceError>& error) { failure = error.value_or(ServiceError{}); });
  waitForReplies();
  EXPECT_FALSE(got);
  EXPECT_TRUE(failure);
  EXPECT_EQ(model->array().size(), 4u);
}

// The topics: the first element's `data` entry holds the list; other shapes keep it.
TEST_F(ActivitiesTest, TheTopicsReplyReadsTheFirstEntrysList) {
  const auto entry = [](Json list) { return Json{{"title", "专题"}, {"data", std::move(list)}}; };
  struct Case {
    const char* name;
    Json reply;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"the first entry's list", {{"data", {{{"data", entry({tile("甲"), 7, tile("乙")})}}, {{"data", entry({tile("丙")})}}}}},
       {"甲", "乙"}},
      {"an entry without a list keeps it", {{"data", {{{"data", {{"title", "专题"}}}}}}}, {"旧"}},
      {"an empty entry keeps it", {{"data", {{{"data", Json::object()}}}}}, {"旧"}},
      {"no elements keep it", {{"data", Json::array()}}, {"旧"}},
      {"a first element that is a text keeps it", {{"data", {"甲"}}}, {"旧"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = std::make_shared<NewZhuanTiModel>();
    model->jiexiDic(entry({tile("旧")}));
    Json reply = c.reply;
    reply["code"] = 0;
    answerOnce("getNewCPSIndex", reply);
    std::optional<NewZhuanTiModel::Items> got;
    model->requestData([&](const std::optional<NewZhuanTiModel::Items>& items) { got = items; }, {});
    waitForReplies();
    ASSERT_TRUE(got);
    std::vector<std::string> titles;
    for (const auto& item : *got) titles.push_back(item->title().value_or(""));
    EXPECT_EQ(titles, c.titles);
  }
  EXPECT_EQ(calls("getNewCPSIndex").back().params.at("path"), "/clt4/4G/2015zbsy/sydh/xdh/index.json");
}

// On a 320-point window each tile is 308 x 137.1 on the grey, under a header 8 high; the
// stand-in's four activities show with their titles.
TEST_F(ActivitiesTest, TheActivitiesShowAsWideTiles) {
  ASSERT_EQ(window()->bounds().width(), 320);
  auto screen = JIngCaiHuodongViewController::jingcaiOrZhuantiVc(true);
  show(screen);
  EXPECT_EQ(screen->title(), "精彩活动");
  EXPECT_EQ(screen->navTitle(), "精彩活动");
  EXPECT_EQ(titlesOf(*screen),
            (std::vector<std::string>{"冬日观影打卡季", "直播间点赞赢好礼", "新春特别节目 · 团圆夜", "会员限时五折"}));
  auto& collection = *screen->collectView();
  EXPECT_EQ(collection.backgroundColor(), ui::Color::rgba(0.886, 0.886, 0.886, 1));
  EXPECT_EQ(screen->bottomConstraint(), 0);
  ASSERT_EQ(collection.numberOfItemsInSection(0), 4);
  auto layout = collection.collectionViewLayout();
  auto first = layout->layoutAttributesForItemAtIndexPath({0, 0});
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->frame.size.width, 308);
  EXPECT_DOUBLE_EQ(first->frame.size.height, 308 * 454 / 1020.0);
  EXPECT_NEAR(first->frame.size.height, 137.1, 0.01);
  EXPECT_EQ(first->frame.origin.y, 8);  // under the header
  auto cell = std::dynamic_pointer_cast<MediaCollection4Cell>(collection.cellForItemAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->activityModel());
  EXPECT_EQ(cell->activityModel()->title(), "冬日观影打卡季");
  EXPECT_TRUE(zt::findText(cell, "冬日观影打卡季"));
  // The pictures come from the stand-in before the snapshot.
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        for (const auto& tile : zt::findAllOf<MediaCollection4Cell>(screen->collectView()))
          if (!tile->thumbImgV()->image() || tile->thumbImgV()->image() == ui::Image::named(MediaTileCell::kPlaceholder))
            return false;
        return true;
      },
      10));
  writeSnapshot("live-activities.png");
}

// A tapped tile goes to the router with its title, click type and click parameter: a page of
// click type 2 opens in the web page at the address given, and the page's text shows.
TEST_F(ActivitiesTest, ATappedTileOpensItsTicket) {
  auto screen = JIngCaiHuodongViewController::jingcaiOrZhuantiVc(true);
  show(screen);
  auto& collection = *screen->collectView();
  auto cell = collection.cellForItemAtIndexPath({0, 1});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(zt::tap(cell));
  ASSERT_TRUE(finishTransitions());
  auto web = std::dynamic_pointer_cast<JingCaiChildViewController>(stack->topViewController());
  ASSERT_TRUE(web) << zt::dump(window());
  EXPECT_EQ(web->title(), "直播间点赞赢好礼");
  const std::string address = server->baseUrl() + "/activity/dianzan.html";
  EXPECT_EQ(web->strUrl(), address);
  ASSERT_TRUE(runUntil([&] { return !web->webView()->isLoading() && !web->webView()->pageLabels().empty(); }, 10));
  settle();
  EXPECT_EQ(web->webView()->requestedURLs(), std::vector<std::string>{address});
  EXPECT_EQ(web->webView()->pageTitle(), "直播间点赞赢好礼");
  EXPECT_TRUE(zt::isShown(*web->webView()->titleLabel()));
  EXPECT_EQ(web->webView()->pageLabels()[0]->text(), "活动规则");

  // A tile of click type 0 names no programme of its own: the router opens nothing for it.
  stack->popToRootViewController(false);
  settle();
  ASSERT_TRUE(zt::tap(collection.cellForItemAtIndexPath({0, 2})));
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

// Failures: the activities leave the screen empty and silent; the topics tell the service's
// error in a toast. The topics list sits 20 points above the bottom and shows the topics it got.
TEST_F(ActivitiesTest, ActivitiesFailSilentlyTopicsWithAToast) {
  const std::string refusal = R"({"code":5001,"msg":"活动暂不可用"})";
  server->faults().add({.f = "getNewCPSIndex", .body = refusal});
  auto activities = JIngCaiHuodongViewController::jingcaiOrZhuantiVc(true);
  show(activities);
  ASSERT_EQ(calls("getNewCPSIndex").size(), 1u);
  EXPECT_TRUE(activities->dataArr().empty());
  EXPECT_EQ(toast(), "");

  window()->setRootViewController(nullptr);
  settle();
  server->faults().add({.f = "getNewCPSIndex", .body = refusal});
  auto topics = JIngCaiHuodongViewController::jingcaiOrZhuantiVc(false);
  show(topics);
  EXPECT_TRUE(topics->dataArr().empty());
  EXPECT_EQ(toast(), "活动暂不可用");
  EXPECT_EQ(topics->bottomConstraint(), 20);
  EXPECT_EQ(topics->collectView()->frame().maxY(), topics->view()->bounds().height() - 20);

  window()->setRootViewController(nullptr);
  settle();
  auto loaded = JIngCaiHuodongViewController::jingcaiOrZhuantiVc(false);
  show(loaded);
  EXPECT_EQ(titlesOf(*loaded), (std::vector<std::string>{"大河之源 · 自然纪录专题", "周末电影院", "冬日观影打卡季"}));
}

// The web page: "正在加载中" while a page loads, gone when it has come. The page is held back
// by a server of the test's own until the HUD has been seen.
TEST_F(ActivitiesTest, TheWebPageShowsItsHudWhileLoading) {
  httplib::Server slow;
  std::atomic<bool> answer{false};
  slow.Get("/hd", [&](const httplib::Request&, httplib::Response& res) {
    for (int i = 0; i < 1000 && !answer; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    res.set_content("<title>冬日观影打卡季</title><p>活动时间</p>", "text/html");
  });
  const int port = slow.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { slow.listen_after_bind(); });
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/hd";
  auto web = JingCaiChildViewController::jingcaiChildVc(address);
  show(web);
  auto loading = [&] {
    for (const auto& hud : ui::ProgressHUD::allHUDsForView(web->view()))
      if (hud->isShowing() && hud->labelText() == "正在加载中") return true;
    return false;
  };
  EXPECT_TRUE(runUntil(loading, 5));
  answer = true;
  EXPECT_TRUE(runUntil([&] { return !web->webView()->pageLabels().empty(); }, 10));
  settle();
  EXPECT_FALSE(loading());
  EXPECT_EQ(web->webView()->requestedURLs(), std::vector<std::string>{address});
  slow.stop();
  serving.join();

  // An activity page of the stand-in, as it shows.
  auto page = JingCaiChildViewController::jingcaiChildVc(server->baseUrl() + "/activity/daka.html");
  page->setTitle("冬日观影打卡季");
  show(page);
  ASSERT_TRUE(runUntil([&] { return !page->webView()->pageLabels().empty(); }, 10));
  settle();
  writeSnapshot("live-activity-page.png");
}

// Router tag 18: the web page loads exactly the address the router made, the token only on
// an https address of the service's own hosts, as a query item.
TEST_F(ActivitiesTest, ATag18PageLoadsExactlyTheRoutersAddress) {
  auto delegate = ZEVO_AppDelegate::make();
  ui::Application::shared().setDelegate(delegate);
  delegate->setToken("T0K");
  auto& center = DataCenter::sharedDataCenter();
  Json config = center.configDic().value_or(Json::object());
  config[VCAirPort::kOwnHostsSetting] = {"m.zevo.test"};
  center.setConfigDic(config);
  auto root = ui::make<ui::ViewController>();
  show(root);
  const std::string local = server->baseUrl() + "/activity/vip.html";
  for (const auto& [address, want] :
       {std::pair<std::string, std::string>{"https://m.zevo.test/hd?a=1", "https://m.zevo.test/hd?a=1&token=T0K"},
        {"https://other.test/hd?a=1", "https://other.test/hd?a=1"},
        {local, local}}) {
    SCOPED_TRACE(address);
    auto router = VCAirPort::make();
    router->ticket()->setClicktype(2);
    router->ticket()->setTitle("活动");
    router->ticket()->setClickProgram(address);
    router->setPasVC(root);
    router->startFly();
    ASSERT_TRUE(finishTransitions());
    auto web = std::dynamic_pointer_cast<JingCaiChildViewController>(stack->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->strUrl(), want);
    ASSERT_FALSE(web->webView()->requestedURLs().empty());
    EXPECT_EQ(web->webView()->requestedURLs(), std::vector<std::string>{want});
    stack->popToRootViewController(false);
    settle();
  }
}

// The activity row keeps a new activity and shows it; anything else leaves it as it is.
TEST_F(ActivitiesTest, TheActivityRowShowsItsActivity) {
  auto row = ui::make<JingCaiTableViewCell>(ui::TableViewCellStyle::Default, "row");
  EXPECT_EQ(row->selectionStyle, ui::TableViewCellSelectionStyle::None);
  auto item = ActivityItemModel::infoWithDictionary({{"title", "冬日观影打卡季"}, {"cover", "/x.png"}});
  row->configureCellWithData(item);
  EXPECT_EQ(row->item(), item);
  EXPECT_EQ(row->infoLabel()->text(), "冬日观影打卡季");
  row->configureCellWithData(nullptr);
  EXPECT_EQ(row->item(), item);
  EXPECT_EQ(row->infoLabel()->text(), "冬日观影打卡季");
  row->setFrame({0, 0, 320, 180});
  row->layoutIfNeeded();
  EXPECT_EQ(row->bottomView()->backgroundColor(), ui::Color::rgba(0.886, 0.886, 0.886, 1));
  EXPECT_EQ(row->bottomView()->frame().maxY(), row->contentView()->bounds().height());
}

}  // namespace activities_list
