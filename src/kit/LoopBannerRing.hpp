#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ScrollView.hpp"

// The page ring the cycling banners share: a paging scroll view three pages wide (previous,
// current, next), rebuilt around the current page after every change, a title label, and the
// one-second tick that advances the ring. A subclass gives the pages, titles and taps from its
// own data source and delegate, and says how many ticks a swipe leaves on the counter.
class LoopBannerRing : public ui::View, public ui::ScrollViewDelegate {
 public:
  explicit LoopBannerRing(const ui::Rect& frame, int ticksAfterSwipe)
      : ui::View(frame), ticksAfterSwipe_(ticksAfterSwipe) {}
  ~LoopBannerRing() override;

  long currentPage() const { return curPage_; }
  void setCurrentPage(long page) { curPage_ = page; }
  long totalPages() const { return totalPages_; }
  // Shows the view as the current page, when `index` is the current page.
  void setViewContent(const ui::ViewRef& view, long index);

  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLable_; }
  const std::vector<ui::ViewRef>& curViews() const { return curViews_; }
  const fnd::TimerRef& selectTimer() const { return selectTimer_; }
  void setSelectTimer(fnd::TimerRef timer) { selectTimer_ = std::move(timer); }

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

 protected:
  // The pages and titles of the subclass's data source (null / nullopt without one).
  virtual ui::ViewRef ringPageAtIndex(long index) = 0;
  virtual std::optional<std::string> ringTitleAtIndex(long index) = 0;
  virtual bool ringHasSource() const = 0;
  // A tap on the page shown.
  virtual void ringDidTapPage(long index) = 0;
  // The page about to be shown.
  virtual void ringWillShowPage(long /*index*/) {}

  // The paging scroll view, three pages wide, on the given background.
  void makeScrollView(const ui::Color& background, double lineHeight);
  // Ticks every second (handleTimer) until stopped.
  void startTimer();
  void stopTimer();
  // Takes the count from the source; at 0 pages clears the ring and stops the timer and answers
  // false; otherwise brings the current page back into range and answers true.
  bool takePageCount(long count);
  // Rebuilds the ring around the current page.
  void loadData();
  long validPageValue(long value) const;

  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ui::Label> titleLable_;
  long totalPages_ = 0;
  long curPage_ = 0;
  std::vector<ui::ViewRef> curViews_;
  int TimeNum = 0;
  fnd::TimerRef selectTimer_;

 private:
  // Called every second by the timer.
  virtual void handleTimer() = 0;
  void getDisplayImagesWithCurpage(long page);

  int ticksAfterSwipe_;
};
