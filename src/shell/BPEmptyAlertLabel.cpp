/*
 * Styles the note once in the constructor, then puts it on a screen or takes it off. The tag set
 * here is what both methods search for.
 */
#include "src/shell/BPEmptyAlertLabel.hpp"

BPEmptyAlertLabel::BPEmptyAlertLabel(const std::string& title) {
  setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  setTextAlignment(ui::TextAlignment::Center);
  setTextColor(ui::Color::gray());
  setFont(ui::Font::system(20));
  layer().zPosition = kZPosition;
  setTag(kTag);
  setText(title);
  sizeToFit();
}

bool BPEmptyAlertLabel::showOnViewController(ui::ViewController* screen) {
  if (!screen) return false;
  const auto& v = screen->view();
  if (v->viewWithTag(kTag)) return false;
  // Replaces the size that sizeToFit gave, so the text is centred over the whole view.
  setFrame(v->bounds());
  setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  // shared_from_this needs the label to be owned by a shared_ptr already.
  v->insertSubview(shared_from_this(), 0);
  return true;
}

bool BPEmptyAlertLabel::removeFromViewController(ui::ViewController* screen) {
  if (!screen || !screen->view()->viewWithTag(kTag)) return false;
  removeFromSuperview();
  return true;
}
