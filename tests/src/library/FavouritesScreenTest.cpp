// The favourites screen over the stand-in: the empty note and when it shows, pages, a live
// channel's row, deletes by swipe (kept when the service refuses), clear all, opening a row
// and coming back; with a snapshot.
#include <gtest/gtest.h>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/Dates.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/library/FavoriteModel.hpp"
#include "src/library/LibraryRowCell.hpp"
#include "src/library/MyFavoriteViewController.hpp"
#include "tests/src/library/ShelfFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/Replies.hpp"

namespace {

using libt::ShelfFixture;

class FavouritesScreenTest : public ShelfFixture {
 protected:
  void add(const std::string& id, long playType) {
    int done = 0;
    FavoriteModel().addFavoriteToServerWithContentId(id, playType, [&] { ++done; }, nullptr);
    waitUntilIdle();
    ASSERT_EQ(done, 1) << id;
  }
  std::shared_ptr<MyFavoriteViewController> openFavourites() {
    return open<MyFavoriteViewController>(MyFavoriteViewController::kClassName, "我的收藏");
  }
  static bool emptyNoteShown(MyFavoriteViewController& screen) {
    auto note = zt::findTag(screen.view(), BPEmptyAlertLabel::kTag);
    return note && zt::textOf(*note) == MyFavoriteViewController::kEmptyText;
  }
  static bool editButtonShown(MyFavoriteViewController& screen) {
    return screen.navigationItem()->rightBarButtonItem() == screen.editButtonItem();
  }
  static bool clearBarShown(MyFavoriteViewController& screen) {
    return screen.rightBar() && zt::isShown(*screen.rightBar());
  }
};

// While page 1 is out the list is empty but says nothing; the answer without entries brings
// the note, no edit button, no footer and no clear bar.
TEST_F(FavouritesScreenTest, AnEmptyListSaysSoOnlyOnceItsPageIsIn) {
  // The page is held in the stand-in until the list has been looked at.
  server->faults().add({.f = FavoriteModel::kListFunction, .times = 0, .delaySeconds = 600});
  auto screen = std::dynamic_pointer_cast<MyFavoriteViewController>(
      ui::ClassRegistry::makeController(MyFavoriteViewController::kClassName));
  ASSERT_TRUE(screen);
  stack->pushViewController(screen, false);
  ASSERT_TRUE(finishTransitions());
  EXPECT_TRUE(screen->isLoadingList());
  EXPECT_FALSE(emptyNoteShown(*screen));
  EXPECT_EQ(windowHudText(), "");
  server->releaseStalls();
  waitUntilIdle();
  EXPECT_FALSE(screen->isLoadingList());
  EXPECT_TRUE(emptyNoteShown(*screen));
  EXPECT_FALSE(editButtonShown(*screen));
  EXPECT_FALSE(clearBarShown(*screen));
  ASSERT_TRUE(screen->refreshTableView()->footerView());
  EXPECT_TRUE(screen->refreshTableView()->footerView()->isHidden());
}

// Programmes first, then channels with the day of their programme on air; page 2 adds its
// rows after those of page 1; a row deleted by a swipe goes once the service deleted it, the
// last one with the edit button; a refused delete keeps the row.
TEST_F(FavouritesScreenTest, PagesLiveRowsAndSwipeDeletes) {
  for (int n = 1012; n >= 1001; --n) add("zv" + std::to_string(n), 1);
  add("live01", 0);
  auto screen = openFavourites();
  ASSERT_TRUE(screen);
  const auto& list = screen->refreshTableView();
  EXPECT_TRUE(editButtonShown(*screen));
  EXPECT_TRUE(clearBarShown(*screen));
  ASSERT_EQ(list->numberOfRowsInSection(0), 11);
  auto firstRows = rowTexts(list);
  ASSERT_FALSE(firstRows.empty());
  EXPECT_EQ(firstRows[0].rfind("山海之间 Between Mountains and Sea|跟随摄影队", 0), 0u) << firstRows[0];

  // The channel's row: its programme on air and that programme's days.
  list->scrollToRowAtIndexPath({0, 10}, ui::TableViewScrollPosition::Bottom, false);
  list->layoutIfNeeded();
  auto liveRow = list->cellForRowAtIndexPath({0, 10});
  ASSERT_TRUE(liveRow);
  const std::string today = fnd::DateFormat::format(fnd::Clock::now(), "yyyy-MM-dd", "Asia/Shanghai");
  const auto texts = rowTexts(list);
  EXPECT_EQ(texts.back().rfind("午间新闻|" + today + "-", 0), 0u) << texts.back();

  // A page 2 that does not come keeps the rows; the next pull asks for page 2 again.
  server->faults().add({.f = FavoriteModel::kListFunction, .times = 2, .body = R"({"code":3110,"msg":"忙"})"});
  screen->loadNextPage();
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 11);
  EXPECT_EQ(screen->currentPage(), 1);
  server->journal().clear();
  screen->loadNextPage();
  waitUntilIdle();
  ASSERT_FALSE(calls(FavoriteModel::kListFunction).empty());
  EXPECT_EQ(calls(FavoriteModel::kListFunction)[0].params.at("pno"), "2");
  ASSERT_EQ(list->numberOfRowsInSection(0), 12) << "page 2 appends its programmes after page 1's channel";
  EXPECT_EQ(screen->tableDelegate()->tableItems.size(), 12u);

