#include "src/kit/LoopBannerViewTuiJian.hpp"

#include <cmath>

#include "platform/ui/TapGestureRecognizer.hpp"

LoopBannerViewTuiJian::LoopBannerViewTuiJian(const ui::Rect& frame) : ui::View(frame) {}

LoopBannerViewTuiJian::~LoopBannerViewTuiJian() {
  dellocTimer();
}

void LoopBannerViewTuiJian::setUp() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  setBackgroundColor(ui::Color::white());

  scrollView_ = ui::make<ui::ScrollView>(bounds());
  scrollView_->setContentSize({3 * w, h - 4.5});
  scrollView_->setContentOffset({w, 0});
  scrollView_->pagingEnabled = true;
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->setBackgroundColor(ui::Color::white());
  scrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  addSubview(scrollView_);

  bottomImageBg_ = ui::make<ui::View>(ui::Rect{0, h - kBarHeight, w, kBarHeight});
  bottomImageBg_->setBackgroundColor(ui::Color::black());
  bottomImageBg_->setAlpha(0.5);
  bottomImageBg_->setUserInteractionEnabled(false);
  addSubview(bottomImageBg_);

  titleLable_ = ui::make<ui::Label>(ui::Rect{5, h - kBarHeight, 168, 25});
  titleLable_->setTextColor(ui::Color::white());
  titleLable_->setFont(ui::Font::system(14));
  titleLable_->setBackgroundColor(ui::Color::clear());
  titleLable_->setUserInteractionEnabled(false);
  addSubview(titleLable_);
}

void LoopBannerViewTuiJian::dellocTimer() {
  if (selectTimer_) selectTimer_->invalidate();
  selectTimer_.reset();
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
    dellocTimer();
    const auto interval = source->IntervalTime();
    if (interval && *interval >= 1) {
      std::weak_ptr<ui::View> weak = weak_from_this();
      selectTimer_ = fnd::RunLoop::main().schedule(1.0, true, [weak] {
        if (auto self = weak.lock()) static_cast<LoopBannerViewTuiJian&>(*self).handleTimer();
      });
    }
  }
  reloadData();
}

void LoopBannerViewTuiJian::reloadData() {
  auto source = datasource();
  totalPages_ = source ? source->numberOfPages() : 0;
  if (totalPages_ <= 1) dellocTimer();
  if (totalPages_ <= 1) scrollView_->setContentSize(bounds().size);
  if (totalPages_ <= 0) {
    // Nothing to show: the old pages go too.
    totalPages_ = 0;
    curPage_ = 0;
    curViews_.clear();
    for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
    return;
  }
  // A shrunk list keeps the page in range.
  if (curPage_ >= totalPages_) curPage_ = totalPages_ - 1;
  if (curPage_ < 0) curPage_ = 0;
  loadData();
}

void LoopBannerViewTuiJian::loadData() {
  if (totalPages_ <= 0) return;
  auto self = std::static_pointer_cast<LoopBannerViewTuiJian>(shared_from_this());
  if (auto d = delegate()) d->CurrentPage(curPage_);
  for (auto& v : std::vector<ui::ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
  getDisplayImagesWithCurpage(curPage_);
  std::weak_ptr<ui::View> weak = self;
  for (std::size_t i = 0; i < curViews_.size(); ++i) {
    const auto& page = curViews_[i];
    if (!page) continue;
    page->setUserInteractionEnabled(true);
    page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
      if (auto banner = weak.lock()) static_cast<LoopBannerViewTuiJian&>(*banner).handleTap();
    }));
    ui::Rect f = page->frame();
    f.origin.x += f.size.width * static_cast<double>(i);
    page->setFrame(f);
    scrollView_->addSubview(page);
  }
  scrollView_->setContentOffset({scrollView_->bounds().size.width, 0});
}

void LoopBannerViewTuiJian::getDisplayImagesWithCurpage(long page) {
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

long LoopBannerViewTuiJian::validPageValue(long value) const {
  if (value <= -1) value = totalPages_ - 1;
  if (value >= totalPages_) value = 0;
  return value;
}

void LoopBannerViewTuiJian::setViewContent(const ui::ViewRef& view, long index) {
  if (index != curPage_ || curViews_.size() < 3 || !view) return;
  if (curViews_[1]) curViews_[1]->removeFromSuperview();
  curViews_[1] = view;
  ui::Rect f = view->frame();
  f.origin.x = f.size.width;
  view->setFrame(f);
  scrollView_->addSubview(view);
}

void LoopBannerViewTuiJian::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (totalPages_ <= 0) return;
  const double x = std::trunc(scrollView.contentOffset().x);
  if (x >= 2 * bounds().size.width) {
    TimeNum = 0;
    curPage_ = validPageValue(curPage_ + 1);
    loadData();
  }
  if (x <= 0) {
    TimeNum = 0;
    curPage_ = validPageValue(curPage_ - 1);
    loadData();
  }
}

void LoopBannerViewTuiJian::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  scrollView.setContentOffset({scrollView.bounds().size.width, 0}, true);
}

void LoopBannerViewTuiJian::handleTap() {
  auto self = std::static_pointer_cast<LoopBannerViewTuiJian>(shared_from_this());
  if (auto d = delegate()) d->didClickPage(*self, curPage_);
}

void LoopBannerViewTuiJian::handleTimer() {
  if (totalPages_ <= 0) return;
  if (TimeNum == 5) {
    curPage_ = validPageValue(curPage_ + 1);
    TimeNum = 0;
    loadData();
  }
  ++TimeNum;
}
