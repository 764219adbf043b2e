// The results screen: the first page with pictures, the loading footer from twenty rows, the
// order buttons and the pages after them, the empty state, when scrolling asks for a next
// page, and a row tap through the router; with a snapshot of the results.
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "tests/src/library/SearchFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using Names = std::vector<std::string>;

class ResultScreenTest : public libt::SearchFixture {
 protected:
  // The order and page of the stand-in's result calls (psize 20), oldest first.
  std::vector<std::pair<std::string, std::string>> pagesAsked() const {
    std::vector<std::pair<std::string, std::string>> pages;
    for (const auto& call : calls("keywordSearchPoint")) {
      if (call.params.at("psize") != "20") continue;
      const auto at = [&](const char* key) {
        auto it = call.params.find(key);
        return it == call.params.end() ? std::string("-") : it->second;
      };
      pages.emplace_back(at("orderby"), at("pno"));
    }
    return pages;
  }
  // Scrolls the list to its end as a finger would, and waits for what that asked.
  void scrollToEnd(const std::shared_ptr<ResultViewController>& results) {
    const auto& list = results->list();
    list->layoutIfNeeded();
    const double visible = list->frame().height();
    const double end = std::max(0.0, list->contentSize().height - visible);
    list->setContentOffset({0, end}, false);
    zt::dragAndRelease(list, {100, visible - 20}, {100, visible - 120});
    waitUntilIdle();
  }
  static std::string body(int rows) {
    fnd::Json data = fnd::Json::array();
    for (int i = 0; i < rows; ++i)
      data.push_back({{"title", "节目" + std::to_string(i)},
                      {"contentId", "zs3-" + std::to_string(i)},
                      {"description", "说明"},
                      {"himgM7", "images/still1.png"}});
    return fnd::json::dump({{"code", 0}, {"info", {{"data", data}}}});
  }
};

// Whether scrolling may ask for the next page: content taller than the list asks once its end
// has come into view; content shorter only once pulled up by more than the room under it.
TEST_F(ResultScreenTest, CanLoadNextAtTheEdges) {
  struct Case {
    double content, offset;
    bool expected;
  };
  const double v = 400;
  const Case cases[] = {
      {1000, 0, false},  {1000, 600, false}, {1000, 600.5, true}, {400, 0, false}, {400, 0.5, true},
      {300, 100, false}, {300, 100.5, true}, {300, -50, false},   {0, 400, false}, {0, 400.5, true},
  };
  auto list = ui::make<ui::ScrollView>(ui::Rect{0, 0, 320, v});
  for (const auto& c : cases) {
    list->setContentSize({320, c.content});
    list->setContentOffset({0, c.offset}, false);
    EXPECT_EQ(ResultViewController::canLoadNext(*list), c.expected) << c.content << " at " << c.offset;
  }
}

// The first page of a keyword: twenty rows with names, descriptions and pictures under the
// order bar, the loading footer under them; then, at the end of the list, the next pages.
TEST_F(ResultScreenTest, ListsResultsWithPicturesAndLoadsPages) {
  auto results = openResults("欢乐周末");
  ASSERT_TRUE(results);
  EXPECT_EQ(results->title(), "搜索结果");
  ASSERT_EQ(results->searchlist().size(), 20u);
  EXPECT_EQ(results->list()->tableFooterView(), results->loadingFooter());
  EXPECT_FALSE(results->list()->tableHeaderView());
  EXPECT_TRUE(zt::isShown(*results->btn1()));
  EXPECT_TRUE(zt::isShown(*results->btn2()));
  EXPECT_TRUE(zt::findText(results->view(), "全部内容"));
  const Names rows = rowNames(results->list());
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "欢乐周末 第1期");
  auto cell = std::dynamic_pointer_cast<ChannelCell>(results->list()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->lblLenth()->text(), results->searchlist()[0]->aspect());
  EXPECT_GE(cell->frame().height(), ResultViewController::kRowHeight);
  EXPECT_TRUE(picturesArrived(results->view()));
  snapshot("search-results.png");

  scrollToEnd(results);
  EXPECT_EQ(results->searchlist().size(), 40u);
  scrollToEnd(results);
  EXPECT_EQ(results->searchlist().size(), 45u);
  // Paging never ends by itself: past the last page it asks again and adds nothing. The list
  // stays at its end then, so when the empty page comes back while the drag still moves (a
  // busy machine), the same drag asks for the page after it: the pages go on in order.
  scrollToEnd(results);
  EXPECT_EQ(results->searchlist().size(), 45u);
  auto pages = pagesAsked();
  ASSERT_GE(pages.size(), 4u);
  EXPECT_EQ(std::vector(pages.begin(), pages.begin() + 4),
            (std::vector<std::pair<std::string, std::string>>{{"-", "-"}, {"-", "2"}, {"-", "3"}, {"-", "4"}}));
  for (size_t i = 4; i < pages.size(); ++i)
    EXPECT_EQ(pages[i], std::make_pair(std::string("-"), std::to_string(i + 1))) << "request " << i;
}

