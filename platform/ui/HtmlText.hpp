#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A page reduced to what a reader needs: headings and paragraphs of plain text, in order.
// Tags are dropped, character references decoded and runs of white space made one space; a
// line break inside a paragraph stays as "\n". Nothing of the head, scripts or styles shows.
struct HtmlBlock {
  int heading = 0;  // 1 to 6 for a heading, 0 for a paragraph
  std::string text;
  bool operator==(const HtmlBlock&) const = default;
};

std::vector<HtmlBlock> readableBlocks(std::string_view html);

// The text of the page's first title element, read as a paragraph is (references decoded,
// white space folded); empty when there is none.
std::string pageTitle(std::string_view html);

}  // namespace ui
