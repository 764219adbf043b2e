/*
 * Turns pulls past either end of a table into refresh and load-more calls. Scrolling moves the
 * header or footer between state 0 (at rest) and 1 (release will start work); the end of a drag
 * turns 1 into 2 (working), opens an inset and calls the pull delegate. The delegate's
 * stopPullTableViewRefresh then restores the view and the inset. State 3 marks a footer with
 * nothing more to load.
 */
#include "src/kit/PullTableView.hpp"

#include <algorithm>

PullTableView::~PullTableView() {
  // The observer's callback holds a bare this, so it must not outlive the table.
  if (sizeObserver_) removeObserver(sizeObserver_);
}

void PullTableView::setUp() {
  ui::TableView::setUp();
  setRefreshType(1);
  if (!sizeObserver_) sizeObserver_ = addObserver(Observed::ContentSize, [this] { followContent(); });
}

void PullTableView::setRefreshType(int type) {
  refreshType_ = type;
  if (headerView_) headerView_->removeFromSuperview();
  if (footerView_) footerView_->removeFromSuperview();
  headerView_.reset();
  footerView_.reset();
  // A stop that arrives later must not act on a view that was just replaced.
  working_.reset();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // The header is held but never shown: its states still drive the top inset and the calls.
  if (type == 0 || type == 2) headerView_ = ui::make<RefreshView>(ui::Rect{0, -h, w, h}, true);
  if (type == 1 || type == 2) {
    footerView_ = ui::make<RefreshView>(ui::Rect{0, type == 1 ? h - 15 : h, w, h}, false);
    addSubview(footerView_);
  }
}

void PullTableView::setReachedTheEnd(bool reached) {
  reachedTheEnd_ = reached;
  if (footerView_) footerView_->setState(reached ? 3 : 0);
}

void PullTableView::followContent() {
  if (footerView_) {
    ui::Rect f = footerView_->frame();
    // The footer sits below the content, but never above the table's bottom edge: in a 480-point
    // table, content of 200 puts it at 480 and content of 900 at 900.
    f.origin.y = std::max(contentSize().height, bounds().size.height);
    footerView_->setFrame(f);
  }
  if (isFooterInAction_) setContentOffset(contentOffset());
}

bool PullTableView::busy() const {
  return (headerView_ && headerView_->state() == 2) || (footerView_ && footerView_->state() == 2);
}

void PullTableView::pullTableViewDidScroll(PullTableView& table) {
  // While one end is working, scrolling changes no state, so its loading look stays.
  if (busy()) return;
  const double y = table.contentOffset().y;
  if (y < -kTrigger) {
    // From here on refreshType_ tells which end was pulled last; which views exist was settled in
    // setRefreshType.
    refreshType_ = 0;
    if (headerView_) headerView_->setState(1);
  } else if (y > -kTrigger && y < 0) {
    refreshType_ = 0;
    if (headerView_) headerView_->setState(0);
  } else {
    // How far the visible bottom edge lies past the content: height 480, content 900 and offset
    // 470 give 50, which arms the footer; offset 440 gives 20, which disarms it.
    const double d = table.bounds().size.height + y - table.contentSize().height;
    // State 3 must survive scrolling, so an ended footer is never set back to 0 or 1.
    const bool ended = footerView_ && footerView_->state() == 3;
    if (d > kTrigger) {
      refreshType_ = 1;
      if (footerView_ && !ended) footerView_->setState(1);
    } else if (d > 0 && d < kTrigger) {
      refreshType_ = 1;
      if (footerView_ && !ended) footerView_->setState(0);
    }
  }
}

void PullTableView::animateInset(const ui::EdgeInsets& inset, double duration, ui::AnimationCurve curve) {
  // The strong reference keeps the table alive for the animation; it needs the table to be owned
  // by a shared_ptr.
  auto self = std::static_pointer_cast<PullTableView>(shared_from_this());
  ui::AnimationOptions options;
  options.curve = curve;
  ui::View::animate(duration, options, [self, inset] { self->setContentInset(inset); });
}

void PullTableView::pullTableViewDidEndDragging(PullTableView&) {
  if (busy()) return;
  auto delegate = pullDelegate();
  auto self = std::static_pointer_cast<PullTableView>(shared_from_this());
  if (headerView_ && headerView_->state() == 1 && panGestureRecognizer()->isWheel()) {
    headerView_->setState(0);  // a mouse wheel past the top is no pull
  } else if (headerView_ && headerView_->state() == 1) {
    isFooterInAction_ = false;
    // State and working_ are set before the delegate is called, so a delegate that finishes at
    // once can already call stopPullTableViewRefresh.
    headerView_->setState(2);
    working_ = headerView_;
    animateInset({kTrigger, 0, 0, 0}, 0.3, ui::AnimationCurve::EaseInOut);
    if (delegate) delegate->pullTableViewDidStartPullDownRefresh(*self);
  } else if (footerView_ && footerView_->state() == 1 && !reachedTheEnd_) {
    isFooterInAction_ = true;
    footerView_->setState(2);
    working_ = footerView_;
    animateInset({0, 0, kTrigger, 0}, 0.3, ui::AnimationCurve::EaseInOut);
    if (delegate) delegate->pullTableViewDidStartPullUpLoadMore(*self);
  }
}

void PullTableView::stopPullTableViewRefresh() {
  // The view that started the work ends it; without one, whichever view is loading.
  auto view = working_.lock();
  if (!view || !view->isLoading()) {
    if (headerView_ && headerView_->isLoading())
      view = headerView_;
    else if (footerView_ && footerView_->isLoading())
      view = footerView_;
    else
      return;
  }
  working_.reset();
  const bool header = view == headerView_;
  auto delegate = pullDelegate();
  // Loading must be cleared first: RefreshView::setState leaves the arrow, spinner and text alone
  // for state 0 while loading is on.
  view->setLoading(false);
  view->setState(0, false);
  // An end marked while the last page loaded stays marked.
  if (!header && reachedTheEnd_) view->setState(3, false);
  std::optional<fnd::TimePoint> date;
  // Without a delegate, or when it gives no date, the current time is shown.
  if (delegate)
    date = header ? delegate->pullTableViewPullDownRefreshFinishedDate()
                  : delegate->pullTableViewPullUpLoadMoreFinishedDate();
  view->updateRefreshDate(date.value_or(fnd::Clock::now()));
  if (header)
    animateInset({}, 0.6, ui::AnimationCurve::EaseOut);
  else
    animateInset({}, 0.3, ui::AnimationCurve::EaseInOut);
}

void PullTableView::scrollToNextPage() {
  // One table height further down: offset 100 in a 480-point table with 2000 points of content
  // leads to 580.
  const double y = std::min(contentOffset().y + bounds().size.height, contentSize().height);
  auto self = std::static_pointer_cast<PullTableView>(shared_from_this());
  ui::AnimationOptions options;
  options.curve = ui::AnimationCurve::EaseOut;
  const double x = contentOffset().x;
  ui::View::animate(0.7, options, [self, x, y] { self->setContentOffset({x, y}); });
}
