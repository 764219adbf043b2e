// The play-history screen over the stand-in: a fresh merge at each appearance, the row texts,
// reopening a row where it was left, deletes by the right id, the single page; with a
// snapshot.
#include <gtest/gtest.h>

#include <limits>

#include "platform/foundation/Dates.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "src/library/AnotherPlayHistoryTableCell.hpp"
#include "src/library/HistoryModel.hpp"
#include "src/library/LibraryRowCell.hpp"
#include "src/library/PlayHistoryViewController.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "tests/src/library/ShelfFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tools/standin/Replies.hpp"

namespace {

using libt::ShelfFixture;

class HistoryScreenTest : public ShelfFixture {
 protected:
  void record(const std::string& id, long playType, long seconds) {
    int done = 0;
    HistoryModel().addHistoryToServerWithContentId(id, playType, 0, seconds, [&] { ++done; }, nullptr);
    waitUntilIdle();
    ASSERT_EQ(done, 1) << id;
  }
  std::shared_ptr<PlayHistoryViewController> openHistory() {
    return open<PlayHistoryViewController>(PlayHistoryViewController::kClassName, "播放历史");
  }
};

// The description of a row: the position reached as a clock text, or for a channel the time
// it was last watched, in the device's zone with the calendar year (29 Dec 2014 lies in the
// first week of 2015).
TEST_F(HistoryScreenTest, RowDescriptions) {
  const std::string zone = fnd::DateFormat::deviceZone();
  fnd::DateFormat::setDeviceZone("UTC");
  struct Case {
    long ptype;
    unsigned long playedTime;
    long time;
    const char* text;
  };
  const Case cases[] = {
      {1, 125, 0, "已看至:02:05"},
      {1, 3725, 0, "已看至:01:02:05"},
      {0, 0, 1419854400, "上次观看时间:2014-12-29 12:00:00"},
      {0, 0, 1420070399, "上次观看时间:2014-12-31 23:59:59"},
      {0, 0, 1420070400, "上次观看时间:2015-01-01 00:00:00"},
      // Times no date can hold (a garbled reply) show no date.
      {0, 0, std::numeric_limits<long>::max(), "上次观看时间:"},
      {0, 0, std::numeric_limits<long>::min(), "上次观看时间:"},
  };
  for (const auto& c : cases) {
    MediaInfo record;
    record.setPtype(c.ptype);
    record.setPlayedTime(c.playedTime);
    record.setTime(c.time);
    EXPECT_EQ(AnotherPlayHistoryTableCell::descriptionOf(record), c.text);
  }
  fnd::DateFormat::setDeviceZone(zone);
}

// Each appearance sends one merge (both content types) and builds the rows anew: programmes
// first, newest first, then channels.
TEST_F(HistoryScreenTest, EachAppearanceReloadsTheWholeHistory) {
  record("zv1001", 1, 125);
  record("zv1002", 1, 3725);
  record("live01", 0, 60);
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  const auto lists = calls(HistoryModel::kListFunction);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].params.at("contentType"), "1");
  EXPECT_EQ(lists[1].params.at("contentType"), "3");
  auto rows = rowTexts(screen->refreshTableView());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "星河旅人 Star River Traveller|已看至:01:02:05");
  EXPECT_EQ(rows[1], "山海之间 Between Mountains and Sea|已看至:02:05");
  EXPECT_EQ(rows[2].rfind("综合频道 General Channel|上次观看时间:", 0), 0u) << rows[2];
  EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), screen->editButtonItem());
  EXPECT_TRUE(zt::isShown(*screen->rightBar())) << "the clear bar";

  server->journal().clear();
  record("zv1003", 1, 30);
  ASSERT_TRUE(zt::tapRow(screen->refreshTableView(), {0, 0}));
  ASSERT_TRUE(openedTicket());
  back();
  waitUntilIdle();
  EXPECT_EQ(calls(HistoryModel::kListFunction).size(), 2u);
  rows = rowTexts(screen->refreshTableView());
  ASSERT_EQ(rows.size(), 4u) << "rebuilt, not appended";
  EXPECT_EQ(rows[0].rfind("江南小馆", 0), 0u);
}

// An empty history says so once the answer is in, with no edit button; a pull-up asks for no
// second page.
TEST_F(HistoryScreenTest, EmptyHistoryAndNoSecondPage) {
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  auto note = zt::findTag(screen->view(), BPEmptyAlertLabel::kTag);
  ASSERT_TRUE(note);
  EXPECT_EQ(zt::textOf(*note), PlayHistoryViewController::kEmptyText);
  EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());

  record("zv1001", 1, 10);
  screen->reloadTableViewDataSource();
  waitUntilIdle();
  EXPECT_FALSE(zt::findTag(screen->view(), BPEmptyAlertLabel::kTag));
  server->journal().clear();
  screen->loadNextPage();
  waitUntilIdle();
  EXPECT_TRUE(calls(HistoryModel::kListFunction).empty());
  EXPECT_EQ(screen->refreshTableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(windowHudText(), "") << "the loading HUD is gone";
  EXPECT_FALSE(screen->nextloading());
}

