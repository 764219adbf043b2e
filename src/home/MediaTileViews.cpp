/*
 * Lays out the programme tiles and moves one item's picture and texts into them. Each setUp runs
 * the base setUp, then makes its subviews from the size the tile has at that moment. show and
 * clear use those subviews without a null test, except for the optional play count, so setUp has
 * to come first. show overwrites what the previous item left, and clear empties the same views so
 * that a reused tile carries nothing over. A missing title or description becomes empty text.
 */
#include "src/home/MediaTileViews.hpp"

#include "src/model/MediaInfo.hpp"

namespace {

void emptyPicture(TWImageView& picture) {
  picture.setImageWithURL("", nullptr);
}

}  // namespace

// The picture gives up 48 pt of height when a title and a count go under it, and 32 pt when only
// the title does. A 140 x 140 tile gets a picture of 132 x 92 with the count and 132 x 108
// without.
void commonVCellView::setUp() {
  masterCell::setUp();
  const auto size = frame().size;
  const double W = size.width, H = size.height;
  if (withPlaycount_) {
    iv_media = addPicture({4, 4, W - 8, H - 48});
    lb_media = addLabel({4, H - 40, W - 8, 20}, ui::Font::boldSystem(14));
    lb_pcount = addLabel({W - 64, H - 16, 60, 12}, ui::Font::system(12));
    lb_pcount->setTextColor(ui::Color::rgba(60 / 255.0, 185 / 255.0, 1.0));
  } else {
    // lb_pcount stays null on this path, which is why show and clear test it.
    iv_media = addPicture({4, 4, W - 8, H - 32});
    lb_media = addLabel({4, H - 24, W - 3, 20}, ui::Font::system(12), ui::TextAlignment::Left);
  }
  const auto picture = iv_media->frame();
  // The badge is 35 x 14 and sits 4 pt inside the picture's bottom right corner, hence 39 and 18.
  // With a picture ending at (136, 96) it starts at (97, 78).
  lb_duration = addDurationBadge({picture.maxX() - 39, picture.maxY() - 18, 35, 14});
}

void commonVCellView::show(const MediaInfo& item) {
  loadPicture(*iv_media, item);
  lb_media->setText(item.title().value_or(""));
  // The count is written only while its label is still a direct child of this tile; a label moved
  // elsewhere or never made is left alone.
  if (lb_pcount && lb_pcount->superview().get() == this) lb_pcount->setText(playCountText(item));
  if (setDuration(*lb_duration, item)) placeDurationAtCorner(*lb_duration, iv_media->frame());
}

// Call it after setUp, since it writes to iv_media at once. The copy in startPicture_ is what
// clear goes back to.
void commonVCellView::setStartPicture(ui::ImageRef picture) {
  startPicture_ = std::move(picture);
  iv_media->setImage(startPicture_);
}

void commonVCellView::clear() {
  iv_media->setImageWithURL("", startPicture_);
  lb_media->setText("");
  if (lb_pcount) lb_pcount->setText("");
  hideDuration(*lb_duration);
}

void NewFourVCellView::setUp() {
  masterCell::setUp();
  clearLook();
  const auto size = frame().size;
  iv_media = addPicture({0, 0, size.width + 5, 85});
  // The title hangs from the tile's bottom while the picture's height is fixed: in a tile 120 pt
  // high it starts at 96, 11 pt below the picture.
  lb_media = addLabel({4, size.height - 24, size.width - 3, 20}, ui::Font::system(12), ui::TextAlignment::Left);
  lb_duration = addDurationBadge({iv_media->frame().x() + 4, 4, 35, 14});
}

void NewFourVCellView::show(const MediaInfo& item) {
  loadPicture(*iv_media, item);
  lb_media->setText(item.title().value_or(""));
  if (!setDuration(*lb_duration, item)) return;
  // Fitted to the text at the width it has, from the picture's top left.
  const auto fitted = lb_duration->sizeThatFits(lb_duration->frame().size);
  // The 2 pt widen the badge beyond its text, so a fit of 30 x 12 gives a frame of 32 x 12. This
  // frame is also the size the next item's fit starts from.
  lb_duration->setFrame({iv_media->frame().x() + 4, 4, fitted.width + 2, fitted.height});
}

void NewFourVCellView::clear() {
  emptyPicture(*iv_media);
  lb_media->setText("");
  hideDuration(*lb_duration);
}

void NewFourVCellView2::setUp() {
  masterCell::setUp();
  clearLook();
  iv_media = addPicture(bounds());
  iv_media->setClipsToBounds(true);
  // The picture is made from the bounds of this moment; the mask lets it follow the tile when that
  // is resized later.
  iv_media->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
}

