/*
 * Builds a comment row from its flags, then fills it through setters and handles copying by long
 * press. setUp makes the subviews with provisional frames; setMessage later moves the time and the
 * spinner next to the bubble, whose width depends on the text. Views that were not asked for stay
 * null, so most setters check before use, while the bubble view exists from setUp on. The copy
 * menu is shared by the whole app, and the cell follows it through two observers that take turns,
 * one for its opening and one for its closing.
 */
#include "src/detail/JSBubbleMessageCell.hpp"

#include <algorithm>

#include "platform/ui/MenuController.hpp"
#include "platform/ui/Pasteboard.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "src/detail/UIImageJSMessagesAvatar.hpp"

namespace {

constexpr double kTimestampHeight = 14.5;
constexpr double kSubtitleHeight = 16;
constexpr double kBubbleTopWithTimestamp = 14;
// A new cell is as wide as the screen and as tall as a plain row, as the platform makes it.
constexpr double kNewCellHeight = 44;

ui::Color labelGrey() {
  return ui::Color::fromWhite(1.0 / 3);
}

std::shared_ptr<ui::Label> smallGreyLabel(const ui::Rect& frame) {
  auto label = ui::make<ui::Label>(frame);
  label->setBackgroundColor(ui::Color::clear());
  label->setTextAlignment(ui::TextAlignment::Left);
  label->setTextColor(labelGrey());
  label->setFont(ui::Font::system(12));
  label->setNumberOfLines(1);
  label->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  return label;
}

}  // namespace

JSBubbleMessageCell::JSBubbleMessageCell(unsigned bubbleType, unsigned bubbleStyle, unsigned avatarStyle,
                                         bool hasTimestamp, bool hasSubtitle, const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      bubbleStyle_(bubbleStyle),
      hasTimestamp_(hasTimestamp),
      hasSubtitle_(hasSubtitle),
      avatarImageStyle_(avatarStyle),
      messageType_(bubbleType) {
  // The subviews are laid out from this provisional size; their autoresizing masks adapt them when
  // the table gives the cell its real height.
  setFrame({0, 0, ui::Screen::bounds().width(), kNewCellHeight});
}

// The observer callbacks capture a raw this, so a registration must not outlive the cell. A token
// of 0 means that nothing is registered.
JSBubbleMessageCell::~JSBubbleMessageCell() {
  auto& center = fnd::NotificationCenter::defaultCenter();
  if (menuWillShow_) center.removeObserver(menuWillShow_);
  if (menuWillHide_) center.removeObserver(menuWillHide_);
}

void JSBubbleMessageCell::setUp() {
  ui::TableViewCell::setUp();
  // Calls the View version on purpose: the cell's own setBackgroundColor also writes to
  // bubbleView_, which is still null here.
  ui::View::setBackgroundColor(ui::Color::clear());
  selectionStyle = ui::TableViewCellSelectionStyle::None;
  setAccessoryType(ui::TableViewCellAccessoryType::None);
  // Must come before configureWithType, which derives its frames from the content view's bounds.
  contentView()->setFrame(bounds());
  longPress_ = std::make_shared<ui::LongPressGestureRecognizer>([this](ui::GestureRecognizer& g) { handleLongPress(g); });
  longPress_->minimumPressDuration = kLongPressDuration;
  addGestureRecognizer(longPress_);
  configureWithType(messageType_, bubbleStyle_, avatarImageStyle_, hasSubtitle_, hasTimestamp_);
}

// Makes the views and adds them to the content view without removing earlier ones, so it is meant
// to run once per cell, from setUp. On a content view 320 by 44 with avatar and time, the bubble
// view is 320 - 50 - 60 = 210 wide and 44 - 14.5 = 29.5 high.
void JSBubbleMessageCell::configureWithType(unsigned type, unsigned bubbleStyle, unsigned avatarStyle, bool subtitle,
                                            bool timestamp) {
  const auto& content = contentView();
  const double cw = content->bounds().width(), ch = content->bounds().height();
  const bool outgoing = type == JSBubbleView::kOutgoing;
  messageType_ = type;

  double bubbleTop = 0;
  // The timestamp flag brings both the time and the writer's name. The time label gets its frame
  // further down, once the bubble's place is known.
  if (timestamp) {
    timestampLabel_ = smallGreyLabel({});
    content->addSubview(timestampLabel_);
    userNameLabel_ = smallGreyLabel({60, 4, bounds().width() - 120, kTimestampHeight});
    content->addSubview(userNameLabel_);
    content->bringSubviewToFront(userNameLabel_.get());
    bubbleTop = kBubbleTopWithTimestamp;
  }

  const bool hasAvatar = avatarStyle != kAvatarNone;
  if (hasAvatar) {
    avatarImageView_ = ui::make<ui::ImageView>(ui::Rect{outgoing ? cw - kJSAvatarSize : 0.5, 5, kJSAvatarSize, kJSAvatarSize});
    avatarImageView_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin |
                                          ui::Autoresize::FlexibleBottomMargin);
    content->addSubview(avatarImageView_);
    // The spinner exists only on outgoing rows with an avatar and turns from the start, until
    // setCommentSendStatus is given a value other than 1.
    if (outgoing) {
      if (userNameLabel_) userNameLabel_->setTextAlignment(ui::TextAlignment::Right);
      sendActivityIndicator_ = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::Gray);
      sendActivityIndicator_->setHidesWhenStopped(true);
      sendActivityIndicator_->setFrame({50, bounds().height() - 38, 20, 20});
      content->addSubview(sendActivityIndicator_);
      sendActivityIndicator_->startAnimating();
    }
  }

  const double avatarWidth = hasAvatar ? kJSAvatarSize : 0;
  // Incoming bubbles start at 50, just right of the avatar. Outgoing ones start at 60 and end at
  // 60 + 210 = 270 in a width of 320, where the avatar begins.
  const double bubbleX = !hasAvatar ? 0 : (outgoing ? 60 : 50);
  const double bubbleWidth = cw - avatarWidth - 60;
  const double bubbleHeight = ch - (userNameLabel_ ? userNameLabel_->frame().height() : 0);
  bubbleView_ = ui::make<JSBubbleView>(ui::Rect{bubbleX, bubbleTop, bubbleWidth, bubbleHeight}, type, bubbleStyle);
  bubbleView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight |
                                   ui::Autoresize::FlexibleBottomMargin);
  // Index 0 puts the bubble view behind the avatar, the name and the spinner, which were added
  // earlier and may overlap it.
  content->insertSubview(bubbleView_, 0);

  if (timestampLabel_) {
    const double right = bubbleX + bubbleWidth;
    timestampLabel_->setFrame(outgoing ? ui::Rect{bubbleX - 55, (ch - 29) / 2, 70, 29}
                                       : ui::Rect{right - 5, (ch - 29) / 2, cw - right + 6, 29});
    timestampLabel_->setAutoresizingMask(ui::Autoresize::FlexibleTopMargin | ui::Autoresize::FlexibleBottomMargin);
  }

  // The subtitle takes the last 16 points of the bubble view's height; its flexible top margin
  // keeps it at the bottom as the row grows.
  if (subtitle) {
    subtitleLabel_ = ui::make<ui::Label>(
        ui::Rect{15, bubbleTop + bubbleHeight - kSubtitleHeight, bubbleWidth - avatarWidth - 30, kSubtitleHeight});
    subtitleLabel_->setFont(ui::Font::system(13));
    subtitleLabel_->setBackgroundColor(ui::Color::clear());
    subtitleLabel_->setTextColor(ui::Color::gray());
    subtitleLabel_->setTextAlignment(outgoing ? ui::TextAlignment::Right : ui::TextAlignment::Left);
    subtitleLabel_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleTopMargin);
    content->addSubview(subtitleLabel_);
  }
}

