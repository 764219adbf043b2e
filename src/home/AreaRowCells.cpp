/*
 * Lays out four rows from tiles at fixed or screen-derived places and registers them, along with
 * seven other row cells, by name. Each setUp runs its base class first, then adds tiles numbered
 * from 0, left to right and top to bottom.
 */
#include "src/home/AreaRowCells.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Screen.hpp"
#include "src/home/OlderRowCells.hpp"
#include "src/model/MediaSectionInfo.hpp"

void TouTiaoCell::setUp() {
  MasterTableCell::setUp();
  toutiao = addTile<TouTiaoSubCell>(0, ui::Rect{6, 5, 307, 77});
}

void TouTiaoCell::configureCellWithCellDatas(const std::any& data) {
  // Data that holds no section leaves the tile as it was.
  if (auto section = sectionOf(data)) showItems(*section, false);
}

void NewFourCell::setUp() {
  MasterTableCell::setUp();
  // On a screen 320 wide, g is 150 and h is 120: columns start at 6.5 and 163, rows at 6 and 132.
  const double g = (ui::Screen::bounds().size.width - 20) / 2;
  const double h = g * 12 / 15;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      auto tile = addTile<NewFourVCellView2>(static_cast<std::uint32_t>(2 * r + c),
                                             ui::Rect{c * (g + 6.5) + 6.5, r * (h + 6) + 6, g, h}, true);
      tile->layer().borderColor = ui::Color::red();
      tile->layer().borderWidth = 1;
    }
}

void NewZhiBoCell::setUp() {
  TabStripCell::setUp();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      addTile<NewZhiboSubCell>(static_cast<std::uint32_t>(2 * r + c), ui::Rect{c * 156.5 + 6.5, r * 126.0 + 6, 150, 120});
  // On the row itself, below the map's row height.
  addTabButtons(*this, 27, 95, 366, 94);
  // Must follow addTabButtons, because the lookup's result is used unchecked. Hiding this button
  // leaves the three that shownTabs gives.
  viewWithTag(kFirstTabTag + 3)->setHidden(true);
}

void NewSixCell::setUp() {
  TabStripCell::setUp();
  // Columns start at 6.5, 111 and 215.5, rows at 6 and 181; the last tile is number 3 * 1 + 2 = 5.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      addTile<NewSixVCellView>(static_cast<std::uint32_t>(3 * r + c), ui::Rect{c * 104.5 + 6.5, r * 175.0 + 6, 98, 163});
  setTilesSection(2);
}

// Rows are made from these strings, so a renamed class must keep its string or the map must change
// with it.
void registerAreaRowCells() {
  ui::ClassRegistry::add<TouTiaoCell>("TouTiaoCell");
  ui::ClassRegistry::add<NewFourCell>("NewFourCell");
  ui::ClassRegistry::add<NewZhiBoCell>("NewZhiBoCell");
  ui::ClassRegistry::add<NewSixCell>("NewSixCell");
  ui::ClassRegistry::add<TuijianCell>("TuijianCell");
  ui::ClassRegistry::add<ZhiBoCell>("ZhiBoCell");
  ui::ClassRegistry::add<YShiCell>("YShiCell");
  ui::ClassRegistry::add<ZiXunCell>("ZiXunCell");
  ui::ClassRegistry::add<YuleCell>("YuleCell");
  ui::ClassRegistry::add<TiYuCell>("TiYuCell");
  ui::ClassRegistry::add<CarToonCell>("CarToonCell");
}
