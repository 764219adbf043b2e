/*
 * Checks the view helpers for frames, tags, Cairo paths, layer animations, reflections and
 * colours. The animation tests mostly read back what was put on the layer, or the view's values
 * right after the call, instead of watching frames. Where time matters, one test waits on the run
 * loop and another steps a manual clock.
 */
#include <cairo.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/View.hpp"
#include "src/support/view/UIColorAddition.hpp"
#include "src/support/view/UIViewAddition.hpp"
#include "src/support/view/UIViewAnimation.hpp"
#include "src/support/view/UIViewFrame.hpp"
#include "src/support/view/UIViewLayer.hpp"
#include "tests/support/AppTest.hpp"

namespace {

class ViewHelpersTest : public zt::AppTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test starts with this frame and
  // an empty layer.
  ui::ViewRef view = std::make_shared<ui::View>(ui::Rect{10, 20, 100, 50});
};

TEST_F(ViewHelpersTest, FrameEdgesAndSizes) {
  EXPECT_EQ(UIViewFrame::left(*view), 10);
  EXPECT_EQ(UIViewFrame::top(*view), 20);
  EXPECT_EQ(UIViewFrame::width(*view), 100);
  EXPECT_EQ(UIViewFrame::height(*view), 50);
  EXPECT_EQ(UIViewFrame::right(*view), 110);
  EXPECT_EQ(UIViewFrame::bottom(*view), 70);

  struct Case {
    std::function<void(ui::View&)> change;
    ui::Rect frame;
  };
  // Setting the right or bottom edge moves the view and keeps its size: right 320 gives left 320 -
  // 100 = 220, and bottom 480 gives top 480 - 50 = 430. Setting the width or height keeps the left
  // and top edges.
  const std::vector<Case> cases = {
      {[](ui::View& v) { UIViewFrame::setLeft(v, 5); }, {5, 20, 100, 50}},
      {[](ui::View& v) { UIViewFrame::setTop(v, 7); }, {10, 7, 100, 50}},
      {[](ui::View& v) { UIViewFrame::setRight(v, 320); }, {220, 20, 100, 50}},
      {[](ui::View& v) { UIViewFrame::setBottom(v, 480); }, {10, 430, 100, 50}},
      {[](ui::View& v) { UIViewFrame::setWidth(v, 30); }, {10, 20, 30, 50}},
      {[](ui::View& v) { UIViewFrame::setHeight(v, 80); }, {10, 20, 100, 80}},
  };
  for (const auto& c : cases) {
    // A new view for each case keeps one change from carrying over into the next expected frame.
    auto v = std::make_shared<ui::View>(ui::Rect{10, 20, 100, 50});
    c.change(*v);
    EXPECT_EQ(v->frame(), c.frame);
  }
}

TEST_F(ViewHelpersTest, SubviewWithTagLooksOnlyOneLevelDown) {
  auto first = std::make_shared<ui::View>(), second = std::make_shared<ui::View>();
  auto inner = std::make_shared<ui::View>();
  first->setTag(7);
  second->setTag(7);
  inner->setTag(8);
  view->addSubview(first);
  view->addSubview(second);
  first->addSubview(inner);
  // Two direct subviews carry tag 7, and the one added first is returned.
  EXPECT_EQ(UIViewAddition::subViewWithTag(*view, 7), first);
  // The view with tag 8 is a child of first, one level too deep to be found.
  EXPECT_EQ(UIViewAddition::subViewWithTag(*view, 8), nullptr);
  view->setTag(9);
  EXPECT_EQ(UIViewAddition::subViewWithTag(*view, 9), nullptr);  // not the view itself
}

