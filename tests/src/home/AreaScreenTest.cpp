// The channel group's area screen over the stand-in: the area list and its banner row, the
// category menu and its reloads, the filter panel over the window, the cinema list it opens,
// the once-a-day hints on a manual calendar, and snapshots of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/ImageLoader.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/ChannelClasses.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/channel/channelDataSource.hpp"
#include "src/channel/channelDelegate.hpp"
#include "src/channel/screenView.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"
#include "src/home/AreaKVView.hpp"
#include "src/home/AreaView.hpp"
#include "src/home/AreaViewController.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/kit/AreaTableViewCell.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/kit/SlideMenu.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/model/VCAirPortTicket.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/support/standin/StandinPeer.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSportsPage = "/clt4/czpd/ty/iphone/iphone/index.json";
constexpr const char* kSportsFilters = "/clt4/czpd/ty/iphone/iphone/sx/index.json";
constexpr const char* kGamesPage = "/clt4/czpd/yx/yywhgj/iphone/sy/index.json";

// 12:00 on 10 March 2026 in Beijing, the device's zone.
constexpr double kTenthNoon = 1773115200.0;
constexpr double kDay = 86400.0;

std::shared_ptr<MediaSectionInfo> section(const std::optional<std::string>& code, std::size_t items,
                                          const std::string& name = "栏目") {
  auto s = std::make_shared<MediaSectionInfo>();
  s->setAreaCode(code);
  s->setSectionName(name);
  s->setAreaName("体育");
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (std::size_t i = 0; i < items; ++i) {
    auto m = std::make_shared<MediaInfo>();
    m->setTitle(name + std::to_string(i + 1));
    list.push_back(m);
  }
  s->setMediaList(list);
  return s;
}

class AreaScreenTest : public zt::StandinTest {
 protected:
  AreaScreenTest() : zt::StandinTest({.appId = "area-app", .secret = "area-secret", .device = "area-device"}) {}

  void SetUp() override {
    zt::StandinTest::SetUp();
    registerAirPortPlaceholders();
    registerKitClasses();
    registerChannelClasses();
    registerHomeScreens();
    VCAirPort::install();
  }

  void TearDown() override {
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    if (auto w = window()) {
      for (const auto& hud : ui::ProgressHUD::allHUDsForView(w)) hud->removeFromSuperview();
      w->setRootViewController(nullptr);
    }
    stack.reset();
    settle();
    zt::StandinTest::TearDown();
  }

  // The area screen made by its name, with the page and the category tag, at the root of a
  // navigation stack in the window.
  std::shared_ptr<AreaViewController> openArea(const std::string& path, std::optional<long> tag = std::nullopt,
                                               bool turn = true) {
    auto screen = std::dynamic_pointer_cast<AreaViewController>(
        ui::ClassRegistry::makeController(AreaViewController::kClassName));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    screen->setRequestPath(path);
    screen->btTag = tag;
    stack = ui::make<rotateNaviViewController>(screen);
    window()->setRootViewController(stack);
    window()->layoutIfNeeded();
    if (turn) settle();
    return screen;
  }

  // Turns the run loop, moving the manual clock on, until the condition holds.
  bool animateUntil(const std::function<bool()>& done) {
    return runUntil(
        [&] {
          if (done()) return true;
          advance(0.05);
          return false;
        },
        10);
  }

  std::vector<std::string> sectionPathsAsked() {
    std::vector<std::string> out;
    for (const auto& call : calls("getIndex")) out.push_back(call.params.count("path") ? call.params.at("path") : "");
    return out;
  }

  void snapshot(const std::string& name) {
    const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
    static const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-area-screen-snapshots");
    fs::create_directories(folder);
    EXPECT_TRUE(finishTransitions());
    window()->layoutIfNeeded();
    settle();
    EXPECT_TRUE(runUntil([] { return ui::ImageLoader::shared().pendingCount() == 0; }, 10));
    settle();
    const auto image = render::snapshotScreen(2);
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.writePng(folder / (name + ".png")));
  }

  std::shared_ptr<ui::NavigationController> stack;
};

// --- The area list and its banner row ---------------------------------------------------------

