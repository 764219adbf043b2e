/*
 * Stacks a cell's layers: the background at the back, the selected background just below the
 * content, and the content view. Changes of the selected and highlighted flags, and of the
 * selected background itself, all go through refresh, which puts that view in or takes it out.
 * Layout then gives each layer the cell's full bounds.
 */
#include "platform/ui/CollectionViewCell.hpp"

namespace ui {

void CollectionViewCell::setUp() {
  contentView();
}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
  // Built on first use, so callers need not care whether setUp has run.
  if (!contentView_) {
    contentView_ = make<View>(bounds());
    contentView_->setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleHeight);
    addSubview(contentView_);
  }
  return contentView_;
}

void CollectionViewCell::setBackgroundView(ViewRef view) {
  if (view == backgroundView_) return;
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(ViewRef view) {
  if (view == selectedBackgroundView_) return;
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  // Shows the new view at once if the cell is already selected or highlighted.
  refresh();
}

void CollectionViewCell::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  refresh();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  refresh();
}

void CollectionViewCell::refresh() {
  if (selectedBackgroundView_) {
    bool shown = selected_ || highlighted_;
    // A view already in place stays there, as when a selected cell is also highlighted; it leaves
    // when both flags are off.
    if (shown && !selectedBackgroundView_->superview())
      insertSubviewBelow(selectedBackgroundView_, contentView().get());
    else if (!shown)
      selectedBackgroundView_->removeFromSuperview();
    setNeedsLayout();
  }
  setNeedsDisplay();
}

void CollectionViewCell::layoutSubviews() {
  contentView()->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

}  // namespace ui