TEST_F(ViewHelpersTest, RoundedRectanglePath) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
  cairo_t* cr = cairo_create(surface);
  struct Case {
    double ovalWidth, ovalHeight;
    bool cornerInside;
  };
  // A zero in either oval dimension is enough to give square corners.
  for (const Case c : {Case{20, 10, false}, Case{0, 10, true}, Case{20, 0, true}}) {
    // Cairo adds to the current path, so without this the extents and fill tests would still see
    // the previous case's shape.
    cairo_new_path(cr);
    UIViewAddition::addRoundedRectToPath(cr, {10, 20, 100, 60}, c.ovalWidth, c.ovalHeight);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 10, 1e-6);
    EXPECT_NEAR(y1, 20, 1e-6);
    EXPECT_NEAR(x2, 110, 1e-6);
    EXPECT_NEAR(y2, 80, 1e-6);
    EXPECT_TRUE(cairo_in_fill(cr, 60, 50));
    EXPECT_TRUE(cairo_in_fill(cr, 60, 20.5));  // the middle of an edge
    // The point lies one unit in from the corner at (10, 20): rounding cuts it off, a square
    // corner covers it. The next check does the same at the opposite corner, (110, 80).
    EXPECT_EQ(cairo_in_fill(cr, 11, 21), c.cornerInside) << c.ovalWidth << " x " << c.ovalHeight;
    EXPECT_EQ(cairo_in_fill(cr, 109, 79), c.cornerInside);
  }
  // The context's transform is left as it was.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  EXPECT_EQ(m.xx, 1);
  EXPECT_EQ(m.x0, 0);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST_F(ViewHelpersTest, TransitionsAreAddedToTheLayer) {
  struct Case {
    std::function<void()> run;
    std::string type, subtype;
    double duration;
    std::string timing;
  };
  // The cases run in order on the same view, so the layer's list grows by one each time. The flip
  // alone lasts 0.85 seconds. Reveal eases in, fade eases at both ends and the others ease out.
  // Ripple and suck take no direction from the caller, yet carry "fromRight".
  const std::vector<Case> cases = {
      {[&] { UIViewAnimation::animationReveal(view, "fromTop"); }, "reveal", "fromTop", 0.55, "easeIn"},
      {[&] { UIViewAnimation::animationFade(view); }, "fade", "", 0.55, "easeInEaseOut"},
      {[&] { UIViewAnimation::animationPush(view, "fromLeft"); }, "push", "fromLeft", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationMove(view, "fromBottom"); }, "moveIn", "fromBottom", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationFlip(view, "fromRight"); }, "oglFlip", "fromRight", 0.85, "easeOut"},
      {[&] { UIViewAnimation::animationCurl(view, "fromTop"); }, "pageCurl", "fromTop", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationUnCurl(view, "fromTop"); }, "pageUnCurl", "fromTop", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationCube(view, "fromLeft"); }, "cube", "fromLeft", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationRippleEffect(view); }, "rippleEffect", "fromRight", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationSuckEffect(view); }, "suckEffect", "fromRight", 0.55, "easeOut"},
      {[&] { UIViewAnimation::animationCameraEffect(view, "cameraIrisHollowOpen"); }, "cameraIrisHollowOpen",
       "", 0.55, "easeOut"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    c.run();
    // This has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(view->layer().animations().size(), i + 1) << c.type;  // added, never replacing
    const auto& [key, animation] = view->layer().animations().back();
    EXPECT_EQ(key, "");
    EXPECT_EQ(animation.type, c.type);
    EXPECT_EQ(animation.subtype, c.subtype);
    EXPECT_EQ(animation.duration, c.duration) << c.type;
    EXPECT_EQ(animation.timing, c.timing) << c.type;
    EXPECT_EQ(animation.fillMode, "forwards");
  }
  UIViewAnimation::animationFade(nullptr);  // nothing to animate
}

