/*
 * Builds sections of sample posters, hands them to a grid cell or a list cell, and checks the
 * sizes, tiles, rows and pictures that come out. The cells take their layout and sub-cell names
 * from a TableDataSource set as their delegate, and taps come back through its selectAreaViewCell
 * handler into a list of picked titles. Order matters throughout: classes are registered before a
 * cell is made by name, the delegate is set before the section is configured, and layout runs
 * before tiles or rows are read.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/ClassRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "src/kit/AreaGridViewCell.hpp"
#include "src/kit/AreaTableViewCell.hpp"
#include "src/kit/KitClasses.hpp"
#include "src/kit/TableDataSource.hpp"
#include "src/kit/ZEVO_Theater_GridView_Cell.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/model/MediaSectionInfo.hpp"
#include "tests/src/kit/KitFixtures.hpp"
#include "tests/src/kit/KitTest.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace {

using kt::standinPicture;

// Titles repeat after seven items and pictures after six, while subtitles count from 1. Index 4
// gets 云端之城 with poster5.png; index 6 gets 远方来信 but is back at poster1.png. Zero items give a
// section with an empty list.
std::shared_ptr<MediaSectionInfo> postersSection(const std::string& code, int items) {
  static const char* kTitles[] = {"山海之间", "星河旅人", "江南小馆", "晨光列车",
                                  "云端之城", "竹林故事", "远方来信"};
  auto s = std::make_shared<MediaSectionInfo>();
  s->setAreaCode(code);
  std::vector<std::shared_ptr<MediaInfo>> list;
  for (int i = 0; i < items; ++i) {
    auto m = std::make_shared<MediaInfo>();
    m->setTitle(kTitles[i % 7]);
    m->setSubtitle("第" + std::to_string(i + 1) + "集");
    m->setPic_url(standinPicture("poster" + std::to_string(i % 6 + 1) + ".png"));
    list.push_back(m);
  }
  s->setMediaList(list);
  return s;
}

// The inner row of the list areas: a programme row on the area's row backgrounds.
class ChannelRow : public kt::ProgrammeCell {
 public:
  using kt::ProgrammeCell::ProgrammeCell;
  // Both colours are cleared after the base has set itself up, so that the background picture the
  // list puts on the row's layer is not covered.
  void setUp() override {
    kt::ProgrammeCell::setUp();
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
  }
};

class AreaCellsTest : public kt::KitTest {
 protected:
  // The handler stores a title for each tap, or an empty string when the item has none, so tests
  // can compare the picks in order.
  void SetUp() override {
    kt::KitTest::SetUp();
    registerKitClasses();
    ui::ClassRegistry::add<ChannelRow>("ChannelRow");
    source->selectAreaViewCell = [this](const std::shared_ptr<MediaInfo>& item) {
      picked.push_back(item->title().value_or(""));
    };
  }
  // The footer flag lives in the shared defaults, not in the fixture. Removing it here keeps one
  // test's value from reaching the next, even when a test stops early at a failed ASSERT.
  void TearDown() override {
    fnd::UserDefaults::standard().remove(AreaGridViewCell::kShowFooterKey);
    kt::KitTest::TearDown();
  }
  // A row made by its class name, as the area list makes it, on screen at y.
  template <typename Cell>
  std::shared_ptr<Cell> row(const std::string& name, double y, double height) {
    // The name serves both as the class to make and as the reuse identifier. A name that makes no
    // Cell records a failure and gives null.
    auto cell = std::dynamic_pointer_cast<Cell>(
        ui::ClassRegistry::makeCell(name, ui::TableViewCellStyle::Default, name));
    EXPECT_TRUE(cell) << name;
    if (!cell) return nullptr;
    // Set before the caller configures the cell: without a delegate, configuring leaves the area
    // empty at its first size.
    cell->setAreaviewDelegate(source);
    cell->setFrame({0, y, 320, height});
    window()->addSubview(cell);
    return cell;
  }

  std::shared_ptr<TableDataSource> source =
      std::make_shared<TableDataSource>("area", TableDataSource::cellClassNamed("TWCell"), nullptr);
  std::vector<std::string> picked;
};

TEST_F(AreaCellsTest, APosterGridIsSizedByItsAreaAndPassesTapsOn) {
  auto cell = row<AreaGridViewCell>("AreaGridViewCell", 0, 500);
  const auto seven = postersSection("12", 7);
  cell->configureCellWithCellDatas(seven);
  cell->layoutIfNeeded();
  const auto& grid = cell->myGridView();
  // 3 rows of 99 × 156 tiles: 3 × 156 + 3 × 9.
  EXPECT_EQ(grid->frame(), (ui::Rect{0, 0, 320, 495}));
  EXPECT_EQ(grid->cellSize(), (ui::Size{99, 156}));
  EXPECT_EQ(grid->cellPadding(), (ui::Size{6, 7}));
  EXPECT_FALSE(grid->isScrollEnabled());
  ASSERT_EQ(grid->numberOfItemsInSection(0), 7);
  std::vector<double> rows;
  for (int i = 0; i < 7; ++i) rows.push_back(grid->rectForItemAtIndexPath({0, i}).origin.y);
  // Three tiles to a row: items 0-2 share one y, items 3-5 the next, and item 6 stands alone in
  // the third.
  EXPECT_EQ(rows[0], rows[2]);
  EXPECT_LT(rows[2], rows[3]);
  EXPECT_EQ(rows[3], rows[5]);
  EXPECT_LT(rows[5], rows[6]);

  // Every item is a poster tile, whatever the layout names; its picture starts as the placeholder.
  auto tile = std::dynamic_pointer_cast<ZEVO_Theater_GridView_Cell>(grid->cellForItemAtIndexPath({0, 4}));
  ASSERT_TRUE(tile);
  EXPECT_EQ(tile->label()->text(), "云端之城");
  EXPECT_EQ(tile->imageView()->imageURL(), standinPicture("poster5.png"));

  ASSERT_TRUE(zt::tap(tile));
  EXPECT_EQ(picked, std::vector<std::string>{"云端之城"});
  // The tap is passed on but leaves no tile selected.
  EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());

  // The same section again asks again; something that is not a section changes nothing.
  seven->setMediaList({seven->mediaList().begin(), seven->mediaList().begin() + 3});
  // This is the same section object with a shorter list, so the cell must not skip it for having
  // an equal pointer. Three items fill one row: 156 + 9 = 165.
  cell->configureCellWithCellDatas(seven);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 3);
  EXPECT_EQ(grid->frame().size.height, 156 + 9);
  // The argument can hold a value of another type or a null section; both are ignored and the last
  // good section stays shown.
  cell->configureCellWithCellDatas(std::string("not a section"));
  cell->configureCellWithCellDatas(std::shared_ptr<MediaSectionInfo>());
  EXPECT_EQ(cell->sectionInfo(), seven);
  EXPECT_EQ(grid->numberOfItemsInSection(0), 3);
}

TEST_F(AreaCellsTest, TheGridFooterPostsEvenWhileItsPictureIsHidden) {
  int posted = 0;
  auto token = fnd::NotificationCenter::defaultCenter().addObserver(
      AreaGridViewCell::kFooterNotification, [&](const fnd::Notification&) { ++posted; });
  auto cell = row<AreaGridViewCell>("AreaGridViewCell", 0, 360);
  cell->configureCellWithCellDatas(postersSection("12", 6));  // two rows, 330 high: the footer is below
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->leftImageview()->isHidden());
  // The point is 11 below the grid's end at 330 and still inside the 360-high cell, so it hits the
  // footer and no tile is picked.
  zt::tapAt(*window(), {160, 341});
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(picked.empty());

  // Once the flag is set the picture shows, and the cell never hides it again.
  fnd::UserDefaults::standard().setBool(AreaGridViewCell::kShowFooterKey, true);
  cell->configureCellWithCellDatas(postersSection("12", 6));
  EXPECT_FALSE(cell->leftImageview()->isHidden());
  fnd::UserDefaults::standard().setBool(AreaGridViewCell::kShowFooterKey, false);
  cell->configureCellWithCellDatas(postersSection("12", 6));
  EXPECT_FALSE(cell->leftImageview()->isHidden());
  // The observer writes to a local variable, so it has to go before the test returns.
  fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(AreaCellsTest, AListAreaAlternatesItsRowBackgrounds) {
  auto cell = row<AreaTableViewCell>("AreaTableViewCell", 0, 300);
  // The layout names ChannelCell for code 16; this list's rows are ChannelRow.
  struct Rows : TableDataSource {
    using TableDataSource::TableDataSource;
    std::string areaViewSubCellName(const MediaSectionInfo&) override { return "ChannelRow"; }
  };
  auto rowsSource = std::make_shared<Rows>("area", nullptr, nullptr);
  // Taps go to the handler of the delegate in use, so the replacement source needs its own copy
  // for picked to fill.
  rowsSource->selectAreaViewCell = source->selectAreaViewCell;
  // Replaces the source that row() set, and does so before configuring, when the sub-cell name is
  // needed.
  cell->setAreaviewDelegate(rowsSource);
  cell->configureCellWithCellDatas(postersSection("16", 3));
  const auto& table = cell->myTalbleView();
  table->layoutIfNeeded();
  // Three rows of 86 make 258.
  EXPECT_EQ(table->frame(), (ui::Rect{0, 0, 320, 258}));
  EXPECT_FALSE(table->isScrollEnabled());
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);

  // The picture follows the row's index: even rows are shallow, odd rows deep, so row 2 matches
  // row 0.
  const char* backgrounds[][2] = {{"list_shallow.png", "list_shallow_pressed.png"},
                                  {"list_deep.png", "list_deep_pressed.png"},
                                  {"list_shallow.png", "list_shallow_pressed.png"}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    auto rowCell = std::dynamic_pointer_cast<ChannelRow>(table->cellForRowAtIndexPath({0, r}));
    ASSERT_TRUE(rowCell);
    EXPECT_EQ(rowCell->frame().size.height, 86);
    EXPECT_EQ(rowCell->reuseIdentifier(), "ChannelRow");
    EXPECT_EQ(rowCell->layer().contents, ui::Image::named(backgrounds[r][0]));
    auto pressed = std::dynamic_pointer_cast<ui::ImageView>(rowCell->selectedBackgroundView());
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->image(), ui::Image::named(backgrounds[r][1]));
  }
  EXPECT_EQ(std::dynamic_pointer_cast<ChannelRow>(table->cellForRowAtIndexPath({0, 1}))->title->text(),
            "星河旅人");

  ASSERT_TRUE(zt::tapRow(table, {0, 2}));
  EXPECT_EQ(picked, std::vector<std::string>{"江南小馆"});
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
}

TEST_F(AreaCellsTest, WithoutADelegateBothAreasStayEmptyAtTheirFirstSize) {
  auto grid = ui::make<AreaGridViewCell>(ui::TableViewCellStyle::Default, "g");
  auto table = ui::make<AreaTableViewCell>(ui::TableViewCellStyle::Default, "t");
  grid->configureCellWithCellDatas(postersSection("12", 7));
  table->configureCellWithCellDatas(postersSection("16", 3));
  // Seven posters would need 495, yet the height stays at the initial 44.
  EXPECT_EQ(grid->myGridView()->frame(), (ui::Rect{0, 0, 320, 44}));
  EXPECT_EQ(grid->myGridView()->numberOfItemsInSection(0), 0);
  EXPECT_EQ(table->myTalbleView()->frame(), (ui::Rect{0, 0, 320, 44}));
  // Asked of the cell directly, since it answers for its own table.
  EXPECT_EQ(table->numberOfRowsInSection(*table->myTalbleView(), 0), 0);
  EXPECT_EQ(table->heightForRowAtIndexPath(*table->myTalbleView(), {0, 0}), 44);

  // A sub-cell name that names no class gives plain rows.
  table->setAreaviewDelegate(source);
  table->configureCellWithCellDatas(postersSection("63", 2));  // ChannelCell: not a class here
  // Rows have to be laid out before one can be fetched by index path.
  table->myTalbleView()->layoutIfNeeded();
  auto plain = table->myTalbleView()->cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(std::dynamic_pointer_cast<TWCell>(plain));
  // The plain row still gets its background by index: row 1 is odd, hence deep.
  EXPECT_EQ(plain->layer().contents, ui::Image::named("list_deep.png"));
}

TEST_F(AreaCellsTest, APosterTileKeepsItsCaptionUnderThePoster) {
  struct Case {
    double height;
    double captionTop;
  };
  // The caption starts 20 above the tile's bottom while the poster keeps its 131 height. In the
  // 140-high tile the caption spans 120 to 134 and so overlaps the poster's last 11 points.
  for (const Case& c : std::vector<Case>{{156, 136}, {140, 120}}) {
    auto tile = ui::make<ZEVO_Theater_GridView_Cell>(ui::Rect{0, 0, 99, c.height}, "tile");
    EXPECT_EQ(tile->imageView()->frame(), (ui::Rect{0, 0, 99, 131}));
    EXPECT_EQ(tile->label()->frame(), (ui::Rect{0, c.captionTop, 99, 14}));
  }
  auto tile = ui::make<ZEVO_Theater_GridView_Cell>(ui::Rect{0, 0, 99, 156}, "tile");
  tile->configureCellWithCellDatas(postersSection("12", 1)->mediaList()[0]);
  EXPECT_EQ(tile->label()->text(), "山海之间");
  // A null item empties the caption and brings back the placeholder, so nothing of the previous
  // item remains on the tile.
  tile->configureCellWithCellDatas(std::shared_ptr<MediaInfo>());
  EXPECT_EQ(tile->label()->text(), "");
  EXPECT_EQ(tile->imageView()->image(), ui::Image::named(ZEVO_Theater_GridView_Cell::kPlaceholder));
}

// A poster-grid area over a list area. Written to ZEVO_SNAPSHOT_DIR when set, else to a
// temporary folder.
TEST_F(AreaCellsTest, SnapshotOfAGridAreaAndAListArea) {
  struct Rows : TableDataSource {
    using TableDataSource::TableDataSource;
    std::string areaViewSubCellName(const MediaSectionInfo&) override { return "ChannelRow"; }
  };
  auto rowsSource = std::make_shared<Rows>("area", nullptr, nullptr);
  window()->setBackgroundColor(ui::Color::white());
  // The grid fills its 330 exactly, two rows of 156 + 9; the list below starts at 334, leaving a
  // gap of 4.
  auto grid = row<AreaGridViewCell>("AreaGridViewCell", 0, 330);
  grid->configureCellWithCellDatas(postersSection("12", 6));
  auto list = row<AreaTableViewCell>("AreaTableViewCell", 334, 258);
  list->setAreaviewDelegate(rowsSource);
  list->configureCellWithCellDatas(postersSection("16", 3));
  // Layout comes before the wait so that the tiles and rows are there to be looked at: with no
  // image views in the window, the check below would pass at once.
  window()->layoutIfNeeded();
  // A view with a URL counts as waiting while it has no image or still shows the placeholder;
  // views without a URL are skipped.
  const auto loaded = [&] {
    for (const auto& v : zt::findAllOf<ui::ImageView>(window()))
      if (!v->imageURL().empty() && (!v->image() || v->image() == ui::Image::named("picture_bg1.png")))
        return false;
    return true;
  };
  // Running the main loop lets picture replies arrive; after 10 seconds without all of them the
  // test fails and no snapshot is written.
  ASSERT_TRUE(fnd::RunLoop::main().runUntil(loaded, 10));
  settle();

  ASSERT_TRUE(kt::writeScreenSnapshot("kit-area-cells.png"));
}

}  // namespace