// Sets the text and moves the time and the spinner to the bubble's free side, centred on the
// bubble view's height. The frames come from the view's current size and the time's current text,
// so call setTimestamp first: it does not move the label itself.
void JSBubbleMessageCell::setMessage(const std::string& text) {
  bubbleView_->setText(text);
  const ui::Size bubble = JSBubbleView::bubbleSizeForText(text);
  const double cw = contentView()->bounds().width();
  const double cy = bubbleView_->frame().midY();
  const bool outgoing = messageType_ == JSBubbleView::kOutgoing;
  if (timestampLabel_) {
    // An outgoing time has to end 5 points before the bubble, so its text width is needed. With a
    // width of 320, a bubble of 100 and a time of 30, the label starts at 320 - 50 - 100 - 30 - 5
    // = 135 and its text ends at 165, the bubble's edge being 170.
    const double t = ui::measureText(timestampLabel_->text(), timestampLabel_->font()).width;
    timestampLabel_->setFrame(outgoing ? ui::Rect{cw - kJSAvatarSize - bubble.width - t - 5, cy - 7.25, 70, kTimestampHeight}
                                       : ui::Rect{bubble.width + 55, cy - 7.25, 70, kTimestampHeight});
  }
  if (outgoing && sendActivityIndicator_)
    sendActivityIndicator_->setFrame({cw - kJSAvatarSize - bubble.width - 25, cy - 10, 20, 20});
}

void JSBubbleMessageCell::setTimestamp(const std::string& text) {
  if (timestampLabel_) timestampLabel_->setText(text);
}

void JSBubbleMessageCell::setCommentUserName(const std::string& text) {
  if (userNameLabel_) userNameLabel_->setText(text);
}

// Spinner and time share the same spot beside an outgoing bubble, so one gives way to the other.
// The spinner hides itself when it stops.
void JSBubbleMessageCell::setCommentSendStatus(unsigned status) {
  if (status == 1) {
    if (sendActivityIndicator_) sendActivityIndicator_->startAnimating();
    if (timestampLabel_) timestampLabel_->setHidden(true);
    return;
  }
  if (sendActivityIndicator_) sendActivityIndicator_->stopAnimating();
  if (timestampLabel_) {
    timestampLabel_->setHidden(false);
    contentView()->bringSubviewToFront(timestampLabel_.get());
  }
}

