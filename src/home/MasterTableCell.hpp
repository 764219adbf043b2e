#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.hpp"
#include "platform/ui/Button.hpp"
#include "src/home/masterCell.hpp"
#include "src/kit/TWCell.hpp"

class MediaSectionInfo;

// A row of an area list that shows one whole section on a fixed set of tiles, each tile the
// item at its index. Taps on tiles (and on the tab buttons of the tabbed rows) go to
// selectMediaCell with the place and the item; the owner opens the item.
class MasterTableCell : public TWCell {
 public:
  using TWCell::TWCell;
  void setUp() override;

  // A MediaSectionInfo: every tile shows the item at its index and reports the section's
  // index; a tile past the section's items is emptied. Anything else changes nothing.
  void configureCellWithCellDatas(const std::any& data) override;
  // The row's left rule.
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

  masterCell::SelectMediaCell selectMediaCell;
  // The tiles of the row, in the order they were added.
  std::vector<std::shared_ptr<masterCell>> tiles();

 protected:
  static std::shared_ptr<MediaSectionInfo> sectionOf(const std::any& data);
  // Each tile takes the block and its item, or is emptied past the items; with
  // `sectionIndex`, its place also takes the section's index.
  void showItems(const MediaSectionInfo& section, bool sectionIndex);
  // A tile at the frame showing the item at the index, added to the content view.
  template <typename Tile, typename... Args>
  std::shared_ptr<Tile> addTile(std::uint32_t index, Args&&... args) {
    auto tile = ui::make<Tile>(std::forward<Args>(args)...);
    tile->location()->tw_index = index;
    contentView()->addSubview(tile);
    return tile;
  }
  void setTilesSection(std::uint32_t section);
  virtual double ruleGrey() const { return 0.8; }
};

// A row with a strip of up to four tab buttons (tags 4444 to 4447) under its tiles. The tiles
// keep the section number they were built with; the row keeps the section's index and its
// tabs, and a tab tap reports a new item made from the tab.
class TabStripCell : public MasterTableCell {
 public:
  static constexpr int kFirstTabTag = 4444;
  static constexpr int kTabs = 4;

  using MasterTableCell::MasterTableCell;
  void configureCellWithCellDatas(const std::any& data) override;
  // The touched tab lights up; the tab let go over reports its item.
  void clickDownTag(ui::Button& button);
  virtual void clickTag(ui::Button& button);

  fnd::Json tagList = fnd::Json::array();
  unsigned long section = 0;

 protected:
  // The four buttons, at the frames, added to the view.
  void addTabButtons(ui::View& parent, double x0, double step, double y, double width);
  // How many of the four buttons may show.
  virtual int shownTabs() const { return kTabs; }
  // The tab number a tap reports, and what else the tab's item carries.
  virtual std::uint32_t tabTag(int n, const fnd::Json& /*tab*/) const { return static_cast<std::uint32_t>(n); }
  virtual void fillTabItem(MediaInfo& /*item*/, const fnd::Json& /*tab*/) const {}
  // A text of a tab dictionary; empty when missing or not a text.
  static std::string tabText(const fnd::Json& tab, const char* key);
};

// The twelve category names whose position (from 1) numbers a sports and films row's tabs.
const std::vector<std::string>& rowCategoryNames();
