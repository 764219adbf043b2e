// The downloads screen over the real downloads manager and the stand-in's media, on the manual
// clock: the empty state and the refresh timer, pausing and resuming by the cover, what a row
// tap hands the router, the size texts, the covers it may read, deletes and clear all; with a
// snapshot.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Files.hpp"
#include "platform/ui/Image.hpp"
#include "src/datacenter/DataCenter.hpp"
#include "src/datacenter/DataCenterLocalStorage.hpp"
#include "src/download/DownLoadManager.hpp"
#include "src/library/MyDownloadTableCell.hpp"
#include "src/library/MyDownloadViewController.hpp"
#include "src/model/DownLoadInfo.hpp"
#include "tests/src/library/ShelfFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;
using libt::ShelfFixture;

constexpr float kMegabyte = 1048576.0f;

class DownloadsScreenTest : public ShelfFixture {
 protected:
  std::shared_ptr<DownLoadManager> manager() { return DownLoadManager::sharedInstance(); }

  // A listed and stored record of the status given, its files named after the id.
  std::shared_ptr<DownLoadInfo> listed(const std::string& id, int status, const std::string& url = "") {
    auto info = std::make_shared<DownLoadInfo>();
    info->setContentID(id);
    info->setName("节目 " + id);
    info->setTitle("节目 " + id);
    info->setUrl(url.empty() ? server->baseUrl() + "/media/" + id + ".3gp" : url);
    info->setFilePath((DownLoadManager::rootDirectory() / (id + "zove.3gp")).string());
    info->setCachePath((DownLoadManager::rootCacheDirectory() / (id + ".temp")).string());
    info->setDuration("330");
    info->setDownStatus(status);
    if (status == DownLoadInfo::kStatusFinished) {
      info->setPercent(1);
      fs::create_directories(DownLoadManager::rootDirectory());
      EXPECT_TRUE(fnd::writeFileAtomic(*info->filePath(), std::string(4096, 'v')));
    }
    EXPECT_TRUE(manager()->addDownloadList(info));
    return info;
  }
  std::shared_ptr<MyDownloadViewController> openDownloads() {
    return open<MyDownloadViewController>(MyDownloadViewController::kClassName, MyDownloadViewController::kTitle);
  }
  static std::shared_ptr<MyDownloadTableCell> row(MyDownloadViewController& screen, int n) {
    screen.listView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<MyDownloadTableCell>(screen.listView()->cellForRowAtIndexPath({0, n}));
  }
  // Taps the right half of a row, away from the cover's button.
  bool tapRowText(MyDownloadViewController& screen, int n) {
    auto cell = row(screen, n);
    if (!cell) return false;
    zt::tapAt(*window(), cell->convertPoint({240, MyDownloadTableCell::kHeight / 2}, nullptr));
    settle();
    return true;
  }
  static std::string picture(const char* name) {
    return fnd::readFile(fs::path(ZEVO_SOURCE_DIR) / "resources" / name).valueOr("");
  }
};

// No records: the note and no timer; only finished ones: no timer; one paused: the timer,
// which goes when the screen does.
TEST_F(DownloadsScreenTest, TheRefreshRunsOnlyWithAnUnfinishedRecord) {
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->listView()->tableHeaderView(), screen->controlViews());
  EXPECT_TRUE(zt::findText(screen->view(), MyDownloadViewController::kEmptyText));
  EXPECT_FALSE(screen->updaterTimer());
  EXPECT_FALSE(zt::isShown(*screen->rightBar()));
  back();

  listed("d1", DownLoadInfo::kStatusFinished);
  screen = openDownloads();
  EXPECT_FALSE(screen->listView()->tableHeaderView());
  EXPECT_TRUE(zt::isShown(*screen->rightBar()));
  EXPECT_FALSE(screen->updaterTimer());
  back();

  listed("d2", DownLoadInfo::kStatusPaused);
  screen = openDownloads();
  ASSERT_TRUE(screen->updaterTimer());
  EXPECT_TRUE(screen->updaterTimer()->isValid());
  auto timer = screen->updaterTimer();
  back();
  EXPECT_FALSE(timer->isValid());
}

