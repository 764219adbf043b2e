/*
 * Measures a comment's text, derives the bubble's size from it and draws picture and text from the
 * same numbers. The static size functions feed both the drawing here and the row heights and label
 * places in JSBubbleMessageCell, so a changed padding or font alters all of them together. Text
 * sizes are cached per width and text. The instance holds only type, style, text and the selected
 * flag, and draw works out the rest each time.
 */
#include "src/detail/JSBubbleView.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/Utf8.hpp"
#include "src/detail/NSStringJSMessagesView.hpp"
#include "src/detail/UIImageJSMessagesBubble.hpp"
#include "src/support/UIDeviceDeviceInfo.hpp"

namespace {

constexpr double kFontSize = 16;
constexpr double kBubbleTop = 8;
// Text starts 4 points below the bubble's top at 8; of the 12 points of height padding, 8 are left
// under it.
constexpr double kTextTop = 12;
constexpr double kWidthPadding = 35, kHeightPadding = 12, kCellPadding = 12;
// Measured sizes, by width and text; dropped whole when it grows past this.
constexpr std::size_t kMeasuredLimit = 4096;

}  // namespace

JSBubbleView::JSBubbleView(const ui::Rect& frame, unsigned bubbleType, unsigned bubbleStyle)
    : ui::View(frame), type_(bubbleType), style_(bubbleStyle) {
  setBackgroundColor(ui::Color::clear());
  setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
}

// As in the other setters, asking for a redraw is enough, because draw derives picture, frame and
// text place from the stored values.
void JSBubbleView::setType(unsigned type) {
  type_ = type;
  setNeedsDisplay();
}

void JSBubbleView::setStyle(unsigned style) {
  style_ = style;
  setNeedsDisplay();
}

void JSBubbleView::setText(const std::string& text) {
  text_ = text;
  setNeedsDisplay();
}

void JSBubbleView::setIsSelectedToShowCopyMenu(bool selected) {
  selectedToShowCopyMenu_ = selected;
  setNeedsDisplay();
}

// In a view 210 wide, a text 65 wide makes a bubble of 65 + 35 = 100; an outgoing one starts at x
// 110, an incoming one at 0.
ui::Rect JSBubbleView::bubbleFrame() const {
  const ui::Size size = bubbleSizeForText(text_);
  const double x = type_ == kOutgoing ? bounds().width() - size.width : 0;
  return {x, kBubbleTop, size.width, size.height};
}

ui::ImageRef JSBubbleView::bubbleImage() const {
  return bubbleImageForType(type_, style_);
}

ui::ImageRef JSBubbleView::bubbleImageHighlighted() const {
  const bool incoming = type_ == kIncoming;
  switch (style_) {
    case kStyleDefault:
    // Green has no highlighted picture of its own and shares the default one.
    case kStyleGreen:
      return incoming ? UIImageJSMessagesBubble::js_bubbleDefaultIncomingSelected()
                      : UIImageJSMessagesBubble::js_bubbleDefaultOutgoingSelected();
    case kStyleSquare:
      return incoming ? UIImageJSMessagesBubble::js_bubbleSquareIncomingSelected()
                      : UIImageJSMessagesBubble::js_bubbleSquareOutgoingSelected();
    default:
      return nullptr;
  }
}

void JSBubbleView::draw(ui::GraphicsContext& context, const ui::Rect&) {
  const ui::ImageRef image = selectedToShowCopyMenu_ ? bubbleImageHighlighted() : bubbleImage();
  const ui::Rect frame = bubbleFrame();
  context.drawImage(image, frame);
  const double leftCap = image ? image->capInsets().left : 0;
  // The text begins 3 points before the end of the picture's left cap, counted from the bubble's
  // left edge. With a cap of 20 and an outgoing bubble at x 110, that is 127.
  const double x = leftCap - 3 + (type_ == kOutgoing ? frame.x() : 0);
  const ui::Size size = textSizeForText(text_);
  context.drawText(text_, {x, kTextTop, size.width, size.height}, font(), ui::Color::black(),
                   ui::TextAlignment::Left, 0, ui::LineBreakMode::WordWrap);
}

