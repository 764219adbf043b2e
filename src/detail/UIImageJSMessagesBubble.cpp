/*
 * Loads the bubble pictures by name and gives them fixed cap insets, so that a bubble can grow
 * with its text while its corners keep their shape. The named getters go through two file-local
 * helpers that differ only in the left cap, and the js_makeStretchable functions take a picture
 * the caller already has. Both routes end in stretchableImage, which works out the right and
 * bottom caps from the picture's size.
 */
#include "src/detail/UIImageJSMessagesBubble.hpp"

#include <algorithm>

namespace {

constexpr double kDefaultLeftCap = 20, kSquareLeftCap = 25, kTopCap = 15;

ui::ImageRef plain(const char* name) {
  return UIImageJSMessagesBubble::stretchableImage(ui::Image::named(name), kDefaultLeftCap, kTopCap);
}

ui::ImageRef square(const char* name) {
  return UIImageJSMessagesBubble::stretchableImage(ui::Image::named(name), kSquareLeftCap, kTopCap);
}

}  // namespace

ui::ImageRef UIImageJSMessagesBubble::stretchableImage(const ui::ImageRef& image, double leftCapWidth,
                                                       double topCapHeight) {
  // The size is read just below, so a missing picture has to leave here; a named getter then hands
  // null on to its caller.
  if (!image) return nullptr;
  // One point stretches: the caps on the far sides are what is left of the picture.
  const ui::Size size = image->size();
  // A picture 50 wide with a left cap of 20 leaves 50 - 20 - 1 = 29 for the right cap. One no
  // wider than the left cap plus one point gets 0, not a negative inset.
  const double right = std::max(0.0, size.width - leftCapWidth - 1);
  const double bottom = std::max(0.0, size.height - topCapHeight - 1);
  // The insets go in as top, left, bottom, right, which is not the order of the parameters.
  return image->resizable({topCapHeight, leftCapWidth, bottom, right});
}

ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultIncoming() {
  return plain("discuss_box");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultIncomingSelected() {
  return plain("discuss_box_pressed.png");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultIncomingGreen() {
  return plain("bubble-default-incoming-green");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleSquareIncoming() {
  return square("bubble-square-incoming");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleSquareIncomingSelected() {
  return square("bubble-square-incoming-selected");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultOutgoing() {
  return plain("my_discuss_box");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultOutgoingSelected() {
  return plain("my_discuss_box_pressed.png");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleDefaultOutgoingGreen() {
  return plain("bubble-default-outgoing-green");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleSquareOutgoing() {
  return square("bubble-square-outgoing");
}
ui::ImageRef UIImageJSMessagesBubble::js_bubbleSquareOutgoingSelected() {
  return square("bubble-square-outgoing-selected");
}

ui::ImageRef UIImageJSMessagesBubble::js_makeStretchableDefaultIncoming(const ui::ImageRef& image) {
  return stretchableImage(image, kDefaultLeftCap, kTopCap);
}
ui::ImageRef UIImageJSMessagesBubble::js_makeStretchableDefaultOutgoing(const ui::ImageRef& image) {
  return stretchableImage(image, kDefaultLeftCap, kTopCap);
}
ui::ImageRef UIImageJSMessagesBubble::js_makeStretchableSquareIncoming(const ui::ImageRef& image) {
  return stretchableImage(image, kSquareLeftCap, kTopCap);
}
ui::ImageRef UIImageJSMessagesBubble::js_makeStretchableSquareOutgoing(const ui::ImageRef& image) {
  return stretchableImage(image, kSquareLeftCap, kTopCap);
}
