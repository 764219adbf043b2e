/*
 * Moves a text through a clipping scroll view by stepping the content offset on a repeating timer.
 * Setting a text sizes the label and the content to it and replaces the timer; each tick then
 * steps the offset or, at the end, resets it and drops the timer. setUp makes both child views, so
 * it must run before the first text is set.
 */
#include "src/kit/pmdView.hpp"

#include "platform/ui/TextMeasure.hpp"

pmdView::~pmdView() {
  stopTimer();
}

void pmdView::setUp() {
  // Both take the rectangle as it was given, origin included.
  const ui::Rect r = frame();
  textlabel_ = std::make_shared<ui::Label>(r);
  textlabel_->setTextAlignment(ui::TextAlignment::Left);
  textlabel_->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  textlabel_->setFont(ui::Font::system(14));
  textlabel_->setTextColor(ui::Color::black());
  textlabel_->setBackgroundColor(ui::Color::clear());

  scrollView_ = ui::make<ui::ScrollView>(r);
  scrollView_->showsHorizontalScrollIndicator = false;
  scrollView_->showsVerticalScrollIndicator = false;
  scrollView_->pagingEnabled = false;
  scrollView_->setBackgroundColor(ui::Color::clear());
  scrollView_->setClipsToBounds(true);

  scrollView_->addSubview(textlabel_);
  addSubview(scrollView_);
}

void pmdView::setText(const std::string& text) {
  text_ = text;
  textlabel_->setText(text);
  labelTextChanged(text);
}

void pmdView::labelTextChanged(const std::string& text) {
  const double w = text.empty() ? 0 : ui::measureText(text, textlabel_->font()).width;
  ui::Rect f = textlabel_->frame();
  textlabel_->setFrame({f.x(), f.y(), w, f.height()});
  scrollView_->setContentSize({w, scrollView_->contentSize().height});
  stopTimer();
  // The timer holds the view only weakly; the view stops it when it goes.
  std::weak_ptr<View> weak = weak_from_this();
  cycleTimer_ = fnd::RunLoop::main().schedule(kStepInterval, true, [weak] {
    if (auto self = std::static_pointer_cast<pmdView>(weak.lock())) self->startCycling();
  });
}

void pmdView::startCycling() {
  const double width = scrollView_->contentSize().width;
  // True once the box's right edge reaches the end of the text. From offset 0, a text 300 wide in
  // a box of 100 steps by 14 to 210 and stops on the next tick, since 300 <= 310. A text that fits
  // stops at the first tick.
  if (width <= scrollView_->contentOffset().x + scrollView_->frame().width()) {
    stopTimer();
    textlabel_->setFrame(scrollView_->frame());
    offset.x = 0;
    scrollView_->setContentOffset({0, offset.y}, false);
    return;
  }
  offset.x += textlabel_->font().pointSize();
  scrollView_->setContentOffset(offset, false);
}

void pmdView::stopTimer() {
  if (cycleTimer_) cycleTimer_->invalidate();
  cycleTimer_.reset();
}
