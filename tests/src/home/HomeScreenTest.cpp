// The home screen over the stand-in: when the page is loaded again, the version check and what
// a taken update offer may open, the network hint, the help centre, and taps reaching the router.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/DesktopInput.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RefreshControl.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterCollectionHeaderView.hpp"
#include "src/home/MasterHelpViewController.hpp"
#include "src/home/MediaCollectionCells.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace ht {
namespace {

namespace fs = std::filesystem;

class HomeScreenTest : public HomeFixture {
 protected:
  // The home screen after its first load (the view's set-up and the first appearance both ask).
  std::shared_ptr<MasterViewController> loadedHome() {
    auto home = showHome();
    EXPECT_TRUE(runUntil([&] { return home->masterView()->areaItem() != nullptr; }, 10));
    waitForReplies();
    return home;
  }
  static int count(const std::string& f) {
    int n = 0;
    for (const auto& called : calledFunctions()) n += called == f;
    return n;
  }
  // Lets `seconds` pass on the clock and the replies of what that started come in.
  void pass(double seconds) {
    advance(seconds);
    waitForReplies();
  }
  std::string topClass() const {
    auto top = std::dynamic_pointer_cast<AirPortPlaceholderScreen>(stack->topViewController());
    return top ? top->className() : "";
  }
};

TEST_F(HomeScreenTest, FirstShowLoadsTwiceAndChecksTheVersionOnce) {
  auto home = loadedHome();
  // The view's set-up and the first appearance each ask, the version check leaves first.
  EXPECT_EQ(calledFunctions(), (std::vector<std::string>{"checkUpdate", "getIndex_v2", "getIndex_v2"}));
  EXPECT_FALSE(fnd::UserDefaults::standard().boolForKey("PTUpdates"));
  EXPECT_FALSE(home->needReloadData());
  EXPECT_EQ(home->masterView()->areaItem()->numberOfSections(), 11u);  // the recommendation left out
  ASSERT_TRUE(home->liveTimer());
  EXPECT_DOUBLE_EQ(home->liveTimer()->interval(), 60.0);
}

// A load 1 s after the last is sent and restarts the guard, one 10 s after only redraws, one 25 s
// after is sent again.
TEST_F(HomeScreenTest, ReloadGuardTimeline) {
  auto home = loadedHome();
  // Seconds after the last request that was sent, and whether this one is sent.
  struct Step {
    double sinceSent;
    bool sent;
  };
  double sinceSent = 0;
  for (Step step : {Step{1, true}, Step{10, false}, Step{25, true}, Step{1.5, true}, Step{19, false}}) {
    SCOPED_TRACE(step.sinceSent);
    const int before = homeRequests();
    pass(step.sinceSent - sinceSent);
    home->masterView()->collectionView()->refreshControl()->beginRefreshing();
    home->masterView()->requestData();
    waitForReplies();
    EXPECT_EQ(homeRequests() - before, step.sent ? 1 : 0);
    EXPECT_EQ(home->DOWNupdate(), !step.sent);
    sinceSent = step.sent ? 0 : step.sinceSent;
    // Sent or not, the pull-to-refresh ends.
    EXPECT_FALSE(home->masterView()->collectionView()->refreshControl()->isRefreshing());
  }
  EXPECT_EQ(count("checkUpdate"), 1);
}

// The user pulls the page down: once the guard is down, the page is asked for again and the
// spinner stops with the new page.
TEST_F(HomeScreenTest, PullingDownReloads) {
  auto home = loadedHome();
  auto collection = home->masterView()->collectionView();
  const auto before = home->masterView()->areaItem();
  pass(25);
  const int sent = homeRequests();
  zt::Finger finger(collection, {160, 100});
  for (double y = 110; y <= 300; y += 10) finger.moveTo({160, y}, 1, 0.02);
  finger.lift();
  ASSERT_TRUE(runUntil([&] { return home->masterView()->areaItem() != before; }, 10));
  settle();
  EXPECT_EQ(homeRequests(), sent + 1);
  EXPECT_FALSE(collection->refreshControl()->isRefreshing());
}

TEST_F(HomeScreenTest, AppearingReloadsAfterFiveMinutesOrAFailure) {
  auto home = loadedHome();
  int before = homeRequests();
  pass(299);
  home->viewWillAppear(false);
  waitForReplies();
  EXPECT_EQ(homeRequests(), before);
  pass(2);
  home->viewWillAppear(false);
  waitForReplies();
  EXPECT_EQ(homeRequests(), before + 1);

  // A failed load: every later return asks again (once the guard is down).
  server->faults().add({.f = "getIndex_v2", .times = 0, .body = "not a reply"});
  pass(25);
  home->masterView()->requestData();
  waitForReplies();
  EXPECT_TRUE(home->needReloadData());
  for (int i = 0; i < 2; ++i) {
    before = homeRequests();
    pass(25);
    home->viewWillAppear(false);
    waitForReplies();
    EXPECT_EQ(homeRequests(), before + 1);
  }
  // The page shown before the failures stays.
  EXPECT_EQ(home->masterView()->areaItem()->numberOfSections(), 11u);
}

// A first page that cannot be used leaves no blank screen: the loading view covers the wait,
// the failure's words stand in the page's place, and a pull asks again at once (the guard
// holds back pulls after pages that came, not after failures).
TEST_F(HomeScreenTest, AnUnusablePageSaysWhyAndAPullAsksAgainAtOnce) {
  struct Case {
    const char* what;
    standin::Fault fault;
    bool hasText;  // the failure brings words of its own
  };
  for (const Case& c : {Case{"garbage", {.f = "getIndex_v2", .times = 0, .body = "<html>oops"}, false},
                        Case{"an empty body", {.f = "getIndex_v2", .times = 0, .body = ""}, false},
                        Case{"HTTP 500", {.f = "getIndex_v2", .times = 0, .status = 500, .body = "{}"}, false},
                        Case{"an error code",
                             {.f = "getIndex_v2", .times = 0, .body = R"({"code":7,"msg":"首页维护中"})"},
                             true},
                        Case{"no sections", {.f = "getIndex_v2", .times = 0, .body = R"({"code":0,"data":[]})"},
                             false}}) {
    SCOPED_TRACE(c.what);
    server->faults().clear();
    const int id = server->faults().add(c.fault);
    auto home = std::dynamic_pointer_cast<MasterViewController>(
        ui::ClassRegistry::makeController("MasterViewController"));
    stack = ui::make<rotateNaviViewController>(home);
    // Waiting for the first page (no reply is taken before the run loop turns): the loading
    // view covers the screen.
    home->view();
    ASSERT_TRUE(home->loadingView());
    EXPECT_TRUE(home->loadingView()->superview() == home->view());
    window()->setRootViewController(stack);
    waitForReplies();
    EXPECT_FALSE(home->loadingView());
    auto note = std::dynamic_pointer_cast<ui::Label>(home->view()->viewWithTag(199));
    ASSERT_TRUE(note) << zt::dump(home->view());
    EXPECT_TRUE(zt::isShown(*note));
    EXPECT_FALSE(note->text().empty());
    if (c.hasText) {
      EXPECT_EQ(note->text(), "首页维护中");
    }

    // A pull at once asks again; the page that now comes takes the note's place.
    server->faults().remove(id);
    const int sent = homeRequests();
    advance(3);  // past the moment the guard of a page that came would have risen
    zt::Finger finger(home->masterView()->collectionView(), {160, 100});
    for (double y = 110; y <= 300; y += 10) finger.moveTo({160, y}, 1, 0.02);
    finger.lift();
    waitForReplies();
    EXPECT_EQ(homeRequests(), sent + 1);
    EXPECT_FALSE(home->view()->viewWithTag(199));
    ASSERT_TRUE(home->masterView()->areaItem());
    EXPECT_EQ(home->masterView()->areaItem()->numberOfSections(), 11u);
    window()->setRootViewController(nullptr);
    stack.reset();
    settle();
  }
}

// What a person sees: the page that could not be loaded says why, and the network hint shows
// its whole text over it.
TEST_F(HomeScreenTest, SnapshotsOfTheEmptyPageAndTheWholeHint) {
  server->faults().add({.f = "getIndex_v2", .times = 0, .body = R"({"code":7,"msg":"首页维护中，请稍后下拉刷新"})"});
  auto home = showHome();
  waitForReplies();
  ASSERT_TRUE(home->view()->viewWithTag(199));
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-home-snapshots");
  fs::create_directories(folder);
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "home-empty.png"));
  ZEVOAlertView::showZVHudWithBody(MasterViewController::kWLANHint, home->view(), 5, 1.25);
  advance(0.5);
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "home-hint.png"));
}

