#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Carousel.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"
#include "tests/support/ui/ScrollDriver.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::CarouselOption;
using ui::Point;
using ui::Rect;

// CarouselItems of 100 x 150 points: labels showing their index. Counts the views it had to make.
class CarouselItems : public ui::CarouselDataSource, public ui::CarouselDelegate {
 public:
  int count = 10;
  bool wrap = false;
  double visible = 3;
  double spacing = 1;
  // Opaque between -0.5 and 0.5 items from the centre, down to 0.2 one item further.
  bool fade = false;
  int made = 0;
  std::vector<int> selected;

  int numberOfItemsInCarousel(ui::Carousel&) override { return count; }
  ui::ViewRef viewForItemAtIndex(ui::Carousel&, int index, ui::ViewRef reusing) override {
    auto label = std::dynamic_pointer_cast<ui::Label>(reusing);
    if (!label) {
      label = std::make_shared<ui::Label>(Rect{0, 0, 100, 150});
      ++made;
    }
    label->setText(std::to_string(index));
    return label;
  }
  double valueForOption(ui::Carousel&, CarouselOption option, double value) override {
    switch (option) {
      case CarouselOption::Wrap:
        return wrap ? 1 : 0;
      case CarouselOption::VisibleItems:
        return visible;
      case CarouselOption::Spacing:
        return spacing;
      case CarouselOption::FadeMin:
        return fade ? -0.5 : value;
      case CarouselOption::FadeMax:
        return fade ? 0.5 : value;
      case CarouselOption::FadeMinAlpha:
        return fade ? 0.2 : value;
      default:
        return value;
    }
  }
  void didSelectItemAtIndex(ui::Carousel&, int index) override { selected.push_back(index); }
  void carouselDidScroll(ui::Carousel& c) override { offsets.push_back(c.scrollOffset()); }
  void carouselDidEndScrollingAnimation(ui::Carousel& c) override { ends.push_back(c.scrollOffset()); }

  // The offsets the carousel reported, and where each motion came to rest.
  std::vector<double> offsets;
  std::vector<double> ends;
};

class CarouselTest : public zt::UiTest {
 protected:
  void SetUp() override {
    zt::UiTest::SetUp();
    useManualClock();
    items = std::make_shared<CarouselItems>();
    carousel = ui::make<ui::Carousel>(Rect{0, 100, 320, 200});
    carousel->setDataSource(items);
    carousel->setDelegate(items);
    window()->addSubview(carousel);
    carousel->reloadData();
  }
  void TearDown() override {
    carousel.reset();
    zt::UiTest::TearDown();
  }
  void reload(int count, bool wrap) {
    items->count = count;
    items->wrap = wrap;
    carousel->reloadData();
  }
  // Moves the clock on until the items rest.
  bool rest(double seconds = 5) {
    for (double t = 0; (carousel->isDecelerating() || carousel->isScrolling()) && t < seconds;
         t += ui::Carousel::kFrameInterval)
      advance(ui::Carousel::kFrameInterval);
    return !carousel->isDecelerating() && !carousel->isScrolling();
  }
  std::string textOf(int index) const {
    auto view = carousel->itemViewAtIndex(index);
    return view ? zt::textOf(*view) : "(none)";
  }

  std::shared_ptr<CarouselItems> items;
  std::shared_ptr<ui::Carousel> carousel;
};

