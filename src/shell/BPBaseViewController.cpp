/*
 * Greys the background on loading and leaves the check for an empty view until the screen appears,
 * so views that a subclass adds in its viewDidLoad count as content.
 */
#include "src/shell/BPBaseViewController.hpp"

void BPBaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgba(0.882, 0.882, 0.882, 1.0));
}

void BPBaseViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  setupDevelopTag();
}

void BPBaseViewController::setupDevelopTag() {
  const auto& v = view();
  // The screen can appear many times; a label made earlier is kept.
  if (devTagLabel_ || !v->subviews().empty()) return;
  devTagLabel_ = std::make_shared<ui::Label>(v->bounds());
  devTagLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  devTagLabel_->setTextAlignment(ui::TextAlignment::Center);
  devTagLabel_->setTextColor(ui::Color::gray());
  devTagLabel_->setFont(ui::Font::system(20));
  devTagLabel_->setText(kDevelopText);
  v->addSubview(devTagLabel_);
}
