/*
 * Lays titles side by side in a scroll view and keeps one current, marked by a line beneath it or
 * by highlighted text depending on style_. setUp has to run first, because it creates the content
 * view and the items. itemFrames_ and items_ run in parallel by index: the frames serve
 * hit-testing and line placement, the items hold the labels. A tap goes through doTap and
 * selectIndex to transformAction, which tells the listener. moveIndexWithProgress instead slides
 * the line for a pager, and may move currentIndex_ without telling anyone.
 */
#include "src/kit/XTSegmentControl.hpp"

#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/TextMeasure.hpp"

XTSegmentControlItem::XTSegmentControlItem(const ui::Rect& frame, const std::string& title)
    : ui::View(frame), title_(title) {}

void XTSegmentControlItem::setUp() {
  setBackgroundColor(ui::Color::clear());
  const ui::Rect b = bounds();
  // The inset on both sides is the padding initItemsWithTitleArray added to the measured width, so
  // the label is left with just the text's width.
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect{
      XTSegmentControl::kTitlePadding, 0, b.width() - 2 * XTSegmentControl::kTitlePadding, b.height()});
  titleLabel_->setFont(XTSegmentControl::titleFont());
  titleLabel_->setBackgroundColor(ui::Color::clear());
  titleLabel_->setText(title_);
  addSubview(titleLabel_);
}

XTSegmentControl::XTSegmentControl(const ui::Rect& frame, std::vector<std::string> titles, int style)
    : ui::View(frame), titles_(std::move(titles)), style_(style) {}

void XTSegmentControl::setUp() {
  const ui::Rect b = bounds();
  contentView_ = ui::make<ui::ScrollView>(b);
  contentView_->setBackgroundColor(ui::Color::clear());
  contentView_->showsHorizontalScrollIndicator = false;
  contentView_->setDelegate(std::static_pointer_cast<XTSegmentControl>(shared_from_this()));
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The control owns the content view, which holds the recognizer, so a strong reference here
  // would keep the control alive through its own block.
  std::weak_ptr<ui::View> weak = weak_from_this();
  tap->addTarget([weak](ui::GestureRecognizer& g) {
    auto self = std::static_pointer_cast<XTSegmentControl>(weak.lock());
    if (self && g.state() == ui::GestureState::Ended) self->doTap(g.locationIn(self->contentView_.get()));
  });
  // The tap waits until the scroll view's pan has failed, so dragging the strip doesn't select a
  // title.
  tap->requireGestureRecognizerToFail(contentView_->panGestureRecognizer());
  contentView_->addGestureRecognizer(tap);
  addSubview(contentView_);

  const ui::Color shadow = ui::Color::lightGray().withAlpha(0.5);
  leftShadowView_ = std::make_shared<ui::View>(ui::Rect{0, 0, 0.5, b.height()});
  leftShadowView_->setBackgroundColor(shadow);
  addSubview(leftShadowView_);
  rightShadowView_ = std::make_shared<ui::View>(ui::Rect{contentView_->frame().maxX(), 0, 0.5, b.height()});
  rightShadowView_->setBackgroundColor(shadow);
  addSubview(rightShadowView_);

  initItemsWithTitleArray(titles_);
  currentIndex_ = 0;
  if (style_ == Highlight) {
    for (const auto& item : items_) {
      item->titleLabel()->setHighlightedTextColor(ui::Color::red());
      item->titleLabel()->setFont(ui::Font::system(15));
    }
    // selectIndex(0) below switches highlights only when the index changes, and currentIndex_ is
    // already 0, so the first title is marked by hand.
    if (!items_.empty()) items_[0]->titleLabel()->setHighlighted(true);
  }
  if (!items_.empty()) selectIndex(0);
  // Sets the edge shadows for the starting position, before a scroll event has had a chance to.
  resetShadowView(*contentView_);
}

void XTSegmentControl::initItemsWithTitleArray(const std::vector<std::string>& titles) {
  itemFrames_.clear();
  items_.clear();
  const double h = bounds().height();
  for (const auto& title : titles) {
    const double width = ui::measureText(title, titleFont()).width + 2 * kTitlePadding;
    // Each frame starts where the previous one ends: texts 40 and 60 wide with padding P give
    // frames at 0 and 40 + 2P, and a content width of 100 + 4P.
    const double x = itemFrames_.empty() ? 0 : itemFrames_.back().maxX();
    itemFrames_.push_back({x, 0, width, h});
  }
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto item = ui::make<XTSegmentControlItem>(itemFrames_[i], titles[i]);
    contentView_->addSubview(item);
    items_.push_back(item);
  }
  contentView_->setContentSize({itemFrames_.empty() ? 0 : itemFrames_.back().maxX(), h});
}

// The strip at the bottom of a title, as wide as its text without the padding. The index is not
// checked here, so callers must pass one that exists.
ui::Rect XTSegmentControl::lineRect(int index) const {
  const ui::Rect& f = itemFrames_[static_cast<std::size_t>(index)];
  return {f.x() + kTitlePadding, f.height() - kLineHeight, f.width() - 2 * kTitlePadding, kLineHeight};
}