// Rows: a finished record shows its length and no overlay, button, bar or sizes; a paused one
// the overlay with its sign, "暂停" and the sizes (the percentage while the size is unknown);
// a reused row shows the overlay again.
TEST_F(DownloadsScreenTest, RowsShowEachStatus) {
  auto paused = listed("d2", DownLoadInfo::kStatusPaused);
  paused->setPercent(0.5f);
  listed("d1", DownLoadInfo::kStatusFinished);
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  auto pausedRow = row(*screen, 0);
  auto finishedRow = row(*screen, 1);
  ASSERT_TRUE(pausedRow && finishedRow);
  EXPECT_EQ(finishedRow->lab()->text(), "05:30");
  for (ui::View* v : {finishedRow->imgView().get(), static_cast<ui::View*>(finishedRow->bt_pause().get()),
                      static_cast<ui::View*>(finishedRow->lb_percent().get()),
                      static_cast<ui::View*>(finishedRow->lb_total().get()),
                      static_cast<ui::View*>(finishedRow->proView().get())})
    EXPECT_TRUE(v->isHidden());
  EXPECT_EQ(pausedRow->lab()->text(), "暂停");
  EXPECT_FALSE(pausedRow->imgView()->isHidden());
  EXPECT_EQ(pausedRow->imgs()->image(), ui::Image::named(MyDownloadTableCell::kPausedIcon));
  EXPECT_EQ(pausedRow->lb_total()->text(), "50.0%");

  finishedRow->configureCellWithCellDatas(std::any(paused));
  EXPECT_FALSE(finishedRow->imgView()->isHidden());
  EXPECT_FALSE(finishedRow->bt_pause()->isHidden());
  EXPECT_EQ(finishedRow->lab()->text(), "暂停");
}

