// The recommended apps from the stand-in's recommendation document: the rows with their
// covers (a whole address, one under the image base, none), the alternating row pictures, a
// reply without a list, a refused request, and no request at all to a host that is not the
// service's; with a snapshot of the list.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/library/LibraryScreens.hpp"
#include "src/library/AppRecommendTableCell.hpp"
#include "src/library/AppRecommendViewController.hpp"
#include "tests/src/library/SettingsFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

class AppRecommendTest : public libt::SettingsFixture {
 protected:
  void setServer(const std::string& server, fnd::Json ownHosts = fnd::Json::array()) {
    auto& center = DataCenter::sharedDataCenter();
    fnd::Json config = center.configDic().value_or(fnd::Json::object());
    config[AppRecommendViewController::kServerSetting] = server;
    config["ownhosts"] = std::move(ownHosts);
    center.setConfigDic(config);
  }
  // Opens the screen and waits for its request, if any.
  std::shared_ptr<AppRecommendViewController> open() {
    registerLibraryScreens();
    auto screen = std::dynamic_pointer_cast<AppRecommendViewController>(
        ui::ClassRegistry::makeController(AppRecommendViewController::kClassName));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    show(screen);
    waitUntilIdle();
    return screen;
  }
  static std::shared_ptr<AppRecommendTableCell> row(AppRecommendViewController& screen, int r) {
    screen.listView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<AppRecommendTableCell>(screen.listView()->cellForRowAtIndexPath({0, r}));
  }
  static bool listed(AppRecommendViewController& screen) {
    return screen.listView()->superview() == screen.view();
  }
};

TEST_F(AppRecommendTest, ListsTheAppsWithTheirCovers) {
  setServer(server->baseUrl());
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "应用推荐");
  auto sent = calls("getIndex");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params["path"], "/zevo_full_iphone_test/usercenter/apprecomend.json");
  EXPECT_FALSE(sent[0].params["token"].empty()) << "the service client's own parameters";
  ASSERT_TRUE(listed(*screen));
  ASSERT_EQ(screen->listView()->numberOfRowsInSection(0), 4);

  const std::string images = server->baseUrl() + "/images/";
  struct Case {
    const char* title;
    std::string cover;  // the address loaded; "" for none
    const char* background;
  } cases[] = {
      {"悦瞳音乐", images + "app1.png", "list_shallow.png"},
      {"悦瞳阅读", images + "app2.png", "list_deep.png"},  // "images/app2.png" under the image base
      {"悦瞳体育", images + "app3.png", "list_shallow.png"},
      {"悦瞳天气", "", "list_deep.png"},
  };
  // The covers arrive from the stand-in.
  ASSERT_TRUE(runUntil([&] {
    for (int r = 0; r < 3; ++r)
      if (row(*screen, r)->coverImage()->image() == ui::Image::named("picture_bg1.png")) return false;
    return true;
  }));
  for (int r = 0; r < 4; ++r) {
    const auto& c = cases[r];
    SCOPED_TRACE(c.title);
    auto cell = row(*screen, r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->title()->text(), c.title);
    EXPECT_FALSE(cell->description()->text().empty());
    EXPECT_EQ(cell->coverImage()->imageURL(), c.cover);
    EXPECT_EQ(cell->layer().contents, ui::Image::named(c.background));
    EXPECT_EQ(cell->frame().height(), 80);
    if (c.cover.empty()) {
      EXPECT_EQ(cell->coverImage()->image(), ui::Image::named("picture_bg.png")) << "the placeholder only";
    } else {
      EXPECT_NE(cell->coverImage()->image(), ui::Image::named("picture_bg1.png")) << "the cover arrived";
    }
  }
  snapshot("app-recommendations.png");

  // A tap only clears the selection.
  ASSERT_TRUE(zt::tap(row(*screen, 1)));
  settle();
  EXPECT_FALSE(screen->listView()->indexPathForSelectedRow());
  EXPECT_EQ(stack->topViewController(), screen);
}

// What the screen shows for each kind of reply: a list without "data" is an empty table; a
// failed request leaves the screen empty.
TEST_F(AppRecommendTest, RepliesWithoutAListShowNoRows) {
  setServer(server->baseUrl());
  struct Case {
    const char* name;
    const char* body;
    bool table;
  } cases[] = {
      {"no data", R"({"code":0})", true},
      {"data not a list", R"({"code":0,"data":{"title":"x"}})", true},
      {"items not objects", R"({"code":0,"data":["x",3]})", true},
      {"refused", R"({"code":5001,"msg":"内容不存在"})", false},
      {"cut reply", R"({"code":0,"data":[{"title")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->faults().add({.f = "getIndex", .body = c.body});
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(listed(*screen), c.table);
    if (c.table) {
      const int rows = screen->listView()->numberOfRowsInSection(0);
      EXPECT_EQ(rows, std::string(c.name) == "items not objects" ? 2 : 0);
      for (int r = 0; r < rows; ++r) EXPECT_EQ(row(*screen, r)->title()->text(), "");
    }
    stack->popViewController(false);
    settle();
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
  }
}

// A list longer than the screen scrolls to its last row, whole and in sight above the bottom.
TEST_F(AppRecommendTest, TheLastOfALongListScrollsIntoSight) {
  setServer(server->baseUrl());
  fnd::Json data = fnd::Json::array();
  for (int i = 0; i < 12; ++i) data.push_back({{"title", "应用" + std::to_string(i)}, {"description", "说明"}});
  server->faults().add({.f = "getIndex", .body = fnd::json::dump(fnd::Json{{"code", 0}, {"data", data}})});
  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(listed(*screen));
  auto list = screen->listView();
  list->setContentOffset({0, list->contentSize().height - list->bounds().height()});
  auto last = row(*screen, 11);
  ASSERT_TRUE(last);
  const ui::Rect shown = last->convertRect(last->bounds(), window().get());
  EXPECT_LE(shown.maxY(), window()->bounds().height()) << "the last row ends inside the window";
  EXPECT_LE(shown.maxY(), screen->view()->convertRect(screen->view()->bounds(), window().get()).maxY());
}

// The request carries the user's token and signature: only a host of the service is asked.
TEST_F(AppRecommendTest, OnlyTheServicesHostsAreAsked) {
  const std::string port = server->baseUrl().substr(server->baseUrl().rfind(':'));
  struct Case {
    std::string server;
    fnd::Json ownHosts;
    bool asked;
  } cases[] = {
      {"http://apps.example.com", fnd::Json::array(), false},
      {"http://127.0.0.1.example.com" + port, fnd::Json::array(), false},
      {"http://user@127.0.0.1" + port, fnd::Json::array(), false},
      {"http://127.0.0.1" + port + "/other", fnd::Json::array(), false},
      {"ftp://127.0.0.1" + port, fnd::Json::array(), false},
      {"", fnd::Json::array(), false},
      {"http://LOCALHOST" + port, fnd::Json::array({"localhost"}), true},
      {"http://127.0.0.1" + port + "/", fnd::Json::array(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    server->journal().clear();
    setServer(c.server, c.ownHosts);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(calls("getIndex").size(), c.asked ? 1u : 0u);
    EXPECT_EQ(listed(*screen), c.asked);
    stack->popViewController(false);
    settle();
  }
}

}  // namespace
