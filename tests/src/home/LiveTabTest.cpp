// The live tab over the stand-in: its first page shows the live category group and the
// recommended channels; an entry, a recommended channel and the group's link open what they
// show; and snapshots of the tab.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"
#include "src/home/MasterAreaViewController.hpp"
#include "src/home/MasterCategoryViewController.hpp"
#include "src/home/MasterDataSource.hpp"
#include "src/home/ZEVOLiveViewController.hpp"
#include "src/live/LiveRecommandCell.hpp"
#include "src/live/ZEVOLiveCategoryCell.hpp"
#include "src/model/LiveMediaInfo.hpp"
#include "src/shell/AirPortScreens.hpp"
#include "src/shell/rotateNaviViewController.hpp"
#include "tests/src/home/HomeFixture.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace ht {
namespace {

namespace fs = std::filesystem;

// Puts the tab's controller, made by class name, into a navigation stack in the test window, then
// taps views and checks which screen lands on top. showLiveTab has to come first, because it fills
// live and stack, which later steps read. From there cellOf scrolls a section into reach and
// returns its cell, a tap opens a screen, openedProgramme reads that screen and back returns to
// the root for the next tap.
class LiveTabTest : public HomeFixture {
 protected:
  // The live tab as the root of its navigation stack, its first page loaded.
  std::shared_ptr<MasterAreaViewController> showLiveTab() {
    live = std::dynamic_pointer_cast<ZEVOLiveViewController>(
        ui::ClassRegistry::makeController("ZEVOLiveViewController"));
    stack = ui::make<rotateNaviViewController>(live);
    window()->setRootViewController(stack);
    pass();
    // Pages are keyed by their index as text. Checking count first makes a missing page a null
    // result, which the tests assert on, where at() alone would throw.
    auto page = live->areaVCs().count("0")
                    ? std::dynamic_pointer_cast<MasterAreaViewController>(live->areaVCs().at("0"))
                    : nullptr;
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    if (page) EXPECT_TRUE(runUntil([&] { return page->areaItem() != nullptr; }, 10));
    pass();
    return page;
  }
  // The clock moves between two settles, so work that comes due in that step is handled before
  // replies are waited for. Content that depends on a reply is still awaited with runUntil.
  void pass() {
    settle();
    advance(1);
    settle();
    waitForReplies();
  }
  // Scrolls the page to the first cell of the area code's section and answers it.
  template <typename Cell>
  std::shared_ptr<Cell> cellOf(const MasterAreaViewController& page, long areaCode, int item = 0) {
    auto collection = page.collectionView();
    // Sections are matched by area code, so the tests don't depend on where the page places them;
    // the first match wins.
    for (int s = 0; s < collection->numberOfSections(); ++s) {
      if (page.collectionViewDataSource()->areaCodeAt(s) != areaCode) continue;
      // The layout is asked for the position, since an item far down the page may have no cell
      // yet.
      auto place = collection->collectionViewLayout()->layoutAttributesForItemAtIndexPath({s, item});
      if (!place) return nullptr;
      // Leaves 40 points above the cell: an item at y 500 gives offset 460, while one at y 20 is
      // held at 0.
      collection->setContentOffset({0, std::max(0.0, place->frame.origin.y - 40)});
      // Laid out at the new offset before the cell is asked for.
      collection->layoutIfNeeded();
      settle();
      return std::dynamic_pointer_cast<Cell>(collection->cellForItemAtIndexPath({s, item}));
    }
    return nullptr;
  }
  std::shared_ptr<AirPortPlayPlaceholderScreen> openedProgramme() {
    pass();
    // Null when another screen is on top, so a tap that opened nothing fails the caller's
    // assertion.
    return std::dynamic_pointer_cast<AirPortPlayPlaceholderScreen>(stack->topViewController());
  }
  void back() {
    stack->popToRootViewController(false);
    settle();
  }
  // Every picture shown has come.
  std::function<bool()> pictured(const ui::ViewRef& in) {
    return [in] {
      for (const auto& v : zt::findAllOf<ui::ImageView>(in)) {
        // Views without an address or out of sight must not hold up the wait.
        if (v->imageURL().empty() || !zt::isShown(*v)) continue;
        // The placeholder counts as a picture still to come.
        if (!v->image() || v->image() == ui::Image::named("tujian.png")) return false;
      }
      return true;
    };
  }

  static std::vector<standin::JournalEntry> calls(const std::string& f) {
    std::vector<standin::JournalEntry> out;
    for (const auto& entry : server->journal().entries())
      if (entry.f == f) out.push_back(entry);
    return out;
  }

