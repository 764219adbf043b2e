/*
 * Lays out numbered buttons for programArr in a scroll view and keeps one of them marked. setUp
 * creates the scroll view and has to run first; display then makes, reuses or removes buttons,
 * finding them by tag, and fixHeight uses the content size it left. A tap goes through select,
 * which repaints the buttons and calls selectIndex, while setSelectedIndex moves the mark without
 * calling it.
 */
#include "src/player/ProGramSelectView.hpp"

#include "platform/ui/Image.hpp"

namespace {
constexpr double kStartX = 3, kStartY = 6;
const char* const kPlainPicture = "series.png";
const char* const kTappedPicture = "series_be_play2";
const char* const kCurrentPicture = "episode_btn_now.png";
}  // namespace

void ProGramSelectView::setUp() {
  scrollView_ = ui::make<ui::ScrollView>(bounds());
  scrollView_->setBackgroundColor(ui::Color::fromWhite(0, 0.6));
  addSubview(scrollView_);
}

// Can run before setUp has made the scroll view, hence the check. A new width changes the rows
// only at the next display.
void ProGramSelectView::setFrame(const ui::Rect& frame) {
  ui::View::setFrame(frame);
  if (scrollView_) scrollView_->setFrame({0, 0, frame.size.width, frame.size.height});
}

std::shared_ptr<ui::Button> ProGramSelectView::buttonAt(long number) const {
  if (number < 1 || number > static_cast<long>(programArr.size())) return nullptr;
  for (auto& view : scrollView_->subviews())
    if (view->tag() == kTagBase + number) return std::dynamic_pointer_cast<ui::Button>(view);
  return nullptr;
}

void ProGramSelectView::display() {
  double x = kStartX, y = kStartY;
  const long count = static_cast<long>(programArr.size());
  std::weak_ptr<ProGramSelectView> weak = std::static_pointer_cast<ProGramSelectView>(shared_from_this());
  for (long n = 1; n <= count; ++n) {
    auto button = buttonAt(n);
    if (!button) {
      button = std::make_shared<ui::Button>();
      button->setTag(static_cast<int>(kTagBase + n));
      // Added only when the button is created, so a reused one does not call select twice. The
      // weak pointer keeps the button from owning the view that holds it.
      button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
        if (auto self = weak.lock()) self->select(static_cast<ui::Button&>(control));
      });
    }
    button->setFrame({x, y, blockWidth, blockHeight});
    button->setTitle(programArr[n - 1]);
    button->titleLabel()->setFont(ui::Font::system(12));
    button->setTitleColor(ui::Color::black());
    button->titleLabel()->setLineBreakMode(ui::LineBreakMode::CharWrap);
    x += button->frame().size.width + space - blockHeights;
    // Tests where the next button would start. With the defaults and a width of 300, the seventh
    // would start at 303, so x returns to 3 and y goes from 6 to 6 + 40 + 40 - 9 = 77.
    if (bounds().size.width < x) {
      const ui::Rect f = button->frame();
      y = f.origin.y + f.size.height + blockHeight - 9;
      x = kStartX;
    }
    if (button->superview().get() != scrollView_.get()) scrollView_->addSubview(button);
    button->setBackgroundImage(ui::Image::named(n == selectedIndex_ ? kTappedPicture : btnImageName));
  }
  scrollView_->setContentSize({scrollView_->bounds().size.width, y + blockHeight});
  // Drops buttons left from a longer list: with 5 items, tags above 1005 go. The loop walks a copy
  // because removal changes the scroll view's own list.
  for (auto subviews = scrollView_->subviews(); auto& view : subviews)
    if (view->tag() > kTagBase + count && std::dynamic_pointer_cast<ui::Button>(view))
      view->removeFromSuperview();
}

void ProGramSelectView::resetButtons() {
  for (long n = 1; n <= static_cast<long>(programArr.size()); ++n) {
    if (auto button = buttonAt(n)) {
      button->setTitleColor(ui::Color::black());
      button->setBackgroundImage(ui::Image::named(kPlainPicture));
    }
  }
}

void ProGramSelectView::select(ui::Button& button) {
  // The block may change this view's owner; the view stays until the tap is handled.
  auto keep = shared_from_this();
  if (!button.backgroundImageForState(ui::ControlState::Normal))
    for (auto& view : scrollView_->subviews()) view->setBackgroundColor(ui::Color::fromWhite(0, 0.75));
  resetButtons();
  button.setTitleColor(ui::Color::white());
  button.setBackgroundImage(ui::Image::named(kTappedPicture));
  if (selectIndex) {
    const long tag = button.tag();
    // Tag 1003 reports index 2 and stores number 3. The store comes after the block, so
    // selectedIndex() still gives the old item inside it, and a number the block sets is
    // overwritten.
    selectIndex(tag - (kTagBase + 1));
    selectedIndex_ = tag - kTagBase;
  }
}

void ProGramSelectView::setSelectedIndex(long index) {
  selectedIndex_ = index;
  redraw();
}

void ProGramSelectView::redraw() {
  resetButtons();
  if (auto current = buttonAt(selectedIndex_)) {
    current->setTitleColor(ui::Color::white());
    current->setBackgroundImage(ui::Image::named(kCurrentPicture));
  }
  setNeedsDisplay();
}

// Needs the content size from display. With a content height of 117, a view at y 100 answers 217.
double ProGramSelectView::fixHeight() {
  const double height = scrollView_->contentSize().height;
  ui::Rect f = frame();
  f.size.height = height;
  setFrame(f);
  scrollView_->setFrame({0, 0, f.size.width, height});
  return f.origin.y + height;
}