TEST_F(DownloadsScreenTest, SizeTexts) {
  struct Case {
    float total, percent;
    const char* downloaded;
    const char* whole;
  };
  const Case cases[] = {
      {150 * kMegabyte, 0.4f, "60.0MB/", "150.MB"},
      {1.5f * kMegabyte, 1.0f, "1.50MB/", "1.50MB"},
      {0.25f * kMegabyte, 0.5f, "0.12MB/", "0.25MB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyDownloadTableCell::downloadedText(c.total, c.percent), c.downloaded);
    EXPECT_EQ(MyDownloadTableCell::totalText(c.total), c.whole);
  }
  const std::pair<float, const char*> percents[] = {{0.5f, "50.0%"}, {0.05f, "5.00%"}, {1.0f, "100.%"}, {0, "0.00%"}};
  for (const auto& [percent, text] : percents) EXPECT_EQ(MyDownloadTableCell::percentText(percent), text);
}

// The cover pauses a running download and resumes it from where it stopped; offline it says
// so and changes nothing. The running rows follow the transfer on the 0.4 s refresh.
TEST_F(DownloadsScreenTest, TheCoverPausesAndResumes) {
  // A body that opens as an MP4 file does, as a finished download must.
  std::string body(1024 * 1024, 'm');
  const std::string fileType("\0\0\0\x18" "ftypisom" "\0\0\0\0" "isommp42", 24);
  body.replace(0, fileType.size(), fileType);
  server->addGeneratedFile("/media/d3.3gp", body);
  server->faults().add({.file = "/media/d3.3gp", .stallAfterBytes = 400000, .stallSeconds = 60});
  auto info = std::make_shared<DownLoadInfo>();
  info->setContentID("d3");
  info->setName("节目 d3");
  info->setUrl(server->baseUrl() + "/media/d3.3gp");
  info->setFilePath("d3zove.3gp");
  info->setCachePath("d3.temp");
  ASSERT_TRUE(manager()->startDownload(info));
  ASSERT_TRUE(runUntil([&] { return info->total() > 0 && info->percent() > 0.3f; }, 10))
      << info->total() << " " << info->percent() << " " << info->downStatus();

  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  auto cell = row(*screen, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->lab()->text(), "下载中");
  EXPECT_EQ(cell->imgs()->image(), ui::Image::named(MyDownloadTableCell::kDownloadingIcon));
  EXPECT_EQ(cell->lb_total()->text(), "1.00MB");

  setNetwork(0);
  ASSERT_TRUE(zt::tap(cell->bt_pause()));
  EXPECT_EQ(windowHudText(), MyDownloadTableCell::kNoNetworkText);
  EXPECT_EQ(info->downStatus(), DownLoadInfo::kStatusDownloading);
  advance(1.6);
  settle();

  setNetwork(2);
  ASSERT_TRUE(zt::tap(cell->bt_pause()));
  EXPECT_EQ(info->downStatus(), DownLoadInfo::kStatusPaused);
  EXPECT_EQ(cell->lab()->text(), "暂停");
  EXPECT_EQ(cell->imgs()->image(), ui::Image::named(MyDownloadTableCell::kPausedIcon));

  ASSERT_TRUE(zt::tap(cell->bt_pause()));
  EXPECT_EQ(info->downStatus(), DownLoadInfo::kStatusDownloading);
  EXPECT_EQ(cell->lab()->text(), "下载中");
  ASSERT_TRUE(runUntil(
      [&] {
        advance(0.4);
        return cell->lab()->text() == "05:30" || info->downStatus() == DownLoadInfo::kStatusFinished;
      },
      10));
  advance(0.4);
  EXPECT_TRUE(cell->imgView()->isHidden()) << "the refresh shows the finished download";
  EXPECT_TRUE(fnd::readFile(*info->filePath()).valueOr("") == body);
}

// A finished record plays its file (play type 3); an unfinished one opens nothing and says why;
// a stream address goes as a live channel whatever its state.
TEST_F(DownloadsScreenTest, ARowTapHandsTheRecordToTheRouter) {
  auto finished = listed("d1", DownLoadInfo::kStatusFinished);
  listed("d2", DownLoadInfo::kStatusPaused);
  listed("d5", DownLoadInfo::kStatusPaused, server->baseUrl() + "/media/live/index.m3u8");
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(tapRowText(*screen, 0));
  auto ticket = openedTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->playtype(), 3u);
  EXPECT_EQ(ticket->url(), finished->filePath());
  EXPECT_EQ(ticket->title(), "节目 d1");
  EXPECT_EQ(ticket->clickProgram(), "7");
  back();

  for (int network : {2, 0}) {
    setNetwork(network);
    ASSERT_TRUE(tapRowText(*screen, 1));
    EXPECT_TRUE(finishTransitions());
    EXPECT_EQ(stack->topViewController(), screen);
    EXPECT_EQ(windowHudText(), network ? MyDownloadViewController::kStillLoadingText
                                       : MyDownloadViewController::kNoNetworkText);
    advance(1.6);  // the message goes
    settle();
  }

  setNetwork(2);
  ASSERT_TRUE(tapRowText(*screen, 2));
  ticket = openedTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->url(), "d5") << "the content id, opened by the router as a programme";
  back();
}

// A cover is read from the disk only inside the covers' folder; a record naming another local
// file, as a path or as a file address, shows the placeholder.
TEST_F(DownloadsScreenTest, CoversOutsideTheirFolderAreNeverOpened) {
  const std::string png = picture("list_deep@2x.png");
  ASSERT_FALSE(png.empty());
  const fs::path inside = DownLoadManager::downPicDirectory() / "d1.png";
  const fs::path outside = home() / "Documents" / "private.png";
  fs::create_directories(inside.parent_path());
  fs::create_directories(outside.parent_path());
  ASSERT_TRUE(fnd::writeFileAtomic(inside, png));
  ASSERT_TRUE(fnd::writeFileAtomic(outside, png));
  const fs::path folder = DownLoadManager::downPicDirectory();
  const std::pair<std::string, bool> cases[] = {
      {inside.string(), true},
      {outside.string(), false},
      {(folder / ".." / "Documents" / "private.png").string(), false},
      {"file://" + outside.string(), false},
      {"file://" + inside.string(), false},
      {(folder / "missing.png").string(), false},
      {"d1.png", false},
  };
  for (const auto& [path, read] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(MyDownloadTableCell::coverFileAddress(path, folder).has_value(), read);
  }

  auto record = listed("d1", DownLoadInfo::kStatusFinished);
  record->setPic_url(outside.string());
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  auto cell = row(*screen, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->iv_image()->imageURL(), "");
  EXPECT_EQ(cell->iv_image()->image(), ui::Image::named(MyDownloadTableCell::kPlaceholder));

  record->setPic_url(inside.string());
  cell->configureCellWithCellDatas(std::any(record));
  EXPECT_EQ(cell->iv_image()->imageURL(), "file://" + inside.string());
  ASSERT_TRUE(picturesLoaded(screen->view(), MyDownloadTableCell::kPlaceholder));
}

