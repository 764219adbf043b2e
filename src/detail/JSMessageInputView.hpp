#pragma once

#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "src/detail/JSDismissiveTextViewDelegate.hpp"
#include "src/detail/JSMessageTextView.hpp"

// The input bar under the comment thread: the comment field in its rounded frame on the bar's
// ground. The first bar built after the user default "MoreBL" was cleared also has the more
// button, which asks (notification "MoreButtons") for the comments on a screen of their own;
// building it sets "MoreBL" again. The bar keeps a send button but does not show it: comments
// leave by the keyboard's Send key.
class JSMessageInputView : public ui::ImageView {
 public:
  static constexpr double kHeight = 40;
  static constexpr const char* kMoreBLKey = "MoreBL";
  static constexpr const char* kMoreButtonsNotification = "MoreButtons";

  // The text view hears the keyboard through `keyboardDelegate` and keeps `pan`.
  JSMessageInputView(const ui::Rect& frame, std::weak_ptr<JSDismissiveTextViewDelegate> keyboardDelegate,
                     std::shared_ptr<ui::PanGestureRecognizer> pan);
  void setUp() override;

  const std::shared_ptr<JSMessageTextView>& textView() const { return textView_; }
  const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
  void setSendButton(std::shared_ptr<ui::Button> button) { sendButton_ = std::move(button); }
  const std::shared_ptr<ui::Button>& MoreButton() const { return moreButton_; }
  bool MoreBL() const { return moreBL_; }

  // Posts "MoreButtons".
  void MoreButtons();
  // The field grows by `change`; from six lines on it scrolls to its last line, and it keeps a
  // small inset above and below its text from six lines on.
  void adjustTextViewHeightBy(double change);
  // The field gives up the keyboard, then the bar.
  void resignFirstResponder();

  static double textViewLineHeight() { return 30; }
  // 4 lines on a phone, 8 on a tablet.
  static unsigned maxLines();
  // (maximum lines + 1) x line height: 150 points on a phone.
  static double maxHeight();
  // The key window's width (the screen's without one), where the more button is placed.
  static double keyWindowWidth();

 private:
  void setup();
  void setupTextView();

  std::weak_ptr<JSDismissiveTextViewDelegate> keyboardDelegate_;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  std::shared_ptr<JSMessageTextView> textView_;
  std::shared_ptr<ui::Button> sendButton_;
  std::shared_ptr<ui::Button> moreButton_;
  bool moreBL_ = false;
};