TEST_F(CarouselTest, WrapArithmetic) {
  struct Case {
    int count;
    bool wrap;
    int from, to;
    int current;   // afterwards
    double moved;  // items, signed: the way it went
  };
  const Case cases[] = {
      {5, true, 4, 5, 0, +1},   // past the last comes the first
      {5, true, 0, -1, 4, -1},  // before the first, the last
      {5, true, 0, 3, 3, -2},   // the short way round
      {4, true, 0, 2, 2, +2},   // both ways as short: forwards
      {2, true, 1, 2, 0, +1},   // two items: the next is forwards too
      {1, true, 0, 1, 0, 0},    // one item is its own next
      {5, true, 3, 13, 3, 0},   // whole turns of the ring are no move
      {5, false, 4, 5, 4, 0},   // without wrapping the ends hold
      {5, false, 0, -3, 0, 0},  //
      {5, false, 1, 3, 3, +2},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.wrap ? " wrapping " : " ") + std::to_string(c.from) + " -> " +
                 std::to_string(c.to));
    reload(c.count, c.wrap);
    carousel->setCurrentItemIndex(c.from);
    ASSERT_EQ(carousel->currentItemIndex(), c.from);
    carousel->scrollToItemAtIndex(c.to, true);
    advance(ui::Carousel::kScrollDuration / 2);
    EXPECT_NEAR(carousel->offsetForItemAtIndex(c.from), -c.moved / 2, 0.1 * std::abs(c.moved));
    ASSERT_TRUE(rest());
    EXPECT_EQ(carousel->currentItemIndex(), c.current);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), c.current);
  }

  // Where each item stands from the centre half-way between items 0 and 1.
  struct Place {
    bool wrap;
    int index;
    double offset;
  };
  const Place places[] = {{true, 0, -0.5}, {true, 1, 0.5},  {true, 4, -1.5},
                          {true, 2, 1.5},  {true, 3, 2.5},  // as far both ways: ahead
                          {false, 4, 3.5}, {false, 0, -0.5}};
  for (const auto& p : places) {
    SCOPED_TRACE(std::to_string(p.index) + (p.wrap ? " wrapping" : ""));
    reload(5, p.wrap);
    carousel->setScrollOffset(0.5);
    EXPECT_DOUBLE_EQ(carousel->offsetForItemAtIndex(p.index), p.offset);
  }
  // A wrapping offset stays on the ring; another is kept to the items.
  reload(5, true);
  carousel->setScrollOffset(-0.25);
  EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 4.75);
  EXPECT_EQ(carousel->currentItemIndex(), 0);
  reload(5, false);
  carousel->setScrollOffset(7);
  EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 4);
}

TEST_F(CarouselTest, ComesToRestWithAnItemCentredAfterADragOrAFling) {
  struct Case {
    const char* what;
    bool wrap;
    int start;
    double dx;  // of the finger, in points (items are 100 apart)
    bool fling;
    int centred;
  };
  const Case cases[] = {
      {"a drag of less than half an item", false, 3, -40, false, 3},
      {"a drag past half an item", false, 3, -60, false, 4},
      {"a drag back over two items and more", false, 3, 230, false, 1},
      {"a fling of 800 points a second carries 2.4 items further", false, 0, -80, true, 3},
      {"a fling past the last stops at the last", false, 7, -80, true, 9},
      {"a drag before the first comes back to it", false, 0, 80, false, 0},
      {"wrapping, a drag back from the first reaches the last", true, 0, 60, false, 9},
      {"wrapping, a fling back goes round", true, 1, 80, true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reload(10, c.wrap);
    carousel->setCurrentItemIndex(c.start);
    const Point from{c.dx < 0 ? 300.0 : 20.0, 100}, to{from.x + c.dx, 100};
    if (c.fling)
      zt::fling(carousel, from, to, 5, 0.1);
    else
      zt::dragAndRelease(carousel, from, to);
    EXPECT_FALSE(carousel->isDragging());
    ASSERT_TRUE(rest());
    EXPECT_EQ(carousel->currentItemIndex(), c.centred);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), c.centred);
    EXPECT_EQ(textOf(c.centred), std::to_string(c.centred));
  }

  // A finger put down on moving items stops them; lifted, the nearest item comes to the centre.
  reload(10, false);
  carousel->setCurrentItemIndex(0);
  zt::fling(carousel, {300, 100}, {220, 100}, 5, 0.1);
  advance(0.05);
  ASSERT_TRUE(carousel->isDecelerating());
  {
    zt::Finger finger(carousel, {160, 100});
    const double held = carousel->scrollOffset();
    advance(0.3);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), held);
    EXPECT_FALSE(carousel->isDecelerating());
  }
  ASSERT_TRUE(rest());
  EXPECT_DOUBLE_EQ(carousel->scrollOffset(), std::round(carousel->scrollOffset()));

  // A vertical drag is not the carousel's.
  const double before = carousel->scrollOffset();
  zt::dragAndRelease(carousel, {160, 40}, {100, 160});
  EXPECT_DOUBLE_EQ(carousel->scrollOffset(), before);
}