  std::shared_ptr<ZEVOLiveViewController> live;
};

TEST_F(LiveTabTest, TheGroupShowsWhatIsOnAirEndedAndComing) {
  auto page = showLiveTab();
  ASSERT_TRUE(page);
  auto group = cellOf<ZEVOLiveCategoryCell>(*page, 124);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->sectionTitleLabel()->text(), "卫视直播");
  EXPECT_TRUE(zt::isShown(*group->arrowImgV()));
  // Refers into this cell, so after each return the list is read again from a freshly found cell.
  const auto& entries = group->childViews();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->titleLabel()->text(), "正在直播：午间特卖：好物直播间");
  EXPECT_EQ(entries[0]->titleLabel()->textColor(), ui::Color::red());
  ASSERT_TRUE(entries[0]->imgV());
  EXPECT_EQ(entries[0]->imgV()->imageURL(), server->baseUrl() + "/images/wide1.png");
  EXPECT_EQ(entries[1]->titleLabel()->text(), "精彩回看：午间剧场");
  EXPECT_EQ(entries[1]->titleLabel()->textColor(), ui::Color::black());
  EXPECT_EQ(entries[2]->titleLabel()->text(), "精彩预告：童话剧场");

  // Each entry opens its channel.
  ASSERT_TRUE(zt::tap(entries[0]->coverBtn()));
  auto detail = openedProgramme();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->ticket()->url(), "live01");
  EXPECT_EQ(detail->ticket()->playtype(), 0u);
  back();
  group = cellOf<ZEVOLiveCategoryCell>(*page, 124);
  ASSERT_TRUE(zt::tap(group->childViews()[1]->coverBtn()));
  detail = openedProgramme();
  ASSERT_TRUE(detail);
  // The ended programme opens with the same playtype as the one on air.
  EXPECT_EQ(detail->ticket()->playtype(), 0u);
  EXPECT_EQ(detail->ticket()->url(), "live02");
  back();

  // The header opens the group's channel list.
  group = cellOf<ZEVOLiveCategoryCell>(*page, 124);
  ASSERT_TRUE(zt::tap(group->sectionCoverBtn()));
  pass();
  auto list = std::dynamic_pointer_cast<MasterCategoryViewController>(stack->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), "卫视直播");
  // The latest call is checked, as loading the tab may have made earlier ones.
  EXPECT_EQ(calls("getNewCPSIndex").back().params.at("path"), "/clt4/4G/2015zbsy/wszb/index.json");
  ASSERT_TRUE(runUntil([&] { return zt::findText(list->view(), "综合频道") != nullptr; }, 10)) << zt::dump(list->view());
  EXPECT_TRUE(zt::findText(list->view(), "南海卫视"));
}

TEST_F(LiveTabTest, RecommendedChannelsOpenTheirChannel) {
  auto page = showLiveTab();
  ASSERT_TRUE(page);
  std::vector<std::string> titles;
  for (int i = 0; i < 6; ++i) {
    auto cell = cellOf<LiveRecommandCell>(*page, 65, i);
    ASSERT_TRUE(cell) << i;
    titles.push_back(cell->textLabel()->text());
  }
  // Compared as a whole, so order counts too.
  EXPECT_EQ(titles, (std::vector<std::string>{"综合频道", "电影频道", "少儿频道", "北岭卫视", "西川卫视", "湖光卫视"}));
  for (const auto& [index, id] : {std::pair{0, "live01"}, std::pair{2, "live03"}}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(zt::tap(cellOf<LiveRecommandCell>(*page, 65, index)));
    auto detail = openedProgramme();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->ticket()->url(), id);
    EXPECT_EQ(detail->ticket()->playtype(), 0u);
    back();
  }
}

// The live tab with its pictures: written to ZEVO_SNAPSHOT_DIR when set, else to a temporary
// folder.
TEST_F(LiveTabTest, Snapshots) {
  auto page = showLiveTab();
  ASSERT_TRUE(page);
  const char* dir = std::getenv("ZEVO_SNAPSHOT_DIR");
  const fs::path folder = dir ? fs::path(dir) : zt::makeTempDir("zevo-live-tab-snapshots");
  fs::create_directories(folder);
  ASSERT_TRUE(runUntil(pictured(live->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-tab.png"));
  // Called for its scrolling: it brings the channels into view, and their pictures then need a
  // wait of their own.
  ASSERT_TRUE(cellOf<LiveRecommandCell>(*page, 65, 0));
  ASSERT_TRUE(runUntil(pictured(live->view()), 10));
  settle();
  ASSERT_TRUE(render::snapshotScreen(2).writePng(folder / "live-tab-channels.png"));
}

}  // namespace
}  // namespace ht
