/*
 * Lays out the comment list above the input bar and keeps the two in step while the text, the
 * keyboard and the owner's data change. Field callbacks go through the textView methods: editing
 * swaps the placeholder in and out, each change resizes the bar, and Return sends. The owner
 * answers a send by calling finishSend, which resets the field and refreshes the list. Row methods
 * ask the delegate for a row's kind and the data source for its contents.
 * previousTextViewContentHeight carries the last measured height between changes, and
 * isUserEnterSth tells typed text from the placeholder.
 */
#include "src/detail/JSMessagesView.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Keyboard.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/Window.hpp"
#include "src/detail/JSBubbleMessageCell.hpp"
#include "src/detail/NSStringJSMessagesView.hpp"
#include "src/detail/UIButtonJSMessagesView.hpp"
#include "src/detail/UIColorJSMessagesView.hpp"
#include "src/detail/UIViewAnimationOptionsForCurve.hpp"

namespace {

// Every trait that shapes a cell goes into the name, so a dequeued cell already has the right
// build. Type 1, style 0 with timestamp and avatar but no subtitle gives "MessageCell_1_0_1_1_0".
// With 32-bit numbers the longest name has 39 characters, which fits the buffer.
std::string reuseIdentifier(unsigned type, unsigned style, bool timestamp, bool avatar, bool subtitle) {
  char id[64];
  std::snprintf(id, sizeof id, "MessageCell_%u_%u_%d_%d_%d", type, style, timestamp, avatar, subtitle);
  return id;
}

}  // namespace

JSMessagesView::JSMessagesView(const ui::Rect& frame) : ui::View(frame) {}

JSMessagesView::~JSMessagesView() = default;

// The views are built here and not in the constructor because shared_from_this needs a shared_ptr
// that already owns the object. setup comes before the scroll and the observers, which both use
// the list or the bar it creates.
void JSMessagesView::setUp() {
  ui::View::setUp();
  setup();
  scrollToBottomAnimated(false);
  std::weak_ptr<ui::View> weak = weak_from_this();
  auto follow = [weak](const fnd::Notification& n) {
    if (auto self = std::static_pointer_cast<JSMessagesView>(weak.lock())) self->keyboardWillShowHide(n);
  };
  keyboardObservers_.add(ui::Keyboard::WillShowNotification, follow);
  keyboardObservers_.add(ui::Keyboard::WillHideNotification, follow);
}

void JSMessagesView::setup() {
  // The ground is the list's; the colour meant for the thread is handed to the inert setter.
  setBackgroundColor(UIColorJSMessagesView::js_messagesBackgroundColor_iOS6());
  preventScrollToBottomWhileUserScrolling = false;
  isUserScrolling = false;
  const double w = bounds().width(), h = bounds().height();
  auto self = std::static_pointer_cast<JSMessagesView>(shared_from_this());

  // The list stops where the one-line bar begins: a thread 500 points high gives it 460. Whatever
  // covers more than that is made up for with the bottom inset.
  tableView_ = ui::make<PullTableView>(ui::Rect{0, 0, w, h - kInputHeight}, ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  tableView_->setPullDelegate(std::static_pointer_cast<PullTableViewDelegate>(self));
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  tableView_->setRefreshType(1);
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::None;
  // The qualified call runs the base view's setter directly, passing over any version a derived
  // class declares.
  tableView_->ui::View::setBackgroundColor(ui::Color::rgba(0.94, 0.94, 0.94, 1));
  // The callbacks below are kept by objects this view owns, so they hold it weakly; a strong
  // pointer would form a cycle and the thread would never be freed.
  std::weak_ptr<ui::View> weak = self;
  auto tap = std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
    if (auto me = std::static_pointer_cast<JSMessagesView>(weak.lock())) me->handleDoubleTapOnTableView();
  });
  tap->numberOfTapsRequired = 1;
  // The row under the finger still hears the touch end, which closes its copy menu.
  tap->cancelsTouchesInView = false;
  tableView_->addGestureRecognizer(tap);
  addSubview(tableView_);

  // The list has to exist by now, because its pan gesture is handed to the bar's text view.
  inputToolBarView_ = ui::make<JSMessageInputView>(ui::Rect{0, h - kInputHeight, w, kInputHeight},
                                                   std::static_pointer_cast<JSDismissiveTextViewDelegate>(self),
                                                   tableView_->panGestureRecognizer());
  // A thread that changes height keeps its bar at the bottom.
  inputToolBarView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
  const auto& field = inputToolBarView_->textView();
  // Once the thread is gone the change is allowed, so the field goes on working as a plain one.
  field->shouldChangeText = [weak](ui::TextRange, const std::string& replacement) {
    auto me = std::static_pointer_cast<JSMessagesView>(weak.lock());
    return !me || me->textViewShouldChangeText(replacement);
  };
  field->didBeginEditing = [weak] {
    if (auto me = std::static_pointer_cast<JSMessagesView>(weak.lock())) me->textViewDidBeginEditing();
  };
  field->didEndEditing = [weak] {
    if (auto me = std::static_pointer_cast<JSMessagesView>(weak.lock())) me->textViewDidEndEditing();
  };
  field->didChange = [weak] {
    if (auto me = std::static_pointer_cast<JSMessagesView>(weak.lock())) me->textViewDidChange();
  };
  addSubview(inputToolBarView_);

  auto button = sendButton();
  button->setEnabled(false);
  button->setFrame({inputToolBarView_->bounds().width() - 65, 8, 59, 26});
  button->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control& control) {
    if (auto me = std::static_pointer_cast<JSMessagesView>(weak.lock()))
      me->sendPressed(static_cast<ui::Button&>(control));
  });
  // The bar must hold the button before the first textViewDidChange, which sets its enabled state
  // without a null test.
  inputToolBarView_->setSendButton(button);
}

