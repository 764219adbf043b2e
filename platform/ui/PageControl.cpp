/*
 * Keeps the current page within the page count and passes each real change to the observers,
 * whether it comes from code or a tap.
 */
#include "platform/ui/PageControl.hpp"

#include <algorithm>
#include <utility>

namespace ui {

void PageControl::setNumberOfPages(int pages) {
  pages_ = std::max(0, pages);
  // Clamps against the new count: with page 4 shown, going from 5 pages to 3 notifies (4, 2). No
  // pages gives page 0.
  changePage(std::clamp(current_, 0, std::max(0, pages_ - 1)));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  changePage(std::clamp(page, 0, std::max(0, pages_ - 1)));
}

void PageControl::changePage(int page) {
  if (page == current_) return;
  int old = std::exchange(current_, page);
  setNeedsDisplay();
  pageChanges_.notify(old, page);
}

Size PageControl::sizeForNumberOfPages(int pages) {
  if (pages <= 0) return {0, 37};
  // Three pages take 3 * 7 + 2 * 9 = 39 points.
  return {pages * kDot + (pages - 1) * kGap, 37};
}

void PageControl::endTracking(const Touch& touch) {
  Point p = touch.locationIn(this);
  if (!bounds().contains(p) || pages_ < 2) return;
  int next = std::clamp(current_ + (p.x < bounds().midX() ? -1 : 1), 0, pages_ - 1);
  if (next == current_) return;
  changePage(next);
  sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace ui