void NewFourVCellView2::show(const MediaInfo& item) {
  loadPicture(*iv_media, item);
}

void NewFourVCellView2::clear() {
  emptyPicture(*iv_media);
}

void NewSixVCellView::setUp() {
  masterCell::setUp();
  clearLook();
  const double W = frame().size.width;
  // The height is virtual and read here, not in a constructor, so that a derived tile's own value
  // counts. The title follows it: at y 139 for 135 pt, at 120 for 116 pt.
  const double h = pictureHeight();
  iv_Yshi = addPicture({0, 0, W, h});
  lb_Yshi = addLabel({0, h + 4, W, 14}, ui::Font::system(12), ui::TextAlignment::Center);
  lb_Yshi->setTextColor(textGrey(51));
  lb_Yshi->setClipsToBounds(true);
}

void NewSixVCellView::show(const MediaInfo& item) {
  loadPicture(*iv_Yshi, item);
  lb_Yshi->setText(item.title().value_or(""));
}

void NewSixVCellView::clear() {
  emptyPicture(*iv_Yshi);
  lb_Yshi->setText("");
}

void YShiSubFirstCell::setUp() {
  masterCell::setUp();
  const auto size = frame().size;
  const double W = size.width, H = size.height;
  iv_media = addPicture({4, 4, W - 8, 120});
  lb_pcount = addLabel({W - 64, 130, 60, 12}, ui::Font::system(12));
  lb_pcount->setTextColor(ui::Color::rgba(40 / 255.0, 146 / 255.0, 237 / 255.0));
  lb_pcount->setNumberOfLines(2);
  lb_tite = addLabel({4, 146, W - 8, 25}, ui::Font::boldSystem(14), ui::TextAlignment::Left);
  // The positions above are fixed, so only the subtitle takes up the tile's height, which must
  // exceed 177. At 219 it is 42 pt high and ends 5 pt above the bottom edge.
  lb_subtitle = addLabel({4, 172, W - 8, H - 177}, ui::Font::system(12), ui::TextAlignment::Left);
  lb_subtitle->setNumberOfLines(2);
  // The rule runs in the gap between the count, which ends at 142, and the title, which starts at
  // 146.
  setDashedLineY(144);
}

void YShiSubFirstCell::show(const MediaInfo& item) {
  loadPicture(*iv_media, item);
  lb_pcount->setText(playCountText(item));
  lb_tite->setText(item.title().value_or(""));
  lb_subtitle->setText(item.aspect().value_or(""));
}

void YShiSubFirstCell::clear() {
  emptyPicture(*iv_media);
  for (auto* label : {lb_pcount.get(), lb_tite.get(), lb_subtitle.get()}) label->setText("");
}

void TouTiaoSubCell::setUp() {
  masterCell::setUp();
  iv_tou = addPicture(bounds());
}

void TouTiaoSubCell::show(const MediaInfo& item) {
  loadPicture(*iv_tou, item);
}

void TouTiaoSubCell::clear() {
  emptyPicture(*iv_tou);
}

void ZxSubCell::setUp() {
  masterCell::setUp();
  const auto size = frame().size;
  const double W = size.width, H = size.height;
  iv_media = addPicture({4, 4, 90, H - 8});
  // The texts start 4 pt right of the picture, which ends at 94, and stop 4 pt before the tile's
  // edge: a 285 pt tile leaves them 183 pt.
  lb_tite = addLabel({98, 4, W - 102, 20}, ui::Font::boldSystem(14), ui::TextAlignment::Left);
  lb_tite->setTextColor(textGrey(85));
  lb_subtitle = addLabel({98, 32, W - 102, 40}, ui::Font::system(12), ui::TextAlignment::Left);
  lb_subtitle->setTextColor(textGrey(102));
  lb_subtitle->setNumberOfLines(2);
  const auto picture = iv_media->frame();
  lb_duration = addDurationBadge({picture.maxX() - 39, picture.maxY() - 18, 35, 14});
}

void ZxSubCell::show(const MediaInfo& item) {
  loadPicture(*iv_media, item);
  lb_tite->setText(item.title().value_or(""));
  lb_subtitle->setText(item.discription().value_or(""));
  if (setDuration(*lb_duration, item)) placeDurationAtCorner(*lb_duration, iv_media->frame());
}

void ZxSubCell::clear() {
  emptyPicture(*iv_media);
  lb_tite->setText("");
  lb_subtitle->setText("");
  hideDuration(*lb_duration);
}
