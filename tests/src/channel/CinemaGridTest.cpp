// The cinema page as banner and grid: the first section as the banner, each later one a titled
// grid section; taps on tiles, banner pages and "more"; a pull-down at the top that does not
// move; the plain grid data source and the table layout's sample rows; with a snapshot of the
// page the stand-in serves.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/TableView.hpp"
#include "src/channel/TheaterMasterDataSource.hpp"
#include "src/channel/TheaterMasterModel.hpp"
#include "src/channel/TheaterMasterView.hpp"
#include "src/channel/TheaterTableDataSource.hpp"
#include "src/channel/TheaterTableDelegate.hpp"
#include "src/channel/TheaterViewController.hpp"
#include "src/channel/ZEVO_Theater_KV_Cell.hpp"
#include "src/channel/ZEVO_Theater_Table_Cell.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/channel/ChannelFixture.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// Titles are the section name plus a number counted from one, so "焦点" with 3 items holds "焦点1" to
// "焦点3" and the item at index 1 is "焦点2". With more false the section gets no morename at all,
// which its title bar later shows as a bare ">>".
std::shared_ptr<MediaSectionInfo> cinemaSection(const std::string& name, std::size_t items, bool more = true) {
  auto s = std::make_shared<MediaSectionInfo>();
  s->setSectionName(name);
  if (more) s->setMorename(std::string("更多"));
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (std::size_t i = 0; i < items; ++i) {
    auto m = std::make_shared<MediaInfo>();
    m->setTitle(name + std::to_string(i + 1));
    list.push_back(m);
  }
  s->setMediaList(list);
  return s;
}

class CinemaGridTest : public ct::ChannelFixture {
 protected:
  // Places the view below the top 20 points and lays it out before returning, so a test can check
  // frames at once. The two blocks only append to chosen and more; tests read the order of taps
  // from those lists.
  std::shared_ptr<TheaterMasterView> place() {
    auto view = ui::make<TheaterMasterView>(ui::Rect{0, 20, 320, window()->bounds().size.height - 20});
    window()->addSubview(view);
    view->selectCellBlock = [this](const std::shared_ptr<MediaInfo>& item) { chosen.push_back(item); };
    view->clickMore = [this](const std::shared_ptr<MediaSectionInfo>& s) { more.push_back(s); };
    window()->layoutIfNeeded();
    return view;
  }
  // An entry can be null: a banner page past the end of the list still runs the block, with no
  // programme.
  std::vector<std::shared_ptr<MediaInfo>> chosen;
  std::vector<std::shared_ptr<MediaSectionInfo>> more;
};

