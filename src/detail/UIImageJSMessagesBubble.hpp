#pragma once

#include "platform/ui/Image.hpp"

// The speech-bubble pictures of the comment thread, made stretchable: the plain bubbles keep a
// left cap of 20 points and a top cap of 15, the square ones 25 and 15; the rest of each picture
// stretches.
class UIImageJSMessagesBubble {
 public:
  static ui::ImageRef js_bubbleDefaultIncoming();
  static ui::ImageRef js_bubbleDefaultIncomingSelected();
  static ui::ImageRef js_bubbleDefaultIncomingGreen();
  static ui::ImageRef js_bubbleSquareIncoming();
  static ui::ImageRef js_bubbleSquareIncomingSelected();
  static ui::ImageRef js_bubbleDefaultOutgoing();
  static ui::ImageRef js_bubbleDefaultOutgoingSelected();
  static ui::ImageRef js_bubbleDefaultOutgoingGreen();
  static ui::ImageRef js_bubbleSquareOutgoing();
  static ui::ImageRef js_bubbleSquareOutgoingSelected();

  static ui::ImageRef js_makeStretchableDefaultIncoming(const ui::ImageRef& image);
  static ui::ImageRef js_makeStretchableDefaultOutgoing(const ui::ImageRef& image);
  static ui::ImageRef js_makeStretchableSquareIncoming(const ui::ImageRef& image);
  static ui::ImageRef js_makeStretchableSquareOutgoing(const ui::ImageRef& image);

  // The picture stretched by a left cap width and a top cap height: the column right of the
  // left cap and the row under the top cap stretch. Null for no picture.
  static ui::ImageRef stretchableImage(const ui::ImageRef& image, double leftCapWidth, double topCapHeight);
};
