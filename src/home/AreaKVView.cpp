/*
 * Greys the row and its banner alike, places the banner inside the row, and passes the item of a
 * tapped page to a weakly held delegate.
 */
#include "src/home/AreaKVView.hpp"

#include "src/model/MediaInfo.hpp"

namespace {

const ui::Color kBannerGround = ui::Color::rgba(0.94, 0.94, 0.94, 1.0);

}  // namespace

void AreaKVView::setUp() {
  ZEVO_KV_Cell::setUp();
  scroll->setBackgroundColor(kBannerGround);
  setBackgroundColor(kBannerGround);
}

ui::Rect AreaKVView::bannerFrame() const {
  const ui::Rect b = bounds();
  // A row 320 wide gets a banner 304 wide: 320 - 2 * 8.
  return {b.origin.x + kSideInset, b.origin.y + kTopInset, b.size.width - 2 * kSideInset, kBannerHeight};
}

std::optional<std::string> AreaKVView::titleAtIndex(long index) {
  const auto item = itemAt(index);
  return item ? item->title() : std::nullopt;
}

void AreaKVView::didClickPage(LoopBannerView&, long index) {
  auto delegate = areaviewDelegate();
  if (!delegate) return;
  if (auto item = itemAt(index)) delegate->didSelectAreaViewCell(item);
}
