/*
 * Draws a progress bar in one of two looks and moves its value towards a target by timer. The
 * value itself lives in the base class; this class keeps the target and a timer that exists only
 * while an animation runs. An animated setProgress stores the target and starts the timer, each
 * tick calls moveProgress, and the setters ask for a redraw. draw then reads the value back and
 * picks the look by progress type.
 */
#include "src/kit/ZEVOProgressView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.hpp"

namespace {
constexpr double kPlayerRadius = 3.0;
constexpr double kDownloadRadius = 2.0;
constexpr double kInset = 0.625;
// Steps are sums of hundredths: closer than this to the target counts as there.
constexpr double kSlack = 1e-9;

// The thin edge of a filled area: its rounded rectangle shrunk by the inset, stroked inside it.
void strokeOutline(ui::GraphicsContext& context, const ui::Rect& area, double radius,
                   const ui::Color& color) {
  const ui::Rect outline{area.x() + kInset, area.y() + kInset, area.width() - 2 * kInset,
                         area.height() - 2 * kInset};
  // At or below 1.25 points of width or height the insets use up the whole area, as with progress
  // 0, so no outline is drawn.
  if (outline.width() <= 0 || outline.height() <= 0) return;
  const auto path = ui::BezierPath::roundedRect(outline, radius);
  context.save();
  // Clipping to the path being stroked hides the outer half of the 1-point line, leaving about
  // half a point inside the edge.
  context.clip(path);
  context.setLineWidth(1.0);
  context.setStrokeColor(color);
  context.strokePath(path);
  context.restore();
}
}  // namespace

ZEVOProgressView::ZEVOProgressView(Style style) : ui::ProgressView(style) {
  if (style == Style::Default) {
    // The looks are drawn here; the platform's own bar stays out of sight under them.
    progressTintColor = ui::Color::clear();
    trackTintColor = ui::Color::clear();
  }
}

ZEVOProgressView::~ZEVOProgressView() {
  stopTimer();
}

void ZEVOProgressView::setTintColor(const ui::Color& color) {
  tint_ = color;
  setNeedsDisplay();
}

void ZEVOProgressView::setBackImage(ui::ImageRef image) {
  if (image == backImage_) return;
  backImage_ = std::move(image);
  setNeedsDisplay();
}

void ZEVOProgressView::setProgressType(int type) {
  progressType_ = type;
  setNeedsDisplay();
}

void ZEVOProgressView::setProgress(double progress, bool animated) {
  // A value that is not a number (an unknown total) changes nothing.
  if (std::isnan(progress)) return;
  if (!animated) {
    ui::ProgressView::setProgress(progress, false);
    setNeedsDisplay();
    return;
  }
  // The bar shows 0..1; a target outside it would never be reached.
  targetProgress_ = std::clamp(progress, 0.0, 1.0);
  // A running timer reads targetProgress_ on each tick, so a second one is not needed and would
  // double the speed.
  if (progressTimer_) return;
  // The timer's block holds the view weakly, so a running animation does not keep it alive.
  std::weak_ptr<ui::View> weak = weak_from_this();
  progressTimer_ = fnd::RunLoop::main().schedule(
      kStepInterval, true,
      [weak] {
        if (auto self = std::static_pointer_cast<ZEVOProgressView>(weak.lock())) self->moveProgress();
      },
      fnd::TimerMode::Common);
}

void ZEVOProgressView::moveProgress() {
  const double value = progress();
  // The timer ends on the tick after the target was reached, and the value is set once more to
  // remove any rounding remainder.
  if (std::abs(value - targetProgress_) <= kSlack) {
    ui::ProgressView::setProgress(targetProgress_, false);
    stopTimer();
    return;
  }
  double next = value < targetProgress_ ? value + kStep : value - kStep;
  // A step that lands on or crosses the target is cut to it. From 0.25 towards 0.255 the step
  // gives 0.26, which lies on the other side, so next becomes 0.255; without this the value would
  // swing around the target.
  if (std::abs(next - targetProgress_) <= kSlack || (value < targetProgress_) != (next < targetProgress_))
    next = targetProgress_;
  ui::ProgressView::setProgress(next, false);
  setNeedsDisplay();
}

void ZEVOProgressView::stopTimer() {
  if (progressTimer_) progressTimer_->invalidate();
  // Clearing the reference lets the next animated setProgress schedule a new timer.
  progressTimer_.reset();
}

void ZEVOProgressView::draw(ui::GraphicsContext& context, const ui::Rect& rect) {
  if (style() == Style::Bar) return;
  if (progressType_ == PlayerLook)
    drawZEVOProgressVideoPlayerInRect(context, rect);
  else if (progressType_ == DownloadLook)
    drawZEVOProgressDownLoadInRect(context, rect);
}

void ZEVOProgressView::drawZEVOProgressVideoPlayerInRect(ui::GraphicsContext& context, const ui::Rect& rect) {
  const double p = progress();
  if (backImage_) context.drawImage(backImage_, rect);

  context.save();
  // The fill leaves one point of the picture free above and below: a 200 by 10 rect at 0.4 gives a
  // fill of 80 by 8.
  const ui::Rect fill{rect.x(), rect.y() + 1, rect.width() * p, rect.height() - 2};
  const auto fillPath = ui::BezierPath::roundedRect(fill, kPlayerRadius);
  context.clip(fillPath);
  context.setFillColor(tint_);
  context.fillPath(fillPath);
  context.restore();

  strokeOutline(context, fill, kPlayerRadius, ui::Color::rgba(20 / 255.0, 20 / 255.0, 20 / 255.0, 0.6));
}

void ZEVOProgressView::drawZEVOProgressDownLoadInRect(ui::GraphicsContext& context, const ui::Rect& rect) {
  const double p = progress();
  context.save();
  const auto whole = ui::BezierPath::roundedRect(rect, kDownloadRadius);
  // This clip stays in force until the last restore, so the red fill and its outline also keep
  // within the rounded white bar.
  context.clip(whole);
  context.setFillColor(ui::Color::white());
  context.fillPath(whole);

  const auto fillPath =
      ui::BezierPath::roundedRect({rect.x(), rect.y(), rect.width() * p, rect.height()}, kDownloadRadius);
  context.clip(fillPath);
  context.setFillColor(ui::Color::red());
  context.fillPath(fillPath);

  strokeOutline(context, {rect.x(), rect.y(), rect.width() * p, rect.height()}, kDownloadRadius,
                ui::Color::rgba(1 / 255.0, 1 / 255.0, 1 / 255.0, 0.6));
  context.restore();
}
