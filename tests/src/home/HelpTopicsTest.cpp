// The help centre (opened by "LianXi" from the home screen), the discover list and the area
// pages its rows open, the special topic page loaded section by section, and the older
// section title bar and index strip; with snapshots of the three screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TabBarItem.hpp"
#include "platform/ui/TableView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterHeaderView.hpp"
#include "src/home/MasterHelpViewController.hpp"
#include "src/home/MasterIndexView.hpp"
#include "src/home/ZEVONewViewController.hpp"
#include "src/home/ZhuanTiViewController.hpp"
#include "src/home/zhuanTiModel.hpp"
#include "src/library/HelpCenterTableCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tests/support/standin/StandinPeer.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTopicPage = "/clt4/4G/2015zbsy/sydh/xdh/index.json";
constexpr const char* kWeekendTopic = "/clt4/4G/2015zbsy/sydh/xdh/weekend.json";
constexpr const char* kSection1 = "/clt4/4G/2015zbsy/sydh/xdh/zt1/index.json";
constexpr const char* kSection2 = "/clt4/4G/2015zbsy/sydh/xdh/zt2/index.json";
constexpr const char* kSection3 = "/clt4/4G/2015zbsy/sydh/xdh/zt3/index.json";

std::vector<std::string> titlesOf(const std::shared_ptr<MediaSectionInfo>& section) {
  std::vector<std::string> out;
  for (const auto& item : section->mediaList()) out.push_back(item->title().value_or("?"));
  return out;
}

class HelpTopicsTest : public ht::HomeFixture {
 protected:
  void TearDown() override {
    server->faults().clear();
    ht::HomeFixture::TearDown();
  }

  // The calls of a service function made since the test began.
  std::vector<standin::JournalEntry> callsSinceStart(const std::string& f) const {
    auto all = zt::callsOf(*server, f);
    const auto before = start_.count(f) ? start_.at(f) : 0;
    return {all.begin() + static_cast<long>(std::min(before, all.size())), all.end()};
  }
  void SetUp() override {
    ht::HomeFixture::SetUp();
    for (const char* f : {"getIndex", "getNewCPSIndex"}) start_[f] = zt::callsOf(*server, f).size();
  }

  // A screen at the root of a navigation stack in the window.
  void showRoot(const ui::ViewControllerRef& screen) {
    stack = ui::make<rotateNaviViewController>(screen);
    window()->setRootViewController(stack);
    window()->layoutIfNeeded();
    settle();
  }

  std::shared_ptr<ZhuanTiViewController> openTopic(const std::optional<std::string>& clickProgram) {
    auto topic = std::dynamic_pointer_cast<ZhuanTiViewController>(
        ui::ClassRegistry::makeController(ZhuanTiViewController::kClassName));
    EXPECT_TRUE(topic);
    auto ticket = std::make_shared<VCAirPortTicket>();
    ticket->setClickProgram(clickProgram);
    topic->setTicket(ticket);
    showRoot(topic);
    return topic;
  }

  bool hudShownIn(const ui::ViewRef& view) { return !ui::ProgressHUD::allHUDsForView(view).empty(); }

  void snapshot(const std::string& name) {
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    static const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-help-topics-snapshots");
    fs::create_directories(folder);
    EXPECT_TRUE(finishTransitions());
    window()->layoutIfNeeded();
    settle();
    EXPECT_TRUE(runUntil([] { return ui::ImageLoader::shared().pendingCount() == 0; }, 10));
    settle();
    ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / (name + ".png")));
  }

 private:
  std::map<std::string, std::size_t> start_;
};

// --- The help centre ----------------------------------------------------------------------------

