#pragma once

#include "platform/ui/TextField.hpp"

// A maximum text length kept on a text field (under "kLimitTextLengthKey"): every editing
// change that makes the text longer cuts it back to its first `limit` characters.
class UITextFieldLimitLength {
 public:
  // The field must be held by a shared pointer. A second call replaces the limit.
  static void limitTextLength(ui::TextField& field, long limit);
  static void textFieldTextLengthLimit(ui::TextField& field);
};
