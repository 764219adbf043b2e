#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"

namespace ui {

enum class UnderlineStyle { None = 0, Single = 1, Thick = 2, Double = 9 };

// Text with runs of style: a base font and colour for the whole, and ranges of characters
// (Unicode code points) with their own font, colour, underline or strike-through. A later
// run wins over an earlier one where they overlap.
class AttributedString {
 public:
  struct Run {
    std::size_t start = 0, length = 0;  // characters
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<UnderlineStyle> underline;
    std::optional<bool> strikethrough;
    bool operator==(const Run&) const = default;
  };

  AttributedString() = default;
  explicit AttributedString(std::string text, Font font = Font::system(17), Color color = Color::black());

  const std::string& text() const { return text_; }
  std::size_t length() const { return length_; }
  bool empty() const { return text_.empty(); }
  const Font& font() const { return font_; }
  const Color& color() const { return color_; }
  const std::vector<Run>& runs() const { return runs_; }

  // The whole text: the base style, and every run of that attribute dropped.
  void setFont(const Font& font);
  void setColor(const Color& color);
  // A range is taken only when it lies inside the text (start within it, start + length not
  // past its end, length above 0); otherwise nothing changes and the answer is false.
  bool setFont(const Font& font, std::size_t start, std::size_t length);
  bool setColor(const Color& color, std::size_t start, std::size_t length);
  bool setUnderline(UnderlineStyle style, std::size_t start, std::size_t length);
  bool setStrikethrough(bool on, std::size_t start, std::size_t length);

  // The style at one character, as drawn.
  Font fontAt(std::size_t index) const;
  Color colorAt(std::size_t index) const;
  UnderlineStyle underlineAt(std::size_t index) const;
  bool strikethroughAt(std::size_t index) const;

  bool operator==(const AttributedString&) const = default;

 private:
  bool inside(std::size_t start, std::size_t length) const;
  Run* addRun(std::size_t start, std::size_t length);

  std::string text_;
  std::size_t length_ = 0;
  Font font_ = Font::system(17);
  Color color_ = Color::black();
  std::vector<Run> runs_;
};

}  // namespace ui