ui::ImageRef JSBubbleView::bubbleImageForType(unsigned type, unsigned style) {
  if (type == kOutgoing) return bubbleImageTypeOutgoingWithStyle(style);
  if (type == kIncoming) return bubbleImageTypeIncomingWithStyle(style);
  return nullptr;
}

ui::ImageRef JSBubbleView::bubbleImageTypeIncomingWithStyle(unsigned style) {
  switch (style) {
    case kStyleDefault:
      return UIImageJSMessagesBubble::js_bubbleDefaultIncoming();
    case kStyleSquare:
      return UIImageJSMessagesBubble::js_bubbleSquareIncoming();
    case kStyleGreen:
      return UIImageJSMessagesBubble::js_bubbleDefaultIncomingGreen();
    default:
      return nullptr;
  }
}

ui::ImageRef JSBubbleView::bubbleImageTypeOutgoingWithStyle(unsigned style) {
  switch (style) {
    case kStyleDefault:
      return UIImageJSMessagesBubble::js_bubbleDefaultOutgoing();
    case kStyleSquare:
      return UIImageJSMessagesBubble::js_bubbleSquareOutgoing();
    case kStyleGreen:
      return UIImageJSMessagesBubble::js_bubbleDefaultOutgoingGreen();
    default:
      return nullptr;
  }
}

ui::Font JSBubbleView::font() {
  return ui::Font::system(kFontSize);
}

// Height is capped by an estimated line count: 40 characters on a phone give at least 2 lines, so
// at most 30 * 2 + 50 = 110 points. Overestimating the lines merely loosens the cap, since the
// measured height is used when it is smaller.
ui::Size JSBubbleView::textSizeForText(const std::string& text) {
  static std::map<std::pair<double, std::string>, ui::Size> measured;
  const double width = ui::Screen::bounds().width() - 160;
  // Width is part of the key, so a size measured for one screen width is not reused for another,
  // as after a rotation.
  auto key = std::make_pair(width, text);
  if (auto it = measured.find(key); it != measured.end()) return it->second;
  const unsigned lines = std::max<unsigned>(numberOfLinesForMessage(text), NSStringJSMessagesView::js_numberOfLines(text));
  const double maxHeight = kLineHeight * lines + 50;
  // The floor of 1 keeps the wrapping width positive on a screen of 160 points or less.
  ui::Size size = ui::measureText(text, font(), std::max(1.0, width));
  size.height = std::min(size.height, maxHeight);
  // Clearing before the insert keeps the map at 4096 entries or fewer; texts still in use are
  // simply measured again.
  if (measured.size() >= kMeasuredLimit) measured.clear();
  measured.emplace(std::move(key), size);
  return size;
}

ui::Size JSBubbleView::bubbleSizeForTextSize(ui::Size textSize) {
  return {textSize.width + kWidthPadding, textSize.height + kHeightPadding};
}

ui::Size JSBubbleView::bubbleSizeForText(const std::string& text) {
  return bubbleSizeForTextSize(textSizeForText(text));
}

// Same sum as the cell's height for a row without avatar, time or subtitle: a text 20 high gives
// 32 + 12 = 44.
double JSBubbleView::cellHeightForText(const std::string& text) {
  return bubbleSizeForText(text).height + kCellPadding;
}

bool JSBubbleView::isTablet() {
  return UIDeviceDeviceInfo::isIpad();
}

unsigned JSBubbleView::maxCharactersPerLine() {
  return isTablet() ? 109 : 33;
}

// Counts characters, not bytes, so Chinese text is not overcounted. On a phone 32 characters give
// 1 line and 33 give 2; an empty text gives 1.
unsigned JSBubbleView::numberOfLinesForMessage(const std::string& text) {
  return static_cast<unsigned>(ui::utf8::length(text) / maxCharactersPerLine()) + 1;
}
