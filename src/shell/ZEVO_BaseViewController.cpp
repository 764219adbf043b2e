/*
 * Lays out the screen's white base view and manages the two temporary views above it, the loading
 * veil and a tagged placeholder. refreshView clears both, so it can end a load whether or not
 * either is showing.
 */
#include "src/shell/ZEVO_BaseViewController.hpp"

ZEVO_BaseViewController::ZEVO_BaseViewController() : needReloadData_(true) {}

ZEVO_BaseViewController::ZEVO_BaseViewController(FromNib) {}

void ZEVO_BaseViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto& v = view();
  ui::Rect bounds = v->bounds();
  // The frame shrinks before the base view is made from the new bounds: a height of 568 becomes
  // 524 for both.
  v->setFrame({0, 0, bounds.width(), bounds.height() - kNavigationBarRoom});
  baseView_ = std::make_shared<ui::View>(v->bounds());
  baseView_->setBackgroundColor(ui::Color::white());
  // The base view exists either way, but it joins the screen only while canAddBaseView_ is false.
  if (!canAddBaseView_) v->addSubview(baseView_);
}

void ZEVO_BaseViewController::showLoadingView() {
  const auto& v = view();
  if (loadingView_ && loadingView_->superview() == v) {
    // A second call while one shows: keep the one shown rather than stack another veil
    // above it that nothing would ever take away.
    v->bringSubviewToFront(loadingView_.get());
    loadingView_->startAnimating();
    return;
  }
  if (loadingView_) loadingView_->removeFromSuperview();
  loadingView_ = ui::make<LoadingView>(v->bounds());
  loadingView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  v->addSubview(loadingView_);
  loadingView_->startAnimating();
}

void ZEVO_BaseViewController::DataDidLoaded() {
  if (!loadingView_) return;
  loadingView_->stopAnimating();
  loadingView_->removeFromSuperview();
  loadingView_.reset();
}

void ZEVO_BaseViewController::refreshView() {
  if (isViewLoaded()) {
    // A tag search can return the searched view itself, which must not be removed.
    if (auto placeholder = view()->viewWithTag(kPlaceholderViewTag); placeholder && placeholder != view())
      placeholder->removeFromSuperview();
  }
  DataDidLoaded();
}
