/*
 * Checks a collection view with a flow layout, and a grid view, against exact frames, sizes and
 * call logs. Items and Grid act as data source and delegate at once and append requests and taps
 * to calls, so the tests can compare their order. In the fixture the view starts with empty
 * counts; a test fills them, runs settle() and then reads frames, because the cells are asked for
 * during that step. The grid test builds its own view and source inside the same fixture.
 */
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/GridView.hpp"
#include "platform/ui/Label.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using Log = std::vector<std::string>;
using ui::IndexPath;
using ui::Rect;

std::string at(const IndexPath& p) {
  return std::to_string(p.section) + "." + std::to_string(p.row);
}

class Tile : public ui::CollectionViewCell {
 public:
  using CollectionViewCell::CollectionViewCell;
  void setUp() override {
    CollectionViewCell::setUp();
    label = ui::make<ui::Label>();
    contentView()->addSubview(label);
  }
  void prepareForReuse() override { ++reused; }
  std::shared_ptr<ui::Label> label;
  int reused = 0;
};

// Counts per section; writes down what the collection view asks.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  int numberOfSectionsInCollectionView(ui::CollectionView&) override {
    calls.push_back("sections");
    return static_cast<int>(counts.size());
  }
  int numberOfItemsInSection(ui::CollectionView&, int s) override {
    calls.push_back("items " + std::to_string(s));
    return counts[static_cast<std::size_t>(s)];
  }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& cv,
                                                                 const IndexPath& p) override {
    calls.push_back("cell " + at(p));
    // The cast is unchecked and relies on SetUp having registered Tile as "tile". The text is set
    // on each request, since a reused cell still carries the label of its former item.
    auto cell = std::static_pointer_cast<Tile>(cv.dequeueReusableCellWithReuseIdentifier("tile", p));
    cell->label->setText(at(p));
    return cell;
  }
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(ui::CollectionView& cv,
                                                                                const std::string& kind,
                                                                                const IndexPath& p) override {
    calls.push_back(kind + " " + std::to_string(p.section));
    return cv.dequeueReusableSupplementaryViewOfKind(kind, "title", p);
  }
  ui::EdgeInsets insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewFlowLayout& l,
                                        int s) override {
    calls.push_back("inset " + std::to_string(s));
    return l.sectionInset;
  }
  void didSelectItemAtIndexPath(ui::CollectionView&, const IndexPath& p) override {
    calls.push_back("select " + at(p));
  }
  void didDeselectItemAtIndexPath(ui::CollectionView&, const IndexPath& p) override {
    calls.push_back("deselect " + at(p));
  }
  std::vector<int> counts;
  Log calls;
};

class CollectionViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    useManualClock();
    layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->itemSize = {100, 100};
    layout->minimumInteritemSpacing = 5;
    layout->minimumLineSpacing = 10;
    layout->sectionInset = {5, 5, 5, 5};
    layout->headerReferenceSize = {0, 30};
    cv = ui::make<ui::CollectionView>(Rect{0, 0, 320, 480}, layout);
    cv->registerClass<Tile>("tile");
    cv->registerSupplementaryClass<ui::CollectionReusableView>(ui::CollectionView::kSectionHeader, "title");
    // counts is still empty here. The first test expects a single "sections" entry in its log, so
    // attaching the source must not query it before settle().
    cv->setDataSource(items);
    cv->setDelegate(items);
    window()->addSubview(cv);
  }
  // Dereferences the cell without a check, so ask for an item that has one, after settle().
  Rect frameOf(const IndexPath& p) { return cv->cellForItemAtIndexPath(p)->frame(); }
  std::shared_ptr<ui::CollectionViewFlowLayout> layout;
  std::shared_ptr<ui::CollectionView> cv;
  std::shared_ptr<Items> items = std::make_shared<Items>();
};

