#pragma once

#include <memory>

#include "platform/ui/Button.hpp"

// The thread's send button: "发送" in white bold 16 points on the stretchable "send" ground.
class UIButtonJSMessagesView {
 public:
  static std::shared_ptr<ui::Button> js_defaultSendButton_iOS6();
};
