/*
 * Checks how the kit's list helpers turn records into rows and tiles. Data sources make and fill
 * cells, delegates answer for heights, headers and taps, and a map keyed by area code decides how
 * an area row is laid out. A source and its delegate each have their own tableItems, so tests that
 * use both as a pair give them the same items. Many calls go straight to the helper instead of
 * through the table, which lets the tests try paths that lie outside the data.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/GridView.hpp"
#include "platform/ui/TableView.hpp"
#include "src/kit/AreaViewFactory.hpp"
#include "src/kit/GridDataSource.hpp"
#include "src/kit/GridDelegate.hpp"
#include "src/kit/MediaDataSource.hpp"
#include "src/kit/MediaDelegate.hpp"
#include "src/kit/SectionHeaderView.hpp"
#include "src/kit/TWCell.hpp"
#include "src/kit/TableDataSource.hpp"
#include "src/kit/TableDelegate.hpp"
#include "src/kit/ZEVO_KV_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

// A cell that remembers what it was given.
class RecordingCell : public TWCell {
 public:
  using TWCell::TWCell;
  // Keeps the item as it came. A cell that was never configured leaves the field empty, which is
  // how the tests tell the two apart.
  void configureCellWithCellDatas(const std::any& data) override { given = data; }
  std::any given;
};

// The title doubles as the file name of a picture that is not meant to load. The default height of
// 60 is what the media delegate is later expected to answer for a row.
std::shared_ptr<MediaInfo> media(const std::string& title, float height = 60) {
  auto m = std::make_shared<MediaInfo>();
  m->setTitle(title);
  m->setPic_url("file:///nowhere/" + title + ".png");
  m->setCellHeight(height);
  return m;
}

// Records are titled "m0", "m1" and so on. With no items the list is set but empty.
std::shared_ptr<MediaSectionInfo> section(const std::string& code, int items) {
  auto s = std::make_shared<MediaSectionInfo>();
  s->setAreaCode(code);
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (int i = 0; i < items; ++i) list.push_back(media("m" + std::to_string(i)));
  s->setMediaList(list);
  return s;
}

using ListSourceTest = kt::KitTest;

TEST_F(ListSourceTest, AreaRowsAreSizedFromTheAreaCodeMap) {
  TableDataSource source("row", TableDataSource::cellClassOf<TWCell>(), nullptr);
  // A grid's height is its number of rows, rounded up, times the cell height plus 9. Seven items
  // at 3 per row make 3 rows: 3 * (156 + 9) = 495. Three items at 2 per row make 2 rows: 2 * (150
  // + 9) = 318. A list is simply items times 86. The unknown "999" and the non-numeric "x" are
  // sized as lists too.
  struct Case {
    const char* code;
    int items;
    float height;
  };
  // 12: grid of 3 per row, 156 high, 9 between rows; 64: grid of 2, 150 high; 16: list of 86.
  const std::vector<Case> cases = {
      {"12", 7, 495}, {"12", 6, 330}, {"12", 0, 0},    {"64", 3, 318},
      {"16", 3, 258}, {"63", 1, 86},  {"999", 2, 172}, {"x", 1, 86},
  };
  for (const auto& c : cases) EXPECT_EQ(source.areaViewHeight(*section(c.code, c.items)), c.height) << c.code;

  const auto grid = section("12", 2);
  EXPECT_EQ(source.areaViewStyle(*grid), 1);
  EXPECT_EQ(source.areaViewCellSize(*grid), (ui::Size{99, 156}));
  // An empty section is enough here, because the padding comes from the code's map entry and not
  // from the items.
  EXPECT_EQ(source.areaViewCellPaddingSize(*section("64", 0)), (ui::Size{7.2, 5.9}));
  EXPECT_EQ(source.areaViewCellName(*grid), "AreaGridViewCell");
  EXPECT_EQ(source.areaViewCellName(*section("88", 4)), "NewZhiBoCell");
  EXPECT_EQ(source.areaViewStyle(*section("83", 1)), 2);
  EXPECT_EQ(source.areaViewSubCellName(*grid), "ZEVO_Theater_GridView_Cell");
  EXPECT_EQ(source.areaViewCellsNumber(*grid), 2u);
  // Two records occupy indices 0 and 1; the index just past them gives null instead of reading on.
  EXPECT_NE(source.itemofIndex(1, *grid), nullptr);
  EXPECT_EQ(source.itemofIndex(2, *grid), nullptr);

  std::vector<std::string> picked;
  // Selecting before a block is set has no effect and leaves nothing to be delivered later.
  source.didSelectAreaViewCell(grid->mediaList()[0]);  // no block yet
  source.selectAreaViewCell = [&](const std::shared_ptr<MediaInfo>& m) { picked.push_back(*m->title()); };
  // A null record has to be stopped ahead of the block, which reads the title without a check.
  // Only "m1" ends up in the list.
  source.didSelectAreaViewCell(nullptr);
  source.didSelectAreaViewCell(grid->mediaList()[1]);
  EXPECT_EQ(picked, (std::vector<std::string>{"m1"}));
  // Text that cannot be read as a size gives the zero size.
  EXPECT_EQ(AreaViewFactory::sizeFromString("not a size"), ui::Size{});
}

// Needs no window, since the lookups are static and work on plain data. Codes are numbers here,
// while section records carry them as text.
TEST(AreaCodeMapTest, EveryCodeFindsItsRowLayout) {
  struct Case {
    long code;
    const char* cell;
    long style;  // -1: no style key
    long entryCode;
  };
  // 9 has an entry without a layout of its own; 0, -1 and 100 have none: all fall to 16.
  const std::vector<Case> cases = {
      {1, "AreaKVView", 2, 1},        {61, "AreaKVView", 2, 61},      {83, "AreaKVView", 2, 83},
      {2, "TouTiaoCell", 3, 2},       {3, "NewFourCell", 3, 3},       {5, "NewFourCell", 3, 5},
      {6, "NewFourCell", 3, 6},       {8, "NewFourCell", 3, 8},       {84, "NewFourCell", 3, 84},
      {98, "NewFourCell", 3, 98},     {4, "NewZhiBoCell", 3, 4},      {88, "NewZhiBoCell", 3, 88},
      {7, "NewSixCell", 3, 7},        {9, "AreaTableViewCell", 0, 16}, {23, "AreaTableViewCell", 0, 16},
      {0, "AreaTableViewCell", 0, 16}, {-1, "AreaTableViewCell", 0, 16}, {100, "AreaTableViewCell", 0, 16},
      {63, "AreaTableViewCell", 0, 63}, {12, "AreaGridViewCell", 1, 12}, {64, "AreaGridViewCell", 1, 64},
  };
  for (const auto& c : cases) {
    const auto e = AreaViewFactory::findAreaDicByAreaCode(c.code);
    EXPECT_EQ(e.value("areaCell", std::string()), c.cell) << c.code;
    // The default of -1 stands for a missing key. It cannot be mistaken for a real style, as the
    // expected ones run from 0 to 3.
    EXPECT_EQ(e.value("style", -1L), c.style) << c.code;
    // Shows which entry answered: 9 and 100 both come back as 16, so the fallback was used, while
    // 63 keeps its own number although it is laid out in the same way.
    EXPECT_EQ(e.value("areaCodenum", -1L), c.entryCode) << c.code;
    EXPECT_FALSE(AreaViewFactory::findAreaNameByAreaCode(c.code)) << c.code;
  }
  // Sizes are stored as text in the entries and have to be parsed before they can be compared.
  const auto sizeOf = [](const fnd::Json& e, const char* key) {
    return AreaViewFactory::sizeFromString(e.value(key, std::string()));
  };
  // 100 has no entry, so this is the layout of 16 that unknown codes receive.
  const auto fallback = AreaViewFactory::findAreaDicByAreaCode(100);
  EXPECT_EQ(fallback.value("areaSubCell", std::string()), "ChannelCell");
  EXPECT_EQ(sizeOf(fallback, "cellsize"), (ui::Size{320, 86}));
  EXPECT_EQ(sizeOf(fallback, "size_ratio"), (ui::Size{498, 430}));
  // 63 is laid out as 16, without the ratio.
  EXPECT_FALSE(AreaViewFactory::findAreaDicByAreaCode(63).contains("size_ratio"));
  const auto projects = AreaViewFactory::findAreaDicByAreaCode(64);
  EXPECT_EQ(projects.value("areaSubCell", std::string()), "ProjectDetailsCell");
  EXPECT_EQ(projects.value("hcount", 0L), 2);
  EXPECT_EQ(sizeOf(projects, "cellsize"), (ui::Size{150, 150}));
  EXPECT_EQ(sizeOf(projects, "cellpadding"), (ui::Size{7.2, 5.9}));
  EXPECT_EQ(sizeOf(AreaViewFactory::findAreaDicByAreaCode(7), "cellsize"), (ui::Size{320, 390}));

  // 30 entries, one per code, each with its code and its row class.
  const auto map = AreaViewFactory::AreaCodeMap();
  EXPECT_EQ(map.size(), 30u);
  // The set drops repeats, so 30 codes from 30 entries means that no two entries share one.
  // Entries without a code would all be counted together as -1.
  std::set<long> codes;
  for (const auto& e : map) {
    EXPECT_TRUE(e.contains("areaCell"));
    codes.insert(e.value("areaCodenum", -1L));
  }
  EXPECT_EQ(codes.size(), 30u);
}

TEST_F(ListSourceTest, FlatAndSectionedListsBuildTheirCells) {
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 480});
  window()->addSubview(table);
  auto source = std::make_shared<TableDataSource>(
      "row", TableDataSource::cellClassOf<RecordingCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        std::static_pointer_cast<RecordingCell>(cell)->configureCellWithCellDatas(item);
      });
  // A flat list is one section even when it has no items. A sectioned list has as many sections as
  // items, so the same empty list gives none.
  EXPECT_EQ(source->numberOfSectionsInTableView(*table), 1);
  EXPECT_EQ(source->numberOfRowsInSection(*table, 0), 0);
  // Changes how tableItems is read: from one item per row to one vector of items per section.
  source->isMutulipSections = true;
  EXPECT_EQ(source->numberOfSectionsInTableView(*table), 0);

  source->tableItems = {std::vector<std::any>{std::string("a"), std::string("b")}, std::vector<std::any>{}};
  EXPECT_EQ(source->numberOfSectionsInTableView(*table), 2);
  EXPECT_EQ(source->numberOfRowsInSection(*table, 0), 2);
  // A section that does not exist has no rows.
  EXPECT_EQ(source->numberOfRowsInSection(*table, 5), 0);
  // Section 1 exists but is empty, and {0, 2} is one past the last row of section 0. Both give an
  // empty item.
  EXPECT_FALSE(source->itemAtIndexPath({1, 0}).has_value());
  EXPECT_FALSE(source->itemAtIndexPath({0, 2}).has_value());
  // The cast succeeds only if the source built the class named in its constructor, and the content
  // shows that the block received the item at this path.
  auto cell = std::dynamic_pointer_cast<RecordingCell>(source->cellForRowAtIndexPath(*table, {0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(std::any_cast<std::string>(cell->given), "b");
  EXPECT_EQ(cell->reuseIdentifier(), "row");

  // Without a block the cells are built and left as made.
  TableDataSource plain("p", TableDataSource::cellClassOf<RecordingCell>(), nullptr);
  // The item's type does not matter here, because without a block nobody unpacks it.
  plain.tableItems = {1};
  auto bare = std::dynamic_pointer_cast<RecordingCell>(plain.cellForRowAtIndexPath(*table, {0, 0}));
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->given.has_value());
}

TEST_F(ListSourceTest, TheDelegateAnswersFromItsBlocks) {
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 480});
  window()->addSubview(table);
  auto source = std::make_shared<TableDataSource>("row", TableDataSource::cellClassOf<TWCell>(), nullptr);
  auto delegate = std::make_shared<TableDelegate>();
  // The source fills the rows and the delegate looks up the tapped item, so both need the strings.
  source->tableItems = delegate->tableItems = {std::string("a"), std::string("b")};
  table->setDataSource(source);
  table->setDelegate(delegate);

  // These are the answers before any block is set: a height of 44, no header, and the default
  // title of the delete button.
  EXPECT_EQ(delegate->heightForRowAtIndexPath(*table, {0, 0}), 44);
  EXPECT_EQ(delegate->heightForHeaderInSection(*table, 0), 0);
  EXPECT_EQ(delegate->viewForHeaderInSection(*table, 0), nullptr);
  EXPECT_EQ(delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(*table, {0, 0}), "删除");
  // The height depends on the row, so the expected 51 for row 1 also proves that the path is
  // passed on.
  delegate->cellHeight = [](const ui::IndexPath& p) { return 50.0f + static_cast<float>(p.row); };
  delegate->sectionHeaderHeight = [](int) { return 12.0f; };
  EXPECT_EQ(delegate->heightForRowAtIndexPath(*table, {0, 1}), 51);
  EXPECT_EQ(delegate->heightForHeaderInSection(*table, 0), 12);
  // A header view is handed out only while this flag is on; the header height alone was not enough
  // to get one.
  delegate->isMutpliSection = true;
  EXPECT_NE(delegate->viewForHeaderInSection(*table, 0), nullptr);
  // Back to a flat list, since the items are plain strings and the taps below look them up by row.
  delegate->isMutpliSection = false;

  // A tapped row is deselected, with or without a block.
  table->reloadData();
  settle();
  // No block is set yet, so this tap shows that deselecting does not depend on one.
  ASSERT_TRUE(zt::tapRow(table, {0, 1}));
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
  std::vector<std::string> tapped;
  delegate->selectCell = [&](const ui::IndexPath&, const std::any& item) {
    tapped.push_back(std::any_cast<std::string>(item));
  };
  ASSERT_TRUE(zt::tapRow(table, {0, 1}));
  EXPECT_EQ(tapped, (std::vector<std::string>{"b"}));
  // Checked once more after all animations, so a selection that clears late or comes back would be
  // noticed.
  finishAnimations();
  EXPECT_TRUE(table->indexPathsForSelectedRows().empty());
}

TEST_F(ListSourceTest, TheGridPairFillsAndSelects) {
  auto grid = ui::make<ui::GridView>(ui::Rect{0, 0, 320, 480});
  grid->setCellSize({100, 120});
  window()->addSubview(grid);
  // Declared ahead of the source, whose block refers to it, so it is still there whenever a cell
  // is configured.
  std::vector<int> configured;
  auto source =
      std::make_shared<GridDataSource>("tile", TWGridCell::factory<TWGridCell>(),
                                       [&](const std::shared_ptr<ui::GridViewCell>&, const std::any& item) {
                                         configured.push_back(std::any_cast<int>(item));
                                       });
  auto delegate = std::make_shared<GridDelegate>();
  source->tableItems = delegate->tableItems = {7, 8, 9};
  grid->setDataSource(source);
  grid->setDelegate(delegate);
  grid->reloadData();
  settle();
  // All three tiles fit on screen and each is configured once. The count is read before the direct
  // request below, which can add another.
  EXPECT_EQ(configured.size(), 3u);
  // Asked for directly, the tile still has the grid's cell size and the source's identifier.
  auto cell = source->cellForItemAtIndexPath(*grid, ui::IndexPath::forItem(1, 0));
  EXPECT_EQ(cell->frame().size, (ui::Size{100, 120}));
  EXPECT_EQ(cell->reuseIdentifier(), "tile");
  EXPECT_FALSE(source->itemAtIndexPath(ui::IndexPath::forItem(3, 0)).has_value());

  std::vector<int> picked;
  delegate->selectCell = [&](const ui::IndexPath&, const std::any& item) {
    picked.push_back(std::any_cast<int>(item));
  };
  // Selecting in code marks the tile but does not report it, so the delegate is called by hand.
  // The single 9 shows one report in total, and the empty selection shows that the delegate
  // cleared the mark.
  grid->selectItemAtIndexPath(ui::IndexPath::forItem(2, 0), false);
  delegate->didSelectItemAtIndexPath(*grid, ui::IndexPath::forItem(2, 0));
  EXPECT_EQ(picked, (std::vector<int>{9}));
  EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());
}

TEST_F(ListSourceTest, AMediaListShowsABannerRowAndItsRecords) {
  auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 480});
  window()->addSubview(table);
  auto banner = section("1", 3);
  auto row = media("节目");
  auto source = std::make_shared<MediaDataSource>(
      "heha", TableDataSource::cellClassOf<RecordingCell>(),
      [](const std::shared_ptr<ui::TableViewCell>& cell, const std::any& item) {
        std::static_pointer_cast<TWCell>(cell)->configureCellWithCellDatas(item);
      });
  // The item's type decides the row: a section record becomes the banner cell, a media record a
  // cell of the class given above.
  source->tableItems = {banner, row};
  auto kv = std::dynamic_pointer_cast<ZEVO_KV_Cell>(source->cellForRowAtIndexPath(*table, {0, 0}));
  ASSERT_NE(kv, nullptr);
  // The banner has its own identifier and does not use "heha", so the two kinds of cell are not
  // mixed up in reuse.
  EXPECT_EQ(kv->reuseIdentifier(), "scrollcell");
  EXPECT_EQ(kv->numberOfPages(), 3);
  EXPECT_EQ(kv->titleAtIndex(2), "m2");
  // The title just past the last page is absent instead of being read from beyond the list.
  EXPECT_EQ(kv->titleAtIndex(3), std::nullopt);
  auto cell = std::dynamic_pointer_cast<RecordingCell>(source->cellForRowAtIndexPath(*table, {0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->style(), ui::TableViewCellStyle::Subtitle);
  // Compares pointers: the cell receives the very record from the list and not a copy.
  EXPECT_EQ(std::any_cast<std::shared_ptr<MediaInfo>>(cell->given), row);
  EXPECT_EQ(cell->detailTextLabel()->text(), "");

  // The delegate: rows and headers of the section records, a title bar for type 1.
  MediaDelegate delegate;
  // The section's own cell height of 45 becomes its header height, while its two records keep the
  // default of 60 for their rows.
  auto titled = section("12", 2);
  titled->setSectiontype(1);
  titled->setSectionName("热门推荐");
  titled->setCellHeight(45);
  delegate.tableItems = {titled, section("16", 1)};
  EXPECT_EQ(delegate.numberOfSectionsInTableView(*table), 2);
  EXPECT_EQ(delegate.numberOfRowsInSection(*table, 0), 2);
  // Sections and rows outside the data are answered with 0, here and for row 2 below.
  EXPECT_EQ(delegate.numberOfRowsInSection(*table, 9), 0);
  EXPECT_EQ(delegate.heightForRowAtIndexPath(*table, {0, 1}), 60);
  EXPECT_EQ(delegate.heightForRowAtIndexPath(*table, {0, 2}), 0);
  EXPECT_EQ(delegate.heightForHeaderInSection(*table, 0), 45);
  EXPECT_EQ(delegate.heightForFooterInSection(*table, 0), 0);
  auto header = std::dynamic_pointer_cast<SectionHeaderView>(delegate.viewForHeaderInSection(*table, 0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->lblTitle->text(), "热门推荐");
  // The second section never had its type set to 1, so it gets no title bar.
  EXPECT_EQ(delegate.viewForHeaderInSection(*table, 1), nullptr);

  // The path is set after the header was made and still arrives at the block, so the header has to
  // work from the record and not from a path copied when it was built.
  titled->setMorePath({{"clickType", 3}});
  fnd::Json more;
  header->moreBlock = [&](const fnd::Json& path) { more = path; };
  header->setFrame({0, 0, 320, 45});
  // The button gets its place during layout: 100 points wide at the right edge, 320 - 100 = 220,
  // and as high as the header.
  header->layoutIfNeeded();
  EXPECT_EQ(header->btnMore->frame(), (ui::Rect{220, 0, 100, 45}));
  header->btnMore->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(more["clickType"], 3);
}

TEST_F(ListSourceTest, TheBannerCellNeverReadsPastItsList) {
  auto cell = ui::make<ZEVO_KV_Cell>(ui::TableViewCellStyle::Subtitle, "scrollcell");
  std::vector<std::string> tapped;
  // Reads the title without a check, so the cell must never pass it an empty record.
  cell->itemHandler = [&](const std::shared_ptr<MediaInfo>& m) { tapped.push_back(*m->title()); };
  cell->configureCellWithCellDatas(section("1", 3));
  // Moves to the last of three pages, so the shorter list that follows leaves the shown page out
  // of range.
  cell->scroll->setCurrentPage(2);
  cell->scroll->reloadData();
  cell->didClickPage(*cell->scroll, 2);
  // The list shrinks under the shown page: the banner comes back into range.
  cell->configureCellWithCellDatas(std::vector<std::shared_ptr<MediaInfo>>{media("only")});
  EXPECT_EQ(cell->scroll->currentPage(), 0);
  // A late click on a page that is gone is dropped; the final list holds just the earlier "m2".
  cell->didClickPage(*cell->scroll, 2);
  EXPECT_EQ(cell->titleAtIndex(1), std::nullopt);
  EXPECT_NE(cell->pageAtIndex(5), nullptr);  // a placeholder page, no record read
  // Anything that is not a list empties the banner.
  cell->configureCellWithCellDatas(std::string("3"));
  // No pages are left over from the list before, even though the new data is of an unusable type.
  EXPECT_EQ(cell->numberOfPages(), 0);
  EXPECT_EQ(tapped, (std::vector<std::string>{"m2"}));
}

}  // namespace