// "LianXi" on the home screen pushes the help centre, which asks for its page once and sizes
// each row by its description; a tap only flashes the row; "返回" pops it.
TEST_F(HelpTopicsTest, LianXiOpensTheHelpCentreWithTheServedEntries) {
  auto home = showHome();
  waitForReplies();
  fnd::NotificationCenter::defaultCenter().post("LianXi");
  ASSERT_TRUE(finishTransitions());
  auto help = std::dynamic_pointer_cast<MasterHelpViewController>(stack->topViewController());
  ASSERT_TRUE(help);
  waitForReplies();

  const auto sent = callsSinceStart("getIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.at("path"), MasterHelpViewController::kHelpPath);
  EXPECT_EQ(sent[0].params.at("type"), "omspath");
  EXPECT_EQ(help->centerLabel()->text(), "帮助中心");
  EXPECT_EQ(help->navigationItem()->titleView(), help->titleView());

  auto table = help->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 6);
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const fnd::Json& entry = help->cellData()[static_cast<std::size_t>(row)];
    const double height = table->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height();
    if (entry.contains("description"))
      EXPECT_EQ(height, HelpCenterTableCell::getHeight(entry["description"]));
    else
      EXPECT_EQ(height, 0);
  }
  auto first = std::dynamic_pointer_cast<HelpCenterTableCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->titleLabel()->text(), "如何观看直播？");
  EXPECT_NE(first->detailTextView()->text().find("直播中"), std::string::npos);
  snapshot("help-centre");

  ASSERT_TRUE(zt::tap(first));
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), help);
  EXPECT_FALSE(table->indexPathForSelectedRow());
  EXPECT_EQ(callsSinceStart("getIndex").size(), 1u);

  ASSERT_TRUE(zt::tap(help->leftBar()));
  ASSERT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), home);
}

// Replies that give no list leave the table empty; a description that is null or missing
// gives a row of no height.
TEST_F(HelpTopicsTest, HelpRepliesWithoutAListOrWithoutDescriptions) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<double> heights;  // -1: some height above 45
  };
  const Case cases[] = {
      {"error", R"({"code":31,"msg":"帮助暂不可用"})", {}},
      {"no data", R"({"code":0})", {}},
      {"data not a list", R"({"code":0,"data":{"title":"帮助"}})", {}},
      {"cut", R"({"code":0,"data":[{"title":"帮)", {}},
      {"descriptions", R"({"code":0,"data":[{"title":"一","description":"说明"},{"title":"二"},
                          {"title":"三","description":null}]})",
       {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = "getIndex", .body = std::string(c.body)});
    auto help = std::make_shared<MasterHelpViewController>();
    showRoot(help);
    waitForReplies();
    auto table = help->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.heights.size()));
    for (std::size_t row = 0; row < c.heights.size(); ++row) {
      const double height = table->rectForRowAtIndexPath(ui::IndexPath::forRow(static_cast<int>(row), 0)).height();
      if (c.heights[row] < 0)
        EXPECT_GT(height, HelpCenterTableCell::kExtraHeight);
      else
        EXPECT_EQ(height, c.heights[row]);
    }
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// A help request that gets no answer at all is reported as the data centre reports it (its
// HUD and the network alert); the table stays empty.
TEST_F(HelpTopicsTest, AHelpRequestWithoutAnAnswerIsReported) {
  server->faults().add({.f = "getIndex", .closeAfterBytes = 0});
  auto help = std::make_shared<MasterHelpViewController>();
  showRoot(help);
  waitForReplies();
  ASSERT_TRUE(runUntil([] { return ui::AlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(ui::AlertView::visibleAlert()->title(), "网络错误");
  const auto huds = ui::ProgressHUD::allHUDsForView(window());
  ASSERT_EQ(huds.size(), 1u);
  EXPECT_FALSE(huds[0]->labelText().empty());
  EXPECT_EQ(help->tableView()->numberOfRowsInSection(0), 0);
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
}

// --- The discover list ---------------------------------------------------------------------------

TEST_F(HelpTopicsTest, TheDiscoverRowsAndTheirPages) {
  struct Case {
    int section, row;
    long tag;
    const char* path;
  };
  const Case table[] = {
      {0, 0, -1, ""},
      {0, 1, 17, "/clt4/4G/mx7roct/2015xz/phb/sy.json"},
      {0, 2, 17, kTopicPage},
      {0, 3, -1, ""},
      {0, 4, 17, "/clt4/4G/2015mx7r/fx/cnxhzhy/index.json"},
      {0, 5, -1, ""},
      {1, 0, 17, "/clt4/4G/mx7R/hd/4gviphdsc/index.json"},
      {2, 0, 17, "/clt4/4G/2015mx7r/fx/yytjzhy/index.json"},
      {2, 1, 17, "/clt4/4G/2015mx7r/fx/yxzxzhy/index.json"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.section) + "." + std::to_string(c.row));
    const auto row = ZEVONewViewController::rowAt(c.section, c.row);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tag, c.tag);
    EXPECT_EQ(std::string(row->path), c.path);
  }
  EXPECT_FALSE(ZEVONewViewController::rowAt(0, 6));
  EXPECT_FALSE(ZEVONewViewController::rowAt(3, 0));
  EXPECT_FALSE(ZEVONewViewController::rowAt(-1, 0));

  // The storyboard "News" makes the screen, with its tab.
  auto discover = std::dynamic_pointer_cast<ZEVONewViewController>(
      ui::ClassRegistry::makeStoryboardController("News", "ZEVONewViewController"));
  ASSERT_TRUE(discover);
  EXPECT_EQ(discover->tabBarItem()->title(), "发现");
  showRoot(discover);
  snapshot("discover");

  // Rows without a page flash and open nothing; the others push the area page of their path,
  // titled with the row's text, without the tab bar.
  auto list = discover->tableView();
  for (const auto& path : {ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(3, 0), ui::IndexPath::forRow(5, 0)}) {
    ASSERT_TRUE(zt::tap(list->cellForRowAtIndexPath(path)));
    ASSERT_TRUE(finishTransitions());
    EXPECT_EQ(stack->topViewController(), discover);
    EXPECT_FALSE(list->indexPathForSelectedRow());
  }
  for (const Case& c : table) {
    if (c.tag < 0) continue;
    SCOPED_TRACE(c.path);
    const auto text = list->cellForRowAtIndexPath(ui::IndexPath::forRow(c.row, c.section))->textLabel()->text();
    ASSERT_TRUE(zt::tap(list->cellForRowAtIndexPath(ui::IndexPath::forRow(c.row, c.section))));
    ASSERT_TRUE(finishTransitions());
    auto area = std::dynamic_pointer_cast<MasterAreaViewController>(stack->topViewController());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->title(), text);
    EXPECT_EQ(area->requestPath(), std::optional<std::string>(c.path));
    EXPECT_TRUE(area->hidesBottomBarWhenPushed);
    waitForReplies();
    EXPECT_FALSE(area->sectionItemData()->data().empty());
    if (c.section == 1) snapshot("discover-vip");
    stack->popViewController(false);
    settle();
  }
}