// The group is stored under a fixed key, so a second call replaces the running one instead of
// stacking another on top.
TEST_F(ViewHelpersTest, SpinAndShrinkGroupReplacesItself) {
  UIViewAnimation::animationRotateAndScaleDownUp(view);
  UIViewAnimation::animationRotateAndScaleDownUp(view);
  ASSERT_EQ(view->layer().animations().size(), 1u);
  const ui::LayerAnimation* group = view->layer().animationForKey("animationGroup");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, "group");
  EXPECT_EQ(group->duration, 0.75);
  EXPECT_TRUE(group->autoreverses);
  // One repeat with autoreverse plays forwards and then back, 0.75 seconds each way, so the view
  // returns to its starting size and angle after 1.5 seconds.
  EXPECT_EQ(group->repeatCount, 1);
  ASSERT_EQ(group->animations.size(), 2u);
  EXPECT_EQ(group->animations[0].keyPath, "transform.rotation.z");
  // 12.566371 is 4 pi, two full turns.
  EXPECT_NEAR(group->animations[0].toValue.get<double>(), 12.566371, 1e-6);
  EXPECT_EQ(group->animations[1].keyPath, "transform.scale");
  EXPECT_EQ(group->animations[1].toValue.get<double>(), 0);
  for (const auto& member : group->animations) {
    // Both members last as long as the group, so the turn and the shrinking end together.
    EXPECT_EQ(member.duration, 0.75);
    EXPECT_EQ(member.timing, "easeInEaseOut");
  }
}

TEST_F(ViewHelpersTest, ShrinkAndTurnThenGrowBack) {
  UIViewAnimation::animationRotateAndScaleEffects(view);
  // The view's own transform is already small when the call returns. It is close to zero but not
  // zero, which would leave a matrix that cannot be inverted.
  EXPECT_EQ(view->transform(), ui::Transform::scale(0.001, 0.001));
  ASSERT_EQ(view->layer().animations().size(), 1u);
  // This refers into the layer's own list, so it is read before runUntil gives the animations a
  // chance to end.
  const ui::LayerAnimation& turn = view->layer().animations()[0].second;
  EXPECT_EQ(turn.keyPath, "transform");
  EXPECT_EQ(turn.duration, 0.45);
  EXPECT_EQ(turn.toValue["angle"].get<double>(), std::numbers::pi);
  // Growing back happens later on the run loop, so the test has to wait for it.
  EXPECT_TRUE(runUntil([&] { return view->transform() == ui::Transform::scale(1, 1); }));
}

TEST_F(ViewHelpersTest, BounceInOutAndFromNothing) {
  UIViewAnimation::animationBounceIn(view);
  EXPECT_EQ(view->alpha(), 0.8);
  EXPECT_EQ(view->transform(), ui::Transform::scale(0.1, 0.1));
  // Bounce out undoes bounce in: from alpha 0.8 and a tenth of the size back to opaque and full
  // size. Both calls set the final values at once, so nothing has to run in between.
  UIViewAnimation::animationBounceOut(view);
  EXPECT_EQ(view->alpha(), 1.0);
  EXPECT_TRUE(view->transform().isIdentity());

  view->setAlpha(0);
  UIViewAnimation::animationBounce(view);
  EXPECT_EQ(view->alpha(), 1);
  // The frame reflects the transform, so an equal frame shows that no scaling is left behind.
  EXPECT_EQ(view->frame(), (ui::Rect{10, 20, 100, 50}));
}

