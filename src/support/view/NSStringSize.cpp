#include "src/support/view/NSStringSize.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TextMeasure.hpp"

namespace {

// A text view sets its text this far in from its sides and from its top and bottom.
constexpr double kTextViewPaddingX = 5, kTextViewPaddingY = 8;

}  // namespace

double NSStringSize::heightForTextContainerType(const std::string& text, int type, const ui::Font& font,
                                                double width) {
  if (type == 0) {
    auto label = std::make_shared<ui::Label>();
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setText(text);
    return label->sizeThatFits({width, std::numeric_limits<double>::max()}).height;
  }
  if (type == 1) {
    const double textWidth = std::max(1.0, width - 2 * kTextViewPaddingX);
    const double textHeight =
        text.empty() ? font.lineHeight() : ui::measureText(text, font, textWidth).height;
    return textHeight + 2 * kTextViewPaddingY;
  }
  return 0;
}
