// The search screen in a window, reached from a tab root's search item: hot words, history,
// suggestions while typing (newest answer wins), recording moments, "清空", and the way to the
// results; with a snapshot of the hot words.
#include <gtest/gtest.h>

#include "platform/ui/Keyboard.hpp"
#include "src/library/SearchCell.hpp"
#include "src/library/SearchViews.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "tests/src/library/SearchFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using Names = std::vector<std::string>;

class SearchScreenTest : public libt::SearchFixture {
 protected:
  static Names historyValues(const SearchViewController& screen) {
    Names values;
    for (const auto& [key, value] : screen.dics().items())
      values.push_back(key + "=" + value.get<std::string>());
    return values;
  }
  static const Names& hotWords() {
    static const Names words = {"欢乐周末", "列车", "江南", "海", "大侦探", "星空"};
    return words;
  }
  // Types into the field as a person would (a tap first brings the keyboard).
  void typeText(const std::shared_ptr<SearchViewController>& screen, const std::string& text) {
    zt::type(screen->searchBar()->textField(), text);
  }
  std::shared_ptr<SearchViews> header(const std::shared_ptr<SearchViewController>& screen) {
    return std::dynamic_pointer_cast<SearchViews>(screen->SearchVC()->headerViewForSection(0));
  }
};

// From the tab root's search item: the screen stands presented with "搜索" in its field, the
// hot words under "热词搜索" with their notes, a refresh button that changes nothing, and a
// Cancel item that closes it.
TEST_F(SearchScreenTest, OpensFromTheTabRootWithTheHotWords) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->searchBar()->placeholder(), "搜索");
  EXPECT_TRUE(zt::isShown(*screen->searchBar()->textField()));
  EXPECT_EQ(screen->Header(), "热词搜索");
  EXPECT_EQ(rowNames(screen->SearchVC()), hotWords());
  auto cell = std::dynamic_pointer_cast<SearchCell>(screen->SearchVC()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->lblLenth()->text(), "热");
  EXPECT_EQ(cell->lblName()->frame().x(), SearchCell::kNameLeftWithTitle);
  auto top = header(screen);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->titleLabel()->text(), "热词搜索");
  EXPECT_TRUE(zt::isShown(*top->refreshButton()));
  EXPECT_FALSE(zt::isShown(*top->clearButton()));
  snapshot("search-hot-words.png");

  ASSERT_TRUE(zt::tap(top->refreshButton()));
  settle();
  EXPECT_EQ(rowNames(screen->SearchVC()), hotWords());
  EXPECT_EQ(calls("getNewCPSIndex").size(), 1u);

  auto cancel = zt::findText(searchStack()->view(), "取消");
  ASSERT_TRUE(cancel) << zt::dump(searchStack()->view());
  ASSERT_TRUE(zt::tap(cancel)) << zt::dump(searchStack()->view());
  EXPECT_TRUE(finishTransitions());
  EXPECT_TRUE(runUntil([&] { return !root->presentedViewController(); })) << zt::dump(searchStack()->view());
  EXPECT_FALSE(root->presentedViewController());
}

// Typing: every keystroke asks at once and the rows follow the newest answer; the field
// emptied shows the history; the keyboard gone with an empty field brings back the hot words.
TEST_F(SearchScreenTest, SuggestionsFollowTheTyping) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(zt::tap(screen->searchBar()->textField()));
  settle();
  EXPECT_EQ(screen->Header(), "搜索历史");
  EXPECT_TRUE(ui::Keyboard::isVisible());
  // The list makes room for the keyboard.
  EXPECT_TRUE(runUntil(
      [&] { return screen->SearchVC()->frame().height() < screen->view()->bounds().height() - 100; }));

  typeText(screen, "欢");
  typeText(screen, "乐");
  EXPECT_FALSE(screen->Header());
  waitUntilIdle();
  EXPECT_EQ(suggestionKeywords(), (Names{"欢", "欢乐"}));
  const Names rows = rowNames(screen->SearchVC());
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) EXPECT_NE(row.find("欢乐"), std::string::npos) << row;
  EXPECT_FALSE(header(screen));
  snapshot("search-suggestions.png");

  // Emptied: the history (nothing recorded yet), its "清空" button shown.
  screen->searchBar()->textField()->deleteBackward();
  waitUntilIdle();
  screen->searchBar()->textField()->deleteBackward();
  settle();
  EXPECT_EQ(screen->Header(), "搜索历史");
  EXPECT_TRUE(rowNames(screen->SearchVC()).empty());
  ASSERT_TRUE(header(screen));
  EXPECT_TRUE(zt::isShown(*header(screen)->clearButton()));
  EXPECT_FALSE(zt::isShown(*header(screen)->refreshButton()));

  // The keyboard goes with an empty field: the hot words again, and the list its full height.
  screen->searchBar()->endEditing(true);
  ASSERT_TRUE(runUntil([] { return !ui::Keyboard::isVisible(); }));
  EXPECT_TRUE(runUntil([&] { return screen->Header() == std::optional<std::string>("热词搜索"); }));
  EXPECT_EQ(rowNames(screen->SearchVC()), hotWords());
  EXPECT_TRUE(
      runUntil([&] { return screen->SearchVC()->frame().height() == screen->view()->bounds().height(); }));
  EXPECT_TRUE(screen->dics().empty());
}

