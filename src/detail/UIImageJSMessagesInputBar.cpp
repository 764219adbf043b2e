/*
 * Loads the input bar pictures by name and makes them resizable with fixed caps, given as top,
 * left, bottom, right; a null picture stays null.
 */
#include "src/detail/UIImageJSMessagesInputBar.hpp"

namespace {

ui::ImageRef stretched(const char* name, const ui::EdgeInsets& caps) {
  auto image = ui::Image::named(name);
  return image ? image->resizable(caps) : nullptr;
}

}  // namespace

ui::ImageRef UIImageJSMessagesInputBar::js_inputBar_iOS6() {
  return stretched("input-bar", {19, 3, 19, 3});
}

ui::ImageRef UIImageJSMessagesInputBar::js_inputField_iOS6() {
  return stretched("input-field", {20, 12, 18, 18});
}
