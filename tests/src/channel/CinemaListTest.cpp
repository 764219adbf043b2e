// The cinema list: the query texts put into the search, the page and order sequence, two first
// requests, the empty screen, when scrolling asks for a page, refused or cut pages that keep the
// rows and are asked again, reused rows cleared of the last programme, the filter panel over
// the window and back; with snapshots of the list and of the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/ScrollView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/channel/TheaterMoreViewController.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/model/MediaInfo.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using Params = std::map<std::string, std::string>;
constexpr const char* kPanelPage = "/clt4/4G/mx7roct/qt/sx/yy/index.json";

class CinemaListTest : public ct::ChannelFixture {
 protected:
  std::shared_ptr<TheaterMoreViewController> open(std::optional<std::string> searchURL,
                                                  std::optional<std::string> searchsxs = std::nullopt,
                                                  std::optional<std::string> screen = std::nullopt) {
    auto list = ui::make<TheaterMoreViewController>();
    list->searchURL = std::move(searchURL);
    list->searchsxs = std::move(searchsxs);
    list->screen = std::move(screen);
    list->titles = "电影";
    list->titlename = "电影";
    showRoot(list);
    waitForReplies();
    settle();
    return list;
  }
  // The search parameters of every programme search sent, oldest first.
  std::vector<Params> searches() const {
    std::vector<Params> out;
    for (const auto& call : calls("programSearch")) out.push_back(call.params);
    return out;
  }
  static std::string at(const Params& params, const char* key) {
    auto it = params.find(key);
    return it == params.end() ? "-" : it->second;
  }
  // Scrolls the list to its end as a finger would, and waits for what that asked.
  void scrollToEnd(const std::shared_ptr<TheaterMoreViewController>& list) {
    const auto& table = list->listView();
    table->layoutIfNeeded();
    const double visible = table->frame().height();
    table->setContentOffset({0, std::max(0.0, table->contentSize().height - visible)}, false);
    zt::dragAndRelease(table, {100, visible - 20}, {100, visible - 120});
    waitForReplies();
    settle();
  }
  static bool showsEmptyHeader(const std::shared_ptr<TheaterMoreViewController>& list) {
    const auto& header = list->listView()->tableHeaderView();
    return header && zt::findText(header, TheaterMoreViewController::kEmptyText);
  }
};

