/*
 * Keeps three page views side by side and shows the middle one, so a ring of any length needs only
 * the current page and its neighbours. A swipe that reaches either end changes curPage_, and
 * loadData then rebuilds all three views and jumps back to the middle. Subclasses supply the views
 * and the tick handling; they must call makeScrollView before anything that loads or counts pages.
 */
#include "src/kit/LoopBannerRing.hpp"

#include <cmath>

#include "platform/ui/TapGestureRecognizer.hpp"

LoopBannerRing::~LoopBannerRing() {
  stopTimer();
}

void LoopBannerRing::makeScrollView(const ui::Color& background, double lineHeight) {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  scrollView_ = ui::make<ui::ScrollView>(bounds());
  scrollView_->setContentSize({3 * w, h - lineHeight});
  scrollView_->setContentOffset({w, 0});
  scrollView_->pagingEnabled = true;
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->setBackgroundColor(background);
  // Set after the first offset, so that placing it does not reach scrollViewDidScroll. The object
  // must already be owned by a shared_ptr.
  scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  addSubview(scrollView_);
}

void LoopBannerRing::startTimer() {
  // Two timers at once would count every second twice. The timer holds the ring weakly, so it does
  // not keep it alive.
  stopTimer();
  std::weak_ptr<ui::View> weak = weak_from_this();
  selectTimer_ = fnd::RunLoop::main().schedule(1.0, true, [weak] {
    if (auto self = weak.lock()) static_cast<LoopBannerRing&>(*self).handleTimer();
  });
}

void LoopBannerRing::stopTimer() {
  if (selectTimer_) selectTimer_->invalidate();
  selectTimer_.reset();
}

bool LoopBannerRing::takePageCount(long count) {
  totalPages_ = count;
  if (totalPages_ <= 0) {
    // Nothing to show: the old pages go, and nothing advances until pages come back.
    totalPages_ = 0;
    curPage_ = 0;
    curViews_.clear();
    // Walks a copy, because removing a view changes the list of subviews.
    for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
    stopTimer();
    return false;
  }
  // A shrunk list keeps the page in range.
  if (curPage_ >= totalPages_) curPage_ = totalPages_ - 1;
  // setCurrentPage stores its value unchecked, so a negative page is caught here.
  if (curPage_ < 0) curPage_ = 0;
  return true;
}

void LoopBannerRing::loadData() {
  if (totalPages_ <= 0) return;
  ringWillShowPage(curPage_);
  for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
  getDisplayImagesWithCurpage(curPage_);
  std::weak_ptr<ui::View> weak = weak_from_this();
  for (std::size_t i = 0; i < curViews_.size(); ++i) {
    const auto& page = curViews_[i];
    if (!page) continue;
    page->setUserInteractionEnabled(true);
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
      if (auto self = weak.lock()) {
        auto& ring = static_cast<LoopBannerRing&>(*self);
        ring.ringDidTapPage(ring.curPage_);
      }
    }));
    ui::Rect f = page->frame();
    // Pages arrive at x = 0 and are laid out in order: at a width of 320 they stand at 0, 320 and
    // 640, and the offset of 320 below shows the middle one.
    f.origin.x += f.size.width * static_cast<double>(i);
    page->setFrame(f);
    scrollView_->addSubview(page);
  }
  scrollView_->setContentOffset({scrollView_->bounds().size.width, 0});
}

void LoopBannerRing::getDisplayImagesWithCurpage(long page) {
  if (!ringHasSource()) return;
  const long pre = validPageValue(curPage_ - 1);
  const long last = validPageValue(curPage_ + 1);
  curViews_.clear();
  if (auto title = ringTitleAtIndex(page)) titleLable_->setText(*title);
  // With 2 pages and page 0 current, page 1 is asked for on both sides. One view cannot stand in
  // two places, so the source has to make a new one for each call.
  curViews_.push_back(ringPageAtIndex(pre));
  curViews_.push_back(ringPageAtIndex(page));
  curViews_.push_back(ringPageAtIndex(last));
}

// Wraps by one step: with 3 pages, -1 becomes 2 and 3 becomes 0. With a single page both
// neighbours are page 0.
long LoopBannerRing::validPageValue(long value) const {
  if (value <= -1) value = totalPages_ - 1;
  if (value >= totalPages_) value = 0;
  return value;
}

void LoopBannerRing::setViewContent(const ui::ViewRef& view, long index) {
  if (index != curPage_ || curViews_.size() < 3 || !view) return;
  if (curViews_[1]) curViews_[1]->removeFromSuperview();
  curViews_[1] = view;
  ui::Rect f = view->frame();
  // One page width in is the middle slot. The view stays until the next loadData, which asks the
  // source again.
  f.origin.x = f.size.width;
  view->setFrame(f);
  scrollView_->addSubview(view);
}

void LoopBannerRing::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (totalPages_ <= 0) return;
  // Fractions are cut off: at a width of 320, 0.4 counts as 0 and turns back, while 639.7 does not
  // yet turn forward. The middle offset of 320 meets neither test, so loadData's own jump turns no
  // page.
  const double x = std::trunc(scrollView.contentOffset().x);
  if (x >= 2 * bounds().size.width) {
    TimeNum = ticksAfterSwipe_;
    curPage_ = validPageValue(curPage_ + 1);
    loadData();
  }
  if (x <= 0) {
    TimeNum = ticksAfterSwipe_;
    curPage_ = validPageValue(curPage_ - 1);
    loadData();
  }
}

void LoopBannerRing::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  scrollView.setContentOffset({scrollView.bounds().size.width, 0}, true);
}
