#include "src/kit/LoopBannerView.hpp"

#include <cmath>

#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"

LoopBannerView::LoopBannerView(const ui::Rect& frame) : ui::View(frame) {}

LoopBannerView::~LoopBannerView() {
  if (pageControl_ && pageToken_) pageControl_->currentPageChanges().remove(pageToken_);
  stopTimer();
}

void LoopBannerView::setUp() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));

  scrollView_ = ui::make<ui::ScrollView>(bounds());
  scrollView_->setContentSize({3 * w, h - kLineHeight});
  scrollView_->setContentOffset({w, 0});
  scrollView_->pagingEnabled = true;
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1.0));
  scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  addSubview(scrollView_);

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
  changeLunboIndicator();
}

void LoopBannerView::changeLunboIndicator() {
  const double w = bounds().size.width;
  bottomimageView_ = ui::make<ui::ImageView>(ui::Image::named("gray_line"));
  bottomimageView_->setFrame({0, w * 23 / 48, w, kLineHeight});
  scrollImageView_ = ui::make<ui::ImageView>(ui::Image::named("red_line"));
  scrollImageView_->setFrame({0, 0, w * 0.125, kLineHeight});
  bottomimageView_->addSubview(scrollImageView_);
  std::weak_ptr<ui::ImageView> segment = scrollImageView_;
  pageToken_ = pageControl_->currentPageChanges().add([segment](const int&, const int& page) {
    if (auto s = segment.lock()) {
      ui::Rect f = s->frame();
      f.origin.x = page * f.size.width;
      s->setFrame(f);
    }
  });
  addSubview(bottomimageView_);
}

void LoopBannerView::startTimer() {
  stopTimer();
  std::weak_ptr<ui::View> weak = weak_from_this();
  selectTimer_ = fnd::RunLoop::main().schedule(1.0, true, [weak] {
    if (auto self = weak.lock()) static_cast<LoopBannerView&>(*self).handleTimer();
  });
}

void LoopBannerView::stopTimer() {
  if (selectTimer_) selectTimer_->invalidate();
  selectTimer_.reset();
}

void LoopBannerView::setDataource(std::weak_ptr<LoopBannerViewDatasource> datasource) {
  datasource_ = std::move(datasource);
  if (datasource_.lock()) startTimer();
  reloadData();
}

void LoopBannerView::reloadData() {
  auto source = datasource();
  totalPages_ = source ? source->numberOfPages() : 0;
  if (totalPages_ <= 0) {
    // Nothing to show: the old pages go, and nothing advances until pages come back.
    totalPages_ = 0;
    curPage_ = 0;
    curViews_.clear();
    for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
    pageControl_->setNumberOfPages(0);
    stopTimer();
    return;
  }
  if (source && !selectTimer_) startTimer();
  // A shrunk list keeps the page in range.
  if (curPage_ >= totalPages_) curPage_ = totalPages_ - 1;
  if (curPage_ < 0) curPage_ = 0;
  const ui::Size size = bounds().size;
  scrollView_->setContentSize(totalPages_ == 1 ? size : ui::Size{3 * size.width, size.height - kLineHeight});
  pageControl_->setNumberOfPages(static_cast<int>(totalPages_));
  scrollImageView_->setFrame({0, 0, size.width / totalPages_, kLineHeight});
  loadData();
}

void LoopBannerView::loadData() {
  if (totalPages_ <= 0) return;
  pageControl_->setCurrentPage(static_cast<int>(curPage_));
  for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
  getDisplayImagesWithCurpage(curPage_);
  std::weak_ptr<ui::View> weak = weak_from_this();
  for (std::size_t i = 0; i < curViews_.size(); ++i) {
    const auto& page = curViews_[i];
    if (!page) continue;
    page->setUserInteractionEnabled(true);
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
      if (auto self = weak.lock()) static_cast<LoopBannerView&>(*self).handleTap();
    }));
    ui::Rect f = page->frame();
    f.origin.x += f.size.width * static_cast<double>(i);
    page->setFrame(f);
    scrollView_->addSubview(page);
  }
  scrollView_->setContentOffset({scrollView_->bounds().size.width, 0});
}

void LoopBannerView::getDisplayImagesWithCurpage(long page) {
  auto source = datasource();
  if (!source) return;
  const long pre = validPageValue(curPage_ - 1);
  const long last = validPageValue(curPage_ + 1);
  curViews_.clear();
  if (auto title = source->titleAtIndex(page)) titleLable_->setText(*title);
  curViews_.push_back(source->pageAtIndex(pre));
  curViews_.push_back(source->pageAtIndex(page));
  curViews_.push_back(source->pageAtIndex(last));
}

long LoopBannerView::validPageValue(long value) const {
  if (value <= -1) value = totalPages_ - 1;
  if (value >= totalPages_) value = 0;
  return value;
}

void LoopBannerView::setViewContent(const ui::ViewRef& view, long index) {
  if (index != curPage_ || curViews_.size() < 3 || !view) return;
  if (curViews_[1]) curViews_[1]->removeFromSuperview();
  curViews_[1] = view;
  ui::Rect f = view->frame();
  f.origin.x = f.size.width;
  view->setFrame(f);
  scrollView_->addSubview(view);
}

void LoopBannerView::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (totalPages_ <= 0) return;
  const double x = std::trunc(scrollView.contentOffset().x);
  if (x >= 2 * bounds().size.width) {
    TimeNum = 1;
    curPage_ = validPageValue(curPage_ + 1);
    loadData();
  }
  if (x <= 0) {
    TimeNum = 1;
    curPage_ = validPageValue(curPage_ - 1);
    loadData();
  }
}

void LoopBannerView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  scrollView.setContentOffset({scrollView.bounds().size.width, 0}, true);
}

void LoopBannerView::handleTap() {
  auto self = std::static_pointer_cast<LoopBannerView>(shared_from_this());
  if (auto d = delegate()) d->didClickPage(*self, curPage_);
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
