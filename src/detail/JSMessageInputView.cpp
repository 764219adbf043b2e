/*
 * Builds the comment bar and resizes its field as the text grows. setUp works in a fixed order:
 * the bar's ground, then the more button when it is due, then the text view, and last the keyboard
 * delegate and pan gesture, which are handed to that text view. The bar does not watch its own
 * text: its owner calls adjustTextViewHeightBy with a height difference, moves the bar's frame
 * separately and takes maxHeight as the cap.
 */
#include "src/detail/JSMessageInputView.hpp"

#include <algorithm>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/foundation/UserDefaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/JSBubbleView.hpp"
#include "src/detail/NSStringJSMessagesView.hpp"
#include "src/detail/UIImageJSMessagesInputBar.hpp"
#include "src/support/UIDeviceDeviceInfo.hpp"

namespace {

constexpr double kFieldFontSize = 14;

}  // namespace

double JSMessageInputView::keyWindowWidth() {
  auto window = ui::Application::shared().keyWindow();
  return window ? window->bounds().width() : ui::Screen::bounds().width();
}

JSMessageInputView::JSMessageInputView(const ui::Rect& frame,
                                       std::weak_ptr<JSDismissiveTextViewDelegate> keyboardDelegate,
                                       std::shared_ptr<ui::PanGestureRecognizer> pan)
    : ui::ImageView(frame), keyboardDelegate_(std::move(keyboardDelegate)), pan_(std::move(pan)) {}

// setup has to run before the two setters because it creates textView_. The building waits for
// setUp rather than the constructor, since weak_from_this gives an empty pointer until a
// shared_ptr owns the object, and the more button's action would then do nothing.
void JSMessageInputView::setUp() {
  ui::ImageView::setUp();
  setup();
  textView_->setKeyboardDelegate(keyboardDelegate_);
  textView_->setDismissivePanGestureRecognizer(pan_);
}

void JSMessageInputView::setup() {
  setImage(UIImageJSMessagesInputBar::js_inputBar_iOS6());
  setBackgroundColor(ui::Color::white());
  setOpaque(true);
  setUserInteractionEnabled(true);
  setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  setupTextView();
}

void JSMessageInputView::setupTextView() {
  const double w = bounds().width(), h = bounds().height();
  double textWidth = w - 10;
  auto& defaults = fnd::UserDefaults::standard();
  // Holds the value read before the write below, so it stays false for the whole life of the bar
  // that has the button.
  moreBL_ = defaults.boolForKey(kMoreBLKey);
  if (!moreBL_) {
    defaults.setBool(kMoreBLKey, true);
    moreButton_ = ui::make<ui::Button>(ui::Rect{keyWindowWidth() - 33.5, 5, 28, 28}, ui::ButtonType::Custom);
    moreButton_->titleLabel()->setFont(ui::Font::system(15));
    moreButton_->setTitleColor(ui::Color::black());
    moreButton_->setBackgroundImage(ui::Image::named("icon00@2x.png"));
    std::weak_ptr<ui::View> weak = weak_from_this();
    moreButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
      if (auto self = std::static_pointer_cast<JSMessageInputView>(weak.lock())) self->MoreButtons();
    });
    addSubview(moreButton_);
    // With bar and window both 320 points wide, the text spans 6 to 286 and the button starts at
    // 286.5; without the button the text runs on to 316.
    textWidth = w - 40;
  }

  textView_ = ui::make<JSMessageTextView>(ui::Rect{6, 3, textWidth, 30});
  textView_->textColor = ui::Color::fromWhite(0.2);
  textView_->setFont(ui::Font::system(kFieldFontSize));
  addSubview(textView_);

  const ui::Rect tf = textView_->frame();
  // The frame picture reaches one point past the text on either side. Its height follows the bar,
  // whereas the text view has no flexible height and relies on adjustTextViewHeightBy.
  auto field = ui::make<ui::ImageView>(ui::Rect{tf.x() - 1, 0, tf.width() + 2, h});
  field->setImage(UIImageJSMessagesInputBar::js_inputField_iOS6());
  field->setBackgroundColor(ui::Color::clear());
  field->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  addSubview(field);
}

void JSMessageInputView::MoreButtons() {
  fnd::NotificationCenter::defaultCenter().post(kMoreButtonsNotification, {});
}

// A negative change shrinks the field. The line count is taken from the text at the time of the
// call, so the text has to be in place first.
void JSMessageInputView::adjustTextViewHeightBy(double change) {
  ui::Rect f = textView_->frame();
  f.size.height += change;
  textView_->setFrame(f);
  const std::string& text = textView_->text();
  const unsigned lines =
      std::max(JSBubbleView::numberOfLinesForMessage(text), NSStringJSMessagesView::js_numberOfLines(text));
  const double inset = lines > 5 ? 4 : 0;
  textView_->setContentInset({inset, 0, inset, 0});
  textView_->scrollEnabled = UIDeviceDeviceInfo::systemVersionAtLeast(7) ? lines > 0 : lines > 3;
  // A content height of 180 in a field of 150 gives an offset of 30, which puts the end of the
  // text at the field's lower edge.
  if (lines >= 6) textView_->setContentOffset({0, textView_->contentHeight() - textView_->bounds().height()}, true);
}

void JSMessageInputView::resignFirstResponder() {
  textView_->resignFirstResponder();
  ui::ImageView::resignFirstResponder();
}

unsigned JSMessageInputView::maxLines() {
  return JSBubbleView::isTablet() ? 8 : 4;
}

// A tablet gets (8 + 1) x 30 = 270 points.
double JSMessageInputView::maxHeight() {
  return (maxLines() + 1) * textViewLineHeight();
}