// A mouse wheel turned on past the top of the page is no pull: nothing is asked and no spinner
// turns. The same distance with a finger reloads.
TEST_F(HomeScreenTest, TheWheelPastTheTopDoesNotReload) {
  auto home = loadedHome();
  pass(25);
  const int sent = homeRequests();
  render::DesktopInput input;
  for (int i = 0; i < 8; ++i) {
    input.wheel({160, 200}, 0, render::DesktopInput::kWheelStep);
    advance(0.02);
  }
  advance(1);
  input.tick(fnd::Clock::nowSeconds());
  waitForReplies();
  EXPECT_EQ(homeRequests(), sent);
  EXPECT_FALSE(home->masterView()->collectionView()->refreshControl()->isRefreshing());

  zt::Finger finger(home->masterView()->collectionView(), {160, 100});
  for (double y = 110; y <= 420; y += 10) finger.moveTo({160, y}, 1, 0.02);
  finger.lift();
  waitForReplies();
  EXPECT_EQ(homeRequests(), sent + 1);
}

TEST_F(HomeScreenTest, NetworkHintOncePerRun) {
  struct Case {
    const char* name;
    std::optional<bool> setting;
    int status;
    std::string hint;
    bool tried;
  };
  for (const Case& c : {Case{"WLAN, no setting yet", std::nullopt, 2, MasterViewController::kWLANHint, true},
                        Case{"mobile", true, 3, MasterViewController::kCellularHint, true},
                        Case{"status 1", true, 1, "", true}, Case{"switched off", false, 2, "", false}}) {
    SCOPED_TRACE(c.name);
    auto& defaults = fnd::UserDefaults::standard();
    if (c.setting)
      defaults.setBool("NetWorkAlert", *c.setting);
    else
      defaults.remove("NetWorkAlert");
    installDelegate(c.status);
    auto home = loadedHome();
    auto hud = ui::ProgressHUD::HUDForView(home->view());
    EXPECT_EQ(hud && hud->isShowing() ? hud->labelText() : "", c.hint);
    EXPECT_EQ(home->firstRequest(), c.tried);
    EXPECT_TRUE(defaults.has("NetWorkAlert"));
    if (hud) hud->removeFromSuperview();
    window()->setRootViewController(nullptr);
    settle();
  }
}

