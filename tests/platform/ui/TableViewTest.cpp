/*
 * Checks how a table asks its data source and delegate for content, reuses cells, selects,
 * deletes, scrolls to rows, and lays out headers and cells. Rows plays both roles and logs the
 * questions as short strings. Counts and heights are asked on reload but cells only during layout,
 * so settle() comes before a test looks at cells after a reload. The texts live in rows->sections;
 * whoever changes them on a shown table must reload it afterwards. The closing tests need no
 * window and lay out single cells directly.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/TableView.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Log = std::vector<std::string>;
using ui::IndexPath;
using ui::Rect;

std::string rowText(const IndexPath& p) {
  return std::to_string(p.section) + "." + std::to_string(p.row);
}

class Cell : public ui::TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  void prepareForReuse() override { ++reused; }
  int reused = 0;
};

// Answers from sections of texts and writes down every question it is asked.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  int numberOfSectionsInTableView(ui::TableView&) override {
    calls.push_back("sections");
    return static_cast<int>(sections.size());
  }
  int numberOfRowsInSection(ui::TableView&, int s) override {
    calls.push_back("rows " + std::to_string(s));
    return static_cast<int>(sections[static_cast<std::size_t>(s)].size());
  }
  double heightForHeaderInSection(ui::TableView&, int s) override {
    calls.push_back("header " + std::to_string(s));
    return headerHeight;
  }
  double heightForFooterInSection(ui::TableView&, int s) override {
    calls.push_back("footer " + std::to_string(s));
    return 0;
  }
  double heightForRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
    calls.push_back("height " + rowText(p));
    return 50;
  }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& t, const IndexPath& p) override {
    calls.push_back("cell " + rowText(p));
    // The identifier must match the one registered in SetUp(); the cell is used at once without a
    // check, so dequeuing has to return one.
    auto cell = t.dequeueReusableCellWithIdentifier("row");
    cell->textLabel()->setText(item(p));
    return cell;
  }
  ui::ViewRef viewForHeaderInSection(ui::TableView&, int s) override {
    calls.push_back("headerView " + std::to_string(s));
    auto label = ui::make<ui::Label>();
    label->setText("Section " + std::to_string(s));
    return label;
  }
  void didSelectRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
    calls.push_back("select " + rowText(p));
  }
  void didDeselectRowAtIndexPath(ui::TableView&, const IndexPath& p) override {
    calls.push_back("deselect " + rowText(p));
  }
  // Even rows can be edited, odd ones cannot. Neither this question nor the one for the button
  // title is written to calls, so they leave the last entry as it was.
  bool canEditRowAtIndexPath(ui::TableView&, const IndexPath& p) override { return p.row % 2 == 0; }
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, const IndexPath&) override {
    return "删除";
  }
  void commitEditingStyle(ui::TableView& t, ui::TableViewCellEditingStyle, const IndexPath& p) override {
    calls.push_back("delete " + rowText(p));
    auto& rows = sections[static_cast<std::size_t>(p.section)];
    // The text goes before the reload, which asks for the counts again; the other way round the
    // table would still count the deleted row.
    rows.erase(rows.begin() + p.row);
    t.reloadData();
  }
  void scrollViewDidScroll(ui::ScrollView&) override { ++scrolls; }

  std::string item(const IndexPath& p) const {
    return sections[static_cast<std::size_t>(p.section)][static_cast<std::size_t>(p.row)];
  }
  std::vector<std::vector<std::string>> sections;
  double headerHeight = 0;
  Log calls;
  int scrolls = 0;
};

std::vector<std::string> numbered(const std::string& prefix, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

class TableViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    useManualClock();
    table = ui::make<ui::TableView>(Rect{0, 0, 320, 400});
    table->registerClass<Cell>("row");
    // The fixture keeps rows alive: the table does not own its data source, as the test with the
    // blank source shows.
    table->setDataSource(rows);
    table->setDelegate(rows);
  }
  void show() {
    window()->addSubview(table);
    settle();
  }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> out;
    for (auto& c : table->visibleCells()) out.push_back(c->textLabel()->text());
    return out;
  }
  std::shared_ptr<ui::TableView> table;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, ReloadAsksCountsAndHeightsAtOnceAndCellsOnTheLayoutPass) {
  rows->sections = {{"a", "b"}, {"c", "d"}};
  rows->headerHeight = 20;
  show();
  // One question for the sections, then for each section its row count, header, footer and row
  // heights: 11 calls. The last 6, for cells and header views, come only with the layout in
  // show().
  EXPECT_EQ(rows->calls, (Log{"sections", "rows 0", "header 0", "footer 0", "height 0.0", "height 0.1",
                              "rows 1", "header 1", "footer 1", "height 1.0", "height 1.1", "cell 0.0",
                              "cell 0.1", "cell 1.0", "cell 1.1", "headerView 0", "headerView 1"}));
  EXPECT_EQ(table->contentSize().height, 2 * 20 + 4 * 50);

  rows->calls.clear();
  rows->sections[1].push_back("e");
  table->reloadData();
  // One more row adds one height: 11 + 1 = 12.
  EXPECT_EQ(rows->calls.size(), 12u);  // the counts and heights, no cell yet
  EXPECT_EQ(table->contentSize().height, 2 * 20 + 5 * 50);
  EXPECT_TRUE(table->visibleCells().empty());
  settle();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // Row 2 of section 1 starts after header 0 (20), two rows (100), header 1 (20) and two more rows
  // (100), so at 240.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 2}), (Rect{0, 20 + 100 + 20 + 100, 320, 50}));

  // Some rows again: only their cells are asked for, at once.
  rows->calls.clear();
  rows->sections[0][1] = "B";
  table->reloadRowsAtIndexPaths({{0, 1}});
  EXPECT_EQ(rows->calls.back(), "cell 0.1");
  EXPECT_EQ(
      std::count_if(rows->calls.begin(), rows->calls.end(), [](auto& c) { return c.rfind("cell", 0) == 0; }),
      1);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "B");
}

TEST_F(TableViewTest, CellsThatLeaveTheViewAreReusedForTheRowsThatCome) {
  rows->sections = {numbered("row ", 100)};
  show();
  EXPECT_EQ(table->visibleCells().size(), 8u);  // 400 points of 50-point rows

  // A drag and a scroll from code both bring new rows in on cells already made.
  zt::dragAndRelease(table, {160, 350}, {160, 150});
  settle();
  EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 4}));
  // The last offset in range, 100 * 50 - 400, puts rows 92 to 99 on screen, none of which was
  // visible before.
  table->setContentOffset({0, 4600});
  settle();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"row 92", "row 93", "row 94", "row 95", "row 96",
                                                    "row 97", "row 98", "row 99"}));
  int made = 0, reused = 0;
  for (auto& c : table->visibleCells()) reused += std::static_pointer_cast<Cell>(c)->reused;
  for (auto& c : rows->calls) made += c.rfind("cell", 0) == 0;
  // These are cell questions, not new cells: 8 for the first screen, 4 for the rows the drag
  // brought in, 8 for the jump. Rows the jump passes over are not asked for.
  EXPECT_EQ(made, 8 + 4 + 8);
  EXPECT_GE(reused, 8);         // every cell now on screen came back from the pool
  EXPECT_GT(rows->scrolls, 0);  // the table's delegate hears the scroll view's calls

  // Fewer rows than the offset needs: the offset comes back inside.
  rows->sections = {numbered("row ", 3)};
  // Three rows take 150 points, less than the 400 of the view, so 0 is the only offset left.
  table->reloadData();
  settle();
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"row 0", "row 1", "row 2"}));
}

TEST_F(TableViewTest, ATapSelectsARowAndTellsTheDelegate) {
  rows->sections = {numbered("row ", 30)};
  show();
  {
    auto cell = table->cellForRowAtIndexPath({0, 2});
    // Pressing only highlights; the selection comes when the finger goes up at the end of the
    // block.
    zt::Finger finger(cell, {100, 20});
    EXPECT_TRUE(cell->isHighlighted());
  }
  EXPECT_EQ(rows->calls.back(), "select 0.2");
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());

  ASSERT_TRUE(zt::tapRow(table, {0, 25}));  // scrolled into view first
  // With one selection at a time, the old row is given up before the new one is reported.
  EXPECT_EQ(Log(rows->calls.end() - 2, rows->calls.end()), (Log{"deselect 0.2", "select 0.25"}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 25}}));

  // A drag selects nothing; nor does the tap that stops a moving list.
  rows->calls.clear();
  zt::fling(table, {160, 150}, {160, 350});
  ASSERT_TRUE(table->isDecelerating());
  // This tap lands while the list still glides, so it is spent on stopping it.
  zt::tap(table->visibleCells().front());
  zt::settle(table);
  EXPECT_TRUE(std::none_of(rows->calls.begin(), rows->calls.end(),
                           [](auto& c) { return c.rfind("select", 0) == 0; }));
  EXPECT_FALSE(zt::tapRow(table, {0, 30}));  // no such row

  table->deselectRowAtIndexPath({0, 25}, true);
  EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(TableViewTest, ASwipeShowsTheDeleteButtonOfAnEditableRow) {
  rows->sections = {numbered("row ", 5)};
  show();
  auto cell0 = table->cellForRowAtIndexPath({0, 0});
  zt::dragAndRelease(cell0, {250, 25}, {100, 25});
  ASSERT_TRUE(cell0->showingDeleteConfirmation());
  EXPECT_EQ(table->contentOffset().y, 0);  // the swipe does not scroll

  // A tap elsewhere takes the button away and selects nothing.
  ASSERT_TRUE(zt::tap(table->cellForRowAtIndexPath({0, 3})));
  EXPECT_FALSE(cell0->showingDeleteConfirmation());
  // The last entry is still a cell question from the layout, so neither a selection nor anything
  // else was logged since.
  EXPECT_TRUE(rows->calls.back().rfind("cell", 0) == 0);

  auto cell1 = table->cellForRowAtIndexPath({0, 1});
  zt::dragAndRelease(cell1, {250, 25}, {100, 25});
  EXPECT_FALSE(cell1->showingDeleteConfirmation());  // row 1 is not editable

  zt::dragAndRelease(table->cellForRowAtIndexPath({0, 2}), {250, 25}, {100, 25});
  ASSERT_TRUE(zt::tap(zt::findButton(table, "删除")));
  EXPECT_NE(std::find(rows->calls.begin(), rows->calls.end(), "delete 0.2"), rows->calls.end());
  settle();
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"row 0", "row 1", "row 3", "row 4"}));
}

TEST_F(TableViewTest, EditingShowsControlsOnEditableRowsOnly) {
  rows->sections = {numbered("row ", 3)};
  show();
  table->setEditing(true, false);
  settle();
  auto editable = table->cellForRowAtIndexPath({0, 0}), fixed = table->cellForRowAtIndexPath({0, 1});
  EXPECT_TRUE(editable->isEditing());
  EXPECT_EQ(editable->contentView()->frame().x(), ui::TableViewCell::kEditingIndent);
  EXPECT_EQ(fixed->contentView()->frame().x(), 0);
  // The minus control does not delete by itself: it only brings up the confirmation button, and
  // the row goes when that one is tapped.
  ASSERT_TRUE(zt::tap(zt::findButton(editable, "\u2212")));
  EXPECT_TRUE(editable->showingDeleteConfirmation());
  EXPECT_FALSE(zt::findButton(fixed, "\u2212"));
  ASSERT_TRUE(zt::tap(zt::findButton(editable, "删除")));
  EXPECT_NE(std::find(rows->calls.begin(), rows->calls.end(), "delete 0.0"), rows->calls.end());

  // The deletion reloaded the table, so a layout must make the new cells before row 0 can be
  // fetched.
  settle();
  table->setEditing(false, false);
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->isEditing());
}

TEST_F(TableViewTest, ScrollingToARowPlacesItWhereAsked) {
  rows->sections = {numbered("row ", 100)};
  show();
  // The insets leave 400 - 10 - 20 = 370 points free; half of that is the 185 in the Middle case.
  table->setContentInset({10, 0, 20, 0});
  struct Case {
    ui::TableViewScrollPosition position;
    int row;
    double offset;
  };
  // Row 10 covers 500 to 550. The order of the cases matters: None starts from the 330 left by the
  // Middle case, where row 20 (1000 to 1050) lies below the view and needs an offset of 1050 - 400
  // + 20 = 670.
  const Case cases[] = {
      {ui::TableViewScrollPosition::Top, 10, 500 - 10},
      {ui::TableViewScrollPosition::Bottom, 10, 550 - 400 + 20},
      {ui::TableViewScrollPosition::Middle, 10, 525 - 185 - 10},
      {ui::TableViewScrollPosition::None, 20, 1050 - 400 + 20},  // the least move: it shows at the bottom
      {ui::TableViewScrollPosition::Top, 99, 5000 - 400 + 20},   // no further than the end
      {ui::TableViewScrollPosition::Top, 0, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset);
  }
}

TEST_F(TableViewTest, PlainHeadersStayOnTopOfTheirSection_GroupedOnesScrollAway) {
  rows->sections = {numbered("a", 10), numbered("b", 10)};
  rows->headerHeight = 30;
  for (auto style : {ui::TableViewStyle::Plain, ui::TableViewStyle::Grouped}) {
    SCOPED_TRACE(static_cast<int>(style));
    // Each round needs a table of its own style, and the replacement has to repeat what SetUp()
    // did: cell class, data source and delegate.
    table->removeFromSuperview();
    table = ui::make<ui::TableView>(Rect{0, 0, 320, 400}, style);
    table->registerClass<Cell>("row");
    table->setDataSource(rows);
    table->setDelegate(rows);
    show();
    table->setContentOffset({0, 200});
    settle();
    bool plain = style == ui::TableViewStyle::Plain;
    // A plain header follows the offset within its section; a grouped one stays at 0, where the
    // section begins.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), plain ? 200 : 0);
    table->setContentOffset({0, 500});  // section 1 starts at 530 and pushes header 0 up
    settle();
    // Header 0 is 30 high and covers 500 to 530, so it just touches header 1, which sits at 30 +
    // 10 * 50.
    EXPECT_EQ(table->headerViewForSection(0)->frame().y(), plain ? 500 : 0);
    EXPECT_EQ(table->headerViewForSection(1)->frame().y(), 530);
    table->setContentOffset({0, 1000});
    settle();
    EXPECT_FALSE(table->headerViewForSection(0));  // its section left the view
    EXPECT_TRUE(zt::findText(table, "Section 1"));
  }
}

TEST_F(TableViewTest, HeaderViewsAndMissingPiecesAreHandled) {
  rows->sections = {numbered("row ", 3)};
  auto header = ui::make<ui::View>(Rect{0, 0, 100, 60});
  table->setTableHeaderView(header);
  show();
  // The header keeps its height of 60 but is stretched from 100 to the table's width.
  EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 60}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->frame().y(), 60);
  EXPECT_EQ(table->contentSize().height, 60 + 150);

  // A data source that gives no cell gets an empty one; a table without one shows nothing.
  struct Blank : ui::TableViewDataSource {
    // Only the row count and the cell are answered here. The number of sections is left to the
    // base class, and two visible cells in all mean one section.
    int numberOfRowsInSection(ui::TableView&, int) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const IndexPath&) override {
      return nullptr;
    }
  };
  auto blank = std::make_shared<Blank>();
  table->setDataSource(blank);
  // No reloadData() is called: setting another data source is enough to have the rows fetched
  // again.
  settle();
  EXPECT_EQ(table->visibleCells().size(), 2u);
  // Drops the last owner. The table does not keep the source alive, so the reload finds none and
  // ends with no sections.
  blank.reset();
  table->reloadData();
  settle();
  EXPECT_EQ(table->numberOfSections(), 0);
  EXPECT_TRUE(table->visibleCells().empty());
  // The point at y 70 lies inside what was the first row (60 to 110), so a layout left over from
  // before would still answer.
  EXPECT_FALSE(table->indexPathForRowAtPoint({10, 70}));
}

TEST(TableViewCellTest, TheStandardStylesPlaceTextDetailAndImage) {
  auto image =
      ui::Image::fromPixels(40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255), 2);  // 20 x 20 points
  struct Case {
    ui::TableViewCellStyle style;
    bool detailBelow;
    double detailX;  // -1: as wide as its text, against the right margin
  };
  // The text column starts at 15 + 20 + 15 = 50, after the picture with a gap on each side. Value2
  // puts the detail 73 further right, at 123.
  const Case cases[] = {{ui::TableViewCellStyle::Subtitle, true, 50},
                        {ui::TableViewCellStyle::Value1, false, -1},
                        {ui::TableViewCellStyle::Value2, false, 50 + 73}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto cell = ui::make<ui::TableViewCell>(c.style, "id");
    cell->setFrame({0, 0, 320, 60});
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->imageView()->setImage(image);
    cell->textLabel()->setText("标题");
    cell->detailTextLabel()->setText("说明");
    cell->layoutIfNeeded();
    Rect text = cell->textLabel()->frame(), detail = cell->detailTextLabel()->frame();
    EXPECT_EQ(cell->contentView()->frame().width(), 320 - ui::TableViewCell::kAccessoryWidth);
    EXPECT_EQ(cell->imageView()->frame(), (Rect{15, 20, 20, 20}));
    EXPECT_EQ(text.x(), 50);  // after the picture
    EXPECT_EQ(detail.y() >= text.maxY(), c.detailBelow);
    // The right edge is the same for every style here. With -1 the natural width is checked as
    // well, and both together mean that the detail sits against the right margin.
    EXPECT_EQ(detail.maxX(), cell->contentView()->frame().width() - ui::TableViewCell::kMargin);
    if (c.detailX >= 0)
      EXPECT_EQ(detail.x(), c.detailX);
    else
      EXPECT_EQ(detail.width(), cell->detailTextLabel()->sizeThatFits({}).width);
    EXPECT_FALSE(detail.intersects(text));
  }
  EXPECT_FALSE(ui::make<ui::TableViewCell>()->detailTextLabel());  // the default style has none
}

TEST(TableViewCellTest, OnlyTheBlueSelectionTurnsTheLabelsWhite) {
  // White text on the light grey selection could not be read.
  struct Case {
    ui::TableViewCellSelectionStyle style;
    bool whiteText;
  } cases[] = {{ui::TableViewCellSelectionStyle::Default, false},
               {ui::TableViewCellSelectionStyle::Gray, false},
               {ui::TableViewCellSelectionStyle::Blue, true},
               {ui::TableViewCellSelectionStyle::None, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "id");
    cell->selectionStyle = c.style;
    cell->textLabel()->setText("标题");
    cell->detailTextLabel()->setText("说明");
    // On first, then off, so that a label that stays white after the selection goes is noticed
    // too.
    for (bool selected : {true, false}) {
      cell->setSelected(selected);
      cell->setHighlighted(selected);
      EXPECT_EQ(cell->textLabel()->isHighlighted(), selected && c.whiteText);
      EXPECT_EQ(cell->detailTextLabel()->isHighlighted(), selected && c.whiteText);
    }
  }
}

}  // namespace
