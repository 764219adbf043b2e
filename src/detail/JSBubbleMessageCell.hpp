#pragma once

#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/ActivityIndicatorView.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LongPressGestureRecognizer.hpp"
#include "platform/ui/TableViewCell.hpp"
#include "src/detail/JSBubbleView.hpp"

// One row of the comment thread: the bubble with the writer's name above it, the avatar beside
// it, the time next to the bubble and, on the user's own rows, a spinner while the comment is
// being sent. The views are made once for the cell's combination of type, bubble style, avatar
// style and time and subtitle flags (a row of another combination takes another cell); views
// the flags do not ask for are not made. A long press offers to copy the text.
class JSBubbleMessageCell : public ui::TableViewCell {
 public:
  static constexpr double kJSAvatarSize = 50;
  static constexpr unsigned kAvatarCircle = 0, kAvatarSquare = 1, kAvatarNone = 2;
  static constexpr double kLongPressDuration = 0.4;

  JSBubbleMessageCell(unsigned bubbleType, unsigned bubbleStyle, unsigned avatarStyle, bool hasTimestamp,
                      bool hasSubtitle, const std::string& reuseIdentifier);
  ~JSBubbleMessageCell() override;
  void setUp() override;

  void setMessage(const std::string& text);
  void setTimestamp(const std::string& text);
  void setCommentUserName(const std::string& text);
  // 1 sending: the spinner turns and the time hides; any other value shows the time.
  void setCommentSendStatus(unsigned status);
  void setAvatarImage(const ui::ImageRef& image);
  void setSubtitle(const std::string& text);
  // On the cell, its content view and the bubble.
  void setBackgroundColor(std::optional<ui::Color> color);

  // The row height for a text: the larger of the avatar (when the row has one) and the bubble
  // with its margin, + 14.5 with a time, + 16 with a subtitle.
  static double neededHeightForText(const std::string& text, bool timestamp, bool subtitle, bool avatar);
  // The same for a text size already measured.
  static double neededHeightForTextSize(ui::Size textSize, bool timestamp, bool subtitle, bool avatar);

  const std::shared_ptr<JSBubbleView>& bubbleView() const { return bubbleView_; }
  const std::shared_ptr<ui::Label>& timestampLabel() const { return timestampLabel_; }
  const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<ui::Label>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& sendActivityIndicator() const { return sendActivityIndicator_; }
  unsigned avatarImageStyle() const { return avatarImageStyle_; }
  unsigned messageType() const { return messageType_; }

  // The copy menu.
  bool canBecomeFirstResponder() const override { return true; }
  bool canPerformAction(const std::string& action) const { return action == "copy:"; }
  void copy();
  void handleLongPress(ui::GestureRecognizer& recognizer);
  void touchesEnded(const std::vector<ui::Touch>& touches) override;

 private:
  void configureWithType(unsigned type, unsigned bubbleStyle, unsigned avatarStyle, bool subtitle, bool timestamp);
  void handleMenuWillShowNotification();
  void handleMenuWillHideNotification();

  unsigned bubbleStyle_;
  bool hasTimestamp_;
  bool hasSubtitle_;
  std::shared_ptr<JSBubbleView> bubbleView_;
  std::shared_ptr<ui::Label> timestampLabel_;
  std::shared_ptr<ui::Label> userNameLabel_;
  std::shared_ptr<ui::Label> subtitleLabel_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  std::shared_ptr<ui::ActivityIndicatorView> sendActivityIndicator_;
  std::shared_ptr<ui::LongPressGestureRecognizer> longPress_;
  unsigned avatarImageStyle_;
  unsigned messageType_;
  fnd::ObserverToken menuWillShow_ = 0;
  fnd::ObserverToken menuWillHide_ = 0;
};