TEST_F(AreaScreenTest, TheListShowsExactlyTheSectionsGivenInOrder) {
  auto list = ui::make<AreaView>(ui::Rect{0, 0, 375, 504});
  window()->addSubview(list);
  // The table keeps the phone's width and leaves the status bar's room.
  EXPECT_EQ(list->myTableView->frame(), (ui::Rect{0, 0, 320, 484}));
  EXPECT_FALSE(list->myTableView->allowsSelection);

  // Nothing, an empty section pointer and a record of another kind change nothing.
  list->setData(std::any());
  list->setData(std::shared_ptr<MediaSectionInfo>());
  list->setData(std::make_shared<MediaInfo>());
  EXPECT_EQ(list->myTableView->numberOfSections(), 0);

  const auto rows = section("16", 2, "最新");
  const auto banner = section("1", 3, "焦点");
  list->setData(rows);
  list->setData(banner);
  window()->layoutIfNeeded();
  ASSERT_EQ(list->myTableView->numberOfSections(), 2);
  // The source, the delegate and the list agree.
  ASSERT_EQ(list->tableDataSource->tableItems.size(), 2u);
  EXPECT_EQ(list->tableDataSource->sectionAt(1), banner);
  EXPECT_EQ(list->tableDelegate->tableItems, list->sectionArray);

  list->cleanData();
  EXPECT_EQ(list->myTableView->numberOfSections(), 0);
  EXPECT_TRUE(list->tableDataSource->tableItems.empty());
  EXPECT_TRUE(list->tableDelegate->tableItems.empty());
  list->setData(banner);
  EXPECT_EQ(list->myTableView->numberOfSections(), 1);
  EXPECT_EQ(list->sectionArray, std::vector<std::shared_ptr<MediaSectionInfo>>{banner});

  // A code the map does not know is drawn as programme rows.
  list->cleanData();
  list->setData(section("999", 2, "其他"));
  window()->layoutIfNeeded();
  auto cell = list->myTableView->cellForRowAtIndexPath({0, 0});
  EXPECT_TRUE(std::dynamic_pointer_cast<AreaTableViewCell>(cell)) << zt::dump(cell);

  // Before system 7 the table is as high as the view.
  fnd::UserDefaults::standard().setObject("DeviceProfile", {{"systemVersion", "6.1"}});
  auto older = ui::make<AreaView>(ui::Rect{0, 0, 320, 504});
  EXPECT_EQ(older->myTableView->frame().size.height, 504);
}

TEST_F(AreaScreenTest, TheBannerRowPagesItsItemsAndReportsTapsUnlessTheListIsDragged) {
  // A banner without items: no pages, no titles.
  auto empty = std::dynamic_pointer_cast<AreaKVView>(
      ui::ClassRegistry::makeCell(AreaKVView::kClassName, ui::TableViewCellStyle::Default, AreaKVView::kClassName));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->scroll->frame(), (ui::Rect{8, 6, 304, 173}));
  empty->configureCellWithCellDatas(section("1", 0));
  EXPECT_EQ(empty->numberOfPages(), 0);
  EXPECT_EQ(empty->titleAtIndex(0), std::nullopt);

  auto list = ui::make<AreaView>(window()->bounds());
  window()->addSubview(list);
  std::vector<std::shared_ptr<MediaInfo>> chosen;
  list->selectCell = [&](const std::shared_ptr<MediaInfo>& item) { chosen.push_back(item); };
  const auto banner = section("83", 3, "焦点");
  list->setData(banner);
  list->setData(section("16", 6, "最新"));
  window()->layoutIfNeeded();
  settle();

  auto cell = std::dynamic_pointer_cast<AreaKVView>(list->myTableView->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell) << zt::dump(list);
  EXPECT_EQ(cell->areaviewDelegate(), list->tableDataSource);
  EXPECT_EQ(cell->numberOfPages(), 3);
  EXPECT_EQ(cell->titleAtIndex(2), "焦点3");
  EXPECT_EQ(cell->titleAtIndex(3), std::nullopt);
  EXPECT_EQ(cell->titleAtIndex(-1), std::nullopt);
  EXPECT_EQ(list->myTableView->rectForRowAtIndexPath({0, 0}).size.height, 185);

  // A tap on the page shown chooses its item.
  ASSERT_TRUE(zt::tap(cell->scroll));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], banner->mediaList()[0]);
  cell->didClickPage(*cell->scroll, 1);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1], banner->mediaList()[1]);

  // While the list is being dragged a page report is no choice.
  {
    zt::Finger finger(list->myTableView, {160, 300});
    finger.moveTo({160, 200});
    ASSERT_TRUE(list->myTableView->isDragging());
    cell->didClickPage(*cell->scroll, 2);
    finger.lift();
  }
  EXPECT_EQ(chosen.size(), 2u);
}

