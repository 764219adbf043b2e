/*
 * Puts a table screen that answers for its own rows into a navigation stack, and checks which rows
 * it draws and how a selection lives through a push and a pop. OwnRows supplies the numbered rows
 * and records taps in selected. showInStack() makes a fresh screen for each round of a loop and
 * returns it after layout has settled, so its rows can be found and tapped straight away.
 */
#include <string>
#include <vector>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TableViewController.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// Two sections of three rows, and what it was told of selections.
class OwnRows : public ui::TableViewController {
 public:
  using TableViewController::TableViewController;
  int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
  int numberOfRowsInSection(ui::TableView&, int) override { return 3; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& p) override {
    auto cell = ui::make<ui::TableViewCell>();
    // The text carries section and row, so a test can find a cell by its position: "row 1.2" is
    // row 2 of section 1.
    cell->textLabel()->setText("row " + std::to_string(p.section) + "." + std::to_string(p.row));
    return cell;
  }
  void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& p) override { selected.push_back(p); }
  std::vector<ui::IndexPath> selected;
};

class TableControllerTest : public zt::UiTest {
 protected:
  std::shared_ptr<OwnRows> showInStack(ui::TableViewStyle style) {
    auto rows = ui::make<OwnRows>(style);
    stack = ui::make<ui::NavigationController>(rows);
    // The new root replaces the one from an earlier round, and the fixture keeps the stack so that
    // a test can push and pop on it.
    window()->setRootViewController(stack);
    settle();
    return rows;
  }
  std::shared_ptr<ui::NavigationController> stack;
};

TEST_F(TableControllerTest, TheScreensViewIsATableItAnswersItself) {
  for (auto style : {ui::TableViewStyle::Plain, ui::TableViewStyle::Grouped}) {
    auto rows = showInStack(style);
    ASSERT_EQ(rows->view(), rows->tableView());
    EXPECT_EQ(rows->tableView()->style(), style);
    EXPECT_EQ(rows->tableView()->numberOfSections(), 2);
    ASSERT_TRUE(zt::tap(zt::findText(rows->view(), "row 1.2")));
    ASSERT_EQ(rows->selected.size(), 1u);
    EXPECT_EQ(rows->selected[0], (ui::IndexPath{1, 2}));
  }
}

// A row chosen before a push is still selected under the pushed screen, and no longer once
// the table's screen comes back; with the clearing off it stays.
TEST_F(TableControllerTest, ASelectedRowIsClearedWhenTheScreenAppearsAgain) {
  for (bool clears : {true, false}) {
    SCOPED_TRACE(clears);
    auto rows = showInStack(ui::TableViewStyle::Grouped);
    rows->clearsSelectionOnViewWillAppear = clears;
    ASSERT_TRUE(zt::tap(zt::findText(rows->view(), "row 0.1")));
    ASSERT_TRUE(rows->tableView()->indexPathForSelectedRow());
    stack->pushViewController(ui::make<ui::ViewController>(), false);
    settle();
    EXPECT_TRUE(rows->tableView()->indexPathForSelectedRow());
    stack->popViewController(false);
    settle();
    // With clearing on no row is left, so has_value() must be the opposite of clears.
    EXPECT_EQ(rows->tableView()->indexPathForSelectedRow().has_value(), !clears);
  }
}

}  // namespace
