/*
 * Measures a text by filling a temporary label or text view and asking for its size at the given
 * width with practically unlimited height. The container type matters because the two may lay out
 * the same text differently.
 */
#include "src/support/view/NSStringSize.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/ui/Label.hpp"
#include "platform/ui/TextView.hpp"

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
    auto view = std::make_shared<ui::TextView>();
    view->setFont(font);
    view->setText(text);
    return view->sizeThatFits({width, std::numeric_limits<double>::max()}).height;
  }
  return 0;
}