TEST_F(ViewHelpersTest, SpinPauseAndResumeOnTheLayersClock) {
  // The clock is stopped before the spin begins, so that layer time moves only through advance().
  useManualClock(1000);
  UIViewLayer::startRotationAnimatingWithDuration(*view, 0.8);
  ASSERT_EQ(view->layer().animations().size(), 1u);
  const ui::LayerAnimation& spin = view->layer().animations()[0].second;
  EXPECT_EQ(spin.keyPath, "transform");
  EXPECT_EQ(spin.duration, 0.8);
  EXPECT_EQ(spin.toValue["angle"].get<double>(), std::numbers::pi);
  // Each cycle is half a turn, pi in 0.8 seconds. Being cumulative, the next cycle starts where
  // the last one ended, so the endless repeat turns steadily, once in 1.6 seconds, instead of
  // jumping back.
  EXPECT_TRUE(spin.cumulative);
  EXPECT_FALSE(spin.removedOnCompletion);
  EXPECT_EQ(spin.repeatCount, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(view->layer().shouldRasterize);
  // A rasterized layer is drawn from a bitmap, which would look blurred on a dense screen if it
  // were made at another scale.
  EXPECT_EQ(view->layer().rasterizationScale, ui::Screen::scale());

  advance(2);
  const double before = view->layer().localTime();
  UIViewLayer::pauseAnimating(*view);
  EXPECT_EQ(view->layer().speed, 0);
  advance(5);
  EXPECT_DOUBLE_EQ(view->layer().localTime(), before);  // frozen
  UIViewLayer::resumeAnimating(*view);
  EXPECT_EQ(view->layer().speed, 1);
  // The five seconds spent paused are left out of layer time, so the spin does not jump ahead on
  // resuming.
  EXPECT_DOUBLE_EQ(view->layer().localTime(), before);  // runs on from where it stopped
  advance(1);
  EXPECT_DOUBLE_EQ(view->layer().localTime(), before + 1);

  // Starting the spin on a paused layer lets it run.
  UIViewLayer::pauseAnimating(*view);
  UIViewLayer::startRotationAnimatingWithDuration(*view, 0.8);
  // With the speed still at 0 the new spin would be on the layer but stand still.
  EXPECT_EQ(view->layer().speed, 1);
  UIViewLayer::stopRotationAnimating(*view);
  EXPECT_TRUE(view->layer().animations().empty());
}

TEST_F(ViewHelpersTest, ReflectionSitsBelowTheImageAndFades) {
  // Red is y * 20 in each row, from 0 at the top to 180 at the bottom, so a pixel's red value
  // tells which source row it came from.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 2; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(y * 20), 0, 0, 255});
  const auto image = ui::Image::fromPixels(2, 10, rgba);
  EXPECT_EQ(UIViewLayer::reflectImage(image, {5, 5, 40, 100}, 0.5, view), view);
  ASSERT_EQ(view->subviews().size(), 2u);
  const auto& picture = view->subviews()[0];
  const auto& reflection = view->subviews()[1];
  EXPECT_EQ(picture->frame(), (ui::Rect{5, 5, 40, 100}));
  EXPECT_EQ(picture->layer().contents, image);
  // The reflection has the picture's size and starts at its bottom edge, 5 + 100 = 105.
  EXPECT_EQ(reflection->frame(), (ui::Rect{5, 105, 40, 100}));
  EXPECT_EQ(reflection->alpha(), 0.5);
  const auto mirrored = reflection->layer().contents;
  ASSERT_TRUE(mirrored);
  // The image is two pixels wide with four bytes to a pixel, so a row is 8 bytes.
  const auto pixel = [&](int y) { return mirrored->rgba().data() + static_cast<std::size_t>(y) * 2 * 4; };
  EXPECT_EQ(pixel(0)[0], 180);  // the last row first
  EXPECT_EQ(pixel(9)[0], 0);
  EXPECT_GT(pixel(0)[3], pixel(2)[3]);  // fading downwards
  EXPECT_GT(pixel(2)[3], 0);
  EXPECT_EQ(pixel(4)[3], 0);  // clear from 40% on
  EXPECT_EQ(pixel(9)[3], 0);
}

TEST(ColorHelpersTest, ComponentsAndHexValues) {
  // Red, green and blue are given from 0 to 255, but alpha from 0 to 1.
  EXPECT_EQ(UIColorAddition::red(255, 128, 0, 0.5), ui::Color::rgba(1, 128 / 255.0, 0, 0.5));
  EXPECT_EQ(UIColorAddition::convertHexColorToUIColor(0xFF8000), ui::Color::rgba(1, 128 / 255.0, 0, 1));
  EXPECT_EQ(UIColorAddition::convertHexColorToUIColor(0x0000FF), ui::Color::rgba(0, 0, 1, 1));
  // Fractions are cut off, not rounded: 0.5 * 255 = 127.5 gives 127.
  EXPECT_EQ(UIColorAddition::convertColorToRBG(ui::Color::rgba(1, 0.5, 0, 1)),
            (std::vector<int>{255, 127, 0}));
  EXPECT_EQ(UIColorAddition::convertColorToRBG(UIColorAddition::convertHexColorToUIColor(0x336699)),
            (std::vector<int>{0x33, 0x66, 0x99}));
  // A colour made from a white level has no red, green and blue components to return, so the
  // result is empty.
  EXPECT_EQ(UIColorAddition::convertColorToRBG(ui::Color::fromWhite(0.5, 1)), std::nullopt);
}

}  // namespace
