/*
 * Fills its bounds with a TagsView; setUp must run before setTags, which uses the view created
 * there.
 */
#include "src/kit/SearchView.hpp"

void SearchView::setUp() {
  dtag_ = ui::make<TagsView>(bounds());
  dtag_->tagDelegate = std::dynamic_pointer_cast<TagListViewDelegate>(viewController.lock());
  dtag_->setLabelBackgroundColor(ui::Color::clear());
  addSubview(dtag_);
}

void SearchView::setTags(const std::vector<std::string>& tags) {
  dtag_->setTags(tags);
}