TEST_F(CarouselTest, ItemViewsAreReusedAndShowTheirOwnItem) {
  reload(50, false);
  EXPECT_EQ(carousel->indexesForVisibleItems(), (std::vector<int>{0, 1}));
  carousel->setCurrentItemIndex(1);
  EXPECT_EQ(carousel->indexesForVisibleItems(), (std::vector<int>{0, 1, 2}));
  const int first = items->made;
  EXPECT_EQ(first, 3);
  for (int i = 2; i <= 30; ++i) {
    carousel->scrollToItemAtIndex(i, true);
    ASSERT_TRUE(rest());
  }
  zt::fling(carousel, {300, 100}, {100, 100}, 5, 0.1);
  ASSERT_TRUE(rest());
  const int at = carousel->currentItemIndex();
  EXPECT_GT(at, 31);
  // No more views than fit at once were ever made; each shows its item.
  EXPECT_EQ(items->made, first);
  EXPECT_EQ(carousel->indexesForVisibleItems(), (std::vector<int>{at - 1, at, at + 1}));
  for (int i = at - 1; i <= at + 1; ++i) EXPECT_EQ(textOf(i), std::to_string(i));
  EXPECT_EQ(carousel->reusableViewCount(), 0u);

  // A reload fills the same views again; fewer items leave the rest waiting.
  carousel->reloadData();
  EXPECT_EQ(items->made, first);
  reload(2, false);
  EXPECT_EQ(carousel->currentItemIndex(), 1);
  EXPECT_EQ(carousel->indexesForVisibleItems(), (std::vector<int>{0, 1}));
  EXPECT_EQ(carousel->reusableViewCount(), 1u);
  EXPECT_EQ(textOf(0), "0");
  reload(0, false);
  EXPECT_EQ(carousel->currentItemIndex(), -1);
  EXPECT_TRUE(carousel->indexesForVisibleItems().empty());
  EXPECT_EQ(carousel->reusableViewCount(), 3u);

  // With wrapping, a ring smaller than the items in sight shows each item once.
  reload(2, true);
  EXPECT_EQ(carousel->indexesForVisibleItems(), (std::vector<int>{0, 1}));
  EXPECT_EQ(items->made, first);

  // A reload while the items move puts the coming item at the centre at once.
  reload(5, true);
  carousel->setCurrentItemIndex(4);
  carousel->scrollToItemAtIndex(5, true);
  advance(ui::Carousel::kScrollDuration / 2);
  ASSERT_TRUE(carousel->isScrolling());
  carousel->reloadData();
  EXPECT_FALSE(carousel->isScrolling());
  EXPECT_DOUBLE_EQ(carousel->scrollOffset(), 0);
}

TEST_F(CarouselTest, AShorterReloadWhileMovingCentresTheComingItemWhereItStillExists) {
  struct Case {
    const char* what;
    bool wrap;
    int before;    // items
    int from, to;  // an animated scroll, cut half-way by the reload
    int after;     // items
    int centred;
  };
  const Case cases[] = {
      {"wrapping, past the last to the first", true, 5, 4, 5, 3, 0},
      {"wrapping, back before the first to the last but one", true, 10, 0, -2, 9, 8},
      {"wrapping, to an item that is gone: the ring goes on", true, 10, 8, 9, 5, 4},
      {"to an item that is gone: the last", false, 10, 2, 6, 4, 3},
      {"no items left", true, 5, 4, 5, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reload(c.before, c.wrap);
    carousel->setCurrentItemIndex(c.from);
    carousel->scrollToItemAtIndex(c.to, true);
    advance(ui::Carousel::kScrollDuration / 2);
    ASSERT_TRUE(carousel->isScrolling());
    reload(c.after, c.wrap);
    EXPECT_FALSE(carousel->isScrolling());
    EXPECT_EQ(carousel->currentItemIndex(), c.centred);
    if (c.centred >= 0) EXPECT_EQ(textOf(c.centred), std::to_string(c.centred));
    advance(1);
    EXPECT_EQ(carousel->currentItemIndex(), c.centred);
  }

  // A fling round the end of the ring, cut by a reload: the item it was coming to.
  reload(10, true);
  carousel->setCurrentItemIndex(8);
  zt::fling(carousel, {300, 100}, {180, 100}, 5, 0.1);
  ASSERT_TRUE(carousel->isDecelerating());
  carousel->reloadData();  // the same items: at rest at once where the fling was going
  const int target = carousel->currentItemIndex();
  reload(10, true);
  carousel->setCurrentItemIndex(8);
  zt::fling(carousel, {300, 100}, {180, 100}, 5, 0.1);
  ASSERT_TRUE(carousel->isDecelerating());
  reload(target + 1, true);
  EXPECT_EQ(carousel->currentItemIndex(), target);

  // Under a finger: the drag goes on over the items there are now and rests on one of them.
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapping" : "not wrapping");
    reload(10, wrap);
    carousel->setCurrentItemIndex(8);
    zt::Finger finger(carousel, {300, 100});
    finger.moveTo({250, 100});
    reload(3, wrap);
    finger.moveTo({200, 100});
    finger.hold();
    finger.lift();
    ASSERT_TRUE(rest());
    const int at = carousel->currentItemIndex();
    EXPECT_GE(at, 0);
    EXPECT_LT(at, 3);
    EXPECT_DOUBLE_EQ(carousel->scrollOffset(), at);
    EXPECT_EQ(textOf(at), std::to_string(at));
  }
}

