// The channel tab over the stand-in: the grid of channel icons and names three a row, its size
// and lines for any number of channels, taps that open the channel through the router, a failed
// request, and the off-screen channel view it fills from the built-in list on every appearance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TableView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/channelCenter.hpp"
#include "src/channel/channelViewController.hpp"
#include "src/kit/BPView.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/ReplyText.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// `count` made-up channels, each opening a category page.
fnd::Json channelsReply(int count) {
  fnd::Json list = fnd::Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"title", "频道" + std::to_string(i)},
                    {"clickType", 3},
                    {"clickParam", "/clt4/4G/mx7roct/fl/jlp/index.json"},
                    {"cover", "/images/channel1.png"},
                    {"productId", 112}});
  return {{"code", 0}, {"data", {{{"data", {{"data", list}}}}}}};
}

// Frames of thirds of the width, to the rounding of their arithmetic.
bool near(const ui::Rect& a, const ui::Rect& b) {
  const auto close = [](double x, double y) { return std::abs(x - y) < 1e-9; };
  return close(a.origin.x, b.origin.x) && close(a.origin.y, b.origin.y) && close(a.size.width, b.size.width) &&
         close(a.size.height, b.size.height);
}

class ChannelTabTest : public ct::ChannelFixture {
 protected:
  void SetUp() override {
    ct::ChannelFixture::SetUp();
    // The router's stand-in for the category page, also after another suite of this process
    // registered the real page.
    ui::ClassRegistry::registerController("MasterCategoryViewController", [] {
      return ui::make<AirPortPlaceholderScreen>("MasterCategoryViewController");
    });
  }
  // The channel tab in a navigation stack; with `grid`, once its grid is laid out, else once the
  // request was answered.
  std::shared_ptr<channelViewController> open(bool grid = true) {
    auto screen = std::dynamic_pointer_cast<channelViewController>(
        ui::ClassRegistry::makeController(channelViewController::kClassName));
    EXPECT_TRUE(screen);
    const auto before = calls("getNewCPSIndex").size();
    showRoot(screen);
    EXPECT_TRUE(runUntil([&] { return calls("getNewCPSIndex").size() > before; }, 10));
    if (grid) EXPECT_TRUE(runUntil([&] { return screen->grid() != nullptr; }, 10));
    waitForReplies();
    return screen;
  }
  std::vector<std::shared_ptr<ui::Button>> gridButtons(const channelViewController& screen) {
    std::vector<std::shared_ptr<ui::Button>> out;
    if (!screen.grid()) return out;
    for (const auto& v : screen.grid()->subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) out.push_back(b);
    return out;
  }
  std::vector<ui::Rect> lines(const channelViewController& screen) {
    std::vector<ui::Rect> out;
    for (const auto& v : screen.grid()->subviews())
      if (std::dynamic_pointer_cast<BPLine>(v)) out.push_back(v->frame());
    return out;
  }
  // The screen on top, when it is a placeholder of the router.
  std::shared_ptr<AirPortPlaceholderScreen> opened() {
    EXPECT_TRUE(finishTransitions());
    return std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
  }
  void back() {
    stack->popToRootViewController(false);
    EXPECT_TRUE(finishTransitions());
  }
};

TEST_F(ChannelTabTest, TheStandinChannelsShowAsIconsAndNamesThreeARow) {
  auto screen = open();
  EXPECT_EQ(screen->title(), "频道");
  const auto sent = calls("getNewCPSIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.at("path"), "/clt4/4G/2015zbsy/sydh/sdh/index.json");
  EXPECT_EQ(sent[0].params.at("type"), "homeIndex");

  ASSERT_EQ(screen->num(), 13);
  const auto buttons = gridButtons(*screen);
  ASSERT_EQ(buttons.size(), 13u);
  const double column = screen->view()->bounds().size.width / 3;
  const char* names[] = {"电影", "电视剧", "纪录片", "综艺", "资讯", "音乐", "体育",
                         "动漫", "生活", "原创", "法制", "游戏", "娱乐"};
  for (int m = 0; m < 13; ++m) {
    SCOPED_TRACE(m);
    const auto& b = buttons[static_cast<std::size_t>(m)];
    EXPECT_EQ(b->tag(), m + 1);
    EXPECT_TRUE(near(b->frame(), {column * (m % 3), (m / 3) * 104.0, column, 104})) << m;
    auto icon = zt::find<ui::ImageView>(b);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(near(icon->frame(), {(column - 50) / 2, 17, 49, 49}));
    // The cover came as an address of the service's own: used as it stands.
    EXPECT_EQ(icon->imageURL(), server->baseUrl() + "/images/channel" + std::to_string(m + 1) + ".png");
    auto name = zt::find<ui::Label>(b);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), names[m]);
  }
  waitForPictures();
  EXPECT_TRUE(zt::find<ui::ImageView>(buttons[0])->image());
  snapshot("channel-tab");
}