TEST_F(CinemaGridTest, TheFirstSectionIsTheBannerAndEachLaterOneAGridSection) {
  auto view = place();
  auto& grid = *view->gv_theater();
  EXPECT_EQ(grid.frame(), view->bounds());
  EXPECT_EQ(grid.cellSize(), (ui::Size{99, 131}));
  EXPECT_EQ(grid.cellPadding(), (ui::Size{7, 7}));
  EXPECT_EQ(grid.gridHeaderView()->frame().size, (ui::Size{320, 144}));
  // The banner is inset in its 320 by 144 header by 8 points at the sides and 6 above and below:
  // 320 - 16 = 304 and 144 - 12 = 132.
  EXPECT_EQ(view->kv_view()->frame(), (ui::Rect{8, 6, 304, 132}));
  EXPECT_EQ(grid.numberOfSections(), 0);
  EXPECT_EQ(view->numberOfPages(), 0);
  EXPECT_FALSE(view->titleAtIndex(0));

  view->setData(cinemaSection("焦点", 3));
  // The first section feeds the banner alone, so the grid still counts no sections while the
  // banner has three pages. Valid page indices are then 0 to 2, and index 3 gives no title.
  EXPECT_EQ(grid.numberOfSections(), 0);
  EXPECT_EQ(view->numberOfPages(), 3);
  EXPECT_EQ(view->titleAtIndex(2), "焦点3");
  EXPECT_FALSE(view->titleAtIndex(3));

  // Nothing, or something that is no section, is not a section.
  view->setData(std::shared_ptr<MediaSectionInfo>());
  view->setData(std::string("热映"));
  view->setData(cinemaSection("热映", 4));
  view->setData(cinemaSection("经典", 2, false));
  // Of the five values set so far, three were sections: one became the banner and two the grid's.
  // The rejected two leave no gap, so grid section s is array_sections()[s + 1].
  ASSERT_EQ(grid.numberOfSections(), 2);
  EXPECT_EQ(grid.numberOfItemsInSection(0), 4);
  EXPECT_EQ(grid.numberOfItemsInSection(1), 2);
  EXPECT_EQ(view->numberOfPages(), 3);
  window()->layoutIfNeeded();
  settle();

  // Each grid section under its title bar, whose "more" reports the section.
  for (int s = 0; s < 2; ++s) {
    auto bar = std::dynamic_pointer_cast<ZEVO_Theater_Title_View>(grid.headerViewForSection(s));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->leftLabel()->text(), s == 0 ? "热映" : "经典");
    EXPECT_EQ(bar->rightButton()->currentTitle(), s == 0 ? "更多>>" : ">>");
    // The bar keeps the grid's index, not the one in array_sections. Bar 0 must therefore report
    // array_sections()[1] and bar 1 array_sections()[2], as checked after the loop; an index
    // passed on without the shift would report the banner's section for the first bar.
    EXPECT_EQ(bar->section(), static_cast<std::uint32_t>(s));
    bar->moreAction();
  }
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0], view->array_sections()[1]);
  EXPECT_EQ(more[1], view->array_sections()[2]);

  // A tile: its programme, and no tile stays selected.
  grid.setContentOffset({0, grid.rectForItemAtIndexPath({1, 1}).origin.y - 100}, false);
  // The offset puts the second tile of "经典" 100 points below the top edge. Layout and settling
  // come before the lookup, so that the cell exists and stands still when it is tapped.
  window()->layoutIfNeeded();
  settle();
  auto tile = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(grid.cellForItemAtIndexPath({1, 1}));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->label()->text(), "经典2");
  ASSERT_TRUE(zt::tap(tile));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], view->array_sections()[2]->mediaList()[1]);
  EXPECT_TRUE(grid.indexPathsForSelectedItems().empty());

  // A banner page: its programme; past the list, nothing.
  view->didClickPage(*view->kv_view(), 1);
  // Three entries are expected after this: the tile, banner page 1 and this page 5 of a three-page
  // banner. The block runs for the last one too, so whoever receives it has to accept a null
  // programme.
  view->didClickPage(*view->kv_view(), 5);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[1], view->array_sections()[0]->mediaList()[1]);
  EXPECT_FALSE(chosen[2]);
}

TEST_F(CinemaGridTest, APullDownAtTheTopDoesNotMove) {
  auto view = place();
  view->setData(cinemaSection("焦点", 3));
  // Twelve tiles make the content taller than the view; the upward drag at the end needs that to
  // have somewhere to go.
  view->setData(cinemaSection("热映", 12));
  window()->layoutIfNeeded();
  auto grid = view->gv_theater();
  // The offset is checked after the drag itself and again after a release that has settled, so
  // neither the pull nor the movement following it may leave the top.
  zt::drag(grid, {160, 200}, {160, 400});
  EXPECT_EQ(grid->contentOffset().y, 0);
  zt::dragAndRelease(grid, {160, 200}, {160, 400});
  EXPECT_TRUE(zt::settle(grid));
  EXPECT_EQ(grid->contentOffset().y, 0);
  // Upwards it scrolls as usual.
  zt::drag(grid, {160, 400}, {160, 200});
  EXPECT_GT(grid->contentOffset().y, 0);
}

