/*
 * Adds a title bar and a page indicator to the ring and feeds it from a weakly held data source.
 * The page control is not put on screen here: it holds the page number, and its change notice
 * moves the red segment. Each load passes through ringWillShowPage, which updates the page
 * control, so swipes, ticks and reloads all move the segment the same way. reloadData has to run
 * whenever the number of pages changes, since it sets the segment's width.
 */
#include "src/kit/LoopBannerView.hpp"

#include "platform/ui/Image.hpp"

LoopBannerView::~LoopBannerView() {
  // A token of 0 means that no observer was added, as when setUp never ran.
  if (pageControl_ && pageToken_) pageControl_->currentPageChanges().remove(pageToken_);
}

void LoopBannerView::setUp() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
  makeScrollView(ui::Color::rgba(0.94, 0.94, 0.94, 1.0), kLineHeight);

  auto bar = ui::make<ui::View>(ui::Rect{0, h - kBarHeight, w, kBarHeight});
  bar->setBackgroundColor(ui::Color::black());
  bar->setAlpha(0.5);
  bar->setUserInteractionEnabled(false);
  addSubview(bar);

  titleLable_ = ui::make<ui::Label>(ui::Rect{5, h - kBarHeight, w - 10, 25});
  titleLable_->setTextAlignment(ui::TextAlignment::Left);
  titleLable_->setTextColor(ui::Color::white());
  titleLable_->setFont(ui::Font::system(14));
  titleLable_->setBackgroundColor(ui::Color::clear());
  titleLable_->setUserInteractionEnabled(false);
  addSubview(titleLable_);

  pageControl_ = ui::make<ui::PageControl>();
  pageControl_->setUserInteractionEnabled(false);

  curPage_ = 0;
  // Comes last because it observes pageControl_, which must exist by then.
  changeLunboIndicator();
}

void LoopBannerView::changeLunboIndicator() {
  const double w = bounds().size.width;
  bottomimageView_ = ui::make<ui::ImageView>(ui::Image::named("gray_line"));
  bottomimageView_->setFrame({0, w * 23 / 48, w, kLineHeight});
  scrollImageView_ = ui::make<ui::ImageView>(ui::Image::named("red_line"));
  // Only a starting width; reloadData sets the real one from the page count.
  scrollImageView_->setFrame({0, 0, w * 0.125, kLineHeight});
  bottomimageView_->addSubview(scrollImageView_);
  std::weak_ptr<ui::ImageView> segment = scrollImageView_;
  pageToken_ = pageControl_->currentPageChanges().add([segment](const int&, const int& page) {
    if (auto s = segment.lock()) {
      ui::Rect f = s->frame();
      // The segment is one page's share of the line: at a width of 320 with 4 pages it is 80 wide,
      // and page 2 puts it at 160.
      f.origin.x = page * f.size.width;
      s->setFrame(f);
    }
  });
  addSubview(bottomimageView_);
}

void LoopBannerView::setDataource(std::weak_ptr<LoopBannerViewDatasource> datasource) {
  datasource_ = std::move(datasource);
  // Started before the reload, which stops it again if the source has no pages.
  if (datasource_.lock()) startTimer();
  reloadData();
}

void LoopBannerView::reloadData() {
  auto source = datasource();
  if (!takePageCount(source ? source->numberOfPages() : 0)) {
    pageControl_->setNumberOfPages(0);
    return;
  }
  // An earlier count of 0 stopped the timer, so it is started again once there are pages.
  if (!selectTimer_) startTimer();
  const ui::Size size = bounds().size;
  // A single page gets content no wider than the banner, so there is nothing to swipe to.
  scrollView_->setContentSize(totalPages_ == 1 ? size : ui::Size{3 * size.width, size.height - kLineHeight});
  pageControl_->setNumberOfPages(static_cast<int>(totalPages_));
  // The segment stands on the page shown: the page control reports only changes of page.
  const double segment = size.width / static_cast<double>(totalPages_);
  // Must come before loadData: a page change there multiplies the page by the segment's current
  // width.
  scrollImageView_->setFrame({static_cast<double>(curPage_) * segment, 0, segment, kLineHeight});
  loadData();
}

ui::ViewRef LoopBannerView::ringPageAtIndex(long index) {
  auto source = datasource();
  return source ? source->pageAtIndex(index) : nullptr;
}

std::optional<std::string> LoopBannerView::ringTitleAtIndex(long index) {
  auto source = datasource();
  return source ? source->titleAtIndex(index) : std::nullopt;
}

void LoopBannerView::ringWillShowPage(long index) {
  pageControl_->setCurrentPage(static_cast<int>(index));
}

void LoopBannerView::ringDidTapPage(long index) {
  // This reference keeps the banner alive through the call, even if the delegate lets go of it.
  auto self = std::static_pointer_cast<LoopBannerView>(shared_from_this());
  if (auto d = delegate()) d->didClickPage(*self, index);
}

void LoopBannerView::handleTimer() {
  if (totalPages_ <= 0) return;
  if (TimeNum % 5 == 0) {
    curPage_ = validPageValue(curPage_ + 1);
    TimeNum = 1;
    loadData();
  }
  ++TimeNum;
}