// --- The special topic page ---------------------------------------------------------------------

// The default topic: the page, then its three sections in page order, each handed over as it
// arrives with the page's name; the section with children shows its first child's items.
TEST_F(HelpTopicsTest, TheTopicModelLoadsItsSectionsInOrder) {
  auto model = std::make_shared<zhuanTiModel>();
  std::vector<zhuanTiModel::Delivery> got;
  bool failed = false;
  model->requestData([&](const std::any& result) { got.push_back(std::any_cast<zhuanTiModel::Delivery>(result)); },
                     [&](const std::optional<ServiceError>&) { failed = true; });
  waitForReplies();
  EXPECT_FALSE(failed);

  const auto page = callsSinceStart("getNewCPSIndex");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].params.at("path"), kTopicPage);
  std::vector<std::string> asked;
  for (const auto& call : callsSinceStart("getIndex")) {
    asked.push_back(call.params.at("path"));
    EXPECT_EQ(call.params.at("type"), "omspath");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{kSection1, kSection2, kSection3}));

  ASSERT_EQ(got.size(), 3u);
  for (const auto& d : got) EXPECT_EQ(d.areaName, "专题 · 春日观影");
  EXPECT_EQ(got[0].customNode->sectionName(), "山川之旅");
  EXPECT_EQ(got[0].customNode->headerImage(), "zt_icon1");
  EXPECT_TRUE(got[0].customNode->morePath().is_null());
  EXPECT_EQ(got[1].customNode->morename(), "更多");
  EXPECT_EQ(got[2].customNode->sectionName(), "美食之选");
  // index 1 -> 0; every other index -> 1.
  EXPECT_EQ(got[0].customNode->sectiontype(), 0);
  EXPECT_EQ(got[1].customNode->sectiontype(), 1);
  EXPECT_EQ(got[2].customNode->sectiontype(), 1);
  EXPECT_EQ(titlesOf(got[1].customNode),
            (std::vector<std::string>{"星河旅人 Star River Traveller", "晨光列车 Morning Light Train",
                                      "竹林故事 Tales of the Bamboo Grove"}));
  EXPECT_EQ(model->currentLoadSections(), 3u);

  // A relative cover gets the image base in front; one that begins with "http" stays.
  const std::string base = fnd::UserDefaults::standard().string("ZEVO4G_img").value_or("");
  ASSERT_FALSE(base.empty());
  const auto& items = got[0].customNode->mediaList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]->pic_url(), base + "images/poster1.png");
  EXPECT_EQ(items[1]->pic_url(), server->baseUrl() + "/images/wide1.png");
  EXPECT_EQ(items[0]->contentID(), "zv1001");
  EXPECT_EQ(items[0]->clickType(), 0);
}