// --- The screen over the stand-in --------------------------------------------------------------

TEST_F(AreaScreenTest, TheScreenShowsTheGroupWithItsTitleFilterButtonAndEverySection) {
  auto screen = openArea(kSportsPage, std::nullopt, false);
  ASSERT_TRUE(screen);
  // The spinner is up and the arrows wait for the page.
  EXPECT_FALSE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
  EXPECT_TRUE(screen->iv_down()->isHidden());
  EXPECT_TRUE(screen->iv_up()->isHidden());
  EXPECT_EQ(screen->titleVC()->view()->alpha(), 0);

  waitForReplies();
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
  EXPECT_EQ(screen->bt_title()->currentTitle(), "体育");
  EXPECT_EQ(screen->filterPath(), kSportsFilters);
  EXPECT_FALSE(screen->iv_down()->isHidden());
  EXPECT_TRUE(screen->iv_up()->isHidden());
  auto right = screen->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(right);
  EXPECT_EQ(right->customView(), screen->rightBar());
  EXPECT_EQ(screen->rightBar()->currentTitle(), "筛选");
  // The filter panel has loaded the group's filter rows.
  EXPECT_EQ(screen->fliterView()->tabBarInfo()["categorys"].size(), 3u);

  // Every section in page order, each as its layout draws it.
  const auto& sections = screen->areaView()->sectionArray;
  ASSERT_EQ(sections.size(), 10u);
  std::vector<std::string> codes;
  for (const auto& s : sections) codes.push_back(s->areaCode().value_or(""));
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "12", "3", "16", "61", "4", "7", "64", "83"}));
  EXPECT_TRUE(std::dynamic_pointer_cast<AreaKVView>(screen->areaView()->myTableView->cellForRowAtIndexPath({0, 0})));
  snapshot("area-screen");

  // Down the list: the programme rows and the banner with a title bar.
  screen->areaView()->myTableView->scrollToRowAtIndexPath({4, 0}, ui::TableViewScrollPosition::Top, false);
  snapshot("area-screen-rows");
}

TEST_F(AreaScreenTest, AGroupWithoutFiltersHasNoFilterButtonAndNoMenu) {
  answerOnce("getNewCPSIndex", {{"code", 0}, {"areaName", "游戏"}, {"data", fnd::Json::array()}});
  auto screen = openArea(kGamesPage, 11);
  waitForReplies();
  EXPECT_EQ(screen->bt_title()->currentTitle(), "游戏");
  EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
  EXPECT_TRUE(screen->iv_down()->isHidden());
  EXPECT_TRUE(screen->iv_up()->isHidden());
  EXPECT_FALSE(screen->bt_title()->isUserInteractionEnabled());
  // The title hint shows on the first visit; the filter hint has nothing to point at.
  EXPECT_FALSE(screen->hintImages()[0]->isHidden());
  EXPECT_TRUE(screen->hintImages()[1]->isHidden());
  EXPECT_TRUE(screen->areaView()->sectionArray.empty());
}

TEST_F(AreaScreenTest, AFailedPageOnlyTakesTheSpinnerAway) {
  const standin::Fault faults[] = {
      {.f = "getNewCPSIndex", .handler = [](const standin::ServiceCall&, standin::ServerState&) {
         return fnd::Json{{"code", 500}, {"msg", "服务繁忙"}};
       }},
      {.f = "getNewCPSIndex", .closeAfterBytes = 12},
  };
  for (const auto& fault : faults) {
    server->faults().add(fault);
    auto screen = openArea(kSportsPage, std::nullopt, false);
    EXPECT_FALSE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
    waitForReplies();
    EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
    EXPECT_TRUE(screen->areaView()->sectionArray.empty());
    EXPECT_TRUE(screen->iv_down()->isHidden());
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
    ZEVOAlertView::hideAllHudViewWithAnimated(false);
    ui::AlertView::reset();
  }
}

