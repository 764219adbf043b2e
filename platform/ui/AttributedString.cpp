/*
 * Stores styling as a list of runs in the order they were set, without merging or splitting them.
 * Each setter for a range checks it and appends a run carrying one attribute; the lookups search
 * the list from the back and fall back to the base style. Positions count code points, not bytes,
 * so length_ is taken from the UTF-8 text once, at construction.
 */
#include "platform/ui/AttributedString.hpp"

#include <algorithm>

#include "platform/ui/Utf8.hpp"

namespace ui {

// length_ is counted from text_, not from the moved-from parameter; this relies on text_ being
// declared before length_.
AttributedString::AttributedString(std::string text, Font font, Color color)
    : text_(std::move(text)), length_(utf8::length(text_)), font_(std::move(font)), color_(color) {}

void AttributedString::setFont(const Font& font) {
  font_ = font;
  // Only the font is cleared; a run that sets another attribute keeps it.
  for (Run& r : runs_) r.font.reset();
}

void AttributedString::setColor(const Color& color) {
  color_ = color;
  for (Run& r : runs_) r.color.reset();
}

bool AttributedString::inside(std::size_t start, std::size_t length) const {
  // Subtracting avoids the overflow that start + length could cause, and start < length_ keeps the
  // subtraction from wrapping. In a text of 5, start 3 takes length 2 but not 3.
  return length > 0 && start < length_ && length <= length_ - start;
}

// The pointer is good only until the next run is added, as the vector may move its elements.
AttributedString::Run* AttributedString::addRun(std::size_t start, std::size_t length) {
  if (!inside(start, length)) return nullptr;
  Run& run = runs_.emplace_back();
  run.start = start;
  run.length = length;
  return &run;
}

bool AttributedString::setFont(const Font& font, std::size_t start, std::size_t length) {
  Run* r = addRun(start, length);
  if (r) r->font = font;
  return r;
}

bool AttributedString::setColor(const Color& color, std::size_t start, std::size_t length) {
  Run* r = addRun(start, length);
  if (r) r->color = color;
  return r;
}

bool AttributedString::setUnderline(UnderlineStyle style, std::size_t start, std::size_t length) {
  Run* r = addRun(start, length);
  if (r) r->underline = style;
  return r;
}

bool AttributedString::setStrikethrough(bool on, std::size_t start, std::size_t length) {
  Run* r = addRun(start, length);
  // Turning it off is stored as a value too, so a later false hides an earlier true over the same
  // characters.
  if (r) r->strikethrough = on;
  return r;
}

namespace {

// The last run covering `index` that sets the attribute, or the base value.
template <typename T, typename Member>
T lastAt(const std::vector<AttributedString::Run>& runs, std::size_t index, Member member, T base) {
  // With red on 0 to 4 and then blue on 2 to 3, index 3 finds blue first and index 1 falls through
  // to red. Runs that leave the attribute unset are passed over.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if (index >= it->start && index - it->start < it->length && ((*it).*member)) return *((*it).*member);
  return base;
}

}  // namespace

Font AttributedString::fontAt(std::size_t i) const {
  return lastAt(runs_, i, &Run::font, font_);
}

Color AttributedString::colorAt(std::size_t i) const {
  return lastAt(runs_, i, &Run::color, color_);
}

UnderlineStyle AttributedString::underlineAt(std::size_t i) const {
  return lastAt(runs_, i, &Run::underline, UnderlineStyle::None);
}

bool AttributedString::strikethroughAt(std::size_t i) const {
  return lastAt(runs_, i, &Run::strikethrough, false);
}

}  // namespace ui
