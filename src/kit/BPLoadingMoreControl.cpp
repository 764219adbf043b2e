/*
 * Watches the scroll view it is added to and starts a load when the user scrolls past the end of
 * the content. One observer follows the offset for this trigger, the other follows the inset to
 * learn the owner's base value. layoutSubviews writes that base, plus the control's height when
 * needed, back to the scroll view. While isRefreshing_ is set no further load starts, so the owner
 * has to end each one.
 */
#include "src/kit/BPLoadingMoreControl.hpp"

BPLoadingMoreControl::BPLoadingMoreControl() = default;

BPLoadingMoreControl::~BPLoadingMoreControl() {
  stopObserving();
}

void BPLoadingMoreControl::setUp() {
  ui::Control::setUp();
  setHidden(true);
  activityIndicatorView_ = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
  // The whole control is hidden between loads, so the spinner needs no hiding of its own.
  activityIndicatorView_->setHidesWhenStopped(false);
  activityIndicatorView_->setCenter({bounds().size.width / 2, bounds().size.height / 2});
  addSubview(activityIndicatorView_);
  textLabel_ = ui::make<ui::Label>();
  textLabel_->setBackgroundColor(ui::Color::clear());
  textLabel_->setFont(ui::Font::system(14));
  textLabel_->setTextColor(ui::Color::darkGray());
  textLabel_->setTextAlignment(ui::TextAlignment::Left);
  addSubview(textLabel_);
}

void BPLoadingMoreControl::stopObserving() {
  if (auto sv = scrollView_.lock()) {
    if (offsetToken_) sv->contentOffsetChanges().remove(offsetToken_);
    if (insetToken_) sv->contentInsetChanges().remove(insetToken_);
  }
  // Zero stands for not observing, which willMoveToSuperview tests; the tokens are cleared even
  // when the scroll view is already gone.
  offsetToken_ = insetToken_ = 0;
}

void BPLoadingMoreControl::willMoveToSuperview(ui::View* newSuperview) {
  if (!newSuperview) {
    stopObserving();
    return;
  }
  auto* scroll = dynamic_cast<ui::ScrollView*>(newSuperview);
  if (!scroll) return;
  // Added again to the same scroll view (its owner keeps it on top): keep watching as before.
  if (scroll == scrollView_.lock().get() && offsetToken_) return;
  stopObserving();
  auto sv = std::static_pointer_cast<ui::ScrollView>(scroll->shared_from_this());
  scrollView_ = sv;
  originContentInset_ = sv->contentInset();
  std::weak_ptr<ui::View> weak = weak_from_this();
  offsetToken_ = sv->contentOffsetChanges().add([weak](const ui::Point&, const ui::Point& now) {
    if (auto self = weak.lock()) static_cast<BPLoadingMoreControl&>(*self).offsetChanged(now);
  });
  insetToken_ = sv->contentInsetChanges().add([weak](const ui::EdgeInsets&, const ui::EdgeInsets& now) {
    if (auto self = weak.lock()) {
      auto& control = static_cast<BPLoadingMoreControl&>(*self);
      // The owner's own changes become the new base.
      if (!control.ignoreContentInset_) control.originContentInset_ = now;
    }
  });
}

void BPLoadingMoreControl::layoutSubviews() {
  const double w = bounds().size.width;
  const ui::Size spinner = activityIndicatorView_->sizeThatFits({kHeight, kHeight});
  const ui::Size label = textLabel_->sizeThatFits({w - kHeight, kHeight});
  activityIndicatorView_->setBounds({{0, 0}, spinner});
  textLabel_->setBounds({{0, 0}, label});
  const double midX = w / 2;
  const double midY = bounds().size.height / 2;
  // Spinner, a gap of 5 and label are centred as one group. With width 320, spinner 20 and label
  // 100 the group is 125 wide: the spinner's centre is at 107.5 and the label's at 172.5.
  activityIndicatorView_->setCenter({midX - (label.width + spinner.width + 5) / 2 + spinner.width / 2, midY});
  textLabel_->setCenter({midX + (spinner.width + 5) / 2, midY});

  // Starting from the base each time keeps the extra from piling up: a base bottom of 10 becomes
  // 54, however often layout runs.
  ui::EdgeInsets inset = originContentInset_;
  if (hasMore_ || !isHidden()) inset.bottom += kHeight;
  setContentInsets(inset);
}

void BPLoadingMoreControl::setContentInsets(const ui::EdgeInsets& insets) {
  auto sv = scrollView();
  if (!sv) return;
  // Without the flag the inset observer would take the control's own 44 points for the owner's
  // base.
  ignoreContentInset_ = true;
  sv->setContentInset(insets);
  ignoreContentInset_ = false;
}

void BPLoadingMoreControl::offsetChanged(ui::Point offset) {
  auto sv = scrollView();
  if (!sv) return;
  const ui::Size b = sv->bounds().size;
  const double c = sv->contentSize().height;
  // With a view 480 high and content of 1000, offset 520 just reaches the end and does nothing;
  // 521 goes on.
  if (b.height + offset.y <= c) return;
  // An offset set by code, with no touch or momentum behind it, starts no load.
  if (!(sv->isDecelerating() || sv->isDragging() || sv->isTracking())) return;
  if (!hasMore_ || isRefreshing_) return;
  setFrame({0, c, b.width, kHeight});
  setNeedsLayout();
  beginRefreshing();
  // Set before the event goes out, so a handler that calls endRefreshing at once leaves it false.
  isRefreshing_ = true;
  sendActionsForControlEvents(ui::ControlEvent::ValueChanged);
}

// Only shows the spinner; marking the load and sending ValueChanged are left to offsetChanged.
void BPLoadingMoreControl::beginRefreshing() {
  setHidden(false);
  activityIndicatorView_->startAnimating();
}

void BPLoadingMoreControl::endRefreshing() {
  isRefreshing_ = false;
  activityIndicatorView_->stopAnimating();
  setHidden(true);
  // Layout is what writes the inset, so it is forced here to drop the extra space at once when no
  // more pages exist.
  setNeedsLayout();
  layoutIfNeeded();
}

void BPLoadingMoreControl::setHasMore(bool hasMore) {
  if (hasMore == hasMore_) return;
  hasMore_ = hasMore;
  setNeedsLayout();
  layoutIfNeeded();
}

void BPLoadingMoreControl::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  textLabel_->setText(text);
  setNeedsLayout();
  layoutIfNeeded();
}

void BPLoadingMoreControl::setColor(const ui::Color& color) {
  if (color_ && *color_ == color) return;
  color_ = color;
  activityIndicatorView_->setTintColor(color);
  textLabel_->setTextColor(color);
}
