// The picker wheel: columns from a data source, selection from code (silent) and by the user
// (a drag or a click, reported once the column has settled), reloads and empty columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Label.hpp"
#include "platform/ui/PickerView.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

// Two columns of letters; the counts can change between reloads.
class Letters : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
 public:
  std::vector<int> counts{6, 3};
  std::vector<std::pair<int, int>> selected;  // (component, row) as reported

  int numberOfComponentsInPickerView(ui::PickerView&) override { return static_cast<int>(counts.size()); }
  int numberOfRowsInComponent(ui::PickerView&, int c) override { return counts[static_cast<std::size_t>(c)]; }
  double rowHeightForComponent(ui::PickerView&, int) override { return 30; }
  std::string titleForRow(ui::PickerView&, int row, int c) override {
    return std::string(1, static_cast<char>('A' + row)) + std::to_string(c);
  }
  void didSelectRow(ui::PickerView&, int row, int c) override { selected.push_back({c, row}); }
};

class PickerViewTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    picker = std::make_shared<ui::PickerView>(ui::Rect{0, 100, 300, 210});
    letters = std::make_shared<Letters>();
    picker->setDataSource(letters);
    picker->setDelegate(letters);
    picker->setShowsSelectionIndicator(true);
    window()->addSubview(picker);
    settle();
  }
  // Lets a settling column arrive.
  void arrive() {
    advance(ui::PickerView::kSettleDuration + 0.1);
    settle();
  }
  std::string shown(int row, int c) { return zt::textOf(*picker->viewForRow(row, c)); }

  std::shared_ptr<ui::PickerView> picker;
  std::shared_ptr<Letters> letters;
};

TEST_F(PickerViewTest, CodeSelectsSilentlyAndTheUserIsHeardOnceSettled) {
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_EQ(shown(2, 0), "C0");
  // Columns share the width; the middle row sits in the band.
  EXPECT_EQ(picker->rectOfComponent(1).origin.x, 150);

  picker->selectRow(4, 0, true);
  picker->selectRow(9, 1, false);  // clamped to the last row
  arrive();
  EXPECT_EQ(picker->selectedRowInComponent(0), 4);
  EXPECT_EQ(picker->selectedRowInComponent(1), 2);
  EXPECT_TRUE(letters->selected.empty()) << "a selection from code is not reported";

  // A drag of two rows up in the first column: reported only once it has settled.
  zt::drag(picker, {75, 105}, {75, 45}, 6, 0.1);
  EXPECT_TRUE(letters->selected.empty()) << "nothing while the column still turns";
  arrive();
  EXPECT_EQ(letters->selected, (std::vector<std::pair<int, int>>{{0, 5}}));  // 4 + 2, clamped to 5
  EXPECT_EQ(picker->selectedRowInComponent(0), 5);

  // A click one row above the band in the second column turns it there.
  letters->selected.clear();
  zt::tapAt(*window(), {225, 100 + 105 - 30});
  arrive();
  EXPECT_EQ(letters->selected, (std::vector<std::pair<int, int>>{{1, 1}}));
  // A click on the row in the band, or outside the rows, reports nothing.
  letters->selected.clear();
  zt::tapAt(*window(), {225, 100 + 105});
  zt::tapAt(*window(), {225, 100 + 5});
  arrive();
  EXPECT_TRUE(letters->selected.empty());
}

// The desktop's mouse wheel turns a column as a drag that ends cancelled; a finger's cancelled
// drag goes back.
TEST_F(PickerViewTest, TheWheelTurnsAColumnAndACancelledFingerDoesNot) {
  auto turn = [&](bool wheel, double dy) {
    window()->sendTouch(ui::TouchPhase::Began, {225, 205}, 1, wheel);
    window()->sendTouch(ui::TouchPhase::Moved, {225, 205 + dy / 2});
    window()->sendTouch(ui::TouchPhase::Moved, {225, 205 + dy});
    window()->sendTouch(ui::TouchPhase::Cancelled, {225, 205 + dy});
    arrive();
  };
  turn(true, -62);
  EXPECT_EQ(letters->selected, (std::vector<std::pair<int, int>>{{1, 2}}));
  turn(false, 60);
  EXPECT_EQ(picker->selectedRowInComponent(1), 2);
  EXPECT_EQ(letters->selected.size(), 1u);
}

TEST_F(PickerViewTest, ATouchDuringASettleTakesItOver) {
  zt::drag(picker, {75, 105}, {75, 75}, 3, 0.05);
  // Caught again before it arrived, and dragged back down to the first row.
  zt::drag(picker, {75, 105}, {75, 165}, 3, 0.05);
  arrive();
  EXPECT_EQ(letters->selected, (std::vector<std::pair<int, int>>{{0, 0}})) << "only the last settle is reported";
}

TEST_F(PickerViewTest, ReloadsKeepTheSelectionInsideTheColumn) {
  picker->selectRow(2, 1, false);
  letters->counts[1] = 1;
  picker->reloadComponent(1);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  letters->counts[1] = 0;
  picker->reloadComponent(1);
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_EQ(picker->viewForRow(0, 1), nullptr);
  // A drag or a click on an empty column does nothing.
  zt::drag(picker, {225, 105}, {225, 45});
  zt::tapAt(*window(), {225, 135});
  arrive();
  EXPECT_TRUE(letters->selected.empty());
  EXPECT_EQ(picker->selectedRowInComponent(5), -1);

  letters->counts = {2, 4, 3};
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 3);
  EXPECT_EQ(picker->selectedRowInComponent(2), 0);
}

}  // namespace