TEST_F(AreaScreenTest, AFailedSectionIsSkippedAndTheOthersFollowInOrder) {
  server->faults().add({.f = "getIndex", .handler = [](const standin::ServiceCall&, standin::ServerState&) {
                          return fnd::Json{{"code", 404}, {"msg", "内容不存在"}};
                        }});
  server->faults().add({.f = "getIndex", .closeAfterBytes = 20});
  auto screen = openArea(kSportsPage);
  waitForReplies();
  std::vector<std::string> codes;
  for (const auto& s : screen->areaView()->sectionArray) codes.push_back(s->areaCode().value_or(""));
  EXPECT_EQ(codes, (std::vector<std::string>{"12", "3", "16", "61", "4", "7", "64", "83"}));
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(screen->view()).empty());
}

TEST_F(AreaScreenTest, AMenuChoiceEmptiesTheListAndDropsTheLateSectionsOfTheLoadBefore) {
  // The page and its first section are answered; the next section is held until the menu
  // has been used, so the sports load is still going when the games are chosen.
  server->faults().add({.f = "getIndex", .times = 2});
  const int hold = server->faults().add({.f = "getIndex", .times = 0, .stallAfterBytes = 0, .stallSeconds = 600});
  auto screen = openArea(kSportsPage, 7);
  ASSERT_TRUE(runUntil([&] { return !screen->areaView()->sectionArray.empty(); }, 10));
  ASSERT_TRUE(runUntil([&] { return sectionPathsAsked().size() >= 3; }, 10));
  server->faults().remove(hold);
  ASSERT_LT(screen->areaView()->sectionArray.size(), 10u);

  // The title opens the menu over a screen that takes no other touch.
  ASSERT_TRUE(zt::tap(screen->bt_title()));
  const auto& menu = screen->titleVC()->view();
  EXPECT_EQ(screen->menuAnimation(), AreaViewController::kShowMenuAnimation);
  EXPECT_EQ(menu->frame().origin, (ui::Point{52, 0}));
  EXPECT_EQ(menu->alpha(), 1);
  EXPECT_EQ(screen->view()->subviews().back(), menu);
  EXPECT_FALSE(screen->areaView()->isUserInteractionEnabled());
  EXPECT_TRUE(screen->iv_down()->isHidden());
  EXPECT_FALSE(screen->iv_up()->isHidden());
  ASSERT_TRUE(screen->titleVC()->twelveShows->buttonWithTag(12));
  ASSERT_TRUE(animateUntil([&] { return menu->presentation().alpha == 1; }));
  snapshot("area-screen-menu");

  // "游戏", the eleventh: the menu closes, the title follows, the list starts empty.
  const auto generation = screen->generation();
  ASSERT_TRUE(zt::tap(screen->titleVC()->twelveShows->buttonWithTag(11)));
  EXPECT_EQ(screen->menuAnimation(), AreaViewController::kHideMenuAnimation);
  EXPECT_EQ(menu->alpha(), 0);
  EXPECT_TRUE(screen->areaView()->isUserInteractionEnabled());
  EXPECT_EQ(screen->bt_title()->currentTitle(), "游戏");
  EXPECT_EQ(screen->btTag, 11);
  EXPECT_EQ(screen->generation(), generation + 1);
  EXPECT_TRUE(screen->areaView()->sectionArray.empty());
  EXPECT_EQ(screen->areaView()->myTableView->numberOfSections(), 0);

  server->releaseStalls();
  waitForReplies();
  // The sports sections went on arriving, and none of them joined the games list.
  int lateSports = 0;
  for (const auto& path : sectionPathsAsked()) lateSports += path.starts_with("/clt4/czpd/ty/");
  EXPECT_GT(lateSports, 1);
  const auto& sections = screen->areaView()->sectionArray;
  ASSERT_EQ(sections.size(), 10u);
  for (const auto& s : sections) EXPECT_EQ(s->areaName(), "游戏") << s->sectionPath().value_or("");
  EXPECT_EQ(screen->filterPath(), "/clt4/czpd/yx/yywhgj/iphone/sy/sx/index.json");
}

