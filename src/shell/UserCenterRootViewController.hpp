#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "src/shell/ZEVO_BaseViewController.hpp"

// The base of the account, settings and library screens: a hidden full-width "全部清空" bar
// that empties a list, and the hooks that open and close an enclosing side menu.
class UserCenterRootViewController : public ZEVO_BaseViewController {
 public:
  static constexpr const char* kClearAllTitle = "全部清空";
  static constexpr double kClearBarHeight = 40;
  // The clear bar sits this far above the bottom of the screen.
  static constexpr double kClearBarBottomOffset = 104;

  using ZEVO_BaseViewController::ZEVO_BaseViewController;

  void viewDidLoad() override;

  // Makes the hidden clear bar (rightBar).
  void initNavigationBar();
  void setNavTitle(const std::optional<std::string>& title);
  const std::optional<std::string>& navTitle() const { return navTitle_; }

  bool respondsToLeftBarAction() const override { return true; }
  void leftBarAction() override;
  // Subclasses empty their lists here.
  virtual void clearAllItems() {}
  void showRightBarButton(bool show);
  void setRightBarHide();
  virtual void showEditBarButton(bool /*show*/) {}

  const std::shared_ptr<ui::Button>& leftBar() const { return leftBar_; }
  const std::shared_ptr<ui::Label>& centerLabel() const { return centerLabel_; }
  void setCenterLabel(std::shared_ptr<ui::Label> label) { centerLabel_ = std::move(label); }
  const std::shared_ptr<ui::Button>& rightBar() const { return rightBar_; }
  void setRightBar(std::shared_ptr<ui::Button> bar) { rightBar_ = std::move(bar); }
  const std::shared_ptr<ui::Label>& editLabel() const { return editLabel_; }
  void setEditLabel(std::shared_ptr<ui::Label> label) { editLabel_ = std::move(label); }
  const std::shared_ptr<ui::View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<ui::View> view) { titleView_ = std::move(view); }
  const std::shared_ptr<ui::Label>& editLable() const { return editLable_; }
  void setEditLable(std::shared_ptr<ui::Label> label) { editLable_ = std::move(label); }

 private:
  std::shared_ptr<ui::Button> leftBar_;
  std::shared_ptr<ui::Label> centerLabel_;
  std::optional<std::string> navTitle_;
  std::shared_ptr<ui::Button> rightBar_;
  std::shared_ptr<ui::Label> editLabel_;
  std::shared_ptr<ui::View> titleView_;
  std::shared_ptr<ui::Label> editLable_;
};