// A programme resumes where it was left; a channel opens live, by its free live id first.
TEST_F(HistoryScreenTest, ARowReopensWhereItWasLeft) {
  record("zv1001", 1, 125);
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(zt::tapRow(screen->refreshTableView(), {0, 0}));
  auto ticket = openedTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->playtype(), 1u);
  EXPECT_EQ(ticket->url(), "zv1001");
  EXPECT_EQ(ticket->playedTime(), 125u);
  EXPECT_EQ(ticket->clicktype(), 0);
  back();
  waitUntilIdle();

  struct Case {
    std::optional<std::string> freeliveId;
    const char* url;
  };
  for (const Case& c : {Case{"free07", "free07"}, Case{std::nullopt, "live07"}}) {
    auto live = std::make_shared<LiveMediaInfo>();
    live->setTitle("综合频道");
    live->setLiveId("live07");
    live->setFreeliveId(c.freeliveId);
    live->setPtype(0);
    screen->tableDelegate()->selectCell({0, 0}, std::any(std::shared_ptr<MediaInfo>(live)));
    ticket = openedTicket();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->playtype(), 0u);
    EXPECT_EQ(ticket->url(), c.url);
    back();
    waitUntilIdle();
  }
}

// A channel's row is deleted by its live id, a programme's by its content id; a refused
// delete keeps the row and shows no success.
TEST_F(HistoryScreenTest, DeletesUseTheRowsIdAndKeepARefusedRow) {
  record("zv1001", 1, 10);
  record("live01", 0, 10);
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  const auto& list = screen->refreshTableView();
  ASSERT_EQ(list->numberOfRowsInSection(0), 2);

  server->faults().add({.f = HistoryModel::kDeleteFunction, .body = R"({"code":3302,"msg":"删除失败"})"});
  ASSERT_TRUE(swipeDelete(list, 1));
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 2);
  EXPECT_EQ(windowHudText(), "删除失败");
  advance(3);  // the message goes
  settle();

  server->journal().clear();
  ASSERT_TRUE(swipeDelete(list, 1));
  waitUntilIdle();
  auto deletes = calls(HistoryModel::kDeleteFunction);
  ASSERT_EQ(deletes.size(), 3u);
  for (const auto& d : deletes) EXPECT_EQ(d.params.at("contentIds"), "live01");
  EXPECT_EQ(list->numberOfRowsInSection(0), 1);
  EXPECT_EQ(windowHudText(), HistoryModel::kDeletedOneText);
  advance(1.1);
  settle();

  server->journal().clear();
  ASSERT_TRUE(swipeDelete(list, 0));
  waitUntilIdle();
  deletes = calls(HistoryModel::kDeleteFunction);
  ASSERT_EQ(deletes.size(), 3u);
  EXPECT_EQ(deletes[0].params.at("contentIds"), "zv1001");
  EXPECT_EQ(list->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
}

// A row deleted while a reload is out: the reload's answer, asked for before the delete, does
// not bring the deleted entry back. When that reload fails instead, the entry watched again
// shows in the next list.
TEST_F(HistoryScreenTest, ADeleteThatEndsAfterAReloadStillTakesTheRow) {
  record("zv1001", 1, 10);
  record("zv1002", 1, 20);
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  const auto& list = screen->refreshTableView();
  ASSERT_EQ(rowTexts(list).size(), 2u);
  screen->reloadTableViewDataSource();
  screen->ctableDatasource()->commitEditingStyle(*list, ui::TableViewCellEditingStyle::Delete, {0, 0});
  waitUntilIdle();
  const auto rows = rowTexts(list);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].rfind("山海之间", 0), 0u);
  EXPECT_EQ(screen->tableDelegate()->tableItems.size(), 1u);

  server->faults().add({.f = HistoryModel::kListFunction, .times = 2, .body = R"({"code":3110,"msg":"忙"})"});
  screen->ctableDatasource()->commitEditingStyle(*list, ui::TableViewCellEditingStyle::Delete, {0, 0});
  screen->reloadTableViewDataSource();
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 0) << "the failed reload leaves the list empty";
  record("zv1001", 1, 30);
  screen->reloadTableViewDataSource();
  waitUntilIdle();
  EXPECT_EQ(list->numberOfRowsInSection(0), 1);
}

TEST_F(HistoryScreenTest, Snapshot) {
  record("zv1004", 1, 3725);
  record("zv1003", 1, 605);
  record("zv1001", 1, 125);
  record("live02", 0, 60);
  auto screen = openHistory();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(picturesLoaded(screen->view(), LibraryRowCell::kPlaceholder));
  snapshot("play-history.png");
}

}  // namespace