std::shared_ptr<ui::Button> JSMessagesView::sendButton() {
  return UIButtonJSMessagesView::js_defaultSendButton_iOS6();
}

void JSMessagesView::sendPressed(ui::Button& sender) {
  if (auto d = delegate())
    d->sendPressed(&sender, NSStringJSMessagesView::js_stringByTrimingWhitespace(inputToolBarView_->textView()->text()));
}

// The flag is cleared along with the text, so the next begin of editing treats the field as
// holding the placeholder and empties it.
void JSMessagesView::finishSend() {
  const auto& field = inputToolBarView_->textView();
  isUserEnterSth = false;
  field->setText(JSMessageTextView::kPlaceholder);
  // Called directly so that a bar grown for a long comment is measured again for the short
  // placeholder.
  textViewDidChange();
  auto d = delegate();
  // An owner that answers true has refreshed the list in its own way, so the reload and the scroll
  // are left out.
  if (d && d->messageDoneSending()) return;
  tableView_->reloadData();
  scrollToTopAnimated(true);
}

// The field.

void JSMessagesView::textViewDidBeginEditing() {
  const auto& field = inputToolBarView_->textView();
  // Only a field showing the placeholder is emptied. A draft left from earlier editing keeps the
  // flag true and so stays.
  if (!isUserEnterSth) {
    isUserEnterSth = true;
    field->setText("");
    field->textColor = ui::Color::black();
    field->setNeedsDisplay();
  }
  // Zero means not measured yet. The baseline is taken after the placeholder is removed; without
  // it the first change would count the whole content height, say 33 points, as growth.
  if (previousTextViewContentHeight == 0) previousTextViewContentHeight = field->contentHeight();
  scrollToTopAnimated(true);
}

void JSMessagesView::textViewDidEndEditing() {
  const auto& field = inputToolBarView_->textView();
  // The placeholder returns only to an empty field. Any other text, even spaces alone, stays as a
  // draft with the flag still set.
  if (field->text().empty()) {
    isUserEnterSth = false;
    field->setText(JSMessageTextView::kPlaceholder);
    field->textColor = ui::Color::lightGray();
    field->setNeedsDisplay();
  }
  endEditing(true);
  field->resignFirstResponder();
}

// Only a replacement that is exactly one line break counts as the Send key. Pasted text that
// merely contains breaks goes in as it is. Answering false keeps the break out of the field.
bool JSMessagesView::textViewShouldChangeText(const std::string& replacement) {
  if (replacement != "\n") return true;
  // The Send key sends the text as it stands and never breaks the line.
  const std::string text = inputToolBarView_->textView()->text();
  if (text.empty()) return false;
  if (auto d = delegate()) d->sendPressed(nullptr, text);
  return false;
}