TEST_F(HomeScreenTest, LianXiOpensTheHelpCentre) {
  auto home = loadedHome();
  fnd::NotificationCenter::defaultCenter().post("LianXi");
  settle();
  advance(1);
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<MasterHelpViewController>(stack->topViewController()));
}

// What "立即体验" opens: an https address on a configured host, then the client exits; any
// other address is refused with an alert, and a required update keeps the client behind it.
struct UpdateCase {
  const char* name;
  fnd::Json list;
  std::string opened;  // empty: refused
  bool blocking;       // after the refusal, an alert the user cannot leave
};

fnd::Json offer(int kind, fnd::Json path) {
  return fnd::Json::array(
      {{{"isupdate", kind}, {"version", "99.0.0"}, {"description", "新版本"}, {"iosPath", path}}});
}

class UpdateAddressTest : public HomeScreenTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateAddressTest, OnlyTrustedAddressesOpen) {
  const UpdateCase& c = GetParam();
  installDelegate(2);
  auto home = showHome();
  home->openUpdate({{"list", c.list}});
  settle();
  const auto opened = ui::Application::shared().openedURLs();
  if (!c.opened.empty()) {
    EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    EXPECT_EQ(ui::AlertView::visibleAlert(), nullptr);
    advance(1);
    settle();
    EXPECT_TRUE(ui::Application::shared().exitStatus().has_value());
    return;
  }
  EXPECT_TRUE(opened.empty());
  auto alert = ui::AlertView::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), MasterViewController::kUpdateRefusedTitle);
  ASSERT_EQ(alert->numberOfButtons(), 1);
  alert->clickButton(0);
  advance(1);
  settle();
  EXPECT_FALSE(ui::Application::shared().exitStatus().has_value());
  // A required update tries again and stays behind the alert; an optional one lets go.
  EXPECT_EQ(ui::AlertView::visibleAlert() != nullptr, c.blocking);
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UpdateAddressTest,
    testing::Values(
        UpdateCase{"required", offer(1, "https://update.zevo.invalid/zevo.ipa"),
                   "https://update.zevo.invalid/zevo.ipa", false},
        UpdateCase{"capitals", offer(2, "HTTPS://Store.Zevo.Invalid/x"), "HTTPS://Store.Zevo.Invalid/x",
                   false},
        UpdateCase{"storePage", fnd::Json::array(), "https://store.zevo.invalid/apps/zevo", false},
        UpdateCase{"plainHttp", offer(1, "http://update.zevo.invalid/zevo.ipa"), "", true},
        UpdateCase{"otherHost", offer(1, "https://update.zevo.invalid.example.com/x"), "", true},
        UpdateCase{"userInformation", offer(2, "https://update.zevo.invalid@evil.example/x"), "", false},
        UpdateCase{"shellText", offer(2, "https://update.zevo.invalid/x; rm -rf ~"), "", false},
        UpdateCase{"nullPath", offer(1, nullptr), "", true},
        UpdateCase{"portOnTrustedHost", offer(2, "https://update.zevo.invalid:8443/x"),
                   "https://update.zevo.invalid:8443/x", false},
        UpdateCase{"javascript", offer(2, "javascript:alert(1)//https://update.zevo.invalid/"), "", false},
        UpdateCase{"file", offer(1, "file:///etc/passwd"), "", true},
        UpdateCase{"leadingSpace", offer(2, " https://update.zevo.invalid/x"), "", false},
        UpdateCase{"trailingNewline", offer(2, "https://update.zevo.invalid/x\n"), "", false},
        UpdateCase{"lookalikeHost", offer(2, "https://upd\u0430te.zevo.invalid/x"), "", false},
        UpdateCase{"encodedAt", offer(2, "https://update.zevo.invalid%40evil.example/x"), "", false},
        UpdateCase{"backslash", offer(2, "https://evil.example\\@update.zevo.invalid/x"), "", false},
        UpdateCase{"hostInPath", offer(2, "https://evil.example/update.zevo.invalid"), "", false},
        UpdateCase{"noHost", offer(1, "https:///update.zevo.invalid/x"), "", true}),
    [](const testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(HomeScreenTest, TheVersionCheckOfferReachesTheUpdatePath) {
  server->state().with([](fnd::Json& store) {
    store["update"] = {{"list", fnd::Json::array({{{"isupdate", 2},
                                                   {"version", "99.0.0"},
                                                   {"description", "新版本"},
                                                   {"iosPath", "https://update.zevo.invalid/zevo.ipa"}}})}};
  });
  installDelegate(2);
  auto home = loadedHome();
  ASSERT_TRUE(runUntil([] { return ui::AlertView::visibleAlert() != nullptr; }));
  ASSERT_TRUE(zt::tapAlertButton("立即体验"));
  settle();
  EXPECT_EQ(ui::Application::shared().openedURLs(),
            (std::vector<std::string>{"https://update.zevo.invalid/zevo.ipa"}));
  ui::Application::shared().reset();
}

// Taps on an item, a live channel's block and a section's "more" reach the router with the
// ticket their record names.
TEST_F(HomeScreenTest, TapsReachTheRouter) {
  auto home = loadedHome();
  auto collection = home->masterView()->collectionView();
  auto tapItem = [&](int section, int row) {
    const ui::IndexPath path{section, row};
    auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath(path);
    ASSERT_TRUE(place);
    collection->setContentOffset({0, place->frame.origin.y - 80});
    collection->layoutIfNeeded();
    auto cell = collection->cellForItemAtIndexPath(path);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(zt::tap(cell));
    settle();
    advance(1);
    settle();
  };
  auto sectionOf = [&](long code) {
    for (int s = 0; s < collection->numberOfSections(); ++s)
      if (home->masterView()->tableDataSource()->areaCodeAt(s) == code) return s;
    return -1;
  };

  tapItem(sectionOf(0), 0);
  auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(detail->ticket());
  EXPECT_EQ(detail->ticket()->url(), "zv1001");
  EXPECT_EQ(detail->ticket()->playtype(), 1u);
  stack->popToRootViewController(false);
  settle();

  // The first channel block shows its programme on air; the tap opens that programme.
  tapItem(sectionOf(68), 0);
  detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->ticket()->url(), "lv301")
      << detail->ticket()->title().value_or("?") << " " << stack->viewControllers().size();
  EXPECT_EQ(detail->ticket()->title(), "午间剧场");
  EXPECT_EQ(detail->ticket()->playtype(), 0u);
  stack->popToRootViewController(false);
  settle();

  // The header of the poster grid has a named "more" link.
  const int grid = sectionOf(0);
  collection->setContentOffset(
      {0, collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath({grid, 0})->frame.origin.y -
              100});
  collection->layoutIfNeeded();
  auto header = std::dynamic_pointer_cast<MasterCollectionHeaderView>(
      collection->supplementaryViewForElementKind(ui::CollectionView::kSectionHeader, grid));
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->arrowImgV()->isHidden());
  ASSERT_TRUE(zt::tap(header));
  settle();
  advance(1);
  settle();
  auto area = std::dynamic_pointer_cast<MasterAreaViewController>(stack->topViewController());
  ASSERT_TRUE(area);
  EXPECT_EQ(area->title(), "热门剧集");
}

