// The live television page as the router makes it, over the stand-in: its first load, the
// tickets of the channels and programmes it opens, the time line as a sheet over the window
// and its failures, with snapshots of the page and of the sheet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "src/live/LiveListViewCell.hpp"
#include "src/live/timeline/LiveTimeLineScreens.hpp"
#include "src/live/timeline/LiveViewController.hpp"
#include "src/live/timeline/TBLiveCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/VCAirPort.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/live/LiveFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

namespace fs = std::filesystem;

class LiveViewControllerTest : public lt::LiveFixture {
 protected:
  void SetUp() override {
    lt::LiveFixture::SetUp();
    registerAirPortPlaceholders();
    registerLiveTimeLineScreens();
  }
  void TearDown() override {
    screen.reset();
    stack.reset();
    lt::LiveFixture::TearDown();
  }
  // The router's tag 3 as the root of a navigation stack, after its first load.
  void open() {
    auto made = VCAirPort::make()->viewControllerWithTag(3);
    screen = std::dynamic_pointer_cast<LiveViewController>(made);
    ASSERT_TRUE(screen);
    stack = ui::make<rotateNaviViewController>(screen);
    window()->setRootViewController(stack);
    settle();
    waitForReplies();
    settle();
  }
  // The sheet up, its first day loaded.
  void showSheet() {
    screen->liveView()->showTBLineView();
    zt::letTimePass(0.5);
    ASSERT_TRUE(runUntil([&] { return screen->tblineview()->superview() != nullptr; }, 10));
    waitForReplies();
    settle();
  }
  std::vector<std::shared_ptr<ui::ProgressHUD>> shownHuds(const ui::ViewRef& in) const {
    std::vector<std::shared_ptr<ui::ProgressHUD>> out;
    for (const auto& hud : zt::findAllOf<ui::ProgressHUD>(in))
      if (hud->isShowing()) out.push_back(hud);
    return out;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& hud : shownHuds(window()))
      if (hud->mode() == ui::ProgressHUD::Mode::Text) out.push_back(hud->labelText());
    return out;
  }
  // The ticket of the detail screen the last tap opened; null when nothing was opened.
  std::shared_ptr<VCAirPortTicket> opened() {
    finishTransitions();
    auto top = std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
    if (!top) return nullptr;
    auto ticket = top->ticket();
    stack->popToRootViewController(false);
    finishTransitions();
    return ticket;
  }
  std::shared_ptr<LiveViewController> screen;
  std::shared_ptr<rotateNaviViewController> stack;
};

