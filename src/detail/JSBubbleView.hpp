#pragma once

#include <string>

#include "platform/ui/Font.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/View.hpp"

// The speech bubble of one comment: its picture (by message type and bubble style) with the
// text set inside it. Incoming bubbles stand at the left of the view, outgoing ones at the right.
// The class operations give the sizes that rows and bubbles take for a text.
class JSBubbleView : public ui::View {
 public:
  // Message types and bubble styles.
  static constexpr unsigned kIncoming = 0, kOutgoing = 1;
  static constexpr unsigned kStyleDefault = 0, kStyleSquare = 1, kStyleGreen = 2;
  static constexpr double kLineHeight = 30;

  JSBubbleView(const ui::Rect& frame, unsigned bubbleType, unsigned bubbleStyle);

  unsigned type() const { return type_; }
  void setType(unsigned type);
  unsigned style() const { return style_; }
  void setStyle(unsigned style);
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  bool isSelectedToShowCopyMenu() const { return selectedToShowCopyMenu_; }
  void setIsSelectedToShowCopyMenu(bool selected);

  // Where the bubble stands in the view: its size for the text, at the right for an outgoing
  // bubble and the left otherwise, 8 points down.
  ui::Rect bubbleFrame() const;
  ui::ImageRef bubbleImage() const;
  ui::ImageRef bubbleImageHighlighted() const;
  void draw(ui::GraphicsContext& context, const ui::Rect& rect) override;

  static ui::ImageRef bubbleImageForType(unsigned type, unsigned style);
  static ui::ImageRef bubbleImageTypeIncomingWithStyle(unsigned style);
  static ui::ImageRef bubbleImageTypeOutgoingWithStyle(unsigned style);
  static ui::Font font();
  // The size the text takes in the bubble font, word-wrapped within the screen width less 160
  // and 30 points a line (+ 50) of height. Sizes are kept by text, so a list measures each
  // comment once.
  static ui::Size textSizeForText(const std::string& text);
  static ui::Size bubbleSizeForText(const std::string& text);
  static double cellHeightForText(const std::string& text);
  // The same from a text size already measured.
  static ui::Size bubbleSizeForTextSize(ui::Size textSize);
  static unsigned maxCharactersPerLine();
  // Length over the characters of a line, rounded down, + 1.
  static unsigned numberOfLinesForMessage(const std::string& text);
  // A tablet rather than a phone.
  static bool isTablet();

 private:
  unsigned type_;
  unsigned style_;
  std::string text_;
  bool selectedToShowCopyMenu_ = false;
};
