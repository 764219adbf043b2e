#pragma once

#include "platform/ui/Color.hpp"

// The thread's colours: a pale blue ground and a grey-blue for times.
class UIColorJSMessagesView {
 public:
  static ui::Color js_messagesBackgroundColor_iOS6() { return ui::Color::rgba(0.859, 0.886, 0.929); }
  static ui::Color js_messagesTimestampColor_iOS6() { return ui::Color::rgba(0.533, 0.573, 0.647); }
};