TEST_F(AreaScreenTest, ItemsOpenWithTheirCategorysTicketTag) {
  struct Case {
    std::optional<std::string> name;
    unsigned tag;
  };
  const Case cases[] = {{"资讯", 1}, {"纪实", 6}, {"体育", 7}, {"生活", 12}, {"MV", 0}, {"", 0}, {std::nullopt, 0}};
  for (const auto& c : cases) EXPECT_EQ(AreaViewController::tagForCategory(c.name), c.tag) << c.name.value_or("none");

  auto screen = openArea(kSportsPage, 7);
  waitForReplies();
  screen->hintImageShouldShow(true);
  // The fifth section is a list of programmes; its first programme, as a person taps it.
  const auto& table = screen->areaView()->myTableView;
  table->scrollToRowAtIndexPath({4, 0}, ui::TableViewScrollPosition::Top, false);
  window()->layoutIfNeeded();
  settle();
  auto rows = std::dynamic_pointer_cast<AreaTableViewCell>(table->cellForRowAtIndexPath({4, 0}));
  ASSERT_TRUE(rows);
  const auto item = screen->areaView()->sectionArray[4]->mediaList()[0];
  rows->layoutIfNeeded();
  ASSERT_TRUE(zt::tapRow(rows->myTalbleView(), {0, 0}));
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(screen->hintImages()[0]->isHidden());
  auto detail = std::dynamic_pointer_cast<ZEVO_BaseViewController>(stack->topViewController());
  ASSERT_TRUE(detail && detail != screen);
  const auto ticket = detail->ticket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->tag(), 7u);
  EXPECT_EQ(ticket->areacode(), 100u);
  EXPECT_EQ(ticket->playtype(), 1u);
  EXPECT_EQ(ticket->title(), item->title());
  EXPECT_EQ(ticket->url(), item->contentID());
  EXPECT_EQ(ticket->picPath(), item->pic_url());
  EXPECT_EQ(ticket->clickProgram(), item->clickParam());
  EXPECT_EQ(ticket->mediaInfo(), item);
}

// --- The filter panel and the cinema list ------------------------------------------------------