// Each piece of a query puts its second part under its first; a piece without "=" is skipped;
// later queries add to the parameters and overwrite only the keys they give again.
TEST_F(CinemaListTest, QueryPiecesBecomeSearchParameters) {
  const std::pair<const char*, Params> cases[] = {
      {"k=", {{"k", ""}}},
      {"a=b=c", {{"a", "b"}}},
      {"plain&&x=1&", {{"x", "1"}}},
      {"a=1&b=2&last", {{"a", "1"}, {"b", "2"}}},
      {"", {}},
  };
  for (const auto& [query, expected] : cases) {
    fnd::Json dic = fnd::Json::object();
    TheaterSearchCenter::addQueryPairs(dic, query);
    EXPECT_EQ(dic.get<Params>(), expected) << query;
  }
  fnd::Json dic = fnd::Json::object();
  TheaterSearchCenter::addQueryPairs(dic, "a=5&c=3&");
  TheaterSearchCenter::addQueryPairs(dic, "a=1&b=2&");
  EXPECT_EQ(dic.get<Params>(), (Params{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST_F(CinemaListTest, CanLoadNextAtTheEdges) {
  struct Case {
    double content, offset;
    bool expected;
  };
  const Case cases[] = {
      {1000, 0, false}, {1000, 600, false}, {1000, 600.5, true}, {400, 0.5, true},
      {300, 100, false}, {300, 100.5, true}, {0, 400.5, true},   {0, 0, false},
  };
  auto view = ui::make<ui::ScrollView>(ui::Rect{0, 0, 320, 400});
  for (const auto& c : cases) {
    view->setContentSize({320, c.content});
    view->setContentOffset({0, c.offset}, false);
    EXPECT_EQ(TheaterMoreViewController::canLoadNext(*view), c.expected) << c.content << " at " << c.offset;
  }
}

// The first page goes out unnumbered and in the service's order; the next is "2". "播放次数"
// asks for page "0" most played first and starts the list again, its next page is "2" with the
// order kept; a filter asks for page "0" again with its pairs added to the others.
TEST_F(CinemaListTest, PagesOrdersAndFiltersFollowEachOther) {
  auto list = open("categoryId=3&");
  ASSERT_EQ(list->sections().size(), 20u);
  EXPECT_EQ(list->currentPage(), 1);
  EXPECT_EQ(list->listView()->tableFooterView(), TheaterMoreViewController::sharedFooter());
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(list->view()).empty());
  scrollToEnd(list);
  EXPECT_EQ(list->sections().size(), 40u);
  ASSERT_TRUE(zt::tap(list->btn2()));
  waitForReplies();
  EXPECT_EQ(list->sections().size(), 20u);
  EXPECT_EQ(list->currentPage(), 0);
  scrollToEnd(list);
  EXPECT_EQ(list->sections().size(), 40u);
  list->searchSX("area=内地&");
  waitForReplies();
  settle();

  const auto sent = searches();
  ASSERT_EQ(sent.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"-", "-"}, {"-", "2"}, {"playcount", "0"}, {"playcount", "2"}, {"playcount", "0"}};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(std::make_pair(at(sent[i], "orderby"), at(sent[i], "pno")), expected[i]) << i;
    EXPECT_EQ(at(sent[i], "categoryId"), "3") << i;
    EXPECT_EQ(at(sent[i], "psize"), "20") << i;
    EXPECT_EQ(at(sent[i], "otherAttrs"), TheaterSearchCenter::kOtherAttrs) << i;
  }
  EXPECT_EQ(at(sent[4], "area"), "内地");
  EXPECT_EQ(list->currentPage(), 0);
  ASSERT_FALSE(list->sections().empty());
  // The rows carry the reply's absolute still as their picture.
  EXPECT_EQ(list->sections()[0]->pic_url()->rfind(server->baseUrl() + "/images/still", 0), 0u);
}

// With both a filter query and a "more" query, two first requests go out, the second with the
// pairs of both, and both replies are added.
TEST_F(CinemaListTest, TwoQueriesSendTwoFirstRequests) {
  auto list = open("categoryId=3&", "type=动作&");
  auto sent = searches();
  ASSERT_EQ(sent.size(), 2u);
  // They may arrive in either order.
  if (at(sent[0], "categoryId") == "3") std::swap(sent[0], sent[1]);
  EXPECT_EQ(at(sent[0], "type"), "动作");
  EXPECT_EQ(at(sent[0], "categoryId"), "-");
  EXPECT_EQ(at(sent[1], "type"), "动作");
  EXPECT_EQ(at(sent[1], "categoryId"), "3");
  // 12 films of action, and those 12 again from the second query.
  EXPECT_EQ(list->sections().size(), 24u);
}

// Opened without a query: nothing is asked and the list says there is nothing; without a
// filter path there is no "筛选" button, though the panel is still asked to load.
TEST_F(CinemaListTest, NothingToSearchSendsNothing) {
  auto list = open(std::nullopt);
  EXPECT_TRUE(searches().empty());
  EXPECT_TRUE(showsEmptyHeader(list));
  EXPECT_FALSE(list->navigationItem()->rightBarButtonItem());
  EXPECT_EQ(calls("getNewCPSIndex").size(), 1u);
}

// A next page that is refused or cut keeps the rows and says nothing is missing; the next
// scroll asks for the same page again. 917 and 136 reach their notifications. Only a real empty
// answer shows "没有更多相关的视频", above the rows kept.
TEST_F(CinemaListTest, FailedPageKeepsRowsAndIsAskedAgain) {
  struct Case {
    const char* name;
    standin::Fault fault;
    const char* notification;
  };
  // Every page asked while the fault lasts fails (a drag still moving may ask again).
  const Case cases[] = {
      {"logged out", {.f = "programSearch", .times = 0, .body = R"({"code":917,"msg":"请重新登录"})"},
       DataCenter::kReLoginNotification},
      {"to buy", {.f = "programSearch", .times = 0, .body = R"({"code":136,"msg":"请订购"})"},
       DataCenter::kPlayStoreNotification},
      {"refused", {.f = "programSearch", .times = 0, .body = R"({"code":5,"msg":"服务忙"})"}, nullptr},
      {"cut", {.f = "programSearch", .times = 0, .closeAfterBytes = 40}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = open("categoryId=3&");
    ASSERT_EQ(list->sections().size(), 20u);
    int posted = 0;
    fnd::ObserverBag observers;
    if (c.notification) observers.add(c.notification, [&](const fnd::Notification&) { ++posted; });
    const int fault = server->faults().add(c.fault);
    scrollToEnd(list);
    server->faults().remove(fault);
    EXPECT_EQ(list->sections().size(), 20u);
    EXPECT_FALSE(showsEmptyHeader(list));
    EXPECT_EQ(list->currentPage(), 1);
    EXPECT_TRUE(list->pageEnable());
    if (c.notification) EXPECT_GE(posted, 1);
    // The data centre's own report of a cut connection.
    if (zt::visibleAlert()) EXPECT_TRUE(zt::tapAlertButton("确定"));
    ui::ProgressHUD::hideAllHUDsForView(window(), false);
    settle();
    scrollToEnd(list);
    EXPECT_EQ(list->sections().size(), 40u);
    const auto sent = searches();
    ASSERT_GE(sent.size(), 3u);
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(at(sent[i], "pno"), "2") << i;
    server->journal().clear();
  }
  // An empty answer keeps the rows and says so above them.
  auto list = open("categoryId=3&");
  answerOnce("programSearch", {{"code", 0}, {"info", {{"data", fnd::Json::array()}}}});
  // One scroll event (a drag still moving would ask for the page after the empty one).
  list->listView()->setContentOffset({0, list->listView()->contentSize().height}, false);
  list->scrollViewDidScroll(*list->listView());
  waitForReplies();
  settle();
  EXPECT_EQ(list->sections().size(), 20u);
  EXPECT_TRUE(showsEmptyHeader(list));
}

// A page that fails after the list was reordered leaves the new order's paging alone: its next
// page is "2", not the one after the failed page.
TEST_F(CinemaListTest, LateFailedPageDoesNotMoveTheNewOrdersPaging) {
  auto list = open("categoryId=3&");
  scrollToEnd(list);
  ASSERT_EQ(list->currentPage(), 2);
  // Page 3 fails late; whatever else is asked meanwhile answers a full page.
  const int fault = server->faults().add(
      {.f = "programSearch", .times = 0, .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
         if (call.param("pno") == "3") {
           std::this_thread::sleep_for(std::chrono::milliseconds(300));
           return fnd::Json{{"code", 5}, {"msg", "服务忙"}};
         }
         fnd::Json data = fnd::Json::array();
         for (int i = 0; i < 20; ++i) data.push_back({{"title", "热播" + std::to_string(i)}});
         return fnd::Json{{"code", 0}, {"info", {{"data", data}}}};
       }});
  const auto scrollOnce = [&] {
    list->listView()->setContentOffset({0, list->listView()->contentSize().height}, false);
    list->scrollViewDidScroll(*list->listView());
  };
  scrollOnce();
  ASSERT_EQ(list->currentPage(), 3);
  list->playcounts();
  waitForReplies();
  settle();
  server->faults().remove(fault);
  EXPECT_EQ(list->currentPage(), 0);
  EXPECT_EQ(list->sections().size(), 20u);
  scrollOnce();
  waitForReplies();
  const auto sent = searches();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(at(sent.back(), "pno"), "2");
  EXPECT_EQ(at(sent.back(), "orderby"), "playcount");
}

// A failed first page is asked for again by the next scroll, in place of what the list shows.
TEST_F(CinemaListTest, FailedFirstPageIsAskedAgain) {
  server->faults().add({.f = "programSearch", .body = R"({"code":5,"msg":"服务忙"})"});
  auto list = open("categoryId=3&");
  EXPECT_TRUE(list->sections().empty());
  EXPECT_FALSE(showsEmptyHeader(list));
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(list->view()).empty());
  // Pulled up past the empty room.
  list->listView()->setContentOffset({0, list->listView()->frame().height() + 1}, false);
  list->scrollViewDidScroll(*list->listView());
  waitForReplies();
  settle();
  const auto sent = searches();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(at(sent[1], "pno"), "0");
  EXPECT_EQ(list->sections().size(), 20u);
}

