#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/home/LiveTileViews.hpp"
#include "src/home/MasterTableCell.hpp"
#include "src/home/MediaTileViews.hpp"

// The fixed rows that the area code map names (style 3), made by their class names.

// A headline banner across the row.
class TouTiaoCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
  // Shows the first item; the tile keeps the section number it has.
  void configureCellWithCellDatas(const std::any& data) override;
  std::shared_ptr<TouTiaoSubCell> toutiao;

 protected:
  double ruleGrey() const override { return 0.94; }
};

// Four pictures, two by two, across the screen's width, each in a red frame.
class NewFourCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
};

// Four live channels, two by two, with a tab strip of three under them.
class NewZhiBoCell : public TabStripCell {
 public:
  using TabStripCell::TabStripCell;
  void setUp() override;

 protected:
  int shownTabs() const override { return 3; }
};

// Six posters, three by two, reporting section 2; it has no tab buttons and its tab taps do
// nothing.
class NewSixCell : public TabStripCell {
 public:
  using TabStripCell::TabStripCell;
  void setUp() override;
  void clickTag(ui::Button&) override {}
  std::vector<std::string> categorys = rowCategoryNames();
};

// Registers every row cell under its class name.
void registerAreaRowCells();