TEST_F(ChannelTabTest, TheGridIsSizedByItsRowsWithALineUnderEach) {
  struct Case {
    int count;  // -1: the stand-in's thirteen
    int rows;
  };
  for (const Case c : {Case{0, 0}, Case{12, 4}, Case{-1, 5}, Case{2, 1}}) {
    SCOPED_TRACE(c.count);
    server->journal().clear();
    if (c.count >= 0) answerOnce("getNewCPSIndex", channelsReply(c.count));
    auto screen = open();
    const double w = screen->view()->bounds().size.width;
    const double h = screen->view()->bounds().size.height;
    ASSERT_LT(h, 520);
    ASSERT_GT(h, 104);
    ASSERT_TRUE(screen->grid());
    EXPECT_EQ(screen->grid()->frame(), (ui::Rect{0, 0, w, h}));
    // Taller than the page: it scrolls; shorter: the page's height.
    EXPECT_EQ(screen->grid()->contentSize().height, c.rows * 104 > h ? c.rows * 104 : h);
    std::vector<ui::Rect> expected;
    for (int j = 0; j <= c.rows; ++j) expected.push_back({0, j * 104.0, w, 1});
    for (int j = 1; j <= 2; ++j) expected.push_back({w / 3 * j, 0, 1, c.rows * 104.0});
    const auto shown = lines(*screen);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(near(shown[i], expected[i])) << i;
  }
}

TEST_F(ChannelTabTest, ATapOpensItsChannelThroughTheRouter) {
  auto screen = open();
  const auto buttons = gridButtons(*screen);
  ASSERT_EQ(buttons.size(), 13u);
  struct Case {
    std::size_t index;
    std::string title;
    std::string path;
    long productID;
  };
  const Case cases[] = {
      {0, "电影", "/clt4/4G/mx7roct/fl/dy/index.json", 110},
      {12, "娱乐", "/clt4/4G/mx7roct/fl/yl/index.json", 0},
      // Its click type came as the text "3".
      {2, "纪录片", "/clt4/4G/mx7roct/fl/jlp/index.json", 112},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Through the window's touches, as a person taps: the icon and the name pass it on.
    ASSERT_TRUE(zt::tap(zt::find<ui::ImageView>(buttons[c.index])));
    auto page = opened();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->className(), "MasterCategoryViewController");
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(page->requestPath(), c.path);
    EXPECT_EQ(page->productID(), c.productID);
    back();
  }
  // Tags outside the grid open nothing.
  screen->select(0);
  screen->select(14);
  EXPECT_EQ(stack->topViewController(), screen);
}

TEST_F(ChannelTabTest, AClickTypeBeyondTheRoutersRangeOpensNothing) {
  // However it came, it neither wraps round to the category pages' 3 nor overflows.
  for (const fnd::Json& type : {fnd::Json("4294967299"), fnd::Json(4294967299.0), fnd::Json(1e300), fnd::Json(-1e20)}) {
    SCOPED_TRACE(type.dump());
    auto reply = channelsReply(1);
    reply["data"][0]["data"]["data"][0]["clickType"] = type;
    answerOnce("getNewCPSIndex", reply);
    auto screen = open();
    ASSERT_EQ(gridButtons(*screen).size(), 1u);
    screen->select(1);
    EXPECT_TRUE(finishTransitions());
    EXPECT_EQ(stack->topViewController(), screen);
  }
}