TEST_F(CinemaGridTest, ThePlainGridSourceAndTheTableLayout) {
  auto grid = ui::make<ui::GridView>(ui::Rect{0, 0, 320, 480});
  auto source = std::make_shared<TheaterMasterDataSource>("tile", TWGridCell::factory<ZEVO_Theater_GridView_Cell>(), nullptr);
  grid->setDataSource(source);
  grid->reloadData();
  EXPECT_EQ(grid->numberOfSections(), 0);
  source->tableItems = {cinemaSection("焦点", 3), cinemaSection("热映", 5), std::string("no section")};
  grid->reloadData();
  // Three entries make two sections because the first is left out, as the banner's. An entry that
  // is no section keeps its place in the count but has no items and no header, so later indices do
  // not shift.
  ASSERT_EQ(grid->numberOfSections(), 2);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 5);
  EXPECT_EQ(grid->numberOfItemsInSection(1), 0);
  EXPECT_EQ(source->heightForHeaderInSection(*grid, 0), 25);
  auto bar = std::dynamic_pointer_cast<ZEVO_Theater_Title_View>(source->viewForHeaderInSection(*grid, 0));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->leftLabel()->text(), "热映");
  // Nothing is checked afterwards; the call has only to return.
  bar->moreAction();
  EXPECT_FALSE(source->viewForHeaderInSection(*grid, 1));
  auto tile = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(source->cellForItemAtIndexPath(*grid, {0, 4}));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->label()->text(), "热映5");

  // The table layout: one sample row per entry, 90 points each.
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 480}, ui::TableViewStyle::Plain);
  auto rows = std::make_shared<TheaterTableDataSource>();
  auto rowDelegate = std::make_shared<TheaterTableDelegate>();
  // The values 1, 2 and 3 matter only by their number: the row for the first entry shows the score
  // "9.0" whatever the entry holds.
  rows->dataItems = {1, 2, 3};
  table->setDataSource(rows);
  table->setDelegate(rowDelegate);
  table->reloadData();
  EXPECT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).size.height, 90);
  auto row = std::dynamic_pointer_cast<ZEVO_Theater_Table_Cell>(rows->cellForRowAtIndexPath(*table, {0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->reuseIdentifier(), TheaterTableDataSource::kIdentifier);
  EXPECT_EQ(row->scoreLabel()->text(), "9.0");

  // The stand-in banner: five pages titled alike, touches do nothing.
  auto kv = ui::make<ZEVO_Theater_KV_Cell>(ui::Rect{0, 0, 320, 144});
  EXPECT_EQ(kv->banner()->tag(), ZEVO_Theater_KV_Cell::kBannerTag);
  // This inset is 6 points on all sides, 320 - 12 = 308 and 144 - 12 = 132, unlike the 8 at the
  // sides of the master view's banner.
  EXPECT_EQ(kv->banner()->frame(), (ui::Rect{6, 6, 308, 132}));
  EXPECT_EQ(kv->numberOfPages(), 5);
  EXPECT_EQ(kv->titleAtIndex(4), "testTheaterKV");
  kv->didClickPage(*kv->banner(), 0);
}

TEST_F(CinemaGridTest, TheCinemaPageAsBannerAndGrid) {
  auto view = place();
  auto model = std::make_shared<TheaterMasterModel>();
  model->setRequestPath(TheaterViewController::kPagePath);
  int delivered = 0;
  model->requestData(
      [&](const std::any& result) {
        // The loader's result goes on as it came, still wrapped; setData itself sorts out whether
        // it holds a section. No controller stands between model and view here.
        view->setData(result);
        ++delivered;
      },
      {});
  // Three deliveries are the whole page: the first fills the banner and the other two become the
  // grid's sections. The picture wait below has to follow the layout, which creates the views that
  // ask for pictures.
  ASSERT_TRUE(runUntil([&] { return delivered == 3; }, 10));
  waitForReplies();
  window()->layoutIfNeeded();
  waitForPictures();
  EXPECT_EQ(view->gv_theater()->numberOfSections(), 2);
  EXPECT_EQ(view->numberOfPages(), 3);
  snapshot("cinema-grid");
}

}  // namespace
