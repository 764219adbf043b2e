/*
 * Fills a view with a looping banner and answers the banner's questions itself, as both its data
 * source and its delegate.
 */
#include "src/channel/ZEVO_Theater_KV_Cell.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/ImageView.hpp"

void ZEVO_Theater_KV_Cell::setUp() {
  ui::View::setUp();
  const ui::Rect b = bounds();
  // The banner is inset 6 points on each side: a 320-point cell gives it a width of 308.
  banner_ = ui::make<LoopBannerView>(ui::Rect{b.origin.x + 6, b.origin.y + 6, b.size.width - 12, kBannerHeight});
  banner_->setTag(kBannerTag);
  auto self = std::static_pointer_cast<ZEVO_Theater_KV_Cell>(shared_from_this());
  // Handed over weakly, since this view already owns the banner.
  banner_->setDelegate(std::weak_ptr<LoopBannerViewDelegate>(self));
  banner_->setDataource(std::weak_ptr<LoopBannerViewDatasource>(self));
  banner_->setCurrentPage(0);
  addSubview(banner_);
}

ui::ViewRef ZEVO_Theater_KV_Cell::pageAtIndex(long) {
  const ui::Rect frame{0, 0, bounds().size.width, kBannerHeight};
  auto page = ui::make<ui::View>(frame);
  auto picture = ui::make<ui::ImageView>(ui::Image::named(kPicture));
  picture->setFrame(frame);
  page->addSubview(picture);
  return page;
}
