/*
 * Lets a finger pick an entry by its height on the strip. The owner sets the numberOfIndex,
 * titleOfIndex and clickIndex blocks, and setData lays out the letters from the first two, so
 * those must be in place before it, as must setUp, which makes the marker view. A touch that
 * begins or moves goes through pick, which works out the entry, moves the highlight and reports
 * the entry. A touch that ends or is cancelled starts one delayed call, and that call decides from
 * isShouldHidden whether the strip fades.
 */
#include "src/home/MasterIndexView.hpp"

#include "platform/ui/Touch.hpp"
#include "platform/ui/Utf8.hpp"

namespace {

std::shared_ptr<ui::Label> mark(const ui::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText("^");
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setTextColor(ui::Color::white());
  label->setBackgroundColor(ui::Color::clear());
  return label;
}

}  // namespace

MasterIndexView::~MasterIndexView() {
  cancelFade();
}

void MasterIndexView::setUp() {
  TWView::setUp();
  setBackgroundColor(ui::Color::rgba(0.36, 0.35, 0.35, 0.6));
  layer().cornerRadius = 10;
  highlight_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 20, 20});
  highlight_->setImage(ui::Image::named(kHighlightImage));
  highlight_->setHidden(true);
  // Under the letters: the chosen one shows black on it.
  addSubview(highlight_);
}

void MasterIndexView::setData(const std::any&) {
  // The old views leave the strip before the vectors forget them; afterwards nothing here could
  // find them to take them off.
  for (const auto& button : buttons_) button->removeFromSuperview();
  for (const auto& label : marks_) label->removeFromSuperview();
  buttons_.clear();
  marks_.clear();
  highlight_->setHidden(true);

  const long count = numberOfIndex ? numberOfIndex() : 0;
  const double width = frame().width();
  marks_.push_back(mark({0, 5, width, 15}));
  addSubview(marks_.back());
  // A button belongs to the strip, so a strong pointer in its block would keep the strip alive
  // through its own child.
  std::weak_ptr<MasterIndexView> weak = std::static_pointer_cast<MasterIndexView>(shared_from_this());
  for (long i = 0; i < count; ++i) {
    // Rows follow each other without gaps: entry 2 covers y from 17 + 2 * 28 = 73 to 101. The
    // touch calculation relies on the same two constants.
    auto button = std::make_shared<ui::Button>(ui::Rect{0, kTop + kRowHeight * static_cast<double>(i), width, kRowHeight});
    button->setBackgroundColor(ui::Color::clear());
    const std::string title = titleOfIndex ? titleOfIndex(i) : std::string();
    // An untitled entry still gets its button, so positions in buttons_ stay equal to entry
    // numbers.
    button->setTitle(title.empty() ? std::string() : ui::utf8::prefix(title, 1));
    button->titleLabel()->setFont(ui::Font::system(12));
    button->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
      if (auto self = weak.lock()) self->clickButton(static_cast<ui::Button&>(control));
    });
    // Touches go to the strip itself, which follows the finger.
    button->setUserInteractionEnabled(false);
    buttons_.push_back(button);
    addSubview(button);
  }
  // The lower mark is the upper one turned upside down.
  marks_.push_back(mark({-1, 377, width, 15}));
  marks_.back()->setTransform(ui::Transform::scale(1, -1));
  addSubview(marks_.back());
}

void MasterIndexView::clickButton(ui::Button& button) {
  // The tag carries the entry number: 4446 reports entry 2.
  if (clickIndex) clickIndex(button.tag() - kFirstTag);
}

long MasterIndexView::caculateIndexByCGpointByPosition(ui::Point point) {
  const long count = numberOfIndex ? numberOfIndex() : 0;
  // For y = 80 this is 63 / 28 = 2.25, so entry 2. Rounding toward zero also gives entry 0 to the
  // space just above it: y = 10 yields -0.25, hence 0, and only from y = -11 upwards does the
  // result turn negative.
  long index = static_cast<long>((point.y - kTop) / kRowHeight);  // toward zero
  if (index < 0) index = -1;
  // With five entries, y = 200 gives 6 and is held at 4. With no entries the limit itself is -1.
  if (index > count - 1) index = count - 1;
  isClickIndex = true;
  // Asking for the index also moves the highlight, so a call to this method is visible on the
  // strip.
  showBackGrandView(index);
  return index;
}

void MasterIndexView::showBackGrandView(long index) {
  // Every title goes back to white first, which clears the previous choice without having to
  // remember it.
  for (const auto& button : buttons_) button->setTitleColor(ui::Color::white());
  // The check is against the buttons built, since numberOfIndex may answer differently by now.
  if (index < 0 || index >= static_cast<long>(buttons_.size())) {
    highlight_->setHidden(true);
    return;
  }
  const auto& button = buttons_[static_cast<std::size_t>(index)];
  button->setTitleColor(ui::Color::black());
  highlight_->setCenter(button->center());
  highlight_->setHidden(false);
}

void MasterIndexView::pick(const std::vector<ui::Touch>& touches) {
  if (touches.empty()) return;
  // Only the first touch of the set counts.
  const long index = caculateIndexByCGpointByPosition(touches.front().locationIn(this));
  // No entry under the finger (or none at all): nothing to report.
  if (index >= 0 && clickIndex) clickIndex(index);
}

void MasterIndexView::touchesBegan(const std::vector<ui::Touch>& touches) {
  pick(touches);
  cancelFade();
  isShouldHidden = false;
}

void MasterIndexView::touchesMoved(const std::vector<ui::Touch>& touches) {
  pick(touches);
}

void MasterIndexView::touchesEnded(const std::vector<ui::Touch>&) {
  isShouldHidden = true;
  isClickIndex = false;
  hiddenIndexView(hiddentime);
}

void MasterIndexView::touchesCancelled(const std::vector<ui::Touch>&) {
  isClickIndex = false;
  hiddenIndexView(hiddentime);
}

void MasterIndexView::cancelFade() {
  if (fade_) fade_->invalidate();
  fade_.reset();
}

void MasterIndexView::hiddenIndexView(double delay) {
  // At most one fade is pending, so a new request starts the wait afresh.
  cancelFade();
  std::weak_ptr<MasterIndexView> weak = std::static_pointer_cast<MasterIndexView>(shared_from_this());
  fade_ = fnd::RunLoop::main().after(delay, [weak] {
    if (auto self = weak.lock()) self->hiddenIndexViewAterDelay();
  });
}

void MasterIndexView::hiddenIndexViewAterDelay() {
  fade_.reset();
  // A fade asked for while the flag is down ends here and leaves the strip as it is.
  if (!isShouldHidden) return;
  std::weak_ptr<MasterIndexView> weak = std::static_pointer_cast<MasterIndexView>(shared_from_this());
  ui::View::animate(kFadeDuration, [weak] {
    if (auto self = weak.lock()) self->setAlpha(0);
  });
  isClickIndex = false;
}
