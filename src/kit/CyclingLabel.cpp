/*
 * Wraps a label in a clipping view and changes its text, with an upward push if asked.
 */
#include "src/kit/CyclingLabel.hpp"

void CyclingLabel::setUp() {
  // Clipping hides the text while the push carries it outside the bounds.
  setClipsToBounds(true);
  setBackgroundColor(ui::Color::clear());
  setOpaque(false);
  label_ = std::make_shared<ui::Label>(bounds());
  label_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  label_->setBackgroundColor(ui::Color::clear());
  addSubview(label_);
}

// Needs the label that setUp makes.
void CyclingLabel::setText(const std::string& text, bool animated) {
  if (animated) {
    ui::LayerAnimation push;
    push.type = "push";
    push.subtype = "fromTop";
    push.duration = kTransitionDuration;
    push.timing = "easeInEaseOut";
    label_->layer().addAnimation(push, "transition");
  }
  label_->setText(text);
}