TEST_F(AreaScreenTest, TheFilterPanelShrinksTheStackUntilItClosesThenRunsTheBlock) {
  auto screen = openArea(kSportsPage);
  waitForReplies();
  auto navigation = stack->view();

  // Nothing shown: the block runs at once.
  int ran = 0;
  screen->dismissViewFromWindow([&] { ++ran; });
  EXPECT_EQ(ran, 1);

  ASSERT_TRUE(zt::tap(screen->rightBar()));
  EXPECT_EQ(screen->fliterView()->superview(), window());
  EXPECT_FALSE(navigation->isUserInteractionEnabled());
  EXPECT_EQ(navigation->transform(), ui::Transform::scale(0.9, 0.9));
  EXPECT_DOUBLE_EQ(navigation->alpha(), 0.7);
  ASSERT_TRUE(animateUntil([&] { return screen->fliterView()->frame().origin.y == 120; }));
  EXPECT_EQ(screen->fliterView()->frame(), (ui::Rect{0, 120, 320, window()->bounds().size.height - 120}));
  EXPECT_EQ(screen->bt_blank()->frame(), (ui::Rect{0, 0, 320, 180}));
  // The panel's own buttons are within reach, above the blank that closes it.
  EXPECT_EQ(window()->hitTest(screen->fliterView()->rightBar()->convertPoint({25, 15}, nullptr)),
            screen->fliterView()->rightBar());
  snapshot("area-screen-filter");

  // Closing through the dismissal: the block waits for the stack to come back.
  std::vector<bool> seen;
  screen->dismissViewFromWindow([&] {
    seen.push_back(navigation->isUserInteractionEnabled());
  });
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(animateUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_FALSE(screen->fliterView()->superview());
  EXPECT_FALSE(screen->bt_blank()->superview());
  EXPECT_EQ(navigation->transform(), ui::Transform::identity());
  EXPECT_EQ(navigation->alpha(), 1);

  // The blank above the panel closes it too; opening twice puts one panel up.
  screen->showFilterScreen();
  screen->showFilterScreen();
  ASSERT_TRUE(animateUntil([&] { return screen->bt_blank()->frame().origin.y == 0; }));
  ASSERT_TRUE(zt::tap(screen->bt_blank()));
  ASSERT_TRUE(animateUntil([&] { return navigation->isUserInteractionEnabled(); }));
  EXPECT_FALSE(screen->fliterView()->superview());
  EXPECT_EQ(navigation->alpha(), 1);
}

TEST_F(AreaScreenTest, FiltersAndMoreLinksOpenTheCinemaListWithTheirFields) {
  auto screen = openArea(kSportsPage, 7);
  waitForReplies();

  // A search from the panel: two picks, then "确定".
  ASSERT_TRUE(zt::tap(screen->rightBar()));
  ASSERT_TRUE(animateUntil([&] { return screen->fliterView()->frame().origin.y == 120; }));
  const auto& panel = screen->fliterView();
  ASSERT_TRUE(panel->optionButton(2, 0));
  ASSERT_TRUE(zt::tap(panel->optionButton(0, 1)));
  ASSERT_TRUE(zt::tap(panel->optionButton(2, 0)));
  ASSERT_TRUE(zt::tap(screen->fliterView()->rightBar()));
  ASSERT_TRUE(animateUntil([&] { return stack->viewControllers().size() == 2; }));
  EXPECT_TRUE(finishTransitions());
  auto list = std::dynamic_pointer_cast<TheaterMoreViewController>(stack->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->searchsxs, "type=经典&year=2026&");
  EXPECT_EQ(list->titlename, "经典,2026");
  EXPECT_EQ(list->titles, "体育");
  EXPECT_EQ(list->screen, kSportsFilters);
  EXPECT_EQ(list->searchURL, std::nullopt);
  EXPECT_TRUE(stack->view()->isUserInteractionEnabled());
  EXPECT_FALSE(screen->fliterView()->superview());
  stack->popViewController(false);
  settle();

  // The panel's confirm hook: a search query.
  screen->showFilterScreen();
  screen->closeEditTextViewController("keyword=足球");
  ASSERT_TRUE(animateUntil([&] { return stack->viewControllers().size() == 2; }));
  list = std::dynamic_pointer_cast<TheaterMoreViewController>(stack->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->searchURL, "keyword=足球");
  EXPECT_EQ(list->searchsxs, std::nullopt);
  EXPECT_TRUE(finishTransitions());
  stack->popViewController(false);
  settle();

  // A section's "more" link.
  const auto& sections = screen->areaView()->sectionArray;
  ASSERT_EQ(sections[2]->sectionName(), "热播");
  ASSERT_TRUE(screen->shouldShow());
  screen->areaView()->tableDelegate->clickMore(sections[2]);
  EXPECT_TRUE(finishTransitions());
  list = std::dynamic_pointer_cast<TheaterMoreViewController>(stack->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->screen, kSportsFilters);
  EXPECT_EQ(list->searchURL, "categoryId=24&orderby=playcount");
  EXPECT_EQ(list->titles, "热播");
  EXPECT_EQ(list->titlename, "热播");
  EXPECT_FALSE(screen->shouldShow());

  // Back from the list, the hints of the screen under it are gone.
  ASSERT_FALSE(screen->hintImages()[0]->isHidden());
  list->leftBarAction();
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);
  EXPECT_TRUE(screen->hintImages()[0]->isHidden());
  EXPECT_TRUE(screen->hintImages()[1]->isHidden());
}

TEST_F(AreaScreenTest, LeavingGivesTheSideMenuContainerItsTouchesBack) {
  auto screen = std::dynamic_pointer_cast<AreaViewController>(
      ui::ClassRegistry::makeController(AreaViewController::kClassName));
  screen->setRequestPath(kSportsPage);
  stack = ui::make<rotateNaviViewController>(screen);
  auto container = SlideMenu::initWithContentViewController(stack, nullptr, nullptr);
  window()->setRootViewController(container);
  window()->layoutIfNeeded();
  waitForReplies();
  container->view()->setUserInteractionEnabled(false);
  screen->back();  // the root stays: nothing to pop
  EXPECT_FALSE(container->view()->isUserInteractionEnabled());
  screen->openMore(screen->areaView()->sectionArray[2]);
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->viewControllers().size(), 2u);
  EXPECT_TRUE(container->view()->isUserInteractionEnabled());
  // Back from the cinema list, and back again from the area screen's own button on a stack.
  stack->popViewController(false);
  auto second = std::dynamic_pointer_cast<AreaViewController>(
      ui::ClassRegistry::makeController(AreaViewController::kClassName));
  second->setRequestPath(kSportsPage);
  stack->pushViewController(second, false);
  window()->layoutIfNeeded();
  waitForReplies();
  ASSERT_TRUE(zt::tap(second->leftBar()));
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(stack->topViewController(), screen);
  window()->setRootViewController(nullptr);
}

