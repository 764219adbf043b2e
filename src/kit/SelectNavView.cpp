/*
 * Lays out a row of titles around a chosen one and moves the choice by tap or swipe. Gestures go
 * through handleGusture, which updates selectIndex_ and calls moveTo; setSelectIndex takes the
 * same path without telling the delegate. selectIndex_ is the wanted choice and curIndex_ the one
 * last laid out. setUp must run first, because the labels live in inner_.
 */
#include "src/kit/SelectNavView.hpp"

#include <algorithm>

#include "platform/ui/SwipeGestureRecognizer.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Utf8.hpp"

namespace {
const ui::Color kTitleGrey = ui::Color::rgba(0.267, 0.267, 0.267, 1);
}

void SelectNavView::setUp() {
  setBackgroundColor(ui::Color::clear());
  setOpaque(false);
  inner_ = std::make_shared<ui::View>(bounds());
  inner_->setClipsToBounds(true);
  inner_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  // As a mask only the colours' opacity counts: titles fade over the first and last tenth of the
  // width.
  fade_ = ui::Layer::make<ui::GradientLayer>();
  fade_->colors = {ui::Color::clear(), ui::Color::white(), ui::Color::white(), ui::Color::clear()};
  fade_->locations = {0, 0.1, 0.9, 1};
  fade_->startPoint = {0, 0.5};
  fade_->endPoint = {1, 0.5};
  fade_->frame = inner_->bounds();
  inner_->layer().mask = fade_;
  addSubview(inner_);

  std::weak_ptr<SelectNavView> weak = std::static_pointer_cast<SelectNavView>(shared_from_this());
  // One handler serves the three recognizers; handleGusture tells them apart by type.
  auto handler = [weak](ui::GestureRecognizer& g) {
    if (auto self = weak.lock()) self->handleGusture(g);
  };
  addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(handler));
  auto right = std::make_shared<ui::SwipeGestureRecognizer>(handler);
  right->direction = ui::SwipeGestureRecognizer::Direction::Right;
  addGestureRecognizer(right);
  auto left = std::make_shared<ui::SwipeGestureRecognizer>(handler);
  left->direction = ui::SwipeGestureRecognizer::Direction::Left;
  addGestureRecognizer(left);

  setTitleArray({"首页", "直播", "频道", "专题"});
}

void SelectNavView::layoutSubviews() {
  // A mask layer does not resize with its view, so its frame is copied again at each layout.
  fade_->frame = inner_->bounds();
}

void SelectNavView::setTitleArray(const std::vector<std::string>& titles) {
  titles_ = titles;
  rebuild();
}

void SelectNavView::rebuild() {
  for (auto& label : letters_) label->removeFromSuperview();
  letters_.clear();
  for (const auto& title : titles_) {
    // The width is for full size: two characters at size 20 give 40, and smaller titles are shrunk
    // by their transform.
    const double width = size * static_cast<double>(ui::utf8::length(title));
    auto label = std::make_shared<ui::Label>(ui::Rect{0, 0, width, bounds().height()});
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(title);
    inner_->addSubview(label);
    letters_.push_back(label);
  }
  // The choice survives a change of titles, as curIndex_ is not reset.
  layoutLetters(curIndex_);
}

// Titles stand one step apart, the chosen one in the middle; a step is the chosen title's
// half plus a small title's half of a two-character title.
void SelectNavView::layoutLetters(int chosen) {
  // With size 20 and zscale 0.75 the step is 35: 20 for half the chosen title plus 15 for half a
  // small one.
  const double step = size * (1 + zscale);
  const double mid = bounds().width() / 2;
  for (int i = 0; i < static_cast<int>(letters_.size()); ++i) {
    auto& label = *letters_[i];
    const bool isChosen = i == chosen;
    label.setFont(isChosen ? ui::Font::boldSystem(size) : ui::Font::system(size));
    label.setTextColor(kTitleGrey);
    if (isChosen) {
      label.shadowColor = ui::Color::fromWhite(0, 0.3);
      label.shadowOffset = {1, 1};
    } else {
      // Labels are reused between moves, so the shadow of the title chosen before must be taken
      // off.
      label.shadowColor.reset();
    }
    const double scale = isChosen ? 1 : zscale;
    label.setTransform(ui::Transform::scale(scale, scale));
    const double y = bounds().height() / 2 + (isChosen ? 0 : kSideDrop);
    // In a strip 320 wide with title 1 chosen, the centres of titles 0 to 3 are 125, 160, 195 and
    // 230.
    label.setCenter({mid + (i - chosen) * step, y});
  }
}

void SelectNavView::moveTo(int index, bool tellDelegate) {
  ui::View::animate(kMoveTime, [this, index] { layoutLetters(index); });
  curIndex_ = index;
  if (!tellDelegate) return;
  // Reports selectIndex_, not the argument, so the caller must set it before asking for a report.
  if (auto d = selectNavDelegate.lock()) d->didEndSelectNav(selectIndex_);
}

void SelectNavView::setSelectIndex(int index) {
  selectIndex_ = index;
  if (index != curIndex_) moveTo(index, false);
}

void SelectNavView::handleGusture(ui::GestureRecognizer& recognizer) {
  int next = selectIndex_;
  if (auto swipe = dynamic_cast<ui::SwipeGestureRecognizer*>(&recognizer)) {
    // Swiping left pulls the next title into the middle.
    next += swipe->direction == ui::SwipeGestureRecognizer::Direction::Left ? 1 : -1;
  } else if (selectIndex_ >= 0 && selectIndex_ < static_cast<int>(letters_.size())) {
    const double x = recognizer.locationIn(inner_.get()).x;
    const ui::Rect chosen = letters_[selectIndex_]->frame();
    // A tap within 5 points of the chosen title keeps the choice. With that title from 140 to 180,
    // x 190 goes one on and x 183 stays; a tap far out also moves by one.
    if (x > chosen.maxX() + 5)
      ++next;
    else if (x < chosen.minX() - 5)
      --next;
  }
  // The inner max keeps the upper bound at 0 for an empty strip, since clamp needs its bounds in
  // order.
  selectIndex_ = std::clamp(next, 0, std::max(0, count() - 1));
  moveTo(selectIndex_, true);
}