void XTSegmentControl::addRedLine() {
  // Called on each selection but makes the line once, and not at all for other styles or without
  // titles. It starts under the first title, from where selectIndex moves it.
  if (lineView_ || style_ != Underline || itemFrames_.empty()) return;
  const ui::Rect& f = itemFrames_.front();
  lineView_ = std::make_shared<ui::View>(
      ui::Rect{kTitlePadding, f.height() - kLineHeight, f.width() - 2 * kTitlePadding, kLineHeight});
  lineView_->setBackgroundColor(lineColor());
  contentView_->addSubview(lineView_);
}

void XTSegmentControl::selectIndex(int index) {
  // Only titles that exist can be selected.
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  addRedLine();
  // The line goes under the title even when it is already the current one: a paging view that
  // went past a title moved the index on and left the line part of the way.
  if (lineView_ && lineView_->frame() != lineRect(index)) {
    const ui::Rect to = lineRect(index);
    auto line = lineView_;
    ui::View::animate(kAnimation, [line, to] { line->setFrame(to); });
  }
  if (index != currentIndex_) {
    if (style_ == Highlight) {
      // The old title must lose its highlight before currentIndex_ is overwritten below, since
      // that is the sole record of which one it was.
      items_[static_cast<std::size_t>(currentIndex_)]->titleLabel()->setHighlighted(false);
      items_[static_cast<std::size_t>(index)]->titleLabel()->setHighlighted(true);
    }
    currentIndex_ = index;
  }
  // Outside the index check, so choosing the current title again brings it back into view after
  // the user has scrolled away.
  if (style_ == Underline) setScrollOffset(index);
}

void XTSegmentControl::setScrollOffset(int index) {
  if (index < 0 || index >= static_cast<int>(itemFrames_.size())) return;
  const double contentWidth = contentView_->contentSize().width;
  const double width = bounds().width();
  // Titles that fit in the control need no scrolling.
  if (contentWidth <= width) return;
  const ui::Rect& f = itemFrames_[static_cast<std::size_t>(index)];
  const double c = f.x() + f.width() / 2;
  const double half = width / 2;
  // Centres the title, then clamps to the ends of the content. With a width of 320 and content of
  // 800, a centre at 400 gives offset 240, one at 100 gives 0, and one at 700 gives 480, the
  // furthest the content goes.
  double offset = c - half;
  if (c < half)
    offset = 0;
  else if (c > contentWidth - half)
    offset = contentWidth - 2 * half;
  auto scroll = contentView_;
  ui::View::animate(kAnimation, [scroll, offset] { scroll->setContentOffset({offset, 0}, false); });
}

void XTSegmentControl::resetShadowView(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  const double contentWidth = scrollView.contentSize().width;
  const double visible = scrollView.bounds().width();
  // A shadow marks a side with more titles beyond it. With content 800 and 320 visible, the left
  // one shows once x is above 0 and the right one hides at x 480. A negative x, from pulling past
  // the start, leaves both as they were.
  if (x > 0) {
    leftShadowView_->setHidden(false);
    rightShadowView_->setHidden(x == contentWidth - visible);
  } else if (x == 0) {
    leftShadowView_->setHidden(true);
    rightShadowView_->setHidden(contentWidth < visible);
  }
}

// The point must be in the content view's coordinates, as itemFrames_ is, so that the hit stays
// right when the strip is scrolled. A point outside the titles does nothing.
void XTSegmentControl::doTap(ui::Point p) {
  for (std::size_t i = 0; i < itemFrames_.size(); ++i) {
    if (itemFrames_[i].contains(p)) {
      // Selecting comes first so that the listener already finds the new currentIndex_.
      selectIndex(static_cast<int>(i));
      transformAction(static_cast<int>(i));
      return;
    }
  }
}

void XTSegmentControl::transformAction(int index) {
  // A living delegate takes the call alone; the block is the fallback for when there is none.
  if (auto d = delegate.lock())
    d->segmentControlSelectedIndex(*this, index);
  else if (block)
    block(index);
}

// progress counts in titles. With currentIndex_ 1, a progress of 1.25 puts the line a quarter of
// the way to title 2: widths 40 and 60 give 45, and centres 100 and 180 give 120. A progress of
// 0.75 moves it as far towards title 0.
void XTSegmentControl::moveIndexWithProgress(double progress) {
  if (!lineView_ || items_.empty()) return;
  const double d = progress - currentIndex_;
  const ui::Rect r = lineRect(currentIndex_);
  const int last = static_cast<int>(items_.size()) - 1;
  const ui::Rect* other = nullptr;
  // Declared outside the branches because other points to it after they end.
  ui::Rect n;
  if (d > 0 && currentIndex_ < last) {
    n = lineRect(currentIndex_ + 1);
    other = &n;
  } else if (d < 0 && currentIndex_ > 0) {
    n = lineRect(currentIndex_ - 1);
    other = &n;
  }
  // Nothing moves when progress equals the current index or points beyond the first or last title.
  if (!other) return;
  // Towards the previous title the fraction runs backwards: -d of the way to it.
  const double t = d > 0 ? d : -d;
  const double width = r.width() + t * (n.width() - r.width());
  const double midX = r.midX() + t * (n.midX() - r.midX());
  lineView_->setBounds({0, 0, width, kLineHeight});
  lineView_->setCenter({midX, r.midY()});
  // The index follows once progress is more than a whole title away; at exactly 1 it stays. It
  // moves one step per call, so going from 0 to a progress of 2.5 leaves it at 1 and needs a
  // further call to reach 2. The next call measures from the new title.
  if (d > 1)
    ++currentIndex_;
  else if (d < -1)
    --currentIndex_;
}
