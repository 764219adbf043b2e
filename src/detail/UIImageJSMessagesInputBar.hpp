#pragma once

#include "platform/ui/Image.hpp"

// The input bar's ground ("input-bar", caps 19, 3, 19, 3) and the field drawn over the text
// ("input-field", caps 20, 12, 18, 18), stretchable.
class UIImageJSMessagesInputBar {
 public:
  static ui::ImageRef js_inputBar_iOS6();
  static ui::ImageRef js_inputField_iOS6();
};