  // A refusal of one content type keeps the row.
  server->faults().add({.f = FavoriteModel::kDeleteFunction,
                        .times = 0,
                        .handler = [](const standin::ServiceCall& call, standin::ServerState&) {
                          return call.param("contentType") == "1" ? standin::errorReply(3102, "删除失败")
                                                                  : standin::okReply();
                        }});
  list->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, false);
  ASSERT_TRUE(swipeDelete(list, 0));
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 12);
  server->faults().clear();

  ASSERT_TRUE(swipeDelete(list, 0));
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 11);
  EXPECT_EQ(rowTexts(list)[0].rfind("星河旅人", 0), 0u);
  EXPECT_EQ(screen->tableDelegate()->tableItems.size(), 11u) << "both lists lose the row";
}

// The last row deleted takes the edit button and the clear bar with it; the note waits for
// the next load.
TEST_F(FavouritesScreenTest, DeletingTheLastRowRemovesTheEditButton) {
  add("zv1003", 1);
  auto screen = openFavourites();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 1);
  ASSERT_TRUE(swipeDelete(screen->refreshTableView(), 0));
  waitUntilIdle();
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(editButtonShown(*screen));
  EXPECT_FALSE(clearBarShown(*screen));
  screen->upPage();
  waitUntilIdle();
  EXPECT_TRUE(emptyNoteShown(*screen));
}

// The bottom bar asks first; "取消" keeps everything, "确定" clears every content type.
TEST_F(FavouritesScreenTest, ClearAllAsksThenEmptiesTheList) {
  add("zv1001", 1);
  add("live02", 0);
  auto screen = openFavourites();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(clearBarShown(*screen));
  ASSERT_TRUE(zt::tap(screen->rightBar()));
  settle();
  ASSERT_TRUE(zt::visibleAlert());
  EXPECT_EQ(zt::visibleAlert()->message(), MyFavoriteViewController::kClearAllMessage);
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  advance(0.5);  // the alert goes
  waitUntilIdle();
  EXPECT_TRUE(calls(FavoriteModel::kDeleteFunction).empty());
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 2);

  ASSERT_TRUE(zt::tap(screen->rightBar()));
  settle();
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  advance(0.5);
  waitUntilIdle();
  EXPECT_EQ(calls(FavoriteModel::kDeleteFunction).size(), 3u);
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(emptyNoteShown(*screen));
  EXPECT_FALSE(editButtonShown(*screen));
  screen->upPage();
  waitUntilIdle();
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 0) << "the service kept nothing";
}

// A tapped row opens its programme through the router; coming back asks for nothing.
TEST_F(FavouritesScreenTest, ARowOpensItsProgrammeAndComingBackDoesNotReload) {
  add("zv1002", 1);
  auto screen = openFavourites();
  ASSERT_TRUE(screen);
  server->journal().clear();
  ASSERT_TRUE(zt::tapRow(screen->refreshTableView(), {0, 0}));
  auto ticket = openedTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->url(), "zv1002");
  EXPECT_EQ(ticket->playtype(), 1u);
  back();
  waitUntilIdle();
  EXPECT_TRUE(calls(FavoriteModel::kListFunction).empty());
  EXPECT_EQ(stack->topViewController(), screen);
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 1);
}

TEST_F(FavouritesScreenTest, Snapshot) {
  for (const char* id : {"zv1004", "zv1003", "zv1002", "zv1001"}) add(id, 1);
  add("live02", 0);
  auto screen = openFavourites();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(picturesLoaded(screen->view(), LibraryRowCell::kPlaceholder));
  snapshot("favourites.png");
}

}  // namespace
