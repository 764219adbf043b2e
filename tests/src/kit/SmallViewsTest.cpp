/*
 * Checks a handful of small views, a hairline, a button, two progress bars, a slider and a styled
 * label, partly through their properties and partly by rendering them and reading pixels. Each
 * test builds its view directly and shares nothing with the others beyond the fixture's window and
 * clock. Expected sizes are worked out from the frames given here, so a changed frame needs its
 * numbers changed too. Several tests feed values outside the valid range, such as NaN or a range
 * past the end of the text, and expect the view to stay as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Snapshot.hpp"
#include "platform/ui/Screen.hpp"
#include "src/kit/AttributedLabel.hpp"
#include "src/kit/BPUpdownButton.hpp"
#include "src/kit/BPView.hpp"
#include "src/kit/CustomerProgressView.hpp"
#include "src/kit/ZEVOProgressView.hpp"
#include "src/kit/ZEVO_Slider.hpp"
#include "tests/src/kit/KitTest.hpp"

namespace {

class SmallViewsTest : public kt::KitTest {};

// Matches the exact opaque grey only. A pixel blended with its surroundings does not count, so a
// line smeared over two rows fails the check instead of passing as one.
bool isLine(const render::Bitmap::Pixel& p) {
  return p.a == 255 && p.r == 200 && p.g == 200 && p.b == 200;
}

TEST_F(SmallViewsTest, HairlineRunsOneDevicePixelThroughTheMiddleOfTheLongerSide) {
  const double scale = ui::Screen::scale();
  // The pixel sums below rest on this: at scale 2, one device pixel is half a point.
  ASSERT_EQ(scale, 2);
  struct Case {
    ui::Rect frame;
    bool horizontal;
  } cases[] = {{{0, 0, 320, 1}, true}, {{0, 0, 1, 44}, false}, {{0, 0, 40, 10}, true}};
  for (const auto& c : cases) {
    auto line = ui::make<BPLine>(c.frame);
    window()->addSubview(line);
    const auto picture = render::snapshotView(*line, scale);
    const int w = picture.width(), h = picture.height();
    // The start values cannot come from a real pixel. If nothing is drawn they stay unequal, and
    // the comparison of the two fails.
    int lit = 0, minAcross = 1 << 20, maxAcross = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!isLine(picture.pixel(x, y))) continue;
        ++lit;
        const int across = c.horizontal ? y : x;
        minAcross = std::min(minAcross, across);
        maxAcross = std::max(maxAcross, across);
      }
    // One device pixel wide, the whole length long, through the middle.
    const int mid = (c.horizontal ? h : w) / 2;
    // A 40x10 frame becomes 80x20 pixels: 80 must be lit, all in one row, and that row must be
    // within one of the middle, 10. The tolerance is there because an even number of pixels has no
    // single middle one.
    EXPECT_EQ(lit, c.horizontal ? w : h) << c.frame.width() << "x" << c.frame.height();
    EXPECT_EQ(minAcross, maxAcross);
    EXPECT_LE(std::abs(minAcross - mid), 1);
    EXPECT_EQ(line->backgroundColor(), ui::Color::clear());
    line->removeFromSuperview();
  }
}

TEST_F(SmallViewsTest, PressedButtonDimsAndHighlightsItsImages) {
  auto button = ui::make<BPUpdownButton>(ui::Rect{0, 0, 80, 40});
  window()->addSubview(button);
  auto a = std::make_shared<ui::ImageView>(), b = std::make_shared<ui::ImageView>();
  button->imageViews = {a, b};
  button->setHighlighted(true);
  // The images switch at once, while the button's own alpha fades over kFadeDuration. That is why
  // the alpha is read from the presentation after the animation.
  EXPECT_TRUE(a->isHighlighted() && b->isHighlighted());
  finishAnimations(BPUpdownButton::kFadeDuration);
  EXPECT_DOUBLE_EQ(button->presentation().alpha, 0.75);
  button->setHighlighted(false);
  EXPECT_FALSE(a->isHighlighted() || b->isHighlighted());
  finishAnimations(BPUpdownButton::kFadeDuration);
  EXPECT_DOUBLE_EQ(button->presentation().alpha, 1.0);
}

TEST_F(SmallViewsTest, ProgressBarFillsItsFractionAndEmptiesOnANewFrame) {
  auto bar = ui::make<CustomerProgressView>(ui::Rect{10, 10, 200, 4});
  bar->setProgressColor(ui::Color::red());
  bar->setTrackColor(ui::Color::lightGray());
  EXPECT_EQ(bar->progressView()->backgroundColor(), ui::Color::red());
  EXPECT_EQ(bar->backgroundColor(), ui::Color::lightGray());
  // Empty means zero width at full height, so later progress only has to change the width.
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 0, 4}));
  EXPECT_TRUE(bar->clipsToBounds());
  EXPECT_EQ(bar->layer().cornerRadius, 2.0);

  bar->setProgress(0.5);
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 100, 4}));
  // A new frame empties the bar until the next setProgress; the old half is not carried over.
  // After that the new width counts: 0.25 * 300 = 75.
  bar->setMyFrame({0, 0, 300, 6});
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 0, 6}));
  bar->setProgress(0.25);
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 75, 6}));

  // A value that is not a number (a download of unknown size) changes nothing, and the next
  // number fills from the left edge again.
  bar->setProgress(NAN);
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 75, 6}));
  EXPECT_DOUBLE_EQ(bar->progress(), 0.25);
  bar->setProgress(0.5);
  EXPECT_EQ(bar->progressView()->frame(), (ui::Rect{0, 0, 150, 6}));
}

TEST_F(SmallViewsTest, AnimatedProgressStepsToItsTargetWithOneTimer) {
  auto progress = ui::make<ZEVOProgressView>();
  progress->setFrame({0, 0, 200, 8});
  window()->addSubview(progress);
  EXPECT_EQ(progress->tintColor(), ui::Color::red());
  EXPECT_EQ(progress->progressType(), ZEVOProgressView::PlayerLook);

  progress->setProgress(0.2);
  EXPECT_DOUBLE_EQ(progress->progress(), 0.2);
  EXPECT_FALSE(progress->progressTimer());

  progress->setProgress(0.5, true);
  // The animated call only sets the target. The value moves with the timer, 0.01 a tick, so 0.2 to
  // 0.5 takes 30 ticks.
  EXPECT_DOUBLE_EQ(progress->progress(), 0.2);
  const auto timer = progress->progressTimer();
  ASSERT_TRUE(timer);
  for (int step = 1; step <= 30; ++step) {
    advance(ZEVOProgressView::kStepInterval);
    ASSERT_NEAR(progress->progress(), 0.2 + 0.01 * step, 1e-9) << "step " << step;
  }
  // Compared exactly on purpose. Thirty additions of 0.01 gather rounding errors, so the last step
  // has to land on the target itself; otherwise a test for having arrived might never hold.
  EXPECT_EQ(progress->progress(), 0.5);  // exactly there, not a hair short
  advance(ZEVOProgressView::kStepInterval);
  EXPECT_FALSE(progress->progressTimer());

  // A new target on the way turns back without a second timer.
  progress->setProgress(0.6, true);
  const auto running = progress->progressTimer();
  advance(ZEVOProgressView::kStepInterval * 3);
  EXPECT_NEAR(progress->progress(), 0.53, 1e-9);
  progress->setProgress(0.1, true);
  // The running timer is kept and only the target changes. A second one would step the value twice
  // per interval. Three steps up and two down give 0.5 + 0.03 - 0.02 = 0.51.
  EXPECT_EQ(progress->progressTimer(), running);
  advance(ZEVOProgressView::kStepInterval * 2);
  EXPECT_NEAR(progress->progress(), 0.51, 1e-9);
  advance(ZEVOProgressView::kStepInterval * 50);
  EXPECT_EQ(progress->progress(), 0.1);
  EXPECT_FALSE(progress->progressTimer());

  // A target past the bar's end stops at the end instead of stepping for ever.
  progress->setProgress(1.5, true);
  // From 0.1 to the end takes 90 steps, so 100 intervals are enough if the target was cut to 1.
  advance(ZEVOProgressView::kStepInterval * 100);
  EXPECT_EQ(progress->progress(), 1.0);
  EXPECT_FALSE(progress->progressTimer());

  // A value that is not a number changes nothing, animated or not, on the way or at rest.
  progress->setProgress(0.4);
  progress->setProgress(NAN, true);
  EXPECT_FALSE(progress->progressTimer());
  progress->setProgress(NAN);
  EXPECT_DOUBLE_EQ(progress->progress(), 0.4);
  progress->setProgress(0.45, true);
  progress->setProgress(NAN, true);
  // The NaN must not cancel the run towards 0.45 either: five steps are needed and ten are given.
  advance(ZEVOProgressView::kStepInterval * 10);
  EXPECT_EQ(progress->progress(), 0.45);
  EXPECT_FALSE(progress->progressTimer());
}

TEST_F(SmallViewsTest, ProgressTimerDoesNotOutliveItsView) {
  auto progress = ui::make<ZEVOProgressView>();
  progress->setProgress(0.9, true);
  std::weak_ptr<ZEVOProgressView> weak = progress;
  progress.reset();
  // The view goes away at once although its timer was running, so the timer must not own it.
  // Advancing the clock afterwards gives a leftover timer the chance to fire on the destroyed
  // view.
  EXPECT_TRUE(weak.expired());
  advance(1);
}

TEST_F(SmallViewsTest, ProgressLooksDrawWhatTheirTypeSays) {
  auto progress = ui::make<ZEVOProgressView>();
  progress->setFrame({0, 0, 100, 10});
  window()->addSubview(progress);
  progress->setProgress(0.5);
  // Renders afresh on each call, so it sees the latest type and tint. At scale 1 a pixel is a
  // point, and with half of 100 filled, x = 25 lies in the fill and x = 75 beyond it.
  auto at = [&](int x, int y) { return render::snapshotView(*progress, 1).pixel(x, y); };

  progress->setProgressType(ZEVOProgressView::DownloadLook);
  EXPECT_EQ(at(25, 5), (render::Bitmap::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(at(75, 5), (render::Bitmap::Pixel{255, 255, 255, 255}));

  progress->setProgressType(ZEVOProgressView::PlayerLook);
  progress->setTintColor(ui::Color::blue());
  EXPECT_EQ(at(25, 5), (render::Bitmap::Pixel{0, 0, 255, 255}));
  EXPECT_EQ(at(75, 5).a, 0);  // no background picture: nothing beyond the fill

  // 7 belongs to no look, and then not even the fill is drawn.
  progress->setProgressType(7);
  EXPECT_EQ(at(25, 5).a, 0);
}

TEST_F(SmallViewsTest, SliderTakesTouchesInBandsAroundItsThumb) {
  auto slider = ui::make<ZEVO_Slider>(ui::Rect{20, 100, 280, 10});
  window()->addSubview(slider);
  slider->setValue(0.5);
  // Taken from the slider itself, so the points below stay right whatever the size of the thumb.
  const ui::Rect thumb =
      slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0.5);
  EXPECT_EQ(slider->trackRectForBounds(slider->bounds()), slider->bounds());
  EXPECT_EQ(slider->lastBounds(), thumb);
  const double h = thumb.height();

  // Two areas overlap, in the slider's own coordinates. The touch band goes 15 points beyond the
  // thumb on either side and vertically from -20 up to, but not including, h + 20. The hit band
  // follows the bar's length instead and begins at -15.
  struct Case {
    ui::Point p;
    bool inside;  // pointInside
    bool hits;    // hitTest answers the slider
  } cases[] = {
      {{thumb.x() - 15, -20}, true, false},       // top-left corner of the thumb's band
      {{thumb.maxX() + 15, h + 19}, true, true},  // bottom-right, one short of the edge
      {{thumb.x() - 16, -10}, false, true},       // beside the band: only the hit band takes it
      {{thumb.midX(), -15}, true, true},          // the hit band's top is included
      {{thumb.midX(), -16}, true, false},         // above the hit band, inside the touch band
      {{5, h + 18}, false, true},                 // far left, still in the hit band
      {{-30, 0}, false, false},                   // left of the bar: a button there keeps it
      {{280 + 20, 0}, false, false},              // right of the bar
      {{thumb.midX(), h + 20}, false, false},     // the bottom edge is excluded
      {{thumb.midX(), -21}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(slider->pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
    // Either band is enough for hitTest, so the point at -16 still expects the slider although its
    // own hits entry is false.
    EXPECT_EQ(slider->hitTest(c.p) == slider, c.hits || c.inside) << c.p.x << "," << c.p.y;
  }
  // The same point was a hit a moment ago; hiding the slider must take it out of hit testing.
  slider->setHidden(true);
  EXPECT_EQ(slider->hitTest({5, h + 18}), nullptr);
}

TEST_F(SmallViewsTest, AttributedLabelStylesOnlyRangesInsideItsText) {
  auto label = ui::make<AttributedLabel>(ui::Rect{0, 0, 200, 20});
  EXPECT_EQ(label->font(), ui::Font::system(15));
  label->setText("会员专享价");
  ASSERT_TRUE(label->attString());
  // Length counts characters, not bytes: these five take 15 bytes in UTF-8. The ranges below count
  // the same way.
  EXPECT_EQ(label->attString()->length(), 5u);
  EXPECT_EQ(label->attributedText(), label->attString());

  // A range has to be non-empty and end within the text. {3, 2} ends exactly at 5 and is taken,
  // {4, 2} would end at 6, and {5, 0} is refused as empty at the very end.
  struct Case {
    int from, length;
    bool taken;
  } cases[] = {{0, 2, true}, {3, 2, true}, {-1, 2, false}, {4, 2, false}, {5, 0, false}, {0, 6, false}};
  for (const auto& c : cases) {
    label->setText("会员专享价");
    // Copies the string itself, not the pointer, so that a change made in place still shows as a
    // difference.
    const auto before = *label->attString();
    label->setColor(ui::Color::red(), c.from, c.length);
    label->setFont(ui::Font::boldSystem(18), c.from, c.length);
    label->setStyle(1, c.from, c.length);
    EXPECT_EQ(*label->attString() != before, c.taken) << c.from << "+" << c.length;
    if (c.taken) {
      const auto at = static_cast<std::size_t>(c.from);
      EXPECT_EQ(label->attString()->colorAt(at), ui::Color::red());
      EXPECT_EQ(label->attString()->fontAt(at), ui::Font::boldSystem(18));
      EXPECT_EQ(label->attString()->underlineAt(at), ui::UnderlineStyle::Single);
      // The label has to display the restyled string, not the one it had before the calls.
      EXPECT_EQ(label->attributedText(), label->attString());
    }
  }

  // The whole-text colour and font go under the ranges; a new text starts over.
  label->setText("¥29.9");
  label->setColor(ui::Color::red(), 0, 1);
  label->setTextColor(ui::Color::gray());
  // Character 1 is outside the red range, so it takes the whole-text colour.
  EXPECT_EQ(label->attString()->colorAt(1), ui::Color::gray());
  label->setText("¥19.9");
  // The red range on character 0 went with the old text, while the grey set for the whole label
  // stays.
  EXPECT_EQ(label->attString()->colorAt(0), ui::Color::gray());
  label->clearText();
  EXPECT_FALSE(label->attString());
  EXPECT_EQ(label->text(), "");
}

}  // namespace
