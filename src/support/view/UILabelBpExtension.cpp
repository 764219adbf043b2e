/*
 * Has the label measure itself at its frame's width.
 */
#include "src/support/view/UILabelBpExtension.hpp"

#include <limits>

ui::Size UILabelBpExtension::sizeFitsWidth(const ui::Label& label) {
  return label.sizeThatFits({label.frame().width(), std::numeric_limits<double>::max()});
}