TEST_F(CarouselTest, ItemsStandByTheirOffsetFadeAndOverlapNearestInFront) {
  items->spacing = 0.75;  // neighbours overlap the centred item by a quarter
  items->fade = true;
  items->visible = 5;
  reload(10, false);
  carousel->setScrollOffset(2.25);
  struct Case {
    int index;
    double x;  // of the centre, in the carousel
    double alpha;
  };
  const Case cases[] = {
      {2, 160 - 0.25 * 75, 1},    // opaque up to half an item away
      {3, 160 + 0.75 * 75, 0.8},  // a quarter item beyond: a quarter of the way to 0.2
      {1, 160 - 1.25 * 75, 0.4},  // three quarters beyond
      {4, 160 + 1.75 * 75, 0.2},  // a whole item and more beyond
      {0, 160 - 2.25 * 75, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    auto view = carousel->itemViewAtIndex(c.index);
    ASSERT_TRUE(view);
    const Rect frame = view->superview()->frame();
    EXPECT_NEAR(frame.midX(), c.x, 1e-9);
    EXPECT_NEAR(frame.midY(), 100, 1e-9);
    EXPECT_NEAR(view->superview()->alpha(), c.alpha, 1e-9);
  }
  // Where items 2 and 3 overlap, the nearer to the centre is hit; a tap on it tells the
  // delegate and, as it is not centred, brings it to the centre.
  zt::tapAt(*window(), {160 + 0.75 * 75 - 40, 200});
  EXPECT_EQ(items->selected, std::vector<int>{2});
  ASSERT_TRUE(rest());
  EXPECT_EQ(carousel->currentItemIndex(), 2);
  zt::tapAt(*window(), {160 + 0.75 * 75 + 40, 200});
  EXPECT_EQ(items->selected, (std::vector<int>{2, 3}));
  EXPECT_TRUE(carousel->isScrolling());
  ASSERT_TRUE(rest());
  EXPECT_EQ(carousel->currentItemIndex(), 3);
  zt::tapAt(*window(), {160, 200});
  EXPECT_EQ(items->selected, (std::vector<int>{2, 3, 3}));
  EXPECT_FALSE(carousel->isScrolling());
}

TEST_F(CarouselTest, InsideAVerticalListEachTakesTheDragsOfItsOwnDirection) {
  auto list = ui::make<ui::ScrollView>(Rect{0, 0, 320, 480});
  list->setContentSize({320, 1500});
  window()->addSubview(list);
  carousel->removeFromSuperview();
  list->addSubview(carousel);
  reload(10, false);

  zt::dragAndRelease(carousel, {260, 100}, {100, 110});
  ASSERT_TRUE(rest());
  EXPECT_EQ(carousel->currentItemIndex(), 2);
  EXPECT_EQ(list->contentOffset().y, 0);

  zt::dragAndRelease(carousel, {160, 150}, {150, 30});
  zt::settle(list);
  EXPECT_EQ(carousel->currentItemIndex(), 2);
  EXPECT_NEAR(list->contentOffset().y, 120, 1);
  EXPECT_TRUE(items->selected.empty());
}

TEST_F(CarouselTest, PagingAndScrollingOffLimitWhatAFingerDoes) {
  struct Case {
    const char* what;
    bool paging;
    int start;
    double dx;
    bool fling;
    int centred;
  };
  const Case cases[] = {
      {"paging, a fling of 2.4 items turns one page", true, 0, -80, true, 1},
      {"paging, a drag back over two items turns one page", true, 3, 230, false, 2},
      {"paging, a short drag stays", true, 3, -40, false, 3},
      {"without paging the same fling goes on", false, 0, -80, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    carousel->setPagingEnabled(c.paging);
    carousel->setCurrentItemIndex(c.start);
    const Point from{c.dx < 0 ? 300.0 : 20.0, 100}, to{from.x + c.dx, 100};
    if (c.fling)
      zt::fling(carousel, from, to, 5, 0.1);
    else
      zt::dragAndRelease(carousel, from, to);
    ASSERT_TRUE(rest());
    EXPECT_EQ(carousel->currentItemIndex(), c.centred);
  }

  // Scrolling off: a drag moves nothing, code and taps still do.
  carousel->setPagingEnabled(false);
  carousel->setScrollEnabled(false);
  carousel->setCurrentItemIndex(4);
  items->offsets.clear();
  zt::dragAndRelease(carousel, {300, 100}, {60, 100});
  ASSERT_TRUE(rest());
  EXPECT_FALSE(carousel->isDragging());
  EXPECT_EQ(carousel->currentItemIndex(), 4);
  EXPECT_TRUE(items->offsets.empty());
  zt::tapAt(*window(), {160 + 100, 200});
  EXPECT_EQ(items->selected, std::vector<int>{5});
  ASSERT_TRUE(rest());
  EXPECT_EQ(carousel->currentItemIndex(), 5);
  carousel->scrollToItemAtIndex(1, false);
  EXPECT_EQ(carousel->currentItemIndex(), 1);

  // A control inside an item takes its own tap.
  auto button = ui::make<ui::Button>(Rect{10, 10, 80, 40});
  int pressed = 0;
  button->addTarget(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++pressed; });
  carousel->itemViewAtIndex(1)->setUserInteractionEnabled(true);
  carousel->itemViewAtIndex(1)->addSubview(button);
  ASSERT_TRUE(zt::tap(button));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(items->selected, std::vector<int>{5}) << "the carousel heard nothing";

  // Turned off in the middle of a drag, the drag ends where the finger left the items.
  carousel->setScrollEnabled(true);
  {
    zt::Finger finger(carousel, {300, 100});
    finger.moveTo({240, 100});
    ASSERT_TRUE(carousel->isDragging());
    carousel->setScrollEnabled(false);
    EXPECT_FALSE(carousel->isDragging());
    finger.moveTo({100, 100});  // would have carried the items to item 3
  }
  ASSERT_TRUE(rest());
  EXPECT_EQ(carousel->currentItemIndex(), 2) << "the nearest item to where the drag ended";
}

TEST_F(CarouselTest, TheDelegateHearsEveryOffsetChangeAndTheEndOfEachMotion) {
  carousel->setScrollOffset(2);
  EXPECT_EQ(items->offsets, std::vector<double>{2});
  carousel->setScrollOffset(2);
  carousel->reloadData();
  EXPECT_EQ(items->offsets.size(), 1u) << "no move, no call";
  EXPECT_TRUE(items->ends.empty()) << "a jump from code is no motion";

  // An animated scroll reports its way and its end once, at the item.
  items->offsets.clear();
  carousel->scrollToItemAtIndex(4, true);
  ASSERT_TRUE(rest());
  ASSERT_GT(items->offsets.size(), 2u);
  EXPECT_TRUE(std::is_sorted(items->offsets.begin(), items->offsets.end()));
  EXPECT_DOUBLE_EQ(items->offsets.back(), 4);
  EXPECT_EQ(items->ends, std::vector<double>{4});

  // A drag reports while the finger moves; the settling after it ends once.
  items->offsets.clear();
  zt::dragAndRelease(carousel, {300, 100}, {240, 100});
  EXPECT_FALSE(items->offsets.empty());
  ASSERT_TRUE(rest());
  EXPECT_EQ(items->ends, (std::vector<double>{4, 5}));

  // A shorter reload that pulls the offset back reports it.
  items->offsets.clear();
  reload(3, false);
  EXPECT_EQ(items->offsets, std::vector<double>{2});
}

}  // namespace
