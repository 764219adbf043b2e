#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/home/LiveTileViews.hpp"
#include "src/home/MasterTableCell.hpp"
#include "src/home/MediaTileViews.hpp"

// The rows of the older fixed home layout. No list builds them now; they stay registered
// under their names with the rest of the family.

// A live channel beside two small tiles, over two larger ones; reports section 1 until a
// section sets it.
class TuijianCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;

 protected:
  double ruleGrey() const override { return 0.94; }
};

// Four live channels, two by two, with a tab strip of three under them.
class ZhiBoCell : public TabStripCell {
 public:
  using TabStripCell::TabStripCell;
  void setUp() override;

 protected:
  int shownTabs() const override { return 3; }
};

// Six posters with four category tabs; a tab reports its category's number.
class YShiCell : public TabStripCell {
 public:
  using TabStripCell::TabStripCell;
  void setUp() override;
  std::vector<std::string> categorys = rowCategoryNames();

 protected:
  // "院线" is 13, a category its position from 1, any other title 0.
  std::uint32_t tabTag(int n, const fnd::Json& tab) const override;
  void fillTabItem(MediaInfo& item, const fnd::Json& tab) const override;
};

// Four news stories, one under the other.
class ZiXunCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
};

// Four programmes with their play counts, two by two.
class YuleCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
};

// A lead sports story beside two small tiles, over two more.
class TiYuCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
};

// Six posters, three by two, without tabs.
class CarToonCell : public MasterTableCell {
 public:
  using MasterTableCell::MasterTableCell;
  void setUp() override;
};
