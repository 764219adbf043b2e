/*
 * Plays touches on a window over time, so that scroll views see drags and flings as a user makes
 * them. A Finger sends Began when constructed, Moved in steps and Ended when lifted, with
 * letTimePass moving the clock between them. dragAndRelease and fling are built on it, and settle
 * waits for the movement they leave behind.
 */
#include "tests/support/ui/ScrollDriver.hpp"

#include <algorithm>

#include "platform/foundation/Clock.hpp"
#include "platform/foundation/RunLoop.hpp"
#include "tests/support/ui/UiDriver.hpp"

namespace zt {

void letTimePass(double seconds) {
  if (fnd::Clock::isManual())
    fnd::RunLoop::main().advance(seconds);
  else
    fnd::RunLoop::main().runFor(seconds);
}

Finger::Finger(const ui::ViewRef& view, ui::Point at) : window_(view ? view->window() : nullptr) {
  // Without a window down_ is not set, and moveTo, hold and lift then do nothing.
  if (!window_) return;
  window_->layoutIfNeeded();
  downLocal_ = local_ = at;
  // The origin of a scroll view's bounds is its scroll offset, so the point counts from the
  // visible corner: with the offset at y 300, a touch at y 20 lands on content y 320.
  ui::Point origin = std::dynamic_pointer_cast<ui::ScrollView>(view) ? view->bounds().origin : ui::Point{};
  downWindow_ = view->convertPoint({at.x + origin.x, at.y + origin.y}, nullptr);
  window_->sendTouch(ui::TouchPhase::Began, downWindow_);
  down_ = true;
}

Finger::~Finger() {
  lift();
}

void Finger::moveTo(ui::Point to, int steps, double seconds) {
  if (!down_) return;
  steps = std::max(1, steps);
  ui::Point from = local_;
  for (int i = 1; i <= steps; ++i) {
    // Time passes before each move, so the steps are spread evenly: 0 to 100 in 4 steps gives 25,
    // 50, 75, 100.
    letTimePass(seconds / steps);
    double t = static_cast<double>(i) / steps;
    local_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    // Offset from the first window point, not converted again, because the content may have
    // scrolled under the finger.
    window_->sendTouch(ui::TouchPhase::Moved,
                       {downWindow_.x + local_.x - downLocal_.x, downWindow_.y + local_.y - downLocal_.y});
  }
}

void Finger::hold(double seconds) {
  if (down_) letTimePass(seconds);
}

void Finger::lift() {
  if (!down_) return;
  // Cleared first, so a later lift() or the destructor doesn't send a second Ended.
  down_ = false;
  window_->sendTouch(ui::TouchPhase::Ended,
                     {downWindow_.x + local_.x - downLocal_.x, downWindow_.y + local_.y - downLocal_.y});
}

void dragAndRelease(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps) {
  Finger finger(view, from);
  finger.moveTo(to, steps);
  // The rest before lifting is what separates this from fling, which lifts right after the last
  // move.
  finger.hold();
  finger.lift();
}

void fling(const ui::ViewRef& view, ui::Point from, ui::Point to, int steps, double seconds) {
  Finger finger(view, from);
  finger.moveTo(to, steps, seconds);
  finger.lift();
}

bool settle(const std::shared_ptr<ui::ScrollView>& view, double seconds) {
  const double frame = ui::ScrollView::kFrameInterval;
  for (double waited = 0; view->isDecelerating() && waited < seconds; waited += frame) letTimePass(frame);
  // Runs what is still queued, for 100 turns at most in case the work keeps queuing more.
  for (int i = 0; i < 100 && fnd::RunLoop::main().runOnce(0); ++i) {
  }
  return !view->isDecelerating();
}

bool tapRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& path) {
  if (!table || path.row >= table->numberOfRowsInSection(path.section) || path.row < 0) return false;
  table->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::None, false);
  // Laid out after the scroll, so the cell is looked up at the table's new offset.
  if (auto window = table->window()) window->layoutIfNeeded();
  return tap(table->cellForRowAtIndexPath(path));
}

}  // namespace zt
