/*
 * Shows the top of a stack of navigation items as buttons and a title. Changes to the stack, the
 * title attributes or a displayed item lead to rebuild, which chooses the views and adds them to
 * the bar; layoutSubviews then positions them. Each item in the stack holds a reference to the
 * bar, through which its changes can be reported. The label and back button are created in setUp,
 * and rebuild does nothing until they exist.
 */
#include "platform/ui/NavigationBar.hpp"

#include <algorithm>

namespace ui {

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
  setAutoresizingMask(Autoresize::FlexibleWidth);
}

void NavigationBar::setUp() {
  titleLabel_ = make<Label>();
  titleLabel_->setFont(Font::boldSystem(17));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  backButton_ = make<Button>(Rect{}, ButtonType::System);
  // weak_from_this needs a shared owner, which does not exist yet in the constructor. The capture
  // is weak because the bar owns the button, and a strong one would form a cycle.
  std::weak_ptr<View> weak = weak_from_this();
  backButton_->addTarget(ControlEvent::TouchUpInside, [weak](Control&) {
    auto self = std::static_pointer_cast<NavigationBar>(weak.lock());
    if (self && self->onBack) self->onBack();
  });
  rebuild();
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool) {
  // Old items are detached before new ones are attached, so an item in both lists ends up pointing
  // to this bar.
  for (auto& item : items_) item->bar_.reset();
  items_ = std::move(items);
  auto self = std::static_pointer_cast<NavigationBar>(shared_from_this());
  for (auto& item : items_) item->bar_ = self;
  rebuild();
}

void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated) {
  if (!item) return;
  // The change is made on a copy because setItems needs the old list in items_ to detach its
  // items.
  auto items = items_;
  items.push_back(std::move(item));
  setItems(std::move(items), animated);
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool animated) {
  if (items_.empty()) return nullptr;
  auto items = items_;
  auto top = items.back();
  items.pop_back();
  setItems(std::move(items), animated);
  return top;
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
  return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
  // In [A, B, C] the back item is B, the one just under the top.
  return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::setBarTintColor(std::optional<Color> color) {
  if (color == barTint_) return;
  barTint_ = color;
  setNeedsDisplay();
}

void NavigationBar::setTranslucent(bool translucent) {
  if (translucent == translucent_) return;
  translucent_ = translucent;
  setNeedsDisplay();
  // The navigation controller starts its content below an opaque bar but underneath a translucent
  // one, so the parent has to lay out again.
  if (auto up = superview()) up->setNeedsLayout();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
  if (attributes == titleAttributes_) return;
  titleAttributes_ = attributes;
  rebuild();
}

void NavigationBar::setBackgroundImage(ImageRef image) {
  if (image == background_) return;
  background_ = std::move(image);
  setNeedsDisplay();
}

void NavigationBar::setShadowImage(ImageRef image) {
  if (image == shadow_) return;
  shadow_ = std::move(image);
  setNeedsDisplay();
}

void NavigationBar::itemDidChange(const NavigationItem* item) {
  // The item under the top counts too, since it supplies the back button's title; deeper items do
  // not show.
  if (item == topItem().get() || item == backItem().get()) rebuild();
}

void NavigationBar::rebuild() {
  if (!titleLabel_) return;  // before setUp
  // A view that has meanwhile moved to another parent is left where it is.
  for (auto& v : shown_)
    if (v->superview().get() == this) v->removeFromSuperview();
  shown_.clear();
  left_.clear();
  right_.clear();
  titleView_.reset();
  auto top = topItem();
  if (!top) {
    setNeedsLayout();
    return;
  }
  for (auto& item : top->leftBarButtonItems()) left_.push_back(item->view());
  // Left items of the top item's own take the place of the back button.
  if (left_.empty() && !top->hidesBackButton()) {
    if (auto back = backItem()) {
      // A custom back item supplies both title and image; otherwise the previous item's title is
      // used and any earlier image is cleared.
      auto custom = back->backBarButtonItem();
      std::string title = custom ? custom->title() : back->title();
      backButton_->setTitle(title.empty() ? "Back" : title);
      backButton_->setImage(custom ? custom->image() : nullptr);
      backButton_->sizeToFit();
      left_.push_back(backButton_);
    }
  }
  for (auto& item : top->rightBarButtonItems()) right_.push_back(item->view());
  if (top->titleView()) {
    titleView_ = top->titleView();
  } else {
    titleLabel_->setText(top->title());
    // The defaults are applied on each rebuild, so clearing an attribute brings back the standard
    // look.
    titleLabel_->setFont(titleAttributes_.font.value_or(Font::boldSystem(17)));
    titleLabel_->setTextColor(titleAttributes_.color.value_or(Color::black()));
    titleView_ = titleLabel_;
  }
  for (auto* group : {&left_, &right_})
    for (auto& v : *group) shown_.push_back(v);
  shown_.push_back(titleView_);
  for (auto& v : shown_) addSubview(v);
  setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
  double w = bounds().width(), h = bounds().height();
  auto place = [&](const ViewRef& v, double x) {
    Size s = v->frame().size;
    v->setFrame({x, (h - s.height) / 2, s.width, s.height});
    return s.width;
  };
  double leftEdge = kMargin;
  for (auto& v : left_) leftEdge += place(v, leftEdge) + kMargin;
  double rightEdge = w - kMargin;
  // Right items are placed from the edge inwards, the first one outermost. In a bar 320 wide, a
  // button 50 wide starts at 320 - 8 - 50 = 262, and the next one must end at 254.
  for (auto& v : right_) {
    rightEdge -= v->frame().width();
    place(v, rightEdge);
    rightEdge -= kMargin;
  }
  if (!titleView_) return;
  // Only the bar's own label is sized to its text here; a custom title view keeps the size it came
  // with, apart from the width cap below.
  if (titleView_ == titleLabel_) {
    Size s = titleLabel_->sizeThatFits({w, h});
    titleLabel_->setFrame({0, 0, s.width, h});
  }
  // Centred on the bar, pushed aside by the buttons when they leave too little room.
  double tw = std::min(titleView_->frame().width(), std::max(0.0, rightEdge - leftEdge));
  // With a width of 320, edges at 100 and 312 and a title 200 wide, centring gives 60, which is
  // pushed to 100. The inner max keeps the clamp's limits in order when the buttons leave no room.
  double x = std::clamp((w - tw) / 2, leftEdge, std::max(leftEdge, rightEdge - tw));
  double th = titleView_->frame().height();
  titleView_->setFrame({x, (h - th) / 2, tw, th});
}

}  // namespace ui