// A tap on each kind of cell of the sample page reaches the router with the ticket of the item
// under the finger: near the left edge of the first cell of the section, half way down.
TEST_F(HomeScreenTest, EveryKindOfCellOpensTheItemUnderTheFinger) {
  auto home = loadedHome();
  auto collection = home->masterView()->collectionView();
  struct Case {
    long code;
    std::string url;
    unsigned playtype;
    std::string title;
  };
  for (const Case& c :
       {Case{1, "zv1004", 1, "新春特别节目 · 团圆夜"}, Case{74, "zv2001", 1, "暖冬观影季 会员五折"},
        Case{73, "zv1001", 1, "山海之间"}, Case{34, "lv101", 0, "城市新闻联播"},
        Case{65, "lv201", 0, "东方卫视"}, Case{124, "lv401", 0, "足球联赛：蓝队对红队"},
        Case{120, "zv5001", 1, "欢乐周末"}, Case{6, "zv6001", 1, "大河之源"}}) {
    SCOPED_TRACE(c.code);
    int section = -1;
    for (int s = 0; s < collection->numberOfSections() && section < 0; ++s)
      if (home->masterView()->tableDataSource()->areaCodeAt(s) == c.code) section = s;
    ASSERT_GE(section, 0);
    auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath({section, 0});
    ASSERT_TRUE(place);
    collection->setContentOffset({0, place->frame.origin.y - 80});
    collection->layoutIfNeeded();
    auto cell = collection->cellForItemAtIndexPath({section, 0});
    ASSERT_TRUE(cell);
    const ui::Point at = cell->convertPoint({20, cell->bounds().size.height / 2}, nullptr);
    zt::tapAt(*window(), at);
    settle();
    advance(1);
    settle();
    auto detail = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
    ASSERT_TRUE(detail) << zt::dump(cell);
    EXPECT_EQ(stack->viewControllers().size(), 2u);  // one tap, one screen
    ASSERT_TRUE(detail->ticket());
    EXPECT_EQ(detail->ticket()->url(), c.url);
    EXPECT_EQ(detail->ticket()->playtype(), c.playtype);
    EXPECT_EQ(detail->ticket()->title(), c.title);
    stack->popToRootViewController(false);
    settle();
  }
}

