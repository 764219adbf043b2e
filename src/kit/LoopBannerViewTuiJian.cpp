/*
 * Runs the ring for the home page strips, with a bar and title that can be hidden and a timer that
 * the data source may decline. setDataource alone decides whether the timer runs; reloadData can
 * stop it but does not start it. A banner that fell to one page therefore needs its source set
 * again before it moves by itself.
 */
#include "src/kit/LoopBannerViewTuiJian.hpp"

namespace {
// The ring's content is this much shorter than the banner, as in the full banner.
constexpr double kTuiJianContentCut = 4.5;
}  // namespace

void LoopBannerViewTuiJian::setUp() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  setBackgroundColor(ui::Color::white());
  makeScrollView(ui::Color::white(), kTuiJianContentCut);

  bottomImageBg_ = ui::make<ui::View>(ui::Rect{0, h - kBarHeight, w, kBarHeight});
  bottomImageBg_->setBackgroundColor(ui::Color::black());
  bottomImageBg_->setAlpha(0.5);
  bottomImageBg_->setUserInteractionEnabled(false);
  addSubview(bottomImageBg_);

  // The title lies beside the half-transparent bar, not inside it, so it stays fully opaque and
  // has to be hidden separately.
  titleLable_ = ui::make<ui::Label>(ui::Rect{5, h - kBarHeight, 168, 25});
  titleLable_->setTextColor(ui::Color::white());
  titleLable_->setFont(ui::Font::system(14));
  titleLable_->setBackgroundColor(ui::Color::clear());
  titleLable_->setUserInteractionEnabled(false);
  addSubview(titleLable_);
}

void LoopBannerViewTuiJian::bottomViewHide(bool hide) {
  bottomImageBg_->setHidden(hide);
}
void LoopBannerViewTuiJian::bottomTextHide(bool hide) {
  titleLable_->setHidden(hide);
}

void LoopBannerViewTuiJian::setDataource(std::weak_ptr<LoopBannerViewDatasourceTuiJian> datasource) {
  datasource_ = std::move(datasource);
  if (auto source = datasource_.lock()) {
    stopTimer();
    const auto interval = source->IntervalTime();
    // The value is only a switch: 1 and 60 give the same one-second tick, and handleTimer sets the
    // pace.
    if (interval && *interval >= 1) startTimer();
  }
  reloadData();
}

void LoopBannerViewTuiJian::reloadData() {
  auto source = datasource();
  const long count = source ? source->numberOfPages() : 0;
  // One page is still loaded below, but it neither scrolls nor advances; a missing source counts
  // as 0 pages and clears the ring.
  if (count <= 1) {
    stopTimer();
    scrollView_->setContentSize(bounds().size);
  } else {
    // Pages again after one or none: the ring scrolls again.
    const ui::Size size = bounds().size;
    scrollView_->setContentSize({3 * size.width, size.height - kTuiJianContentCut});
  }
  // Comes after the content size, because loadData moves the offset to the middle page.
  if (takePageCount(count)) loadData();
}

ui::ViewRef LoopBannerViewTuiJian::ringPageAtIndex(long index) {
  auto source = datasource();
  return source ? source->pageAtIndex(index) : nullptr;
}

std::optional<std::string> LoopBannerViewTuiJian::ringTitleAtIndex(long index) {
  auto source = datasource();
  return source ? source->titleAtIndex(index) : std::nullopt;
}

void LoopBannerViewTuiJian::ringWillShowPage(long index) {
  if (auto d = delegate()) d->CurrentPage(index);
}

void LoopBannerViewTuiJian::ringDidTapPage(long index) {
  auto self = std::static_pointer_cast<LoopBannerViewTuiJian>(shared_from_this());
  if (auto d = delegate()) d->didClickPage(*self, index);
}

void LoopBannerViewTuiJian::handleTimer() {
  if (totalPages_ <= 0) return;
  // A turn leaves 1 on the counter, so the next four ticks bring it to 5 and the fifth turns the
  // page. The test is for equality: a count above 5 left by a swipe would never meet it.
  if (TimeNum == 5) {
    curPage_ = validPageValue(curPage_ + 1);
    TimeNum = 0;
    loadData();
  }
  ++TimeNum;
}