// Item fields one by one: a cover absent, relative or absolute; a click type absent or text.
TEST_F(HelpTopicsTest, TopicItemsFromTheirEntries) {
  fnd::UserDefaults::standard().setString("ZEVO4G_img", "http://img.example/");
  struct Case {
    const char* entry;
    std::optional<std::string> cover;
    long clickType;
  };
  const Case cases[] = {
      {R"({"title":"a"})", std::nullopt, -1},
      {R"({"cover":"p/1.png","clickType":"6"})", "http://img.example/p/1.png", 6},
      {R"({"cover":"https://cdn.example/2.png","clickType":0})", "https://cdn.example/2.png", 0},
      {R"({"cover":null,"clickType":null})", std::nullopt, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    auto item = zhuanTiModel::itemFromEntry(*fnd::json::parse(c.entry));
    EXPECT_EQ(item->pic_url(), c.cover);
    EXPECT_EQ(item->clickType(), c.clickType);
  }
}

// The second of three sections fails: the first and the third still arrive, in order.
TEST_F(HelpTopicsTest, AFailedSectionIsSkipped) {
  auto model = std::make_shared<zhuanTiModel>();
  std::vector<std::string> names;
  model->requestData(
      [&](const std::any& result) {
        names.push_back(std::any_cast<zhuanTiModel::Delivery>(result).customNode->sectionName().value_or(""));
        // The next section's request is sent only after this block.
        if (names.size() == 1) server->faults().add({.f = "getIndex", .body = R"({"code":44,"msg":"栏目不存在"})"});
      },
      {});
  waitForReplies();
  EXPECT_EQ(names, (std::vector<std::string>{"山川之旅", "美食之选"}));
  EXPECT_EQ(callsSinceStart("getIndex").size(), 3u);
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
}

// The screen shows the topic its ticket names, else the default topic, section by section
// under the spinner; a page that fails or lists no section takes the spinner away.
TEST_F(HelpTopicsTest, TheTopicScreenShowsThePageItsTicketNames) {
  // The page is held until the spinner has been seen.
  server->faults().add({.f = "getNewCPSIndex", .delaySeconds = 60});
  auto topic = openTopic(std::nullopt);
  EXPECT_TRUE(hudShownIn(topic->view()));
  server->releaseStalls();
  waitForReplies();
  EXPECT_FALSE(hudShownIn(topic->view()));
  EXPECT_EQ(topic->title(), "专题 · 春日观影");
  ASSERT_EQ(topic->zhuantiView()->array_sections().size(), 3u);
  EXPECT_EQ(topic->zhuantiView()->array_sections()[1]->sectionName(), "周末剧场");
  snapshot("topic");

  auto weekend = openTopic(std::string(kWeekendTopic));
  waitForReplies();
  EXPECT_EQ(callsSinceStart("getNewCPSIndex").back().params.at("path"), kWeekendTopic);
  EXPECT_EQ(weekend->title(), "周末专题");
  ASSERT_EQ(weekend->zhuantiView()->array_sections().size(), 2u);
  EXPECT_EQ(weekend->zhuantiView()->array_sections()[0]->sectionName(), "周末剧场");

  struct Case {
    const char* name;
    const char* body;
  };
  for (const Case& c : {Case{"no sections", R"({"code":0,"areaName":"空专题","data":[]})"},
                        Case{"no data", R"({"code":0,"areaName":"空专题"})"},
                        Case{"failed", R"({"code":12,"msg":"专题已下线"})"}, Case{"cut", R"({"code":0,"data":[{"pa)"}}) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = "getNewCPSIndex", .delaySeconds = 60, .body = std::string(c.body)});
    const auto sectionsBefore = callsSinceStart("getIndex").size();
    auto empty = openTopic(std::string(""));
    EXPECT_TRUE(hudShownIn(empty->view()));
    server->releaseStalls();
    EXPECT_TRUE(runUntil([&] { return !hudShownIn(empty->view()); }, 10));
    waitForReplies();
    EXPECT_EQ(callsSinceStart("getNewCPSIndex").back().params.at("path"), kTopicPage);
    EXPECT_TRUE(empty->zhuantiView()->array_sections().empty());
    EXPECT_EQ(callsSinceStart("getIndex").size(), sectionsBefore);
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// A topic whose sections all fail has nothing to show: the model's failed block hears of it
// once, as of a page without sections, and the screen's spinner goes.
TEST_F(HelpTopicsTest, ATopicWhoseSectionsAllFailEndsItsSpinner) {
  const char* refused = R"({"code":44,"msg":"栏目不存在"})";
  server->faults().add({.f = "getIndex", .times = 3, .body = std::string(refused)});
  auto model = std::make_shared<zhuanTiModel>();
  int delivered = 0;
  std::vector<long long> codes;
  model->requestData([&](const std::any&) { ++delivered; },
                     [&](const std::optional<ServiceError>& error) { codes.push_back(error ? error->code : -99); });
  waitForReplies();
  EXPECT_EQ(callsSinceStart("getIndex").size(), 3u);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(codes, (std::vector<long long>{0}));

  server->faults().add({.f = "getNewCPSIndex", .delaySeconds = 60});
  server->faults().add({.f = "getIndex", .times = 3, .body = std::string(refused)});
  auto topic = openTopic(std::nullopt);
  EXPECT_TRUE(hudShownIn(topic->view()));
  server->releaseStalls();
  EXPECT_TRUE(runUntil([&] { return !hudShownIn(topic->view()); }, 10));
  waitForReplies();
  EXPECT_EQ(callsSinceStart("getIndex").size(), 6u);
  EXPECT_TRUE(topic->zhuantiView()->array_sections().empty());
  ZEVOAlertView::hideAllHudViewWithAnimated(false);
}

// --- The older title bar and index strip ----------------------------------------------------------

TEST_F(HelpTopicsTest, TheTitleBarShowsItsMoreLinkOnlyWhenTheSectionHasOne) {
  auto bar = ui::make<MasterHeaderView>(ui::Rect{0, 64, 320, 36}, ui::Color::rgba(0.8, 0.2, 0.2));
  window()->addSubview(bar);
  std::vector<std::shared_ptr<MediaSectionInfo>> asked;
  bar->selectMoreBlock = [&](const std::shared_ptr<MediaSectionInfo>& s) { asked.push_back(s); };

  auto plain = std::make_shared<MediaSectionInfo>();
  plain->setSectionName("热播");
  bar->setData(plain);
  EXPECT_EQ(bar->lb_header()->text(), "热播");
  EXPECT_TRUE(bar->bt_header()->isHidden());

  auto withMore = std::make_shared<MediaSectionInfo>();
  withMore->setSectionName("电影");
  withMore->setMorePath({{"name", "更多"}, {"clickParam", "/p"}});
  withMore->setHeaderImage("mune_icon03_down");
  bar->setData(withMore);
  snapshot("title-bar");
  EXPECT_FALSE(bar->bt_header()->isHidden());
  EXPECT_EQ(bar->bt_header()->currentTitle(), "更多  >>");
  EXPECT_EQ(bar->bt_header()->frame(), (ui::Rect{235, 8, 80, 20}));
  ASSERT_TRUE(zt::tap(bar->bt_header()));
  ASSERT_TRUE(zt::tap(bar->leftBT()));
  EXPECT_EQ(asked, (std::vector<std::shared_ptr<MediaSectionInfo>>{withMore, withMore}));

  // Anything but a section changes nothing.
  bar->setData(std::string("电影"));
  EXPECT_EQ(bar->sectionInfo(), withMore);
}

TEST_F(HelpTopicsTest, TheIndexStripFollowsTheFingerAndFades) {
  auto strip = ui::make<MasterIndexView>(ui::Rect{280, 40, 30, 400});
  const std::vector<std::string> titles = {"A", "Bb", "C", "电影", ""};
  strip->numberOfIndex = [&] { return static_cast<long>(titles.size()); };
  strip->titleOfIndex = [&](long i) { return titles[static_cast<std::size_t>(i)]; };
  std::vector<long> picked;
  strip->clickIndex = [&](long i) { picked.push_back(i); };
  strip->setData(std::any());
  window()->addSubview(strip);
  settle();
  ASSERT_EQ(strip->indexButtons().size(), 5u);
  EXPECT_EQ(strip->indexButtons()[1]->currentTitle(), "B");
  EXPECT_EQ(strip->indexButtons()[3]->currentTitle(), "电");
  EXPECT_EQ(strip->indexButtons()[4]->tag(), MasterIndexView::kFirstTag + 4);

  struct Case {
    double y;
    long index;
  };
  for (const Case& c : {Case{10, 0}, Case{17, 0}, Case{45, 1}, Case{44.9, 0}, Case{17 + 28 * 4 + 1, 4},
                        Case{2000, 4}, Case{-20, -1}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(strip->caculateIndexByCGpointByPosition({15, c.y}), c.index);
    EXPECT_EQ(strip->highlightView()->isHidden(), c.index < 0);
  }

  // A finger from y 10 to 45 picks 0 then 1, the second highlighted; lifted, the strip stays
  // for a second, then fades over 0.4 s.
  zt::drag(strip, {15, 10}, {15, 45}, 1);
  snapshot("index-strip");
  EXPECT_EQ(picked.front(), 0);
  EXPECT_EQ(picked.back(), 1);
  EXPECT_EQ(strip->indexButtons()[1]->titleColorForState(ui::ControlState::Normal), ui::Color::black());
  EXPECT_EQ(strip->indexButtons()[0]->titleColorForState(ui::ControlState::Normal), ui::Color::white());
  EXPECT_FALSE(strip->isClickIndex);
  advance(0.9);
  settle();
  EXPECT_EQ(strip->alpha(), 1);
  // A new touch before the fade keeps the strip.
  zt::drag(strip, {15, 80}, {15, 80}, 1);
  EXPECT_EQ(picked.back(), 2);
  advance(0.9);
  settle();
  EXPECT_EQ(strip->alpha(), 1);
  advance(0.2);
  settle();
  EXPECT_EQ(strip->alpha(), 0);
  advance(0.5);
  settle();
  EXPECT_EQ(strip->presentation().alpha, 0);

  // Built again, the strip has its entries once.
  strip->setData(std::any());
  EXPECT_EQ(strip->indexButtons().size(), 5u);
  long tagged = 0;
  for (const auto& view : strip->subviews()) tagged += view->tag() >= MasterIndexView::kFirstTag;
  EXPECT_EQ(tagged, 5);

  // Without entries, a touch picks nothing.
  auto bare = ui::make<MasterIndexView>(ui::Rect{0, 0, 30, 400});
  bare->clickIndex = [&](long i) { picked.push_back(i); };
  bare->setData(std::any());
  const auto count = picked.size();
  EXPECT_EQ(bare->caculateIndexByCGpointByPosition({15, 30}), -1);
  window()->addSubview(bare);
  settle();
  zt::drag(bare, {15, 30}, {15, 60}, 1);
  EXPECT_EQ(picked.size(), count);
}

}  // namespace
