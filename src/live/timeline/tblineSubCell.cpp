/*
 * Draws a programme block straight into the graphics context. The type given to the constructor
 * fixes the text and badge rectangles and the first picture, and draw switches on the same type,
 * so the two switches must stay in step. Changes to the badge or the elapsed width are stored and
 * then ask for a redraw. Taps reach the owner through a closure that setUp installs.
 */
#include "src/live/timeline/tblineSubCell.hpp"

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Touch.hpp"
#include "src/model/MediaInfo.hpp"

namespace {

const ui::Color kBlockGround = ui::Color::rgba(0.94, 0.94, 0.94);
const ui::Color kElapsed = ui::Color::rgba(0.82, 0.89, 0.84);
const ui::Color kFrame = ui::Color::rgba(0.28, 0.28, 0.28);
constexpr double kFrameWidth = 0.5;

}  // namespace

tblineSubCell::tblineSubCell(const ui::Rect& frame, std::int32_t type) : masterCell(frame), tb_type_(type) {
  // The widths leave an 8 point margin on the right: in a block 90 wide a live title starts at 36
  // and is 46 wide, ending at 82.
  const double w = frame.size.width;
  switch (type) {
    case kFuture:
      rc_lbfuture_ = {8, 8, w - 16, 14};
      rc_ivfuture_ = {8, 28, 57, 18};
      imageRef_ = ui::Image::named(kFutureBadge);
      break;
    case kLive:
      rc_ivlive_ = {8, 16, 24, 24};
      rc_lblive_ = {36, 21, w - 44, 14};
      imageRef_ = ui::Image::named(kLiveBadge);
      break;
    default:
      rc_lbrecord_ = {8, 21, w - 16, 14};
      break;
  }
}

void tblineSubCell::setUp() {
  masterCell::setUp();
  // The block draws its own frame over its own ground.
  layer().borderWidth = 0;
  setOpaque(true);
  setBackgroundColor(kBlockGround);
  // The closure is stored in this object, so a strong pointer would keep the block alive for good.
  // A shared pointer must already own the block here, or the weak one stays empty and taps do
  // nothing.
  std::weak_ptr<ui::View> weak = weak_from_this();
  selectMediaCell = [weak](const std::shared_ptr<TWPathIndex>&, const std::shared_ptr<MediaInfo>& media) {
    auto self = std::static_pointer_cast<tblineSubCell>(weak.lock());
    if (self && self->slectTBCell) self->slectTBCell(media, self->tb_type_);
  };
}

void tblineSubCell::setLiveduration(unsigned width) {
  liveduration_ = width;
  setNeedsDisplay();
}

void tblineSubCell::setBadge(const char* name) {
  imageRef_ = ui::Image::named(name);
  setNeedsDisplay();
}

void tblineSubCell::draw(ui::GraphicsContext& context, const ui::Rect&) {
  const ui::Rect b = bounds();
  const std::string title = media() ? media()->title().value_or("") : std::string();
  const auto tail = ui::LineBreakMode::TruncateTail;
  switch (tb_type_) {
    case kLive:
      context.setFillColor(kElapsed);
      // The fill goes first so that the title and badge lie over it.
      context.fillRect({b.minX(), b.minY(), static_cast<double>(liveduration_), b.size.height});
      context.drawText(title, rc_lblive_, ui::Font::boldSystem(12), ui::Color::black(), ui::TextAlignment::Left, 1,
                       tail);
      if (imageRef_) context.drawImage(imageRef_, rc_ivlive_);
      break;
    case kFuture:
      context.drawText(title, rc_lbfuture_, titleFont_, ui::Color::black(), ui::TextAlignment::Left, 1, tail);
      if (imageRef_) context.drawImage(imageRef_, rc_ivfuture_);
      break;
    default:
      context.drawText(title, rc_lbrecord_, titleFont_, ui::Color::black(), ui::TextAlignment::Center, 1, tail);
      break;
  }
  // The frame: bottom, right, left and top edges, kept inside the block so that all of the
  // line shows.
  const double in = kFrameWidth / 2;
  // A stroke spreads evenly about its path, so the path moves in by half the line width: in a
  // block 90 wide the side edges run at 0.25 and 89.75.
  const double x0 = b.minX() + in, y0 = b.minY() + in, x1 = b.maxX() - in, y1 = b.maxY() - in;
  context.setStrokeColor(kFrame);
  context.setLineWidth(kFrameWidth);
  context.strokeLine({x0, y1}, {x1, y1});
  context.strokeLine({x1, y1}, {x1, y0});
  context.strokeLine({x0, y0}, {x0, y1});
  context.strokeLine({x0, y0}, {x1, y0});
}

void tblineSubCell::touchesBegan(const std::vector<ui::Touch>& touches) {
  // The type check matters because a future block draws the same imageRef_ and would lose its own
  // badge.
  if (tb_type_ == kLive) setBadge(kLivePressedBadge);
  masterCell::touchesBegan(touches);
}

// A finished touch puts the badge back as a cancelled one does: the block was only pressed.
void tblineSubCell::touchesEnded(const std::vector<ui::Touch>& touches) {
  if (tb_type_ == kLive) setBadge(kLiveBadge);
  masterCell::touchesEnded(touches);
}

void tblineSubCell::touchesCancelled(const std::vector<ui::Touch>& touches) {
  if (tb_type_ == kLive) setBadge(kLiveBadge);
  masterCell::touchesCancelled(touches);
}
