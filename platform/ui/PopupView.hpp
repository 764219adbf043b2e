#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/View.hpp"

namespace ui {

// The common part of alerts and action sheets: titled buttons on a panel over the dimmed
// window, and the events around a tap and a dismissal. A tap on a button calls
// onClickedButton, then the button's own handler, then dismisses with its index:
// onWillDismiss at once, the view leaves the window, onDidDismiss on a later turn.
// A shown popup is drawn and hit in front of everything else in its window, views added
// after it included.
class PopupView : public View {
 public:
  // In front of any sibling, however high another view's layer is raised.
  static constexpr double kZPosition = std::numeric_limits<double>::max();

  void setUp() override;
  enum class ButtonKind { Default, Cancel, Destructive };

  // Answers the new button's index.
  int addButton(const std::string& title, ButtonKind kind = ButtonKind::Default,
                std::function<void()> handler = {});
  int numberOfButtons() const { return static_cast<int>(entries_.size()); }
  std::string buttonTitleAt(int index) const;
  ButtonKind buttonKindAt(int index) const;
  int cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }
  // The button on screen for an index (while shown), null otherwise.
  std::shared_ptr<Button> buttonAt(int index) const;

  bool isVisible() const { return visible_; }
  // As the user's tap on a button.
  void clickButton(int index);
  // Takes the popup away; calls onWillDismiss and onDidDismiss, not the click events.
  void dismissWithClickedButtonIndex(int index, bool animated = true);

  std::function<void(int)> onClickedButton;
  std::function<void()> onWillPresent;
  std::function<void()> onDidPresent;
  std::function<void(int)> onWillDismiss;
  std::function<void(int)> onDidDismiss;

 protected:
  explicit PopupView(const Rect& frame = {});
  // Puts the popup in front of `host`'s window, covering it, with fresh buttons.
  void present(const ViewRef& host);
  // The panel that holds the content; subclasses place it and its content.
  const std::shared_ptr<View>& panel() const { return panel_; }
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
  // After the popup has left the screen and onDidDismiss ran.
  virtual void didFinishDismissal() {}

 private:
  struct Entry {
    std::string title;
    ButtonKind kind;
    std::function<void()> handler;
  };
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::shared_ptr<View> panel_;
  int cancelIndex_ = -1;
  bool visible_ = false;
};

}  // namespace ui
