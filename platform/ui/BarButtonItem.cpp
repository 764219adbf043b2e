/*
 * Holds the settings of a bar item and mirrors them into a button that is built when view() is
 * first asked for it. Setters store the new value and call refresh(), which copies all settings to
 * the button and sizes it. An item with a custom view hands that out instead and never builds a
 * button.
 */
#include "platform/ui/BarButtonItem.hpp"

#include <algorithm>

namespace ui {

BarButtonItem::BarButtonItem(const std::string& title, BarButtonItemStyle style, Action action)
    : action(std::move(action)), title_(title), style_(style) {}

BarButtonItem::BarButtonItem(ImageRef image, BarButtonItemStyle style, Action action)
    : action(std::move(action)), image_(std::move(image)), style_(style) {}

BarButtonItem::BarButtonItem(ViewRef customView) : customView_(std::move(customView)) {}

void BarButtonItem::setTitle(const std::string& title) {
  if (title == title_) return;
  title_ = title;
  refresh();
}

void BarButtonItem::setImage(ImageRef image) {
  if (image == image_) return;
  image_ = std::move(image);
  refresh();
}

void BarButtonItem::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  refresh();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
  if (color == tint_) return;
  tint_ = color;
  refresh();
}

ViewRef BarButtonItem::view() {
  if (customView_) return customView_;
  if (!button_) {
    button_ = make<Button>(Rect{}, ButtonType::System);
    // The item owns the button, so a strong reference in the button's handler would keep both
    // alive forever.
    std::weak_ptr<BarButtonItem> weak = weak_from_this();
    button_->addTarget(ControlEvent::TouchUpInside, [weak](Control&) {
      auto self = weak.lock();
      if (!self || !self->action) return;
      auto act = self->action;  // the action may replace the item's action
      act(*self);
    });
    refresh();
  }
  return button_;
}

void BarButtonItem::refresh() {
  // Before view() has built the button there is nothing to update; the stored values are applied
  // when it does.
  if (!button_) return;
  button_->setTitle(title_);
  button_->setImage(image_);
  button_->setEnabled(enabled_);
  if (tint_ != button_->ownTintColor()) button_->setTintColor(tint_);
  if (style_ == BarButtonItemStyle::Done) button_->titleLabel()->setFont(Font::boldSystem(17));
  Size s = button_->sizeThatFits({});
  // A positive width replaces the fitted one, but 30 is the minimum: a fitted 18 gives 30, a set
  // width of 50 gives 50. The origin is kept, so the bar's placement survives a refresh.
  button_->setFrame({button_->frame().origin, {std::max(width > 0 ? width : s.width, 30.0), 30}});
}

}  // namespace ui
