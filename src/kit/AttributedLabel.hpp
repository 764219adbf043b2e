#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Label.hpp"

// A label whose colour, font and underline can be set on ranges of its text. The whole-text
// font and colour go on under the ranges; a new text starts over without ranges.
class AttributedLabel : public ui::Label {
 public:
  explicit AttributedLabel(const ui::Rect& frame = {});

  const std::optional<ui::AttributedString>& attString() const { return attString_; }

  void setText(const std::string& text);
  // No text at all: the styled text is dropped.
  void clearText();
  void setTextColor(const ui::Color& color);
  void setFont(const ui::Font& font);
  // A range is taken only when the start is not negative and the range lies inside the text
  // (in characters); otherwise nothing changes.
  void setColor(const ui::Color& color, int fromIndex, int length);
  void setFont(const ui::Font& font, int fromIndex, int length);
  // The underline style, as the numbers of ui::UnderlineStyle.
  void setStyle(int style, int fromIndex, int length);

 private:
  bool inside(int fromIndex, int length) const;
  void show();

  std::optional<ui::AttributedString> attString_;
};