// The picture is shaped to 50 points before it is shown. A row without an avatar ignores the call,
// and a style other than square or circle leaves the view's image as it was.
void JSBubbleMessageCell::setAvatarImage(const ui::ImageRef& image) {
  if (!avatarImageView_) return;
  if (avatarImageStyle_ == kAvatarSquare)
    avatarImageView_->setImage(UIImageJSMessagesAvatar::js_squareImageWithSize(image, kJSAvatarSize));
  else if (avatarImageStyle_ == kAvatarCircle)
    avatarImageView_->setImage(UIImageJSMessagesAvatar::js_circleImageWithSize(image, kJSAvatarSize));
}

void JSBubbleMessageCell::setSubtitle(const std::string& text) {
  if (subtitleLabel_) subtitleLabel_->setText(text);
}

// Needs the bubble view, so it can be called only after setUp.
void JSBubbleMessageCell::setBackgroundColor(std::optional<ui::Color> color) {
  ui::View::setBackgroundColor(color);
  contentView()->setBackgroundColor(color);
  bubbleView_->setBackgroundColor(color);
}

// Avatar and bubble stand side by side, so the taller one counts, while time and subtitle add to
// it. A text 20 high gives 20 + 12 + 12 = 44; with an avatar and a time the row is 50 + 14.5 =
// 64.5.
double JSBubbleMessageCell::neededHeightForTextSize(ui::Size textSize, bool timestamp, bool subtitle, bool avatar) {
  const double cell = JSBubbleView::bubbleSizeForTextSize(textSize).height + 12;
  return std::max(avatar ? kJSAvatarSize : 0.0, cell) + (timestamp ? kTimestampHeight : 0) +
         (subtitle ? kSubtitleHeight : 0);
}

double JSBubbleMessageCell::neededHeightForText(const std::string& text, bool timestamp, bool subtitle, bool avatar) {
  return neededHeightForTextSize(JSBubbleView::textSizeForText(text), timestamp, subtitle, avatar);
}

void JSBubbleMessageCell::copy() {
  ui::Pasteboard::general().setString(bubbleView_->text());
  resignFirstResponder();
}

void JSBubbleMessageCell::handleLongPress(ui::GestureRecognizer& recognizer) {
  // The recogniser also reports later states of the same press, so only Began opens the menu.
  // Without first responder status the cell does not open it.
  if (recognizer.state() != ui::GestureState::Began || !becomeFirstResponder()) return;
  auto& menu = ui::MenuController::sharedMenuController();
  // The menu still open over another row closes first, so that row is unmarked and the menu
  // that opens stands over this bubble, the one it copies.
  if (menu.isMenuVisible()) menu.setMenuVisible(false, false);
  const ui::Rect target = bubbleView_->convertRect(bubbleView_->bubbleFrame(), this);
  // The target is 4 points smaller than the bubble at top and bottom, which brings the menu closer
  // to it; the height stops at 0.
  menu.setTargetRect({target.x(), target.y() + 4, target.width(), std::max(0.0, target.height() - 8)},
                     shared_from_this());
  // The shared menu can keep its items longer than the table keeps this cell, so the action holds
  // a weak pointer and does nothing once the cell is gone.
  std::weak_ptr<ui::View> weak = weak_from_this();
  menu.setMenuItems({{ui::MenuController::kCopyTitle, [weak] {
                        if (auto self = std::static_pointer_cast<JSBubbleMessageCell>(weak.lock())) self->copy();
                      }}});
  auto& center = fnd::NotificationCenter::defaultCenter();
  // Registered before the menu is shown, so that the cell hears this opening. The token check
  // prevents a second registration.
  if (!menuWillShow_)
    menuWillShow_ = center.addObserver(ui::MenuController::WillShowMenuNotification,
                                       [this](const fnd::Notification&) { handleMenuWillShowNotification(); });
  menu.setMenuVisible(true, true);
}

// Removes its own observer first, so a menu opened later by another row does not mark this bubble.
// It then waits for the closing and highlights the bubble.
void JSBubbleMessageCell::handleMenuWillShowNotification() {
  auto& center = fnd::NotificationCenter::defaultCenter();
  center.removeObserver(menuWillShow_);
  menuWillShow_ = 0;
  if (!menuWillHide_)
    menuWillHide_ = center.addObserver(ui::MenuController::WillHideMenuNotification,
                                       [this](const fnd::Notification&) { handleMenuWillHideNotification(); });
  bubbleView_->setIsSelectedToShowCopyMenu(true);
}

// Ends the cycle: the observer goes, the highlight is cleared, and the next long press registers
// afresh.
void JSBubbleMessageCell::handleMenuWillHideNotification() {
  fnd::NotificationCenter::defaultCenter().removeObserver(menuWillHide_);
  menuWillHide_ = 0;
  bubbleView_->setIsSelectedToShowCopyMenu(false);
}

// A tap on the row that holds first responder closes its menu; the base class still gets the
// touches in every case.
void JSBubbleMessageCell::touchesEnded(const std::vector<ui::Touch>& touches) {
  if (isFirstResponder()) {
    ui::MenuController::sharedMenuController().setMenuVisible(false, true);
    resignFirstResponder();
  }
  ui::TableViewCell::touchesEnded(touches);
}
