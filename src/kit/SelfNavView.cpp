/*
 * Hosts page views in a scroll view over its bounds; setUp must run before addViewInCointenView,
 * which uses contentView_.
 */
#include "src/kit/SelfNavView.hpp"

void SelfNavView::setUp() {
  contentView_ = ui::make<ui::ScrollView>(bounds());
  addSubview(contentView_);
}

void SelfNavView::addViewInCointenView(const ui::ViewRef& view, const ui::Rect& rect) {
  selevtView_ = view;
  if (!view || view->superview().get() == contentView_.get()) return;
  contentView_->addSubview(view);
  view->setFrame(rect);
}