TEST_F(CollectionViewTest, TheFlowLayoutFillsLinesAndSpreadsThem) {
  items->counts = {4, 1};
  settle();
  // The counts of both sections are read before the insets, and each header is made just before
  // the cells of its section.
  EXPECT_EQ(items->calls,
            (Log{"sections", "items 0", "items 1", "inset 0", "inset 1", "sectionHeader 0", "cell 0.0",
                 "cell 0.1", "cell 0.2", "cell 0.3", "sectionHeader 1", "cell 1.0"}));
  // Three of 100 fit in 310 points: spread from edge to edge; a lone item stands in the middle.
  EXPECT_EQ(frameOf({0, 0}), (Rect{5, 35, 100, 100}));
  // Three cells and two gaps of 5 take the 310 points exactly. y is the header's 30 plus the top
  // inset of 5.
  EXPECT_EQ(frameOf({0, 1}), (Rect{110, 35, 100, 100}));
  EXPECT_EQ(frameOf({0, 2}), (Rect{215, 35, 100, 100}));
  // The fourth item starts a new line at 35 + 100 + 10 = 145 and is centred at 5 + (310 - 100) / 2
  // = 110.
  EXPECT_EQ(frameOf({0, 3}), (Rect{110, 145, 100, 100}));
  // Section 0 ends at 145 + 100 + 5 = 250, where the next header begins. Its item follows at 250 +
  // 30 + 5 = 285.
  EXPECT_EQ(cv->supplementaryViewForElementKind(ui::CollectionView::kSectionHeader, 1)->frame(),
            (Rect{0, 250, 320, 30}));
  EXPECT_EQ(frameOf({1, 0}), (Rect{110, 285, 100, 100}));
  EXPECT_EQ(cv->contentSize(), (ui::Size{320, 390}));

  // Sideways the lines run down and the content grows to the right.
  layout->scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
  layout->headerReferenceSize = {20, 0};
  cv->setFrame({0, 0, 320, 230});
  cv->reloadData();
  settle();
  EXPECT_EQ(frameOf({0, 0}), (Rect{25, 5, 100, 100}));
  // Inside the insets 220 of the 230 points remain: two cells fit and the spare 20 becomes their
  // gap, so the second sits at 5 + 100 + 20 = 125.
  EXPECT_EQ(frameOf({0, 1}), (Rect{25, 125, 100, 100}));
  EXPECT_EQ(frameOf({0, 2}), (Rect{135, 5, 100, 100}));
  EXPECT_EQ(cv->contentSize().height, 230);
}

TEST_F(CollectionViewTest, ItemsInViewAreMadeOnCellsThatLeftIt) {
  items->counts = {60};
  layout->headerReferenceSize = {};
  settle();
  EXPECT_EQ(cv->visibleCells().size(), 15u);  // five lines of three in 480 points
  // The first five lines end at 545, well before the new offset, so none of their items stays in
  // view.
  cv->setContentOffset({0, 2000});
  settle();
  int made = 0, reused = 0;
  for (auto& c : items->calls) made += c.rfind("cell", 0) == 0;
  for (auto& c : cv->visibleCells()) reused += std::static_pointer_cast<Tile>(c)->reused;
  EXPECT_EQ(made, 15 + static_cast<int>(cv->visibleCells().size()));
  // The sum matches when each visible cell came back from the queue once; a freshly made cell
  // would add 0 and leave it short.
  EXPECT_EQ(reused, static_cast<int>(cv->visibleCells().size()));
  for (auto& c : cv->visibleCells())
    EXPECT_EQ(std::static_pointer_cast<Tile>(c)->label->text(), at(*cv->indexPathForCell(*c)));
}

TEST_F(CollectionViewTest, ATapSelectsAnItem) {
  items->counts = {6};
  settle();
  ASSERT_TRUE(zt::tap(cv->cellForItemAtIndexPath({0, 4})));
  EXPECT_EQ(items->calls.back(), "select 0.4");
  ASSERT_TRUE(zt::tap(cv->cellForItemAtIndexPath({0, 1})));
  EXPECT_EQ(Log(items->calls.end() - 2, items->calls.end()), (Log{"deselect 0.4", "select 0.1"}));
  EXPECT_TRUE(cv->cellForItemAtIndexPath({0, 1})->isSelected());
  EXPECT_FALSE(cv->cellForItemAtIndexPath({0, 4})->isSelected());
  // Between items nothing is hit.
  zt::tapAt(*window(), {107, 60});
  // x 107 lies between the cell ending at 105 and the one starting at 110, so the log must not
  // grow.
  EXPECT_EQ(items->calls.back(), "select 0.1");
  cv->reloadData();
  EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
}