TEST_F(ChannelTabTest, AFailedRequestBuildsNoGrid) {
  struct Case {
    const char* name;
    standin::Fault fault;
  };
  const Case cases[] = {
      {"a refusal", {.f = "getNewCPSIndex", .body = R"({"code":4041,"msg":"内容不存在"})"}},
      {"a cut reply", {.f = "getNewCPSIndex", .closeAfterBytes = 20}},
      {"not JSON", {.f = "getNewCPSIndex", .body = "<html>busy</html>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add(c.fault);
    auto screen = open(false);
    EXPECT_FALSE(screen->grid());
    EXPECT_EQ(screen->num(), 0);
    EXPECT_TRUE(screen->itemArray().empty());
    // The page is still usable: its channel view was filled.
    EXPECT_EQ(screen->chanlTWO().size(), 12u);
  }
}

TEST_F(ChannelTabTest, OddRepliesGiveTheChannelsTheyHold) {
  struct Case {
    const char* name;
    fnd::Json reply;
    std::vector<std::string> titles;
  };
  const fnd::Json one = {{"title", "电影"}, {"clickType", 3}};
  const Case cases[] = {
      {"no data", {{"code", 0}}, {}},
      {"data not a list", {{"data", "x"}}, {}},
      {"an empty page list", {{"data", fnd::Json::array()}}, {}},
      {"the first page without channels", {{"data", {{{"data", {{"title", "频道"}}}}}}}, {}},
      {"channels not a list", {{"data", {{{"data", {{"data", one}}}}}}}, {}},
      {"a stray entry among channels", {{"data", {{{"data", {{"data", {one, 7, {{"title", 42}}}}}}}}}},
       {"电影", "", "42"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PinDaoDownLoadModel model;
    std::vector<std::string> titles;
    for (const auto& item : model.jieDict(c.reply)) titles.push_back(replyText(item->titleStr).value_or(""));
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(model.itemArr().size(), c.titles.size());
  }
}

TEST_F(ChannelTabTest, EveryAppearanceFillsTheChannelViewOffScreen) {
  auto screen = open();
  const auto& view = screen->ChannelViews();
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->window());
  EXPECT_EQ(screen->chanlTWO().size(), 12u);
  auto strip = view->strip();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->frame(), (ui::Rect{8.5, 0, 300, view->bounds().size.height}));
  std::vector<ui::Point> places;
  for (const auto& v : strip->subviews())
    if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) places.push_back(b->frame().origin);
  ASSERT_EQ(places.size(), 12u);
  const double xs[] = {0, 103.5, 207};
  const double ys[] = {10, 108.5, 207, 305.5};
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(places[i], (ui::Point{xs[i % 3], ys[i / 3]})) << i;
  EXPECT_EQ(view->imgLine()->frame(), (ui::Rect{0, 404 + 10, 80, 26}));
  EXPECT_EQ(view->blockHeight, 90);

  // A strip button opens the grid's channel of its tag.
  std::dynamic_pointer_cast<ui::Button>(strip->viewWithTag(2))->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  auto page = opened();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "电视剧");
  back();
  // Coming back fills it again, in a new strip; nothing is asked of the service.
  EXPECT_NE(view->strip(), strip);
  EXPECT_FALSE(strip->superview());
  EXPECT_EQ(zt::findAllOf<ui::ScrollView>(view).size(), 1u);
  EXPECT_EQ(calls("getNewCPSIndex").size(), 1u);
  EXPECT_TRUE(calls("getIndex").empty());
}

TEST_F(ChannelTabTest, TheChannelListsRowsAreProgrammesThatOpenThroughTheRouter) {
  auto screen = open();
  // One answer per entry: the first fills the strip again, the later ones the rows.
  screen->configView({{"data", {{{"clickParam", "a"}}, {{"clickParam", "b"}}}}});
  const auto& view = screen->ChannelViews();
  ASSERT_EQ(view->tabledata.size(), 12u);
  EXPECT_EQ(screen->chanls().size(), 2u);
  EXPECT_EQ(view->tabledata[0]->name(), "资讯");
  EXPECT_EQ(view->tabledata[0]->pic_url(), imageBase() + "/image/10/998/406.jpg");
  EXPECT_EQ(view->tabledata[0]->clickType(), 3);
  view->tableData({{{"title", "外链"}, {"cover", "http://pictures.example/a.png"}, {"clickType", "2"}}});
  EXPECT_EQ(view->tabledata[0]->pic_url(), "http://pictures.example/a.png");
  EXPECT_EQ(view->tabledata[0]->clickType(), 2);

  // The owner's table shows them as programme rows.
  screen->tableViews(channelCenter::builtInChannels());
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 300});
  table->setDataSource(view);
  table->setDelegate(view);
  view->setMytableview(table);
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_EQ(table->numberOfRowsInSection(0), 12);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).size.height, 86);
  auto row = std::dynamic_pointer_cast<ChannelCell>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->lblName()->text(), "音乐");
  EXPECT_EQ(row->reuseIdentifier(), "TableSampleIdentifier");
  view->didSelectRowAtIndexPath(*table, {0, 1});
  auto page = opened();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->className(), "MasterCategoryViewController");
  back();

  // A row whose click type lies beyond the router's range opens nothing rather than wrapping
  // round to the category pages' 3.
  view->tabledata[1]->setClickType(4294967299L);
  view->didSelectRowAtIndexPath(*table, {0, 1});
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);

  // Without a main navigation screen the player has nowhere to go.
  screen->video();
  EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(ChannelTabTest, TheBuiltInListsNetworkTwinHandsOnTheServicesReply) {
  auto center = std::make_shared<channelCenter>();
  std::vector<fnd::Json> answers;
  center->setModelFinishBlock([&answers](const std::any& result) {
    if (const auto* reply = std::any_cast<fnd::Json>(&result)) answers.push_back(*reply);
  });
  answerOnce("getIndex", {{"code", 0}, {"data", {{{"title", "资讯"}, {"clickType", 3}}}}});
  center->requestData();
  waitForReplies();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["data"][0]["title"], "资讯");
  const auto sent = calls("getIndex");
  ASSERT_EQ(sent.size(), 1u);
  // The list's path as the service knows it, without a leading slash.
  EXPECT_EQ(sent[0].params.at("path"), "clt4/iphonemh/v201308/pd/index.json");
  EXPECT_EQ(sent[0].params.at("type"), "omspath");

  // A refusal is dropped: the finished block hears nothing.
  server->faults().add({.f = "getIndex", .body = R"({"code":4041,"msg":"内容不存在"})"});
  center->requestData();
  waitForReplies();
  EXPECT_EQ(calls("getIndex").size(), 2u);
  EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
