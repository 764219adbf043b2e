#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Observable.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// Read-only text. Its size is what the text measures in its font; it takes no touches.
class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  fnd::ChangeObservers<std::string>& textChanges() { return textChanges_; }
  // Text with runs of style; measured and drawn as one layout. Setting it sets text() to its
  // characters; setText drops it for plain text again; setFont and setTextColor apply to the
  // whole of it.
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  void setAttributedText(std::optional<AttributedString> text);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
  void setHighlightedTextColor(std::optional<Color> color);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return lines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreak_; }
  void setLineBreakMode(LineBreakMode mode);
  bool adjustsFontSizeToFitWidth = false;
  double minimumScaleFactor = 0;
  std::optional<Color> shadowColor;
  Size shadowOffset{0, -1};

  // A single line is measured without a width limit; more lines wrap at size.width.
  Size sizeThatFits(Size size) const override;
  // Where the text goes inside `bounds`: centred vertically, at most `lines` lines.
  virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
  // The size of the text (plain or attributed) at `width` (0: no limit) and `lines`.
  Size measure(double width, int lines, LineBreakMode mode) const;

 private:
  std::string text_;
  fnd::ChangeObservers<std::string> textChanges_;
  std::optional<AttributedString> attributed_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::black();
  std::optional<Color> highlightedTextColor_;
  TextAlignment alignment_ = TextAlignment::Left;
  LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
  int lines_ = 1;
  bool highlighted_ = false;
};

}  // namespace ui
