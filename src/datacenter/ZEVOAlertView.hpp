#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.hpp"
#include "platform/ui/AlertView.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/ProgressHUD.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/Window.hpp"
#include "src/datacenter/TextArg.hpp"

// The HUD and alert front. The class methods put a progress HUD on the window or on a view and
// take it away again; every show first hides the HUDs already there, so one front HUD is on the
// window at a time: the hides take the window's HUDs and every HUD the front put on a view (a
// toast or an in-view HUD elsewhere in the window), so two messages never overlap. An instance is the log-in prompt: an alert with a user-name and a password
// field that hands both texts to its done block.
//
// HUD modes by number: 0, 1, 2 spinner; 3 progress ring; 4 custom view; 5 text only; any other
// number the spinner. A delay of 0 keeps a HUD until something hides it.
class ZEVOAlertView : public ui::AlertView {
 public:
  static constexpr double kHudZPosition = 999.0;
  // What a HUD shows for the JSON null value, and in a view for no text at all.
  static constexpr const char* kDataErrorText = "数据错误";

  using CancelBlock = std::function<void()>;
  using DoneBlock = std::function<void(const std::string& userName, const std::string& password)>;

  // The window HUD: replaces the window's HUDs; "数据错误" for the JSON null value.
  static void showZVHudWithBody(const TextArg& body, int mode, std::optional<ui::Color> color,
                                double hideAfter);
  // Text only: nothing at all for absent or empty text (HUDs already shown stay).
  static void showZVHudWithBody(const TextArg& body, int mode, double hideAfter);
  static void showZVHudWithBody(const TextArg& body, int mode);
  static void showZVHudWithBody(const TextArg& body);
  static void showZVHudWithBodyHideAfter(const TextArg& body, double hideAfter);
  // Hides every HUD of the key window (the first window when there is no key window) and every
  // HUD the front showed on a view that is still up.
  static void hideAllHudViewWithAnimated(bool animated);
  // Counts a HUD shown outside these methods (the toasts) as one of the front's.
  static void noteShown(const std::shared_ptr<ui::ProgressHUD>& hud);

  // The in-view HUD, above its sibling views; nothing when the view is null. "数据错误" for
  // absent text and the JSON null value.
  static void showZVHudWithBody(const TextArg& body, const ui::ViewRef& view, int mode, double hideAfter);
  static void showZVHudWithBody(const TextArg& body, const ui::ViewRef& view, int mode);
  // A spinner with the text on the view for `hideAfter` seconds; 1.0 s when it is 0 or less.
  static void showZVHudWithBodyHideAfter(const TextArg& body, const ui::ViewRef& view, double hideAfter);
  // A spinner with the text on the view for 1.0 s.
  static void showZVHudWithBody(const TextArg& body, const ui::ViewRef& view);
  // Hides the window's HUDs, then the view's.
  static void hideAllHudViewInview(const ui::ViewRef& view, bool animated);

  static ui::ProgressHUD::Mode swithType(int type);

  // An alert with the body and a cancel button; with a done title, a second button. Each button
  // runs its block (when set) and dismisses the alert.
  static void showZVAlertViewWithBody(const std::string& body, const std::string& cancelTitle,
                                      CancelBlock cancelBlock, const std::optional<std::string>& doneTitle,
                                      CancelBlock doneBlock);
  static void showZVAlertViewWithBody(const std::string& body, const std::string& cancelTitle,
                                      CancelBlock cancelBlock);
  // Dismisses the alert on screen, running none of its blocks.
  static void hideAllAlertView();
  static void showZVAlertViewWithLoginTextField() {}
  // Shows a new log-in prompt and answers it.
  static std::shared_ptr<ZEVOAlertView> showZEVOLoginAlertViewWithTitle(const std::string& title,
                                                                        const std::string& cancelTitle,
                                                                        CancelBlock cancelBlock,
                                                                        const std::string& doneTitle,
                                                                        DoneBlock doneBlock);

  // The window the HUDs go on: the key window, else the application's first window.
  static std::shared_ptr<ui::Window> hudWindow();

  // The log-in prompt. Make it with ui::make<ZEVOAlertView>(), then initWithTitle (the prompt is
  // always its own delegate).
  ZEVOAlertView() = default;
  ~ZEVOAlertView() override;
  void initWithTitle(const std::string& title, const std::string& cancelButtonTitle,
                     const std::string& otherButtonTitle);
  void layoutSubviews() override;
  void orientationDidChange() { setNeedsLayout(); }

  // Created on first use.
  const std::shared_ptr<ui::TextField>& plainTextField();
  const std::shared_ptr<ui::TextField>& secretTextField();

  // The two-row list that holds the fields: one section of two rows, no indent, no editing
  // style; a row whose content is still empty receives its field.
  static constexpr const char* kCellIdentifier = "DDAlertPromptCell";
  static constexpr double kRowHeight = 28;
  const ui::ViewRef& tableView() const { return tableView_; }
  int numberOfSectionsInTableView() const { return 1; }
  int tableViewNumberOfRowsInSection(int /*section*/) const { return 2; }
  ui::ViewRef tableViewCellForRowAtIndexPath(int row);
  bool tableViewShouldIndentWhileEditingRowAtIndexPath(int /*row*/) const { return false; }
  int tableViewEditingStyleForRowAtIndexPath(int /*row*/) const { return 0; }

  void didPresentAlertView();
  void alertViewDidDismissWithButtonIndex(int buttonIndex);

  const std::string& labelBody() const { return labelBody_; }
  void setLabelBody(const std::string& text) { labelBody_ = text; }
  const std::optional<ui::Font>& labelFont() const { return labelFont_; }
  void setLabelFont(std::optional<ui::Font> font) { labelFont_ = std::move(font); }
  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  int animation() const { return animation_; }
  void setAnimation(int animation) { animation_ = animation; }
  int type() const { return type_; }
  void setType(int type) { type_ = type; }
  const CancelBlock& cancelBlock() const { return cancelBlock_; }
  void setCancelBlock(CancelBlock block) { cancelBlock_ = std::move(block); }
  const DoneBlock& doneBlock() const { return doneBlock_; }
  void setDoneBlock(DoneBlock block) { doneBlock_ = std::move(block); }

 private:
  static std::shared_ptr<ui::TextField> makeField();

  ui::ViewRef tableView_;
  std::shared_ptr<ui::TextField> plainTextField_;
  std::shared_ptr<ui::TextField> secretTextField_;
  std::string labelBody_;
  std::optional<ui::Font> labelFont_;
  int mode_ = 0;
  int animation_ = 0;
  int type_ = 0;
  CancelBlock cancelBlock_;
  DoneBlock doneBlock_;
  fnd::ObserverBag observers_;
  bool generatingOrientation_ = false;
};