void JSMessagesView::textViewDidChange() {
  const auto& field = inputToolBarView_->textView();
  const double maxHeight = JSMessageInputView::maxHeight();
  const double content = field->contentHeight();
  const double previous = previousTextViewContentHeight;
  const bool shrinking = content < previous;
  // Growth is cut at the cap. On a phone, going from 141 to 177 with a cap of 150 gives min(36, 9)
  // = 9, while going from 150 to 140 gives -10.
  double change = std::min(content - previous, maxHeight - previous);
  if (!shrinking && previous == maxHeight) change = 0;

  if (change != 0) {
    // Growing resizes the field before the bar moves and shrinking resizes it afterwards, so the
    // field has the larger of the two heights throughout the animation.
    if (!shrinking) inputToolBarView_->adjustTextViewHeightBy(change);
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::View::animate(
        kGrowthDuration,
        [this, change] {
          ui::EdgeInsets inset = tableView_->contentInset();
          // The list's bottom inset changes by as much as the bar, so the last rows can still be
          // scrolled clear of it.
          inset.bottom += change;
          tableView_->setContentInset(inset);
          tableView_->scrollIndicatorInsets.bottom += change;
          scrollToTopAnimated(false);
          ui::Rect bar = inputToolBarView_->frame();
          // Moving up by the added height holds the lower edge still: a bar at 460 with height 40
          // that grows by 18 becomes 442 with height 58, still ending at 500.
          bar.origin.y -= change;
          bar.size.height += change;
          inputToolBarView_->setFrame(bar);
        },
        [weak, shrinking, change](bool) {
          auto me = std::static_pointer_cast<JSMessagesView>(weak.lock());
          if (me && shrinking) me->inputToolBarView_->adjustTextViewHeightBy(change);
        });
    // The capped height is stored, not the real one. Text that drops from 177 to 160 points is
    // still above a cap of 150 and so does not shrink the bar.
    previousTextViewContentHeight = std::min(content, maxHeight);
  }
  // Runs even when the height stays the same, since one typed character can turn blank text into
  // something to send.
  inputToolBarView_->sendButton()->setEnabled(!NSStringJSMessagesView::js_stringByTrimingWhitespace(field->text()).empty());
}

// The keyboard.

void JSMessagesView::keyboardWillShowHide(const fnd::Notification& n) {
  // The keyboard's frame is converted from the window, as the thread need not start at the
  // window's top and the bar's frame is in the thread's own coordinates.
  const ui::Rect end = ui::Keyboard::endFrame(n);
  auto window = this->window();
  const double keyboardTop = convertRectFrom(end, window.get()).y();
  std::weak_ptr<ui::View> weak = weak_from_this();
  ui::View::animate(ui::Keyboard::duration(n),
                    UIViewAnimationOptionsForCurve::js_animationOptionsForCurve(ui::Keyboard::curve(n)), [weak, keyboardTop] {
                      auto me = std::static_pointer_cast<JSMessagesView>(weak.lock());
                      if (!me) return;
                      const double h = me->bounds().height();
                      ui::Rect bar = me->inputToolBarView_->frame();
                      // A hidden keyboard puts the bar back at the bottom, wholly in view even
                      // when it grew with its text.
                      bar.origin.y = std::min(keyboardTop - bar.height(), h - bar.height());
                      me->inputToolBarView_->setFrame(bar);
                      ui::EdgeInsets inset = me->tableView_->contentInset();
                      // The inset is what bar and keyboard cover of the list, which ends
                      // kInputHeight above the bottom. With a height of 500, a keyboard top at 284
                      // and a bar of 40, the bar goes to 244 and the inset is 500 - 244 - 40 =
                      // 216. With the keyboard hidden and a bar grown to 58, it is 18, the same
                      // amount textViewDidChange added.
                      inset.bottom = h - bar.y() - kInputHeight;
                      me->tableView_->setContentInset(inset);
                      me->tableView_->scrollIndicatorInsets.bottom = inset.bottom;
                    });
}

// Moves the bar by its lower edge, so a grown bar keeps its height. The list's insets are not
// touched here; keyboardWillShowHide and textViewDidChange set them.
void JSMessagesView::moveBarBottomTo(double y) {
  ui::Rect bar = inputToolBarView_->frame();
  bar.origin.y = y - bar.height();
  inputToolBarView_->setFrame(bar);
}

