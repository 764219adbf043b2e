/*
 * Pins down how views keep their order, own one another, map coordinates, resize, lay out, take
 * touches and animate. The tree tests build loose views with tagged() and read the order back as
 * integers through tagsOf(), so an expected list shows the whole tree level at a glance. Tests of
 * layout and touches attach their views to window(), and deferred layout happens once settle()
 * turns the loop. Tests that depend on time call useManualClock() before they start anything and
 * then move the clock with advance().
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "tests/support/ui/UiDriver.hpp"
#include "tests/support/ui/UiTest.hpp"

namespace {

using ui::Rect;
using ui::View;
using ui::ViewRef;

class ViewTest : public zt::UiTest {};

// The tag is the view's identity in the expected lists. The empty default frame is enough where
// only the order or the ownership matters.
ViewRef tagged(int tag, Rect frame = {}) {
  auto v = std::make_shared<View>(frame);
  v->setTag(tag);
  return v;
}

std::vector<int> tagsOf(const ViewRef& parent) {
  std::vector<int> tags;
  for (const auto& v : parent->subviews()) tags.push_back(v->tag());
  return tags;
}

TEST_F(ViewTest, SubviewsKeepTheirOrderAndMoveBetweenParents) {
  auto a = tagged(1), b = tagged(2);
  auto x = tagged(10), y = tagged(11), z = tagged(12);
  a->addSubview(x);
  a->addSubview(y);
  // The list runs from back to front, so index 0 puts z behind the two added before: 10, 11
  // becomes 12, 10, 11.
  a->insertSubview(z, 0);
  EXPECT_EQ(tagsOf(a), (std::vector<int>{12, 10, 11}));
  // Moving 12 to the end gives 10, 11, 12; moving 11 to the start then gives 11, 10, 12.
  a->bringSubviewToFront(z.get());
  a->sendSubviewToBack(y.get());
  EXPECT_EQ(tagsOf(a), (std::vector<int>{11, 10, 12}));
  // Above means directly after the sibling, not at the very front: 11, 13, 10, 12. Below puts 14
  // directly before 11.
  a->insertSubviewAbove(tagged(13), y.get());
  a->insertSubviewBelow(tagged(14), y.get());
  EXPECT_EQ(tagsOf(a), (std::vector<int>{14, 11, 13, 10, 12}));

  // Adding to another parent takes the view away from the first.
  b->addSubview(x);
  EXPECT_EQ(x->superview(), b);
  EXPECT_EQ(tagsOf(a), (std::vector<int>{14, 11, 13, 12}));
  x->removeFromSuperview();
  EXPECT_EQ(x->superview(), nullptr);
  EXPECT_TRUE(b->subviews().empty());

  // No cycles: a view cannot take itself or an ancestor.
  b->addSubview(a);
  // Both calls must be ignored without disturbing the tree: b already holds a, so taking b in
  // would close a loop. The children 14, 11, 13 and 12 remain.
  a->addSubview(b);
  a->addSubview(a);
  EXPECT_EQ(a->superview(), b);
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(a->subviews().size(), 4u);
}

TEST_F(ViewTest, ParentsOwnChildrenAndChildrenHoldTheirParentWeakly) {
  auto child = tagged(5);
  // A weak pointer watches the parent without keeping it alive. The child outlives the inner
  // block, so superview() has to answer null afterwards instead of a dangling parent.
  std::weak_ptr<View> weakParent;
  {
    auto parent = tagged(4);
    parent->addSubview(child);
    weakParent = parent;
  }
  EXPECT_TRUE(weakParent.expired());
  EXPECT_EQ(child->superview(), nullptr);

  std::weak_ptr<View> weakChild;
  {
    auto parent = tagged(4);
    // The test keeps no strong reference to this child, so the parent is its only owner and the
    // child must die with it.
    parent->addSubview(tagged(6));
    weakChild = parent->subviews().front();
    EXPECT_FALSE(weakChild.expired());
  }
  EXPECT_TRUE(weakChild.expired());
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstAndFindsTheFirstAdded) {
  auto root = tagged(0);
  auto left = tagged(1), deep = tagged(7), right = tagged(7);
  root->addSubview(left);
  left->addSubview(deep);
  root->addSubview(right);
  // Two views carry tag 7. Going depth first meets deep, under left, before right; a search level
  // by level would return right.
  EXPECT_EQ(root->viewWithTag(7), deep);
  // The search starts with the receiver itself.
  EXPECT_EQ(root->viewWithTag(0), root);
  EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST_F(ViewTest, FrameFollowsCentreBoundsAndTransform) {
  auto v = std::make_shared<View>(Rect{10, 20, 100, 40});
  // The centre is the origin plus half the size: 10 + 50 and 20 + 20.
  EXPECT_EQ(v->center(), (ui::Point{60, 40}));
  EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 40}));
  v->setTransform(ui::Transform::scale(2, 0.5));
  // The transform works about the centre (60, 40). The width 200 reaches 100 to the left, giving x
  // = -40; the height 20 reaches 10 up, giving y = 30. The bounds keep the untransformed size.
  EXPECT_EQ(v->frame(), (Rect{-40, 30, 200, 20}));
  EXPECT_EQ(v->bounds().size, (ui::Size{100, 40}));
  // The rotation replaces the scale instead of adding to it, so 100 x 40 turns into 40 x 100. The
  // cosine of M_PI / 2 is not exactly zero in floating point, hence the tolerance.
  v->setTransform(ui::Transform::rotation(M_PI / 2));
  Rect turned = v->frame();
  EXPECT_NEAR(turned.width(), 40, 1e-9);
  EXPECT_NEAR(turned.height(), 100, 1e-9);
  EXPECT_NEAR(turned.midX(), 60, 1e-9);
}

TEST_F(ViewTest, PointsConvertThroughOffsetsBoundsOriginsAndTransforms) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
  auto panel = std::make_shared<View>(Rect{20, 100, 200, 200});
  auto scrolled = std::make_shared<View>(Rect{10, 10, 100, 100});
  root->addSubview(panel);
  panel->addSubview(scrolled);
  scrolled->setBounds({0, 50, 100, 100});  // content moved up by 50

  // The bounds origin is subtracted before the frame origins are added: x is 0 + 10 + 20 = 30, y
  // is 50 - 50 + 10 + 100 = 110.
  EXPECT_EQ(scrolled->convertPoint({0, 50}, root.get()), (ui::Point{30, 110}));
  EXPECT_EQ(root->convertPoint({30, 110}, scrolled.get()), (ui::Point{0, 50}));
  // A null view stands for the outermost coordinates. Root has no window and lies at the origin,
  // so the result matches the conversion from root.
  EXPECT_EQ(scrolled->convertPointFrom({30, 110}, nullptr), (ui::Point{0, 50}));

  panel->setTransform(ui::Transform::scale(2, 2));  // about its centre (120, 200)
  ui::Point p = scrolled->convertPoint({0, 50}, root.get());
  // In the panel the point is (10, 10), which is 90 short of the panel's own centre (100, 100) on
  // both axes. Doubled, that is 180 before (120, 200), so p is (-60, 20).
  EXPECT_NEAR(p.x, 120 + 2 * (10 - 100), 1e-9);
  EXPECT_NEAR(p.y, 200 + 2 * (10 - 100), 1e-9);
  ui::Point back = scrolled->convertPointFrom(p, root.get());
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, 50, 1e-9);
  EXPECT_EQ(scrolled->convertRect({0, 50, 10, 10}, root.get()).size, (ui::Size{20, 20}));
}

TEST_F(ViewTest, AutoresizingSharesTheChangeAmongFlexibleParts) {
  using A = ui::Autoresize;
  struct Case {
    unsigned mask;
    Rect expected;  // the child (20, 10, 60, 30) after the parent grows from 100 x 50 to 200 x 150
  };
  // The parent grows by 100 on both axes, and on each axis only the flexible parts take the
  // growth. A flexible width becomes 60 + 100 = 160, a flexible left margin 20 + 100 = 120; with
  // no flexible part the child stays put.
  const Case cases[] = {
      {A::None, {20, 10, 60, 30}},
      {A::FlexibleWidth | A::FlexibleHeight, {20, 10, 160, 130}},
      {A::FlexibleLeftMargin, {120, 10, 60, 30}},
      {A::FlexibleRightMargin | A::FlexibleBottomMargin, {20, 10, 60, 30}},
      {A::FlexibleTopMargin, {20, 110, 60, 30}},
      // Left margin 20 and width 60 share 100 in proportion: 25 and 75.
      {A::FlexibleLeftMargin | A::FlexibleWidth, {45, 10, 135, 30}},
  };
  for (const auto& c : cases) {
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 50});
    auto child = std::make_shared<View>(Rect{20, 10, 60, 30});
    child->setAutoresizingMask(c.mask);
    // The child must be attached, with its mask set, before the parent's frame changes, because
    // that change is what gets shared out.
    parent->addSubview(child);
    parent->setFrame({0, 0, 200, 150});
    EXPECT_EQ(child->frame(), c.expected) << "mask " << c.mask;
  }
}

class CountingView : public View {
 public:
  using View::View;
  void layoutSubviews() override { ++layouts; }
  int layouts = 0;
};

TEST_F(ViewTest, LayoutRunsOnceOnTheNextTurnForViewsInAWindow) {
  auto v = std::make_shared<CountingView>(Rect{0, 0, 100, 100});
  window()->addSubview(v);
  settle();
  EXPECT_EQ(v->layouts, 1);
  // Requests made before the loop turns merge into one pass, so the count stays at 1 until
  // settle() and then rises by one, not three.
  v->setNeedsLayout();
  v->setNeedsLayout();
  v->setFrame({0, 0, 50, 50});
  EXPECT_EQ(v->layouts, 1);
  settle();
  EXPECT_EQ(v->layouts, 2);
  v->setNeedsLayout();
  // This runs the pending pass at once, without the loop. The second call finds nothing pending
  // and must not lay out again.
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 3);
  v->layoutIfNeeded();
  EXPECT_EQ(v->layouts, 3);
}

TEST_F(ViewTest, HitTestingFindsTheFrontmostViewThatTakesTouches) {
  auto back = tagged(1, {0, 0, 200, 200});
  auto front = tagged(2, {50, 50, 100, 100});
  window()->addSubview(back);
  window()->addSubview(front);
  // -1 means that nothing was hit; no view here has that tag.
  auto hitTag = [&](ui::Point p) {
    auto hit = window()->hitTest(p);
    return hit ? hit->tag() : -1;
  };
  // (60, 60) lies in both views and (10, 10) only in the back one.
  EXPECT_EQ(hitTag({60, 60}), 2);
  EXPECT_EQ(hitTag({10, 10}), 1);
  // Each of the three states is undone before the next is set, so each is shown to let the touch
  // through by itself.
  front->setHidden(true);
  EXPECT_EQ(hitTag({60, 60}), 1);
  front->setHidden(false);
  front->setAlpha(0);
  EXPECT_EQ(hitTag({60, 60}), 1);
  front->setAlpha(1);
  front->setUserInteractionEnabled(false);
  EXPECT_EQ(hitTag({60, 60}), 1);

  // A label takes no touches: a tap on a button's title reaches the button.
  auto button = std::make_shared<ui::Button>(Rect{0, 300, 100, 44});
  button->setTitle("OK");
  window()->addSubview(button);
  // The title label needs its final frame before its centre is converted to window coordinates.
  window()->layoutIfNeeded();
  EXPECT_EQ(
      window()->hitTest(button->titleLabel()->convertPoint(button->titleLabel()->bounds().center(), nullptr)),
      button);
}

TEST_F(ViewTest, TransitionsAndLayerAnimationsAreRecorded) {
  useManualClock();
  auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
  bool done = false;
  // The change block has run by the time the call returns, so the bounds are already empty below.
  // The completion waits for the 0.5 seconds.
  View::transition(
      v, 0.5, ui::ViewTransition::CurlDown, [&] { v->setBounds({}); }, [&](bool) { done = true; });
  ASSERT_NE(v->layer().animationForKey("transition"), nullptr);
  EXPECT_EQ(v->layer().animationForKey("transition")->type, "curlDown");
  EXPECT_EQ(v->bounds().size, (ui::Size{0, 0}));

  ui::LayerAnimation spin;
  spin.keyPath = "transform.rotation.z";
  spin.duration = 1;
  v->layer().addAnimation(spin, "spin");
  spin.duration = 2;
  v->layer().addAnimation(spin, "spin");  // replaces
  // An animation added without a key counts among the three in animations() but has no entry in
  // animationKeys().
  v->layer().addAnimation(ui::LayerAnimation{});
  EXPECT_EQ(v->layer().animationKeys(), (std::vector<std::string>{"transition", "spin"}));
  EXPECT_EQ(v->layer().animationForKey("spin")->duration, 2);
  EXPECT_EQ(v->layer().animations().size(), 3u);
  v->layer().removeAllAnimations();
  EXPECT_TRUE(v->layer().animations().empty());
  // The completion must have run by the end of the duration, although the layer's record of the
  // transition was removed before.
  advance(0.5);
  EXPECT_TRUE(done);
}

TEST_F(ViewTest, ALayersOwnTimeStopsWhileItsSpeedIsZero) {
  useManualClock(1000);
  ui::Layer layer;
  EXPECT_DOUBLE_EQ(layer.localTime(), 1000);
  // Pause: freeze the time where it is.
  double paused = layer.localTime();
  layer.speed = 0;
  // At speed zero the moving clock adds nothing, so the offset alone supplies the 1000 while the
  // clock goes on to 1005.
  layer.timeOffset = paused;
  advance(5);
  EXPECT_DOUBLE_EQ(layer.localTime(), 1000);
  // Resume from there.
  layer.speed = 1;
  layer.timeOffset = 0;
  layer.beginTime = 0;
  // With offset and begin time back at zero, localTime() reads the clock's 1005, so beginTime
  // becomes 5. Two seconds later the layer shows 1007 - 5 = 1002. Without the zeroing first, the
  // old values would enter the difference.
  layer.beginTime = layer.localTime() - paused;
  advance(2);
  EXPECT_DOUBLE_EQ(layer.localTime(), 1002);
}

TEST_F(ViewTest, ADetachedViewHasNoWindowAndIgnoresFirstResponderRequests) {
  auto inside = std::make_shared<View>();
  window()->addSubview(inside);
  EXPECT_EQ(inside->window(), window());
  auto outside = std::make_shared<View>();
  EXPECT_EQ(outside->window(), nullptr);
  // With no window to hold the first responder, the request is turned down by its return value.
  EXPECT_FALSE(outside->becomeFirstResponder());
}

}  // namespace
