/*
 * Builds a panel for entering a code: a text field with clear text takes the keys, and a row of
 * boxes shows a dot for each character. A change is first checked for length by
 * shouldChangeCharacters, then textFieldEditingChanged redraws the dots and tells the delegate.
 * The stored texts reach their labels in drawRect, which redraw posts to the main run loop.
 * drawRect also empties the field, so each drawing starts the entry over.
 */
#include "src/kit/BPSecureAlertView.hpp"

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Utf8.hpp"

namespace {
constexpr double kBox = 40;
constexpr double kBoxTop = 92;

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& color) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setBackgroundColor(ui::Color::clear());
  return label;
}
}  // namespace

std::shared_ptr<BPSecureAlertView> BPSecureAlertView::secureAlertViewFromNib() {
  return ui::make<BPSecureAlertView>();
}

std::shared_ptr<BPSecureAlertView> BPSecureAlertView::initWithTitle(const std::string& title,
                                                                    const std::string& subTitle,
                                                                    const std::string& detailText,
                                                                    const std::string& note) {
  // The frame is given at creation because setUp works out its layout from the width.
  auto view = ui::make<BPSecureAlertView>(ui::Rect{0, 0, 300, 200});
  view->setTitle(title);
  view->setSubTitle(subTitle);
  view->setDetailText(detailText);
  view->setNote(note);
  return view;
}

void BPSecureAlertView::setUp() {
  setBackgroundColor(ui::Color::white());
  const double width = bounds().width();
  const double rowLeft = (width - kBox * kMaxCodeLength) / 2;
  // The field and the cover button share this rectangle, and the boxes divide it among them.
  const ui::Rect row{rowLeft, kBoxTop, kBox * kMaxCodeLength, kBox};
  // shared_from_this needs an owning shared_ptr, so this cannot run in a constructor. The handlers
  // hold the view weakly, since the view owns the controls that keep them.
  std::weak_ptr<BPSecureAlertView> weak = std::static_pointer_cast<BPSecureAlertView>(shared_from_this());

  // The field lies behind the boxes: it takes the keys, the boxes show them.
  codeTextField = std::make_shared<ui::TextField>(row);
  codeTextField->keyboardType = ui::KeyboardType::NumberPad;
  codeTextField->setSecureTextEntry(true);
  codeTextField->textColor = ui::Color::clear();
  codeTextField->shouldChangeCharacters = [weak](ui::TextRange range, const std::string& replacement) {
    auto self = weak.lock();
    return self && self->shouldChangeCharacters(range, replacement);
  };
  codeTextField->addTarget(ui::ControlEvent::EditingChanged, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->textFieldEditingChanged();
  });
  addSubview(codeTextField);

  titleLabel = makeLabel({40, 12, width - 80, 24}, ui::Font::boldSystem(17), ui::Color::black());
  addSubview(titleLabel);
  subTitleLabel = makeLabel({15, 42, width - 30, 20}, ui::Font::system(14), ui::Color::darkGray());
  addSubview(subTitleLabel);
  detailTextLabel = makeLabel({15, 64, width - 30, 20}, ui::Font::system(13), ui::Color::gray());
  addSubview(detailTextLabel);

  for (std::size_t i = 0; i < kMaxCodeLength; ++i) {
    auto box = std::make_shared<ui::ImageView>(ui::Rect{rowLeft + kBox * i, kBoxTop, kBox, kBox});
    box->setBackgroundColor(ui::Color::white());
    box->setContentMode(ui::ContentMode::Center);
    addSubview(box);
    placeHolderViews.push_back(box);
  }
  // Added after the boxes, so it lies over them and a tap on the row brings the focus to the
  // field.
  placeHolderCoverBtn = std::make_shared<ui::Button>(row);
  placeHolderCoverBtn->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->toBeginEnterCode();
  });
  addSubview(placeHolderCoverBtn);

  // The note starts at 92 + 40 + 10 = 142 and ends at 182, inside the 200 points set by
  // initWithTitle.
  noteLabel = makeLabel({15, kBoxTop + kBox + 10, width - 30, 40}, ui::Font::system(12), ui::Color::gray());
  noteLabel->setNumberOfLines(2);
  addSubview(noteLabel);

  // At width 300 the button begins at 260, just where the title label ends (40 + 220).
  closeBtn = std::make_shared<ui::Button>(ui::Rect{width - 40, 6, 34, 34});
  closeBtn->setTitle("×");
  closeBtn->setTitleColor(ui::Color::darkGray());
  closeBtn->titleLabel()->setFont(ui::Font::system(24));
  closeBtn->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->toClose();
  });
  addSubview(closeBtn);
}

bool BPSecureAlertView::becomeFirstResponder() {
  codeTextField->becomeFirstResponder();
  return ui::View::becomeFirstResponder();
}

void BPSecureAlertView::toBeginEnterCode() {
  codeTextField->becomeFirstResponder();
}

void BPSecureAlertView::toClose() {
  auto d = delegate.lock();
  if (d && d->respondsToDidClickClose()) d->secureAlertViewDidClickClose(*this);
}

bool BPSecureAlertView::shouldChangeCharacters(ui::TextRange range, const std::string& replacement) const {
  // The length is checked on the text as it would become: a full code still lets one character be
  // replaced by another, while a paste that is too long is refused whole. Characters are counted,
  // not bytes.
  const std::string result = ui::utf8::replace(codeTextField->text(), range, replacement);
  return ui::utf8::length(result) <= kMaxCodeLength;
}

void BPSecureAlertView::textFieldEditingChanged() {
  const std::string code = codeTextField->text();
  const std::size_t typed = ui::utf8::length(code);
  const auto dot = ui::Image::named(kDotImage);
  // Boxes past the typed length get a null image, so deleting a character takes its dot away. With
  // 3 typed, boxes 0 to 2 have dots.
  for (std::size_t i = 0; i < placeHolderViews.size(); ++i)
    placeHolderViews[i]->setImage(i < typed ? dot : nullptr);
  auto d = delegate.lock();
  // Sent after each change, also for a partial or empty code, so the delegate has to check the
  // length itself.
  if (d && d->respondsToDidEnterCode()) d->secureAlertView(*this, code);
}

void BPSecureAlertView::drawRect() {
  markDisplayed();
  for (auto& box : placeHolderViews) {
    box->layer().borderColor = ui::Color::lightGray();
    box->layer().borderWidth = 1.0;
  }
  titleLabel->setText(title_);
  subTitleLabel->setText(subTitle_);
  detailTextLabel->setText(detailText_);
  codeTextField->setText("");
  noteLabel->setText(note_);
  // Called by hand to bring the dots in line with the emptied field; the delegate hears of an
  // empty code here too.
  textFieldEditingChanged();
}

void BPSecureAlertView::redraw() {
  setNeedsDisplay();
  // Further calls join the drawing already waiting, so several changes in a row cost one posted
  // drawRect.
  if (redrawPending_) return;
  redrawPending_ = true;
  std::weak_ptr<BPSecureAlertView> weak = std::static_pointer_cast<BPSecureAlertView>(shared_from_this());
  fnd::RunLoop::main().post([weak] {
    auto self = weak.lock();
    if (!self || !self->redrawPending_) return;
    // Cleared before drawing, so a redraw asked for meanwhile is posted anew.
    self->redrawPending_ = false;
    self->drawRect();
  });
}

void BPSecureAlertView::didMoveToWindow() {
  // The window is null when the view is taken away. Coming into a window again draws afresh, and
  // so begins with an empty code.
  if (window()) redraw();
}
