/*
 * Stores the tags or the colour and then calls display(), so a subclass redraws by overriding that
 * one method.
 */
#include "src/kit/TagListView.hpp"

void TagListView::setTags(const std::vector<std::string>& tags) {
  textArray_ = tags;
  display();
}

void TagListView::setLabelBackgroundColor(std::optional<ui::Color> color) {
  labelBackgroundColor_ = color;
  display();
}

void TagListView::touchedTag(const ui::Label& label) {
  if (auto d = tagDelegate.lock()) d->selectedTag(label.text());
}