void JSMessagesView::keyboardDidScrollToPoint(ui::Point point) {
  // The point is converted into this view's coordinates first, because the bar's frame is
  // expressed in them.
  moveBarBottomTo(convertPointFrom(point, nullptr).y);
}

void JSMessagesView::keyboardWillSnapBackToPoint(ui::Point point) {
  moveBarBottomTo(convertPointFrom(point, nullptr).y);
}

void JSMessagesView::keyboardWillBeDismissed() {
  moveBarBottomTo(bounds().height());
}

// A single tap is enough, as setup asks for one tap. It takes the focus from the field, which puts
// the keyboard away.
void JSMessagesView::handleDoubleTapOnTableView() {
  inputToolBarView_->textView()->resignFirstResponder();
}

// Scrolling.

void JSMessagesView::scrollToBottomAnimated(bool animated) {
  // Scrolling is held back only while the user drags and the owner has set the prevent flag, which
  // is off by default. The same test guards the other two scroll methods, so it also holds back
  // scrolling to the top.
  if (isUserScrolling && preventScrollToBottomWhileUserScrolling) return;
  const int rows = tableView_->numberOfRowsInSection(0);
  // An empty list has no last row, and rows - 1 would give row -1.
  if (rows > 0) tableView_->scrollToRowAtIndexPath({0, rows - 1}, ui::TableViewScrollPosition::Bottom, animated);
}

void JSMessagesView::scrollToTopAnimated(bool animated) {
  if (isUserScrolling && preventScrollToBottomWhileUserScrolling) return;
  if (tableView_->numberOfRowsInSection(0) > 0)
    tableView_->scrollToRowAtIndexPath({0, 0}, ui::TableViewScrollPosition::Top, animated);
}

void JSMessagesView::scrollToRowAtIndexPath(const ui::IndexPath& path, ui::TableViewScrollPosition position,
                                            bool animated) {
  if (isUserScrolling && preventScrollToBottomWhileUserScrolling) return;
  // The row count is not checked here, so the caller must pass a path that exists.
  tableView_->scrollToRowAtIndexPath(path, position, animated);
}

// Policies.

bool JSMessagesView::shouldHaveTimestampForRowAtIndexPath(const ui::IndexPath& path) {
  auto d = delegate();
  if (!d) return false;
  // The interval policies count from row 0, which therefore has a time under each of them: every
  // third gives rows 0, 3, 6 and every fifth gives 0, 5, 10. A custom policy without an answer, or
  // an unknown value, gives no time.
  switch (d->timestampPolicy()) {
    case JSMessagesViewDelegate::kTimestampEveryRow:
      return true;
    case JSMessagesViewDelegate::kTimestampEven:
      return path.row % 2 == 0;
    case JSMessagesViewDelegate::kTimestampEveryThird:
      return path.row % 3 == 0;
    case JSMessagesViewDelegate::kTimestampEveryFifth:
      return path.row % 5 == 0;
    case JSMessagesViewDelegate::kTimestampCustom:
      return d->hasTimestampForRowAtIndexPath(path).value_or(false);
    default:
      return false;
  }
}

bool JSMessagesView::shouldHaveAvatarForRowAtIndexPath(const ui::IndexPath& path) {
  auto d = delegate();
  // A missing delegate and a delegate without a policy are treated alike: no avatar. kAvatarNone
  // ends in the default branch below.
  const auto policy = d ? d->avatarPolicy() : std::nullopt;
  if (!policy) return false;
  switch (*policy) {
    case JSMessagesViewDelegate::kAvatarIncoming:
      return d->messageTypeForRowAtIndexPath(path) == JSBubbleView::kIncoming;
    case JSMessagesViewDelegate::kAvatarAll:
      return true;
    case JSMessagesViewDelegate::kAvatarOutgoing:
      return d->messageTypeForRowAtIndexPath(path) == JSBubbleView::kOutgoing;
    default:
      return false;
  }
}

bool JSMessagesView::shouldShowActivityIndicatorForRowAtIndexPath(const ui::IndexPath& path) {
  return shouldHaveAvatarForRowAtIndexPath(path);
}

// The list.

