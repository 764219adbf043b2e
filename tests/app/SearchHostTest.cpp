// The client started as the host starts it, against the stand-in: from the home tab's search
// item to the hot words, suggestions while typing, the results with their pictures in another
// order and with a further page, a result's detail screen, and back to the history.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/Reachability.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/media/Player.hpp"
#include "platform/render/Snapshot.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "src/channel/ChannelCell.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/detail/DetailScreens.hpp"
#include "src/detail/PlayDetailViewController.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/home/HomeScreens.hpp"
#include "src/library/LibraryScreens.hpp"
#include "src/library/ResultViewController.hpp"
#include "src/library/SearchViewController.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/service/ZEVO_API.hpp"
#include "src/service/ZEVO_DataManager.hpp"
#include "src/shell/AppDelegateFactory.hpp"
#include "src/shell/UIViewControllerNavigationSetup.hpp"
#include "tests/app/HostFixture.hpp"
#include "tests/support/AppTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

class SearchHostTest : public zt::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The path crosses all three groups: the home tab, the search and result screens of the
    // library, and the detail screen.
    startHost([] {
      registerHomeScreens();
      registerDetailScreens();
      registerLibraryScreens();
    });
  }
  // Fills in the placeholder of the channel cells, which the result rows are made of.
  bool picturesIn(const ui::ViewRef& in) { return HostFixture::picturesIn(in, ChannelCell::kPlaceholder); }
  void snapshot(const std::string& name) { HostFixture::snapshot(name, "zevo-search-host"); }
  static std::string firstRowName(const std::shared_ptr<ui::TableView>& list) {
    // Laid out first, so that the row's cell exists after the list's data has changed. A missing
    // cell, or one of another type, gives an empty name.
    list->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<ChannelCell>(list->cellForRowAtIndexPath({0, 0}));
    return cell ? cell->lblName()->text() : "";
  }
};

