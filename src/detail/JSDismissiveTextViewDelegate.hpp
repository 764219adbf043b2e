#pragma once

#include "platform/ui/Geometry.hpp"

// What a dismissive text view tells about the keyboard; every call is optional.
class JSDismissiveTextViewDelegate {
 public:
  virtual ~JSDismissiveTextViewDelegate() = default;
  virtual void keyboardDidShow() {}
  virtual void keyboardDidScrollToPoint(ui::Point) {}
  virtual void keyboardWillBeDismissed() {}
  virtual void keyboardWillSnapBackToPoint(ui::Point) {}
};