std::shared_ptr<ui::TableViewCell> JSMessagesView::cellForRowAtIndexPath(ui::TableView& table,
                                                                       const ui::IndexPath& path) {
  auto d = delegate();
  auto source = dataSource();
  // Both owners are held weakly and may be gone by the time the list asks; there is then no cell.
  if (!d || !source) return nullptr;
  const unsigned type = d->messageTypeForRowAtIndexPath(path);
  const unsigned style = d->messageStyleForRowAtIndexPath(path);
  const bool hasTimestamp = shouldHaveTimestampForRowAtIndexPath(path);
  const bool hasAvatar = shouldHaveAvatarForRowAtIndexPath(path);
  const bool hasSubtitle = d->hasSubtitleForRowAtIndexPath(path).value_or(false);
  // The avatar style is used only when a cell is built and is not part of the reuse name. The
  // delegate gives one style for the whole thread, not one per row.
  const unsigned avatarStyle = hasAvatar ? d->avatarStyle().value_or(JSBubbleMessageCell::kAvatarNone)
                                         : JSBubbleMessageCell::kAvatarNone;
  const std::string id = reuseIdentifier(type, style, hasTimestamp, hasAvatar, hasSubtitle);
  auto cell = std::dynamic_pointer_cast<JSBubbleMessageCell>(table.dequeueReusableCellWithIdentifier(id));
  if (!cell) {
    cell = ui::make<JSBubbleMessageCell>(type, style, avatarStyle, hasTimestamp, hasSubtitle, id);
    // The ground is added only to a new cell, at the very back, so a reused cell does not collect
    // a second one.
    auto ground = ui::make<ui::ImageView>(cell->contentView()->bounds());
    ground->setImage(ui::Image::named("list_shallow.png"));
    ground->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
    cell->contentView()->insertSubview(ground, 0);
  }

  // From here on the contents are set on new and reused cells alike, since a reused cell comes
  // with another row's texts.
  cell->setCommentUserName(source->usernameForRowAtIndexPath(path));
  // Without an answer the status is 0, which is kSent.
  if (type == JSBubbleView::kOutgoing) cell->setCommentSendStatus(d->sendStatusForRowAtIndexPath(path).value_or(0));
  if (hasTimestamp) cell->setTimestamp(source->timestampForRowAtIndexPath(path));
  if (hasSubtitle) cell->setSubtitle(source->subtitleForRowAtIndexPath(path).value_or(""));
  if (hasAvatar) {
    const bool outgoing = type == JSBubbleView::kOutgoing;
    auto image = outgoing ? source->avatarImageForOutgoingMessageAtIndexPath(path)
                          : source->avatarImageForIncomingMessageAtIndexPath(path);
    // A picture for this very row comes first; the one shared by all rows of that direction is the
    // fallback.
    if (!image) image = outgoing ? source->avatarImageForOutgoingMessage() : source->avatarImageForIncomingMessage();
    if (image) cell->setAvatarImage(*image);
  }
  cell->setMessage(source->textForRowAtIndexPath(path));
  return cell;
}

double JSMessagesView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
  auto d = delegate();
  auto source = dataSource();
  if (!d || !source) return 0;
  // Asks the same questions as cellForRowAtIndexPath, so the height fits the cell built there. A
  // new part that takes up room has to be added in both places.
  return JSBubbleMessageCell::neededHeightForText(
      source->textForRowAtIndexPath(path), shouldHaveTimestampForRowAtIndexPath(path),
      d->hasSubtitleForRowAtIndexPath(path).value_or(false), shouldHaveAvatarForRowAtIndexPath(path));
}

void JSMessagesView::scrollViewDidScroll(ui::ScrollView&) {
  // This view is the list's delegate, so scroll events arrive here and are passed on for the list
  // to follow its pull gestures.
  tableView_->pullTableViewDidScroll(*tableView_);
}

void JSMessagesView::scrollViewWillBeginDragging(ui::ScrollView&) {
  isUserScrolling = true;
}

void JSMessagesView::scrollViewDidEndDragging(ui::ScrollView&, bool) {
  // The flag covers the drag alone: the argument about deceleration is ignored, so a list still
  // coasting counts as free to scroll.
  isUserScrolling = false;
  tableView_->pullTableViewDidEndDragging(*tableView_);
}

void JSMessagesView::pullTableViewDidStartPullDownRefresh(PullTableView&) {
  // Both pull actions are optional, and calling an empty std::function would throw, hence the test
  // here and in the method below.
  if (updateData) updateData();
}

void JSMessagesView::pullTableViewDidStartPullUpLoadMore(PullTableView&) {
  if (loadMoreData) loadMoreData();
}