// --- The once-a-day hints ----------------------------------------------------------------------

TEST_F(AreaScreenTest, HintsShowOnTheFirstVisitOfEachCalendarDayPerCategory) {
  auto& defaults = fnd::UserDefaults::standard();
  auto screen = std::make_shared<AreaViewController>();
  struct Visit {
    const char* when;
    double at;
    long index;
    bool shows;
  };
  const Visit visits[] = {
      {"first visit", kTenthNoon, 6, true},
      {"same day", kTenthNoon + 3600, 6, false},
      {"same day, another category", kTenthNoon + 3600, 2, true},
      {"23:30 that day", kTenthNoon + 11.5 * 3600, 2, false},
      {"00:30 the next day in Beijing", kTenthNoon + 12.5 * 3600, 6, true},
      {"next day again", kTenthNoon + 13 * 3600, 6, false},
      {"same day of the next month", kTenthNoon + 31 * kDay, 6, true},
      {"the thirteenth slot", kTenthNoon + 31 * kDay, 12, true},
  };
  for (const auto& v : visits) {
    SCOPED_TRACE(v.when);
    useManualClock(v.at);
    screen->readAndUpdateConfigurtion(v.index);
    EXPECT_EQ(screen->shouldShow(), v.shows);
  }
  const auto flags = defaults.object(AreaViewController::kButtonStatusKey);
  ASSERT_TRUE(flags);
  EXPECT_EQ(*flags, fnd::Json({0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(defaults.number(AreaViewController::kOldDayTimeKey), kTenthNoon + 31 * kDay);

  // An index outside the thirteen slots: no flag moves and no hint shows.
  for (long index : {13L, 14L, -1L}) {
    screen->setShouldShow(true);
    screen->readAndUpdateConfigurtion(index);
    EXPECT_FALSE(screen->shouldShow()) << index;
  }
  EXPECT_EQ(defaults.object(AreaViewController::kButtonStatusKey), flags);

  // A damaged store reads as no flag set, and is written whole again.
  for (const fnd::Json& damaged : {fnd::Json("1,1,1"), fnd::Json({1, "x"}), fnd::Json::object()}) {
    defaults.setObject(AreaViewController::kButtonStatusKey, damaged);
    screen->readAndUpdateConfigurtion(3);
    EXPECT_TRUE(screen->shouldShow()) << damaged.dump();
    EXPECT_EQ(defaults.object(AreaViewController::kButtonStatusKey)->size(), 13u);
  }
  defaults.setString(AreaViewController::kOldDayTimeKey, "yesterday");
  screen->readAndUpdateConfigurtion(3);
  EXPECT_TRUE(screen->shouldShow());
}

TEST_F(AreaScreenTest, TheScreenShowsItsHintsOnlyOnItsFirstOpeningOfTheDay) {
  useManualClock(kTenthNoon);
  auto first = openArea(kSportsPage, 7);
  waitForReplies();
  EXPECT_TRUE(first->shouldShow());
  EXPECT_FALSE(first->hintImages()[0]->isHidden());
  EXPECT_FALSE(first->hintImages()[1]->isHidden());

  auto again = openArea(kSportsPage, 7);
  waitForReplies();
  EXPECT_FALSE(again->shouldShow());
  EXPECT_TRUE(again->hintImages()[0]->isHidden());
  EXPECT_TRUE(again->hintImages()[1]->isHidden());

  // Without a category, and with a tag past the thirteen slots, no hint.
  for (std::optional<long> tag : {std::optional<long>(), std::optional<long>(14)}) {
    auto other = openArea(kSportsPage, tag);
    waitForReplies();
    EXPECT_TRUE(other->hintImages()[0]->isHidden());
    EXPECT_TRUE(other->hintImages()[1]->isHidden());
  }
}

}  // namespace