// ---- grid

class Grid : public ui::GridViewDataSource, public ui::GridViewDelegate {
 public:
  int numberOfSectionsInGridView(ui::GridView&) override { return static_cast<int>(counts.size()); }
  int numberOfItemsInSection(ui::GridView&, int s) override { return counts[static_cast<std::size_t>(s)]; }
  std::shared_ptr<ui::GridViewCell> cellForItemAtIndexPath(ui::GridView& g, const IndexPath& p) override {
    calls.push_back("cell " + at(p));
    // No class is registered for this identifier, so the queue may give null. Naming the new cell
    // "poster" lets later calls find it once it has scrolled away.
    auto cell = g.dequeueReusableCellWithIdentifier("poster");
    if (!cell) cell = ui::make<ui::GridViewCell>(Rect{}, "poster");
    return cell;
  }
  double heightForHeaderInSection(ui::GridView&, int) override { return 26; }
  ui::ViewRef viewForHeaderInSection(ui::GridView&, int s) override {
    auto label = ui::make<ui::Label>();
    label->setText("Section " + std::to_string(s));
    return label;
  }
  void didSelectItemAtIndexPath(ui::GridView& g, const IndexPath& p) override {
    calls.push_back("select " + at(p));
    g.deselectAllItems(true);
  }
  std::vector<int> counts;
  Log calls;
};

TEST_F(CollectionViewTest, AGridCentresItsRowsAndReportsTaps) {
  auto grid = ui::make<ui::GridView>(Rect{0, 0, 320, 480});
  auto source = std::make_shared<Grid>();
  source->counts = {7, 2};
  grid->setCellSize({99, 156});
  grid->setCellPadding({6, 9});
  grid->setGridHeaderView(ui::make<ui::View>(Rect{0, 0, 320, 144}));
  grid->setDataSource(source);
  grid->setDelegate(source);
  window()->addSubview(grid);
  settle();
  EXPECT_EQ(grid->numberOfColumns(), 3);
  // Three columns take 3 * 99 + 2 * 6 = 309 points, and half of the spare 11 is the margin of 5.5.
  // Rows repeat every 156 + 9 = 165.
  EXPECT_EQ(grid->rectForItemAtIndexPath({0, 0}), (Rect{5.5, 144 + 26 + 9, 99, 156}));
  EXPECT_EQ(grid->rectForItemAtIndexPath({0, 5}), (Rect{215.5, 144 + 26 + 9 + 165, 99, 156}));
  EXPECT_EQ(grid->rectForItemAtIndexPath({0, 6}).y(), 144 + 26 + 9 + 2 * 165);
  // A section is its header, its rows and one closing padding: 530 for three rows, 200 for one,
  // 874 with the grid header.
  EXPECT_EQ(grid->contentSize().height, 144 + (26 + 3 * 165 + 9) + (26 + 165 + 9));
  EXPECT_EQ(source->calls, (Log{"cell 0.0", "cell 0.1", "cell 0.2", "cell 0.3", "cell 0.4", "cell 0.5"}));
  EXPECT_TRUE(zt::findText(grid, "Section 0"));

  ASSERT_TRUE(zt::tap(grid->cellForItemAtIndexPath({0, 4})));
  EXPECT_EQ(source->calls.back(), "select 0.4");
  EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());

  // Cells that scroll away come back for the items that scroll in.
  grid->setContentOffset({0, grid->maximumContentOffset().y});
  settle();
  EXPECT_EQ(source->calls.back(), "cell 1.1");
  EXPECT_FALSE(grid->cellForItemAtIndexPath({0, 0}));
  // The last row spans 709 to 865, so y is inside it while x 2 is left of the 5.5 margin.
  EXPECT_FALSE(grid->indexPathForItemAtPoint({2, 750}));  // beside the row
}

}  // namespace