// An order change asks for its first page ("0") and starts the list again; the next page
// follows that order, from "2" again after each change.
TEST_F(ResultScreenTest, OrdersStartAgainAndPagesFollowThem) {
  auto results = openResults("欢乐周末");
  ASSERT_TRUE(results);
  ASSERT_TRUE(zt::tap(results->btn2()));
  waitUntilIdle();
  ASSERT_EQ(results->searchlist().size(), 20u);
  EXPECT_EQ(results->currentPage(), 0);
  scrollToEnd(results);
  EXPECT_EQ(results->searchlist().size(), 40u);
  ASSERT_TRUE(zt::tap(results->btn1()));
  waitUntilIdle();
  EXPECT_EQ(results->searchlist().size(), 20u);
  EXPECT_EQ(results->searchlist()[0]->name(), "欢乐周末 第45期");
  scrollToEnd(results);
  EXPECT_EQ(
      pagesAsked(),
      (std::vector<std::pair<std::string, std::string>>{
          {"-", "-"}, {"playcount", "0"}, {"playcount", "2"}, {"createtime", "0"}, {"createtime", "2"}}));
  EXPECT_EQ(results->dic()["orderby"], "createtime");
}

// Nineteen rows have no footer, twenty have it; a keyword that finds nothing says so under the
// order bar, until an order brings rows; a failed order change empties the list.
TEST_F(ResultScreenTest, FooterAndEmptyState) {
  auto results = openResults("节目", body(19));
  ASSERT_TRUE(results);
  EXPECT_EQ(results->searchlist().size(), 19u);
  EXPECT_FALSE(results->list()->tableFooterView());
  server->faults().add({.f = "keywordSearchPoint", .body = body(20)});
  results->createtimes();
  waitUntilIdle();
  EXPECT_EQ(results->searchlist().size(), 20u);
  rowNames(results->list());
  EXPECT_EQ(results->list()->tableFooterView(), results->loadingFooter());

  server->faults().add({.f = "keywordSearchPoint", .closeAfterBytes = 10});
  results->playcounts();
  waitUntilIdle();
  EXPECT_TRUE(results->searchlist().empty());
  ASSERT_TRUE(results->list()->tableHeaderView());
  EXPECT_TRUE(zt::findText(results->list()->tableHeaderView(), "没有搜到相关的视频"));
  EXPECT_TRUE(results->pageEnable());
  EXPECT_TRUE(ui::ProgressHUD::allHUDsForView(results->view()).empty());
}

TEST_F(ResultScreenTest, NothingFoundSaysSo) {
  auto results = openResults("没有这样的节目");
  ASSERT_TRUE(results);
  EXPECT_TRUE(results->searchlist().empty());
  ASSERT_TRUE(results->list()->tableHeaderView());
  EXPECT_TRUE(zt::isShown(*zt::findText(results->view(), "没有搜到相关的视频")));
  server->faults().add({.f = "keywordSearchPoint", .body = body(3)});
  results->createtimes();
  waitUntilIdle();
  EXPECT_FALSE(results->list()->tableHeaderView());
  EXPECT_EQ(rowNames(results->list()).size(), 3u);
}

// A tapped result opens its programme's detail screen through the router; one without a
// content id opens nothing. Back returns to the search screen.
TEST_F(ResultScreenTest, ARowOpensItsProgramme) {
  auto results = openResults(
      "编号", R"({"info":{"data":[{"title":"无编号"},{"title":"有编号","contentId":"zs9-81"}]}})");
  ASSERT_TRUE(results);
  ASSERT_EQ(results->searchlist().size(), 2u);
  ASSERT_TRUE(zt::tapRow(results->list(), {0, 0}));
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(searchStack()->topViewController(), results);
  ASSERT_TRUE(zt::tapRow(results->list(), {0, 1}));
  EXPECT_TRUE(finishTransitions());
  auto detail = std::dynamic_pointer_cast<ZEVO_BaseViewController>(searchStack()->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_NE(detail, results);
  ASSERT_TRUE(detail->ticket());
  EXPECT_EQ(detail->ticket()->url(), "zs9-81");
  EXPECT_EQ(detail->ticket()->playtype(), 1u);
  EXPECT_EQ(detail->ticket()->title(), "有编号");
  searchStack()->popViewController(false);
  settle();
  // The back item pops the results.
  results->leftBarAction();
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(std::dynamic_pointer_cast<SearchViewController>(searchStack()->topViewController()));
  waitUntilIdle();
}

}  // namespace
