#pragma once

#include <optional>

#include "platform/foundation/Observable.hpp"
#include "platform/ui/Control.hpp"

namespace ui {

// A row of dots, one per page. A tap left of the centre goes one page back, right of it
// one page on, and sends ValueChanged.
class PageControl : public Control {
 public:
  static constexpr double kDot = 7, kGap = 9;
  explicit PageControl(const Rect& frame = {}) : Control(frame) {}

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  void setCurrentPage(int page);
  // Told every change of the current page (from code, a tap or a change of the page count).
  fnd::ChangeObservers<int>& currentPageChanges() { return pageChanges_; }
  bool hidesForSinglePage = false;
  std::optional<Color> pageIndicatorTintColor, currentPageIndicatorTintColor;

  static Size sizeForNumberOfPages(int pages);
  Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }

 protected:
  void endTracking(const Touch& touch) override;

 private:
  int pages_ = 0;
  int current_ = 0;
  fnd::ChangeObservers<int> pageChanges_;
  void changePage(int page);
};

}  // namespace ui