// A filter applied from the panel whose first page fails shows none of the rows found before
// under its caption; the next scroll past the empty room asks for the filter's first page.
TEST_F(CinemaListTest, FailedFilterShowsNoRowsOfTheListBefore) {
  auto list = open("categoryId=3&");
  ASSERT_EQ(list->sections().size(), 20u);
  server->faults().add({.f = "programSearch", .body = R"({"code":5,"msg":"服务忙"})"});
  list->screenviews()->searchSXb("area=内地&", "内地");
  waitForReplies();
  settle();
  EXPECT_EQ(list->pCycleLabel()->text(), "筛选“电影,内地”的内容");
  EXPECT_TRUE(list->sections().empty());
  EXPECT_EQ(list->listView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(list->view()).empty());

  list->listView()->setContentOffset({0, list->listView()->frame().height() + 1}, false);
  list->scrollViewDidScroll(*list->listView());
  waitForReplies();
  settle();
  const auto sent = searches();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(at(sent[2], "pno"), "0");
  EXPECT_EQ(at(sent[2], "area"), "内地");
  EXPECT_FALSE(list->sections().empty());
}

// A reused row shows nothing of the programme it showed before where the new entry has no
// title, description or picture.
TEST_F(CinemaListTest, ReusedRowIsClearedOfMissingParts) {
  answerOnce("programSearch", {{"code", 0},
                               {"info",
                                {{"data",
                                  {{{"title", "雪国列车长"},
                                    {"description", "动作"},
                                    {"himgM7", server->baseUrl() + "/images/still1.png"},
                                    {"contentId", "zs3-0"}}}}}}});
  auto list = open("categoryId=3&");
  waitForPictures();
  auto before = std::dynamic_pointer_cast<ChannelCell>(list->listView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(before);
  ASSERT_EQ(before->lblName()->text(), "雪国列车长");
  answerOnce("programSearch", {{"code", 0},
                               {"info",
                                {{"data",
                                  {{{"title", nullptr},
                                    {"description", nullptr},
                                    {"himgM7", nullptr},
                                    {"contentId", "zs3-1"}}}}}}});
  list->searchSX("type=动作&");
  waitForReplies();
  settle();
  list->listView()->layoutIfNeeded();
  auto after = std::dynamic_pointer_cast<ChannelCell>(list->listView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after->lblName()->text(), "");
  EXPECT_EQ(after->lblLenth()->text(), "");
  EXPECT_EQ(after->imageViewMediaImg()->image(), ui::Image::named(ChannelCell::kPlaceholder));
}

// "筛选" drops the panel over the window with the tap strip above it and the list shrunk and
// faded behind; picks and "确定" close it, leaving the navigation view as it was, and the list
// shows the filter. The strip closes the panel too; a dismiss without a panel runs at once.
TEST_F(CinemaListTest, FilterPanelOverTheWindow) {
  auto list = open("categoryId=3&", std::nullopt, std::string(kPanelPage));
  waitForPictures();
  snapshot("cinema-list");
  auto item = list->navigationItem()->rightBarButtonItem();
  ASSERT_TRUE(item);
  ASSERT_TRUE(zt::tap(item->customView()));
  advance(1);
  settle();
  const auto& panel = list->screenviews();
  const auto navigationView = stack->view();
  ASSERT_EQ(panel->superview(), window());
  EXPECT_EQ(list->blank()->superview(), window());
  EXPECT_EQ(panel->frame(), (ui::Rect{0, 120, window()->bounds().width(), window()->bounds().height() - 120}));
  EXPECT_EQ(navigationView->transform(), ui::Transform::scale(0.9, 0.9));
  EXPECT_DOUBLE_EQ(navigationView->alpha(), 0.7);
  EXPECT_FALSE(navigationView->isUserInteractionEnabled());
  ASSERT_TRUE(panel->optionButton(0, 0));
  snapshot("cinema-filter-panel");

  ASSERT_TRUE(zt::tap(panel->optionButton(0, 1)));
  ASSERT_TRUE(zt::tap(panel->optionButton(1, 0)));
  ASSERT_TRUE(zt::tap(panel->rightBar()));
  advance(1);
  settle();
  waitForReplies();
  EXPECT_FALSE(panel->superview());
  EXPECT_FALSE(list->blank()->superview());
  EXPECT_EQ(navigationView->transform(), ui::Transform::identity());
  EXPECT_DOUBLE_EQ(navigationView->alpha(), 1);
  EXPECT_TRUE(navigationView->isUserInteractionEnabled());
  EXPECT_EQ(list->pCycleLabel()->text(), "筛选“电影,喜剧,内地”的内容");
  const auto sent = searches();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(at(sent[1], "type"), "喜剧");
  EXPECT_EQ(at(sent[1], "area"), "内地");
  EXPECT_EQ(at(sent[1], "pno"), "0");

  // The strip above the panel closes it.
  ASSERT_TRUE(zt::tap(item->customView()));
  advance(1);
  settle();
  ASSERT_EQ(panel->superview(), window());
  ASSERT_TRUE(zt::tap(list->blank()));
  advance(1);
  settle();
  EXPECT_FALSE(panel->superview());
  EXPECT_DOUBLE_EQ(navigationView->alpha(), 1);
  int done = 0;
  list->dismissViewFromWindow([&] { ++done; });
  EXPECT_EQ(done, 1);
}

}  // namespace
