/*
 * Holds what one screen shows in a navigation bar and tells the bar showing it when any of that
 * changes. Each setter stores its value and ends in changed(), which hands the item to the bar.
 * The link to the bar is weak, so the item doesn't keep it alive, and without a bar a change is
 * just stored.
 */
#include "platform/ui/NavigationItem.hpp"

#include "platform/ui/NavigationBar.hpp"

namespace ui {

void NavigationItem::changed() {
  if (auto bar = bar_.lock()) bar->itemDidChange(this);
}

void NavigationItem::setTitle(const std::string& title) {
  // An equal title returns early, so the bar gets no needless update.
  if (title == title_) return;
  title_ = title;
  changed();
}

void NavigationItem::setTitleView(ViewRef view) {
  if (view == titleView_) return;
  titleView_ = std::move(view);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return left_.empty() ? nullptr : left_.front();
}

// Wraps the item in a list of one for the plural setter; null gives an empty list, which removes
// the left items.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
  left_ = std::move(items);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
  if (hides == hidesBack_) return;
  hidesBack_ = hides;
  changed();
}

}  // namespace ui
