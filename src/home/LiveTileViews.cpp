/*
 * Fills the live channel tiles in two stages: a tile's setUp turns its own width into a set of
 * frames for the shared build, and show later writes one live record into the views that build
 * made. A tile must be set up before it is shown or cleared, since both use those views directly.
 * Once the distributor's name is in its label, show calls placeDistributor, where two of the tiles
 * fit the name and the logo to the new text.
 */
#include "src/home/LiveTileViews.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/model/LiveMediaInfo.hpp"

namespace {

constexpr const char* kFreeTag = "free_air_tag";

// The programme a live record shows: the one it selected, else itself.
const LiveMediaInfo& shownRecord(const LiveMediaInfo& item) {
  return item.selectLiveMeida() ? *item.selectLiveMeida() : item;
}

}  // namespace

void LiveTileView::build(const Frames& f) {
  iv_media = addPicture(f.picture);
  iv_distribute = addPicture(f.logo);
  lb_distribute = addLabel(f.name, ui::Font::system(f.nameFont), ui::TextAlignment::Left);
  lb_distribute->setTextColor(textGrey(120));
  lb_tite = addLabel(f.title, f.boldTitle ? ui::Font::boldSystem(f.titleFont) : ui::Font::system(f.titleFont),
                     ui::TextAlignment::Left);
  lb_tite->setTextColor(textGrey(85));
  lb_subtitle = addLabel(f.subtitle, ui::Font::system(12), ui::TextAlignment::Left);
  lb_subtitle->setTextColor(textGrey(102));
  // Without a tag frame iv_Live stays null, so code that uses it has to check it first.
  if (f.freeTag) {
    iv_Live = addPicture(*f.freeTag);
    iv_Live->setImage(ui::Image::named(kFreeTag));
  }
  setDashedLineY(f.dashedLineY);
}

bool LiveTileView::accepts(const MediaInfo& item) const {
  return dynamic_cast<const LiveMediaInfo*>(&item) != nullptr;
}

void LiveTileView::show(const MediaInfo& item) {
  const auto& record = shownRecord(static_cast<const LiveMediaInfo&>(item));
  // The picture is loaded for the item itself, while the name, the logo and the texts come from
  // the record chosen above.
  loadPicture(*iv_media, item);
  const auto provider = record.contentProvider().value_or("");
  lb_distribute->setText(provider == "null" ? std::string() : provider);
  iv_distribute->setImageWithURL(record.livePic().value_or(""), ui::Image::named(placeholder()));
  // The name's width is measured from the label, so its text has to be set before this call.
  placeDistributor();
  lb_tite->setText(record.title().value_or(""));
  lb_subtitle->setText(record.aspect().value_or(""));
}

void LiveTileView::clear() {
  iv_media->setImageWithURL("", nullptr);
  iv_distribute->setImageWithURL("", nullptr);
  for (auto* label : {lb_distribute.get(), lb_tite.get(), lb_subtitle.get()}) label->setText("");
}

double LiveTileView::nameWidth() const {
  const auto& font = lb_distribute->font();
  // With a 14 point font the limit is 84: a text 120 wide gets 84, one 40 wide keeps 40.
  return std::min(ui::measureText(lb_distribute->text(), font).width, 6 * font.pointSize());
}

void LiveCellView::setUp() {
  masterCell::setUp();
  const double W = frame().size.width;
  std::optional<ui::Rect> tag;
  if (isLive) tag = ui::Rect{W - 71, 112, 63, 23};
  build({{4, 4, W - 8, 135}, {4, 143, 50, 20}, {58, 143, W - 62, 24}, {4, 167, W - 8, 25}, {4, 192, W - 8, 25},
         tag, 14, 14, false, 167});
}

void LiveCellView::placeDistributor() {
  const double width = nameWidth();
  const double y = iv_media->frame().maxY() + 4;
  lb_distribute->setFrame({4, y, width, 20});
  iv_distribute->setFrame({width + 8, y, 50, 20});
}

void ZhiboSubCell::setUp() {
  masterCell::setUp();
  const double W = frame().size.width;
  build({{4, 4, W - 8, 100}, {4, 108, 50, 20}, {58, 108, W - 62, 20}, {4, 132, W - 8, 23}, {4, 155, W - 8, 23},
         ui::Rect{W - 71, 77, 63, 23}, 14, 14, true, 132});
}

void ZhiboSubCell::placeDistributor() {
  const double width = std::min(lb_distribute->sizeThatFits(lb_distribute->frame().size).width,
                                6 * lb_distribute->font().pointSize());
  const double y = iv_media->frame().maxY() + 4;
  lb_distribute->setFrame({4, y, width, 20});
  // On a tile 130 wide, a name of 84 would put the logo at 92; the limit 130 - 54 = 76 keeps the
  // 50 wide logo's right edge 4 inside the tile.
  const double x = std::min(std::floor(frame().size.width - 54), std::floor(width + 8));
  iv_distribute->setFrame({x, y, 50, 20});
}

void NewZhiboSubCell::setUp() {
  masterCell::setUp();
  clearLook();
  const double W = frame().size.width;
  // This tile keeps the base's placeDistributor, so the logo at 0 to 26 and the name from 29 hold
  // these places whatever the name is.
  build({{0, 0, W + 5, 85}, {0, 89, 26, 10}, {29, 89, W - 25, 10}, {4, 132, W - 8, 23}, {4, 126, W + 5, 23},
         ui::Rect{W - 35, 85, 38, 16}, 9, 14, true, 132});
  // The title is kept off the tile.
  lb_tite->removeFromSuperview();
}
