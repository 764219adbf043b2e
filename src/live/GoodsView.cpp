/*
 * Pairs a two-tab bar with a carousel of two pages. initController builds both but loads no pages;
 * the first viewWillAppear reloads the carousel, which then asks viewForItemAtIndex for its
 * content. Finished pages stay in containers_, where page looks them up and setVC reaches them to
 * pass on a new host. A tab press scrolls the carousel straight to the page of the same index.
 */
#include "src/live/GoodsView.hpp"

namespace {

using ui::Autoresize;

}  // namespace

std::shared_ptr<GoodsView> GoodsView::viewController() {
  auto screen = ui::make<GoodsView>();
  // initController calls shared_from_this, which needs an object already owned by a shared_ptr, so
  // it runs after make and not in a constructor.
  screen->initController();
  return screen;
}

void GoodsView::initController() {
  const auto& root = view();
  root->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  const double h = BPTabSegmentControl::defaultHeight();
  const ui::Rect b = root->bounds();

  // The tab bar takes the top and the carousel the rest: with a view 600 high and a bar of 40, the
  // carousel starts at y 40 and is 560 high.
  carousel_ = ui::make<ui::Carousel>(ui::Rect{0, h, b.width(), b.height() - h});
  carousel_->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  carousel_->setBackgroundColor(ui::Color::white());
  carousel_->setType(ui::CarouselType::Linear);
  carousel_->setPagingEnabled(false);
  carousel_->decelerationRate = 0.7;
  carousel_->edgeRecognition = true;
  carousel_->bounceDistance = 0.4;
  carousel_->setScrollEnabled(false);
  auto self = std::static_pointer_cast<GoodsView>(shared_from_this());
  carousel_->setDataSource(std::static_pointer_cast<ui::CarouselDataSource>(self));
  carousel_->setDelegate(std::static_pointer_cast<ui::CarouselDelegate>(self));
  root->addSubview(carousel_);

  // The screen owns the tab control and so its block; a weak reference keeps the block from owning
  // the screen in return.
  std::weak_ptr<GoodsView> weak = self;
  segCtrl_ = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, b.width(), h},
                                           std::vector<std::string>{kTodayTitle, kPastTitle}, [weak](int index) {
                                             if (auto screen = weak.lock()) screen->carousel_->scrollToItemAtIndex(index, false);
                                           });
  segCtrl_->setAutoresizingMask(Autoresize::FlexibleWidth);
  root->addSubview(segCtrl_);
}

void GoodsView::viewWillAppear(bool) {
  // The pages are made at the size the host gave the screen, the first time it shows.
  if (carousel_ && carousel_->numberOfItems() == 0) carousel_->reloadData();
}

void GoodsView::setVC(const std::shared_ptr<ui::ViewController>& vc) {
  VC_ = vc;
  // Pages already made open their goods over the new host too.
  for (int i = 0; i < 2; ++i)
    if (auto p = page(i)) p->setVC(vc);
}

std::shared_ptr<ShangpinView> GoodsView::page(int index) const {
  if (index < 0 || index >= 2 || !containers_[static_cast<std::size_t>(index)]) return nullptr;
  // A container also holds the white backing, so the goods page is found by its type and not by
  // its position.
  for (const auto& sub : containers_[static_cast<std::size_t>(index)]->subviews())
    if (auto p = std::dynamic_pointer_cast<ShangpinView>(sub)) return p;
  return nullptr;
}

ui::ViewRef GoodsView::viewForItemAtIndex(ui::Carousel& carousel, int index, ui::ViewRef reusing) {
  if (index < 0 || index >= 2) return reusing;
  // Each page is made once and keeps its goods: the page of an index is always its own.
  auto& container = containers_[static_cast<std::size_t>(index)];
  // The stored container wins over the view offered for reuse, which is handed back only for an
  // index outside 0 and 1.
  if (container) return container;
  const ui::Rect frame{0, 0, carousel.bounds().width(), carousel.bounds().height()};
  container = std::make_shared<ui::View>(frame);
  container->setClipsToBounds(true);
  container->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  container->setBackgroundColor(pageGrey());
  // The inset leaves a grey border of 10 points around the white backing. The goods page is added
  // after it and so lies on top, covering the full frame.
  auto backing = std::make_shared<ui::View>(frame.insetBy(10, 10));
  backing->setBackgroundColor(ui::Color::white());
  backing->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  container->addSubview(backing);
  auto goods = ui::make<ShangpinView>(frame, index);
  goods->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
  // The host may still be null here; setVC passes it to the finished pages when it is set later.
  goods->setVC(VC());
  container->addSubview(goods);
  return container;
}

void GoodsView::carouselDidScroll(ui::Carousel& carousel) {
  // An offset of 0 or less, at the first page or pulled past its edge, moves nothing.
  if (segmentControl && carousel.scrollOffset() > 0) segmentControl->moveIndexWithProgress(carousel.scrollOffset());
}

void GoodsView::carouselDidEndScrollingAnimation(ui::Carousel& carousel) {
  if (segmentControl) segmentControl->endMoveIndex(carousel.currentItemIndex());
}
