/*
 * Keeps one content view stretched over the cell, creating it on first use, and asks for a redraw
 * when the selected or highlighted flag really changes.
 */
#include "platform/ui/GridViewCell.hpp"

namespace ui {

void GridViewCell::setUp() {
  contentView();
}

const std::shared_ptr<View>& GridViewCell::contentView() {
  if (!contentView_) {
    contentView_ = make<View>(bounds());
    addSubview(contentView_);
  }
  return contentView_;
}

// The second argument is ignored here: the change is immediate.
void GridViewCell::setSelected(bool selected, bool) {
  if (selected == selected_) return;
  selected_ = selected;
  setNeedsDisplay();
}

void GridViewCell::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void GridViewCell::layoutSubviews() {
  contentView()->setFrame(bounds());
}

}  // namespace ui