// A swipe deletes the record with its file; the last one brings the note back. Clear all asks
// first and then empties the manager's list and store.
TEST_F(DownloadsScreenTest, DeletesAndClearAll) {
  auto first = listed("d1", DownLoadInfo::kStatusFinished);
  listed("d2", DownLoadInfo::kStatusPaused);
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(swipeDelete(screen->listView(), 0));
  settle();
  EXPECT_FALSE(fs::exists(*first->filePath()));
  ASSERT_EQ(manager()->downloadList().size(), 1u);
  EXPECT_EQ(screen->listView()->numberOfRowsInSection(0), 1);
  EXPECT_FALSE(screen->listView()->tableHeaderView());

  ASSERT_TRUE(zt::tap(screen->rightBar()));
  settle();
  ASSERT_TRUE(zt::tapAlertButton("取消"));
  advance(0.5);
  settle();
  EXPECT_EQ(manager()->downloadList().size(), 1u);
  ASSERT_TRUE(zt::tap(screen->rightBar()));
  settle();
  ASSERT_TRUE(zt::tapAlertButton("确定"));
  advance(0.5);
  settle();
  EXPECT_TRUE(manager()->downloadList().empty());
  EXPECT_EQ(screen->listView()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(screen->listView()->tableHeaderView(), screen->controlViews());
  EXPECT_FALSE(zt::isShown(*screen->rightBar()));
  DownLoadManager::resetSharedInstance();
  DataCenter::resetSharedDataCenter();
  EXPECT_TRUE(manager()->downloadList().empty()) << "the store was cleared too";
}

// A delete that the store refuses once the manager has let the record and its file go: the
// rows show the list as the manager left it, and each row still opens the record it shows.
TEST_F(DownloadsScreenTest, ADeleteTheStoreRefusesLeavesTheRowsAsTheManagerHasThem) {
  listed("d1", DownLoadInfo::kStatusFinished);
  auto second = listed("d2", DownLoadInfo::kStatusFinished);
  listed("d3", DownLoadInfo::kStatusPaused);
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->updaterTimer());
  {
    SQLite::Database db(DataCenterLocalStorage::databasePath(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE DELETE ON DownLoadMedia BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  ASSERT_TRUE(swipeDelete(screen->listView(), 0));
  settle();
  ASSERT_EQ(manager()->downloadList().size(), 2u) << "the manager let the record go";
  advance(MyDownloadViewController::kRefreshInterval);
  settle();
  ASSERT_EQ(screen->listView()->numberOfRowsInSection(0), 2);
  for (int n = 0; n < 2; ++n) {
    auto cell = row(*screen, n);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->downloadInfo(), manager()->downloadList()[static_cast<std::size_t>(n)]) << n;
  }
  ASSERT_TRUE(tapRowText(*screen, 0));
  auto ticket = openedTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->url(), second->filePath()) << "the row showing d2 opens d2";
}

TEST_F(DownloadsScreenTest, Snapshot) {
  auto finished = listed("d1", DownLoadInfo::kStatusFinished);
  auto paused = listed("d2", DownLoadInfo::kStatusPaused);
  paused->setTotal(150 * kMegabyte);
  paused->setPercent(0.4f);
  auto waiting = listed("d3", DownLoadInfo::kStatusPaused);
  waiting->setPercent(0.05f);
  int n = 0;
  for (const auto& r : {finished, paused, waiting}) {
    const fs::path cover = DownLoadManager::downPicDirectory() / (*r->contentID() + ".png");
    const fs::path still = fs::path(ZEVO_SOURCE_DIR) / "tools/standin/data/images" /
                           ("banner" + std::to_string(++n) + ".png");
    ASSERT_TRUE(fnd::writeFileAtomic(cover, fnd::readFile(still).valueOr("")));
    r->setPic_url(cover.string());
  }
  auto screen = openDownloads();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(picturesLoaded(screen->view(), MyDownloadTableCell::kPlaceholder));
  snapshot("downloads.png");
}

}  // namespace
