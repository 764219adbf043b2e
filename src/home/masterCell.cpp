/*
 * Builds a tile and passes its item along one path: configureCellViewWithData filters and stores
 * the item, then calls the subclass's show or clear and asks for a redraw. The tap reports the
 * same stored item, so it matches what the design last accepted. The remaining methods are tools
 * with which a subclass builds its labels, picture and badge and fills them from an item.
 */
#include "src/home/masterCell.hpp"

#include <cstdlib>

#include "platform/foundation/LocalizedStrings.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/model/MediaInfo.hpp"
#include "src/support/ZEVO_Logic.hpp"

void masterCell::setUp() {
  ui::View::setUp();
  setClipsToBounds(true);
  setOpaque(true);
  setBackgroundColor(ui::Color::white());
  layer().borderWidth = 0.6;
  layer().borderColor = ui::Color::fromWhite(0.84);
  // The tile holds the recognizer, so a strong pointer in its action would keep the tile alive
  // through itself. weak_from_this is empty until a shared_ptr owns the tile, so setUp can't be
  // run from a constructor.
  std::weak_ptr<ui::View> weak = weak_from_this();
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto self = std::static_pointer_cast<masterCell>(weak.lock())) self->clickcell();
  }));
}

void masterCell::configureCellViewWithData(const std::shared_ptr<MediaInfo>& item) {
  // Compares pointers, not contents: an item changed in place is not shown again by passing the
  // same object.
  if (item == media_) return;
  // Returns before media_ changes, so after a refusal a tap still reports the item left on screen.
  if (item && !accepts(*item)) return;
  media_ = item;
  if (item)
    show(*item);
  else
    clear();
  setNeedsDisplay();
}

void masterCell::clickcell() {
  // An empty tile reports a null item, so the block must be ready for one.
  if (selectMediaCell) selectMediaCell(location_, media_);
}

void masterCell::draw(ui::GraphicsContext& context, const ui::Rect&) {
  if (!dashedLineY_) return;
  // Saved and restored so that the dash, width and colour don't carry over into later drawing in
  // this context.
  context.save();
  context.setStrokeColor(ui::Color::gray());
  context.setLineWidth(0.5);
  context.setLineDash({2, 2});
  context.strokeLine({4, *dashedLineY_}, {bounds().size.width - 4, *dashedLineY_});
  context.restore();
}

void masterCell::clearLook() {
  setBackgroundColor(ui::Color::clear());
  layer().borderWidth = 0;
}

std::shared_ptr<TWLabel> masterCell::addLabel(const ui::Rect& frame, const ui::Font& font,
                                              ui::TextAlignment alignment) {
  auto label = ui::make<TWLabel>(frame);
  label->setFont(font);
  label->setTextAlignment(alignment);
  addSubview(label);
  return label;
}

std::shared_ptr<TWImageView> masterCell::addPicture(const ui::Rect& frame) {
  auto picture = ui::make<TWImageView>(frame);
  addSubview(picture);
  return picture;
}

std::shared_ptr<TWLabel> masterCell::addDurationBadge(const ui::Rect& frame) {
  auto badge = addLabel(frame, ui::Font::system(12), ui::TextAlignment::Center);
  badge->setTextColor(ui::Color::white());
  badge->setBackgroundColor(ui::Color::fromWhite(0, 0.6));
  badge->layer().cornerRadius = 2;
  badge->setClipsToBounds(true);
  badge->setHidden(true);
  return badge;
}

void masterCell::loadPicture(TWImageView& picture, const MediaInfo& item) const {
  picture.setImageWithURL(item.pic_url().value_or(""), ui::Image::named(placeholder()));
}

bool masterCell::setDuration(TWLabel& badge, const MediaInfo& item) {
  const auto& duration = item.duration();
  // "(null)" is what Foundation's string formatting prints for nil, so it counts as no duration.
  if (!duration || duration->empty() || *duration == "(null)") {
    hideDuration(badge);
    return false;
  }
  // strtod reads the leading number and gives 0 when there is none.
  badge.setText(ZEVO_Logic::stringFormattedTimeFromSeconds(std::strtod(duration->c_str(), nullptr)));
  badge.setHidden(false);
  return true;
}

// Needs the badge's text set first, since the size is measured from it, in the font
// addDurationBadge uses. For a 100 by 60 picture at the origin and a text of 30 by 14, the badge
// starts at 64, 42 and is 32 wide, which leaves 4 pt to the right and below.
void masterCell::placeDurationAtCorner(TWLabel& badge, const ui::Rect& picture) {
  const auto size = ui::measureText(badge.text(), ui::Font::system(12));
  badge.setFrame({picture.origin.x + picture.size.width - size.width - 6,
                  picture.origin.y + picture.size.height - size.height - 4, size.width + 2, size.height});
}

void masterCell::hideDuration(TWLabel& badge) {
  badge.setText("");
  badge.setHidden(true);
}

std::string masterCell::playCountText(const MediaInfo& item) {
  const auto& count = item.playCount();
  return fnd::localizedString("观看") + ":" + (count ? *count : std::string("0"));
}
