/*
 * Checks a grid of numbered buttons: where it places them, what a second display keeps, which
 * picture marks the current one and what a tap reports. Most tests go through grid(), which sets
 * the block sizes, the picture name and the items, calls display() to build the buttons, and then
 * puts the view in the window for taps. Numbers given to buttonAt and setSelectedIndex start at 1,
 * while the selectIndex callback gets a zero-based index, so a tap on button 3 reports 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/player/ProGramSelectView.hpp"
#include "tests/src/player/PlayerTest.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

std::vector<std::string> items(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(std::to_string(i));
  return out;
}

// A button without a picture gives an empty name, so a comparison fails with readable text instead
// of following a null pointer.
std::string pictureOf(const ui::Button& button) {
  auto picture = button.backgroundImageForState(ui::ControlState::Normal);
  return picture ? picture->name() : "";
}

class ProGramSelectViewTest : public zt::UiTest {
 protected:
  std::shared_ptr<ProGramSelectView> grid(double width, double blockWidth, double space, int count,
                                          double height = 200) {
    auto view = ui::make<ProGramSelectView>(ui::Rect{0, 50, width, height});
    view->blockWidth = blockWidth;
    view->blockHeight = 24;
    view->space = space;
    view->btnImageName = "series.png";
    // The items and sizes have to be in place before display(), which builds the buttons from
    // them.
    view->programArr = items(count);
    view->display();
    window()->addSubview(view);
    return view;
  }
};

// Columns start at 3 and step by block plus space, 44 + 6 = 50, so a width of 150 holds three. The
// content height is 30 plus 39 for each full row: five items give 30 + 39 = 69, and three items in
// one column give 30 + 3 * 39 = 147.
TEST_F(ProGramSelectViewTest, LaysItemsOutInRows) {
  struct Case {
    const char* what;
    double width, blockWidth, space;
    int count;
    std::vector<ui::Point> origins;
    double contentHeight;
  };
  const std::vector<Case> cases = {
      {"episodes: three a row, the next row 39 lower",
       150,
       44,
       6,
       5,
       {{3, 6}, {53, 6}, {103, 6}, {3, 45}, {53, 45}},
       69},
      {"a full row ends on the row after it", 150, 44, 6, 3, {{3, 6}, {53, 6}, {103, 6}}, 69},
      {"qualities: block as wide as the list less 6, one a row",
       56,
       50,
       6,
       3,
       {{3, 6}, {3, 45}, {3, 84}},
       147},
      {"nothing to show", 150, 44, 6, 0, {}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = grid(c.width, c.blockWidth, c.space, c.count);
    // Stops before the loop below looks up buttons that were not made, and dumps the view tree to
    // show what was.
    ASSERT_EQ(view->scrollView()->subviews().size(), c.origins.size()) << zt::dump(view);
    for (std::size_t i = 0; i < c.origins.size(); ++i) {
      auto button = view->buttonAt(static_cast<long>(i + 1));
      ASSERT_TRUE(button);
      EXPECT_EQ(button->tag(), 1001 + static_cast<int>(i));
      EXPECT_EQ(button->frame(), (ui::Rect{c.origins[i], {c.blockWidth, 24}}));
      EXPECT_EQ(zt::textOf(*button), std::to_string(i + 1));
    }
    EXPECT_EQ(view->scrollView()->contentSize().height, c.contentHeight);
    // The window is shared by the cases, so each view leaves before the next one is added.
    view->removeFromSuperview();
  }
}

TEST_F(ProGramSelectViewTest, DisplayAgainReusesButtonsAndDropsTheSurplus) {
  auto view = grid(150, 44, 6, 5);
  auto first = view->buttonAt(1);
  view->programArr = {"a", "b"};
  view->display();
  EXPECT_EQ(view->buttonAt(1), first);
  EXPECT_EQ(view->scrollView()->subviews().size(), 2u);
  EXPECT_EQ(zt::textOf(*view->buttonAt(2)), "b");
  int taps = 0;
  // Set after two displays on purpose: had the second display added another tap handler to the
  // kept button, this count would be 2.
  view->selectIndex = [&](long) { ++taps; };
  ASSERT_TRUE(zt::tap(view->buttonAt(1)));
  EXPECT_EQ(taps, 1) << "a reused button reports once";
}

TEST_F(ProGramSelectViewTest, MarksTheCurrentItem) {
  auto view = grid(150, 44, 6, 4);
  // Right after building, the first item carries the tapped picture.
  EXPECT_EQ(pictureOf(*view->buttonAt(1)), "series_be_play2");
  EXPECT_EQ(pictureOf(*view->buttonAt(2)), "series.png");

  std::vector<long> told;
  view->selectIndex = [&](long index) { told.push_back(index); };
  ASSERT_TRUE(zt::tap(view->buttonAt(3)));
  // The callback hears 2 for the third button, while selectedIndex() becomes 3.
  EXPECT_EQ(told, std::vector<long>{2});
  EXPECT_EQ(view->selectedIndex(), 3);
  for (long n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    auto button = view->buttonAt(n);
    EXPECT_EQ(pictureOf(*button), n == 3 ? "series_be_play2" : "series.png");
    EXPECT_EQ(button->titleColorForState(ui::ControlState::Normal),
              n == 3 ? ui::Color::white() : ui::Color::black());
  }

  // Marking from code uses a different picture from the one a tap leaves.
  view->setSelectedIndex(2);
  EXPECT_EQ(pictureOf(*view->buttonAt(2)), "episode_btn_now.png");
  EXPECT_EQ(pictureOf(*view->buttonAt(3)), "series.png");

  // A number without a button lights nothing, and still every button goes plain.
  view->setSelectedIndex(9);
  for (long n = 1; n <= 4; ++n) EXPECT_EQ(pictureOf(*view->buttonAt(n)), "series.png");
}

TEST_F(ProGramSelectViewTest, WithoutABlockATapOnlyMarks) {
  auto view = grid(150, 44, 6, 3);
  ASSERT_TRUE(zt::tap(view->buttonAt(2)));
  // With no selectIndex set, the tapped picture moves to button 2 but the selected number stays at
  // 1.
  EXPECT_EQ(view->selectedIndex(), 1);
  EXPECT_EQ(pictureOf(*view->buttonAt(2)), "series_be_play2");
}

TEST_F(ProGramSelectViewTest, FramesFollowAndHeightFits) {
  auto view = grid(150, 44, 6, 5);
  view->setFrame({10, 20, 120, 300});
  EXPECT_EQ(view->scrollView()->frame(), (ui::Rect{0, 0, 120, 300}));
  // The result is the bottom edge, y 20 plus the content height 69. That height dates from
  // display() at width 150; narrowing the frame to 120 did not lay the items out again.
  EXPECT_EQ(view->fixHeight(), 20 + 69);
  EXPECT_EQ(view->frame(), (ui::Rect{10, 20, 120, 69}));
  EXPECT_EQ(view->scrollView()->frame(), (ui::Rect{0, 0, 120, 69}));
}

TEST_F(ProGramSelectViewTest, ACurrentNumberWithoutAnItemMarksNothingUntilATap) {
  // With three items the valid numbers are 1 to 3, so these cover just below, negative, just past
  // the end and far past it.
  for (long current : {0L, -1L, 4L, 1000L}) {
    SCOPED_TRACE(current);
    auto view = ui::make<ProGramSelectView>(ui::Rect{0, 50, 150, 200});
    view->blockWidth = 44;
    view->blockHeight = 24;
    view->space = 6;
    view->btnImageName = "series.png";
    // Set before the items exist, so display() itself has to cope with a number that matches no
    // button.
    view->setSelectedIndex(current);
    view->programArr = items(3);
    view->display();
    window()->addSubview(view);
    for (long n = 1; n <= 3; ++n) EXPECT_EQ(pictureOf(*view->buttonAt(n)), "series.png");
    view->redraw();
    for (long n = 1; n <= 3; ++n) EXPECT_EQ(pictureOf(*view->buttonAt(n)), "series.png");

    std::vector<long> told;
    view->selectIndex = [&](long index) { told.push_back(index); };
    ASSERT_TRUE(zt::tap(view->buttonAt(1)));
    EXPECT_EQ(told, std::vector<long>{0});
    EXPECT_EQ(view->selectedIndex(), 1);
    // A redraw swaps the picture left by the tap for the one that marks the current item.
    view->redraw();
    EXPECT_EQ(pictureOf(*view->buttonAt(1)), "episode_btn_now.png");
    view->removeFromSuperview();
  }
}

TEST_F(ProGramSelectViewTest, OneItemStaysOnTheFirstRow) {
  auto view = grid(150, 44, 6, 1);
  EXPECT_EQ(view->buttonAt(1)->frame(), (ui::Rect{3, 6, 44, 24}));
  EXPECT_EQ(view->scrollView()->contentSize().height, 30);
  EXPECT_FALSE(view->buttonAt(2));
  EXPECT_FALSE(view->buttonAt(0));
}

}  // namespace
