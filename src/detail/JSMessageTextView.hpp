#pragma once

#include "src/detail/JSDismissiveTextView.hpp"

// The comment field: white, scrolling, sent with the keyboard's Send key, showing the
// placeholder as its text until the user begins.
class JSMessageTextView : public JSDismissiveTextView {
 public:
  static constexpr const char* kPlaceholder = "点击输入您的评论......";

  explicit JSMessageTextView(const ui::Rect& frame = {});
};
