/*
 * Builds the rows of a fixed layout by placing tiles at set coordinates. Each setUp runs the base
 * setUp, then adds its tiles numbered from 0 without gaps. Rows that name a section do so after
 * their last tile, and the tabbed rows add their buttons after the tiles. YShiCell also turns a
 * tab's title into the number the tab reports.
 */
#include "src/home/OlderRowCells.hpp"

#include <algorithm>
#include <functional>

#include "platform/ui/Image.hpp"
#include "src/model/MediaInfo.hpp"

namespace {

const ui::Color kTitleGrey = ui::Color::fromWhite(85 / 255.0);

// The two larger tiles of the older layouts carry bold grey titles.
void boldGreyTitle(commonVCellView& tile) {
  // The title label is used unchecked, so the tile's setUp must have run before this call.
  tile.lb_media->setFont(ui::Font::boldSystem(14));
  tile.lb_media->setTextColor(kTitleGrey);
}

}  // namespace

void TuijianCell::setUp() {
  MasterTableCell::setUp();
  addTile<LiveCellView>(0, ui::Rect{8, 4, 188, 219}, true);
  const ui::Rect frames[] = {{200, 4, 112, 108}, {200, 118, 112, 108}, {8, 229, 150, 150}, {162, 229, 150, 150}};
  for (std::uint32_t i = 0; i < 4; ++i) {
    // Number 0 belongs to the live tile, so frames 0 to 3 become tiles 1 to 4; the last two frames
    // are the larger ones.
    auto tile = addTile<commonVCellView>(i + 1, frames[i], false);
    tile->setStartPicture(ui::Image::named("picture_bg.png"));
    if (i >= 2) boldGreyTitle(*tile);
  }
  setTilesSection(1);
}

void ZhiBoCell::setUp() {
  TabStripCell::setUp();
  // The tile is 4 pt narrower and 6 pt lower than its step. Row 1, column 0 is tile 2 at (27,
  // 186).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      addTile<ZhiboSubCell>(static_cast<std::uint32_t>(2 * r + c), ui::Rect{c * 144.0 + 27, r * 180.0 + 6, 140, 174});
  addTabButtons(*this, 27, 95, 366, 94);
  // Four buttons exist but shownTabs() is 3, so the last is hidden. It has to be made first, as
  // the lookup's result is used unchecked.
  viewWithTag(kFirstTabTag + 3)->setHidden(true);
}

namespace {

// Six posters, three by two, reporting section 2.
void addPosterGrid(const std::function<void(std::uint32_t, const ui::Rect&)>& add) {
  // The caller's function picks the tile class, and this loop gives only number and frame: tile 4
  // is row 1, column 1, at (126, 152).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      add(static_cast<std::uint32_t>(3 * r + c), ui::Rect{c * 99.0 + 27, r * 146.0 + 6, 87, 134});
}

}  // namespace

void YShiCell::setUp() {
  TabStripCell::setUp();
  addPosterGrid([this](std::uint32_t i, const ui::Rect& f) { addTile<YShiSubCell>(i, f); });
  setTilesSection(2);
  addTabButtons(*contentView(), 27, 71, 298, 70);
}

std::uint32_t YShiCell::tabTag(int, const fnd::Json& tab) const {
  const auto title = tabText(tab, "title");
  // Tested before the search, so this title gives 13 even if the categories contain it. Otherwise
  // the third category, at offset 2, gives 3.
  if (title == "院线") return 13;
  const auto it = std::find(categorys.begin(), categorys.end(), title);
  // A title outside the categories has no number.
  return it == categorys.end() ? 0 : static_cast<std::uint32_t>(it - categorys.begin() + 1);
}

void YShiCell::fillTabItem(MediaInfo& item, const fnd::Json& tab) const {
  item.setTitle(tabText(tab, "title"));
}

void CarToonCell::setUp() {
  MasterTableCell::setUp();
  addPosterGrid([this](std::uint32_t i, const ui::Rect& f) { addTile<YShiSubCell>(i, f); });
  setTilesSection(2);
}

void ZiXunCell::setUp() {
  MasterTableCell::setUp();
  // A step of 79 leaves 3 pt between stories; the last one runs from 243 to 319.
  for (std::uint32_t i = 0; i < 4; ++i) addTile<ZxSubCell>(i, ui::Rect{27, i * 79.0 + 6, 285, 76});
}

void YuleCell::setUp() {
  MasterTableCell::setUp();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      addTile<commonVCellView>(static_cast<std::uint32_t>(2 * r + c), ui::Rect{c * 144.0 + 27, r * 146.0 + 6, 140, 140},
                               true);
}

void TiYuCell::setUp() {
  MasterTableCell::setUp();
  addTile<YShiSubFirstCell>(0, ui::Rect{27, 4, 169, 219});
  const ui::Rect frames[] = {{200, 4, 112, 108}, {200, 118, 112, 108}, {27, 229, 140, 140}, {171, 229, 140, 140}};
  for (std::uint32_t i = 0; i < 4; ++i) {
    // No start picture is set here, unlike in TuijianCell, so these tiles have none to return to
    // when cleared.
    auto tile = addTile<commonVCellView>(i + 1, frames[i], false);
    if (i >= 2) boldGreyTitle(*tile);
  }
  setTilesSection(1);
}