// The whole page from the stand-in, screen by screen, with its pictures: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
TEST_F(HomeScreenTest, SnapshotOfTheWholePage) {
  auto home = loadedHome();
  auto collection = home->masterView()->collectionView();
  const auto pictured = [&] {
    for (const auto& v : zt::findAllOf<ui::ImageView>(collection)) {
      if (v->imageURL().empty() || !zt::isShown(*v)) continue;
      if (!v->image() || v->image() == ui::Image::named("tujian.png") ||
          v->image() == ui::Image::named("banner_bg1.png"))
        return false;
    }
    return true;
  };
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-home-snapshots");
  fs::create_directories(folder);
  const double page = collection->bounds().size.height;
  const double end = collection->contentSize().height - page;
  int shot = 0;
  for (double y = 0;; y = std::min(y + page - 40, end)) {
    collection->setContentOffset({0, y});
    collection->layoutIfNeeded();
    ASSERT_TRUE(runUntil(pictured, 10)) << "at " << y;
    settle();
    const auto image = render::snapshotScreen(2);
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.writePng(folder / ("home-" + std::to_string(++shot) + ".png")));
    if (y >= end) break;
  }
  EXPECT_GE(shot, 4);
  // Every kind of section was drawn with its titles.
  collection->setContentOffset({0, 0});
  collection->layoutIfNeeded();
  EXPECT_TRUE(zt::findText(collection, "新春特别节目 · 团圆夜"));
}

}  // namespace
}  // namespace ht
