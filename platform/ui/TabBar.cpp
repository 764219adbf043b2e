/*
 * Keeps one button per item and copies the state of the items into the buttons. New items rebuild
 * the whole row, while a change in an item or in the selection only runs refresh over the existing
 * buttons. A tap is reported through onSelect and leaves the selection alone, so the owner has to
 * answer with setSelectedIndex for the bar to show it.
 */
#include "platform/ui/TabBar.hpp"

#include "platform/ui/TabBarButton.hpp"

namespace ui {

TabBar::TabBar(const Rect& frame) : View(frame) {
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  // The old items may live on elsewhere, so they are unhooked first; an item that is also in the
  // new list gets its callback back below.
  for (auto& item : items_) item->onChange = nullptr;
  items_ = std::move(items);
  std::weak_ptr<View> weak = weak_from_this();
  for (auto& item : items_)
    item->onChange = [weak] {
      if (auto self = std::static_pointer_cast<TabBar>(weak.lock())) self->refresh();
    };
  // With tab 4 selected, a new list of three items moves the selection to 0. A selection of -1
  // stays -1 even when items arrive.
  if (selected_ >= static_cast<int>(items_.size())) selected_ = items_.empty() ? -1 : 0;
  rebuild();
}

void TabBar::setSelectedIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size()) || index == selected_) return;
  selected_ = index;
  refresh();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
  return selected_ < 0 ? nullptr : items_[static_cast<std::size_t>(selected_)];
}

void TabBar::setBarTintColor(std::optional<Color> color) {
  if (color == barTint_) return;
  barTint_ = color;
  setNeedsDisplay();
}

void TabBar::setTranslucent(bool translucent) {
  if (translucent == translucent_) return;
  translucent_ = translucent;
  setNeedsDisplay();
  // The owner may size the content by the translucency, so the parent has to lay out again, not
  // just the bar.
  if (auto up = superview()) up->setNeedsLayout();
}

void TabBar::setBackgroundImage(ImageRef image) {
  if (image == background_) return;
  background_ = std::move(image);
  setNeedsDisplay();
}

std::shared_ptr<Button> TabBar::buttonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void TabBar::rebuild() {
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  std::weak_ptr<View> weak = weak_from_this();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<Button> button = make<TabBarButton>();
    int index = static_cast<int>(i);
    // The index is fixed when the button is made, which holds because a new item list makes new
    // buttons.
    button->addTarget(ControlEvent::TouchUpInside, [weak, index](Control&) {
      auto self = std::static_pointer_cast<TabBar>(weak.lock());
      if (self && self->onSelect) self->onSelect(index);
    });
    buttons_.push_back(button);
    addSubview(button);
  }
  refresh();
}

void TabBar::refresh() {
  for (std::size_t i = 0; i < items_.size() && i < buttons_.size(); ++i) {
    auto& item = items_[i];
    auto& b = buttons_[i];
    b->setTitle(item->title());
    b->setImage(item->image());
    // Without a selected picture the plain one is set for this state too, which also replaces a
    // selected picture taken away since the last refresh.
    b->setImage(item->selectedImage() ? item->selectedImage() : item->image(), ControlState::Selected);
    if (auto tab = std::dynamic_pointer_cast<TabBarButton>(b)) tab->titleOffset = item->titlePositionAdjustment();
    applyTitleColors(i);
    b->setSelected(static_cast<int>(i) == selected_);
  }
  setNeedsLayout();
}

void TabBar::layoutSubviews() {
  if (buttons_.empty()) return;
  double w = bounds().width() / static_cast<double>(buttons_.size());
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({w * static_cast<double>(i), 0, w, bounds().height()});
    if (i < items_.size()) applyTitleColors(i);  // the tint may have changed
  }
}

void TabBar::applyTitleColors(std::size_t index) {
  const auto& item = items_[index];
  auto& b = buttons_[index];
  b->setTitleColor(item->titleTextColor(ControlState::Normal).value_or(Color::gray()));
  b->setTitleColor(item->titleTextColor(ControlState::Selected).value_or(tintColor()), ControlState::Selected);
}

}  // namespace ui