TEST_F(SearchHostTest, FromTheHomeTabToAResultAndBackToTheHistory) {
  auto window = ui::Application::shared().keyWindow();
  auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController());
  ASSERT_TRUE(tabs);
  auto homeStack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
  ASSERT_TRUE(homeStack);
  auto home = homeStack->viewControllers().front();
  ASSERT_TRUE(idle());

  // The home tab's search item.
  std::shared_ptr<ui::BarButtonItem> item;
  // Found by its picture and not by its place, so another item in the bar does not disturb the
  // test.
  for (const auto& candidate : home->navigationItem()->rightBarButtonItems())
    if (candidate->image() == ui::Image::named("search")) item = candidate;
  ASSERT_TRUE(item);
  ASSERT_TRUE(zt::tap(item->view()));
  std::shared_ptr<ui::NavigationController> stack;
  // The search is presented over the tab controller, not pushed on the home stack. The condition
  // also keeps the stack it found, for use once the movement has ended.
  ASSERT_TRUE(runUntil([&] {
    stack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->presentedViewController());
    return stack && !stillMoving();
  }));
  auto search = std::dynamic_pointer_cast<SearchViewController>(stack->viewControllers().front());
  ASSERT_TRUE(search);
  // Three lists have similar names: searchlists holds the hot words, searchlist the suggestions
  // and searchls the searched words. searchdata is compared with them to tell which one is in use.
  ASSERT_TRUE(runUntil([&] { return !search->searchlists()->empty(); }, 10));
  search->SearchVC()->layoutIfNeeded();
  EXPECT_TRUE(zt::findText(search->view(), "欢乐周末"));

  // Typing shows suggestions.
  const auto& field = search->searchBar()->textField();
  // The count is of characters: "欢乐" is 2, though it takes six bytes in UTF-8.
  ASSERT_EQ(zt::type(field, "欢乐"), 2);
  // Both parts are needed: the suggestions have come in, and searchdata has changed over to them
  // from the hot words.
  ASSERT_TRUE(runUntil(
      [&] { return !search->searchlist()->empty() && search->searchdata() == search->searchlist(); }, 10));
  search->SearchVC()->layoutIfNeeded();
  EXPECT_TRUE(zt::findText(search->SearchVC(), search->searchlist()->front()->name().value_or("?")));

  // The search key: the results with their pictures.
  field->returnKey();
  std::shared_ptr<ResultViewController> results;
  // The right screen on top is not enough: the first page of 20 results must have arrived and the
  // push must be over before rows are read.
  ASSERT_TRUE(runUntil(
      [&] {
        results = std::dynamic_pointer_cast<ResultViewController>(stack->topViewController());
        return results && !stillMoving() && results->searchlist().size() == 20;
      },
      10));
  EXPECT_TRUE(picturesIn(results->view()));
  // Kept to compare with the first row after the order has changed.
  const std::string plainFirst = firstRowName(results->list());

  // Most played first, then a further page at the end of the list.
  ASSERT_TRUE(zt::tap(results->btn2()));
  ASSERT_TRUE(idle());
  // Still 20: the new order replaces the rows and does not add to them.
  ASSERT_EQ(results->searchlist().size(), 20u);
  EXPECT_NE(firstRowName(results->list()), plainFirst);
  EXPECT_TRUE(picturesIn(results->view()));
  snapshot("search-host-most-played.png");
  auto list = results->list();
  list->layoutIfNeeded();
  // Goes to the very end: content 2000 high in a frame of 600 gives an offset of 1400. A list
  // shorter than its frame stays at 0.
  list->setContentOffset({0, std::max(0.0, list->contentSize().height - list->frame().height())}, false);
  // The finger moves up by 120 points, from 20 to 140 above the lower edge, which pulls the list
  // past its end and asks for the next page.
  zt::dragAndRelease(list, {100, list->frame().height() - 20}, {100, list->frame().height() - 140});
  // The second page is added to the first: 20 and 20 make 40.
  ASSERT_TRUE(runUntil([&] { return results->searchlist().size() == 40; }, 10));

  // A result opens its detail screen; back returns to the results, back again to the search.
  list->setContentOffset({0, 0}, false);
  ASSERT_TRUE(zt::tapRow(list, {0, 1}));
  std::shared_ptr<PlayDetailViewController> detail;
  ASSERT_TRUE(runUntil(
      [&] {
        detail = std::dynamic_pointer_cast<PlayDetailViewController>(stack->topViewController());
        return detail && !stillMoving();
      },
      10));
  ASSERT_TRUE(detail->ticket());
  // Section 0, row 1 was tapped, which is index 1 of the results; the ticket must carry the
  // content ID of that entry.
  EXPECT_EQ(detail->ticket()->url(), results->searchlist()[1]->contentID());
  // The first round goes from the detail screen to the results, the second from there to the
  // search. The back button is looked up anew each time, once the bar has come to rest.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(runUntil([&] { return !stillMoving(); }));
    auto back = zt::findTag(stack->navigationBar(), UIViewControllerNavigationSetup::kBackButtonTag);
    ASSERT_TRUE(back);
    ASSERT_TRUE(zt::tap(back));
  }
  // Compared with the screen found at the start: it is the same search screen, not a new one.
  ASSERT_TRUE(runUntil([&] { return stack->topViewController() == search && !stillMoving(); }, 10));

  // The field emptied: the searched words under "搜索历史".
  ASSERT_TRUE(zt::tap(field));
  // One key at a time, as a person types: each shorter text's suggestions come in first.
  while (!field->text().empty()) {
    // A deletion that fails ends the test here, so the loop cannot run on with text left in the
    // field.
    ASSERT_TRUE(field->deleteBackward());
    ASSERT_TRUE(idle());
  }
  ASSERT_TRUE(runUntil([&] { return search->Header() == std::optional<std::string>("搜索历史"); }));
  ASSERT_TRUE(idle());
  // The header alone does not prove that the rows have followed, so the list behind them is waited
  // for as well.
  EXPECT_TRUE(runUntil([&] { return search->searchdata() == search->searchls(); }));
  search->SearchVC()->layoutIfNeeded();
  // The word sent with the search key earlier is now among the searched words.
  EXPECT_TRUE(zt::findText(search->SearchVC(), "欢乐"));
  EXPECT_TRUE(zt::findText(search->SearchVC(), "搜索历史"));
  snapshot("search-host-history.png");
}

}  // namespace