TEST_F(LiveViewControllerTest, TheRoutersScreenLoadsThePageOnce) {
  open();
  EXPECT_EQ(screen->title(), "直播");
  EXPECT_EQ(screen->selectTab(), 0u);
  // The page twice, then the first tag's channels; no other tag is asked for.
  EXPECT_EQ(calls("getNewCPSIndex").size(), 3u);
  EXPECT_FALSE(screen->needReloadData());
  EXPECT_FALSE(screen->liveView()->tagArray().empty());
  EXPECT_GT(screen->liveView()->liveTableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(shownHuds(screen->view()).empty());

  // Appearing again asks for nothing.
  screen->viewWillAppear(false);
  waitForReplies();
  EXPECT_EQ(calls("getNewCPSIndex").size(), 3u);
}

TEST_F(LiveViewControllerTest, TheTicketsOfWhatIsTapped) {
  open();
  auto item = [](const char* content, const char* product, const char* pid) {
    auto c = std::make_shared<LiveMediaInfo>();
    c->setLiveId(std::string("live-9"));
    c->setFreeliveId(std::string("free-9"));
    c->setTitle(std::string("频道九"));
    if (content) c->setContentID(std::string(content));
    c->setProductID(product ? std::optional<std::string>(product) : std::nullopt);
    if (pid) c->setPid(std::string(pid));
    return c;
  };
  auto block = [&](const char* pid) {
    auto p = item(nullptr, nullptr, pid);
    p->setFreeliveId(std::nullopt);
    return p;
  };
  struct Row {
    const char* name;
    std::function<void()> tap;
    std::optional<std::uint32_t> playtype;  // none: nothing opens
    std::optional<std::string> url, extraUrl, clickProgram;
  };
  auto list = [&](std::shared_ptr<LiveMediaInfo> c) { return [this, c] { screen->liveView()->liveBlock(c); }; };
  auto line = [&](std::shared_ptr<LiveMediaInfo> c, std::int32_t type) {
    return [this, c, type] { screen->tblineview()->selectTBCell(c, type); };
  };
  const Row rows[] = {
      {"list channel with a programme id", list(item("c1", "p1", "x9")), 2, "live-9", "x9", std::nullopt},
      {"list channel without one", list(item("c1", "p1", nullptr)), 1, "live-9", std::nullopt, std::nullopt},
      {"list channel without a product", list(item("c1", nullptr, "x9")), 0, "live-9", std::nullopt, std::nullopt},
      {"time-line channel", line(item(nullptr, nullptr, nullptr), 1), 0, "free-9", std::nullopt, "1"},
      {"live block", line(block("x7"), 1), 0, "live-9", std::nullopt, "1"},
      {"past block", line(block("x7"), 0), 2, "live-9", "x7", "2"},
      {"future block", line(block("x7"), 2), std::nullopt, {}, {}, {}},
  };
  for (const Row& row : rows) {
    row.tap();
    auto ticket = opened();
    if (!row.playtype) {
      EXPECT_FALSE(ticket) << row.name;
      continue;
    }
    ASSERT_TRUE(ticket) << row.name;
    EXPECT_EQ(ticket->playtype(), *row.playtype) << row.name;
    EXPECT_EQ(ticket->url(), row.url) << row.name;
    EXPECT_EQ(ticket->extraUrl(), row.extraUrl) << row.name;
    EXPECT_EQ(ticket->clickProgram(), row.clickProgram) << row.name;
    EXPECT_EQ(ticket->clicktype(), 0) << row.name;
    EXPECT_EQ(ticket->title(), "频道九") << row.name;
    if (row.clickProgram) EXPECT_EQ(ticket->datetype(), 1) << row.name;
  }
}

TEST_F(LiveViewControllerTest, TheSheetComesOverTheWindowAndGoes) {
  open();
  showSheet();
  auto sheet = screen->tblineview();
  EXPECT_EQ(sheet->superview(), stack->view());
  EXPECT_EQ(screen->maskView()->superview(), stack->view());
  const ui::Rect picture = screen->crapImageView()->frame();
  EXPECT_NEAR(picture.origin.x, 19.2, 1e-9);
  EXPECT_NEAR(picture.size.width, 281.6, 1e-9);
  EXPECT_NEAR(picture.size.height, stack->view()->bounds().size.height * 0.88, 1e-9);
  EXPECT_EQ(sheet->frame(), (ui::Rect{0, 100, window()->bounds().size.width, window()->bounds().size.height - 120}));
  EXPECT_EQ(sheet->lb_title()->text(), "直播列表");
  ASSERT_EQ(calls("getLiveChannelPrograms").size(), 1u);
  EXPECT_FALSE(sheet->liveList().empty());
  EXPECT_FALSE(sheet->liveList().front()->liveList().empty());
  EXPECT_TRUE(shownHuds(sheet).empty());

  // Another day loads that day.
  ASSERT_TRUE(zt::tap(sheet->dateButton()));
  ASSERT_TRUE(zt::tap(sheet->dayButton(2)));
  waitForReplies();
  ASSERT_EQ(calls("getLiveChannelPrograms").size(), 2u);
  EXPECT_NE(calls("getLiveChannelPrograms")[1].params.at("date"), calls("getLiveChannelPrograms")[0].params.at("date"));

  // A tap on the picture closes it: back to today, nothing left over the window.
  zt::tapAt(*window(), {160, 50});
  zt::letTimePass(0.7);
  ASSERT_TRUE(runUntil([&] { return !sheet->superview(); }, 10));
  EXPECT_FALSE(screen->maskView()->superview());
  EXPECT_EQ(sheet->dayType(), 1);
}

// The sheet closed while another day loads: when that day's programmes come, the sheet is back
// on today with an empty grid, and they are not drawn there as today's.
TEST_F(LiveViewControllerTest, AReplyForADayAlreadyLeftIsDropped) {
  open();
  showSheet();
  auto sheet = screen->tblineview();
  ASSERT_FALSE(zt::findAllOf<tblineSubCell>(sheet->sv_list()).empty());
  server->faults().add({.f = "getLiveChannelPrograms", .stallAfterBytes = 0, .stallSeconds = 60});
  ASSERT_TRUE(zt::tap(sheet->dateButton()));
  ASSERT_TRUE(zt::tap(sheet->dayButton(0)));
  ASSERT_TRUE(runUntil([&] { return calls("getLiveChannelPrograms").size() == 2; }, 10));
  zt::tapAt(*window(), {160, 50});
  zt::letTimePass(0.7);
  ASSERT_TRUE(runUntil([&] { return !sheet->superview(); }, 10));
  ASSERT_EQ(sheet->dayType(), 1);

  server->releaseStalls();
  waitForReplies();
  settle();
  EXPECT_TRUE(zt::findAllOf<tblineSubCell>(sheet->sv_list()).empty()) << "yesterday's programmes under today's date";
}

// A failed time line hides its spinner and says why; a page whose chosen tag failed says so and
// loads again on the next appearance.
TEST_F(LiveViewControllerTest, FailuresAreShownAndNothingWaitsForever) {
  open();
  server->faults().add({.f = "getIndex", .body = "<html>"});
  showSheet();
  EXPECT_TRUE(shownHuds(screen->tblineview()).empty());
  EXPECT_EQ(toasts().size(), 1u);
  screen->backFromTBLineView();
  zt::letTimePass(0.7);
  ASSERT_TRUE(runUntil([&] { return !screen->tblineview()->superview(); }, 10));

  // A fresh screen whose page names a tag the service does not have.
  const fnd::Json tabs = fnd::Json::array({{{"name", "焦点"}, {"path", "/kv"}}, {{"name", "无"}, {"path", "/clt4/none.json"}}});
  answerOnce("getNewCPSIndex", standin::okReply({{"tabs", tabs}}));
  answerOnce("getNewCPSIndex", standin::okReply({{"tabs", tabs}}));
  const std::size_t before = calls("getNewCPSIndex").size();
  open();
  EXPECT_EQ(calls("getNewCPSIndex").size(), before + 3);
  const auto shown = toasts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("/clt4/none.json"), std::string::npos);
  EXPECT_TRUE(screen->needReloadData());
  screen->viewWillAppear(false);
  waitForReplies();
  EXPECT_EQ(calls("getNewCPSIndex").size(), before + 6);
}

// The page and the sheet over the stand-in, with the channel logos loaded: written to
// ZEVO_SNAPSHOT_DIR when set, else to a temporary folder.
TEST_F(LiveViewControllerTest, Snapshots) {
  window()->setBackgroundColor(ui::Color::white());
  open();
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-snapshots");
  fs::create_directories(folder);
  auto table = screen->liveView()->liveTableView();
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        for (const auto& cell : zt::findAllOf<LiveListViewCell>(table))
          if (!cell->iv_distribute()->image() || cell->iv_distribute()->image() == ui::Image::named(LiveListViewCell::kPlaceholder))
            return false;
        return true;
      },
      10));
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-page.png"));

  showSheet();
  ASSERT_TRUE(runUntil(
      [&] {
        settle();
        auto cells = zt::findAllOf<TBLiveCell>(screen->tblineview()->tv_param());
        if (cells.empty()) return false;
        for (const auto& cell : cells)
          if (!cell->iv_pragram()->image() || cell->iv_pragram()->image() == ui::Image::named(TBLiveCell::kPlaceholder))
            return false;
        return true;
      },
      10));
  zt::letTimePass(1);
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-timeline.png"));
}

}  // namespace