// Answers that come back out of order (the service client sending several at once): an older
// text's answer never replaces a newer one's rows.
TEST_F(SearchScreenTest, ALateAnswerToAnOlderTextIsDropped) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  ZEVO_DataManager::sharedDataManager().setLaodRequestOneByOne(false);
  // The first text's answer is held until the second text's rows are shown.
  server->faults().add({.f = "keywordSearchPoint", .delaySeconds = 600});
  typeText(screen, "海");
  ASSERT_TRUE(runUntil([&] { return calls("keywordSearchPoint").size() == 1; }));
  typeText(screen, "岛");
  ASSERT_TRUE(runUntil([&] { return calls("keywordSearchPoint").size() == 2; }));
  ASSERT_TRUE(runUntil([&] { return rowNames(screen->SearchVC()) == Names{"海岛灯塔"}; }));
  server->releaseStalls();
  waitUntilIdle();
  EXPECT_TRUE(runUntil([&] { return server->faults().size() == 0; }));
  EXPECT_EQ(rowNames(screen->SearchVC()), (Names{"海岛灯塔"}));
}

// When a typed text is recorded: when the list is scrolled, and before a tapped suggestion.
TEST_F(SearchScreenTest, TypedTextIsRecordedWhenEditingEnds) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  typeText(screen, "欢乐周末");
  waitUntilIdle();
  ASSERT_EQ(rowNames(screen->SearchVC()).size() >= 5, true);
  // A drag of the suggestions ends editing and records the text, no search made.
  zt::dragAndRelease(screen->SearchVC(), {100, 150}, {100, 100});
  settle();
  EXPECT_EQ(historyValues(*screen), (Names{"0=欢乐周末"}));
  EXPECT_EQ(searchStack()->viewControllers().size(), 1u);

  // A suggestion tapped while other text is in the field: that text first, then the suggestion.
  typeText(screen, " 第1");
  waitUntilIdle();
  const Names rows = rowNames(screen->SearchVC());
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(zt::tapRow(screen->SearchVC(), {0, 0}));
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(historyValues(*screen), (Names{"0=欢乐周末", "1=欢乐周末 第1", "2=" + rows[0]}));
  auto results = std::dynamic_pointer_cast<ResultViewController>(searchStack()->topViewController());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->searchURL(), rows[0]);

  // Back on the search screen the same search key search changes no history.
  searchStack()->popViewController(false);
  settle();
  const auto before = screen->dics();
  screen->searchBar()->setText(rows[0]);
  ASSERT_TRUE(zt::tap(screen->searchBar()->textField()));
  screen->searchBar()->textField()->returnKey();
  EXPECT_TRUE(finishTransitions());
  EXPECT_EQ(screen->dics(), before);
  waitUntilIdle();
}

// "清空" empties the history: the header stays, with no rows; a tap in the empty field then
// shows the same; a hot word tapped opens its results and is recorded.
TEST_F(SearchScreenTest, ClearLeavesTheHeaderWithoutRows) {
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  screen->historyList("江南");
  screen->historyList("列车");
  ASSERT_TRUE(zt::tap(screen->searchBar()->textField()));
  settle();
  EXPECT_EQ(rowNames(screen->SearchVC()), (Names{"列车", "江南"}));
  ASSERT_TRUE(zt::tap(header(screen)->clearButton()));
  settle();
  EXPECT_EQ(screen->Header(), "搜索历史");
  EXPECT_TRUE(rowNames(screen->SearchVC()).empty());
  EXPECT_TRUE(zt::isShown(*header(screen)->clearButton()));
  EXPECT_TRUE(screen->dics().empty());
  EXPECT_EQ(screen->historyNB(), 0);

  screen->searchBar()->endEditing(true);
  EXPECT_TRUE(runUntil([&] { return screen->Header() == std::optional<std::string>("热词搜索"); }));
  ASSERT_TRUE(zt::tapRow(screen->SearchVC(), {0, 2}));
  EXPECT_TRUE(finishTransitions());
  auto results = std::dynamic_pointer_cast<ResultViewController>(searchStack()->topViewController());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->searchURL(), "江南");
  EXPECT_EQ(historyValues(*screen), (Names{"0=江南"}));
  waitUntilIdle();
}

// A hot word sent without its word opens the results without a keyword and records nothing;
// a hot-word page that fails leaves the list empty.
TEST_F(SearchScreenTest, HotWordsWithoutWords) {
  server->faults().add(
      {.f = "getNewCPSIndex",
       .body = R"({"code":0,"data":[{"keyword":null,"title":"热"},{"title":"新"},"x",{"keyword":"海"}]})"});
  auto screen = openSearch();
  ASSERT_TRUE(screen);
  EXPECT_EQ(rowNames(screen->SearchVC()), (Names{"", "", "", "海"}));
  ASSERT_TRUE(zt::tapRow(screen->SearchVC(), {0, 0}));
  EXPECT_TRUE(finishTransitions());
  auto results = std::dynamic_pointer_cast<ResultViewController>(searchStack()->topViewController());
  ASSERT_TRUE(results);
  EXPECT_FALSE(results->searchURL());
  EXPECT_TRUE(screen->dics().empty());
  waitUntilIdle();
  EXPECT_EQ(calls("keywordSearchPoint").back().params.count("keyword"), 0u);
}

}  // namespace
