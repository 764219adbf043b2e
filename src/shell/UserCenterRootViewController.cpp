/*
 * Supplies the clear bar, the title and the side menu hooks to screens built on it. Loading the
 * view hides the menu and sets the default status bar; the left bar action reverses both.
 */
#include "src/shell/UserCenterRootViewController.hpp"

#include <memory>

#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationItem.hpp"
#include "platform/ui/Screen.hpp"
#include "src/kit/UIViewControllerSlideMenu.hpp"

void UserCenterRootViewController::viewDidLoad() {
  ZEVO_BaseViewController::viewDidLoad();
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
  UIViewControllerSlideMenu::hideleftViewController(*this);
}

void UserCenterRootViewController::initNavigationBar() {
  ui::Rect screen = ui::Screen::bounds();
  // On a screen 667 high the bar starts at 563 and ends at 603. It is only made here, not added to
  // a view, so the caller has to place it.
  rightBar_ = std::make_shared<ui::Button>(
      ui::Rect{0, screen.height() - kClearBarBottomOffset, screen.width(), kClearBarHeight});
  rightBar_->setTitle(kClearAllTitle);
  rightBar_->setBackgroundColor(ui::Color::orange());
  rightBar_->titleLabel()->setFont(ui::Font::boldSystem(14));
  rightBar_->setTitleColor(ui::Color::rgba(0.2, 0.2, 0.2, 1.0));
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  rightBar_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::dynamic_pointer_cast<UserCenterRootViewController>(weak.lock()))
      self->clearAllItems();
  });
  rightBar_->setHidden(true);
}

void UserCenterRootViewController::setNavTitle(const std::optional<std::string>& title) {
  // The title is kept even without a label. A label set later does not receive it, and setting the
  // same title again returns here.
  if (title == navTitle_) return;
  navTitle_ = title;
  if (centerLabel_) centerLabel_->setText(navTitle_.value_or(""));
}

void UserCenterRootViewController::leftBarAction() {
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
  UIViewControllerSlideMenu::showleftViewController(*this);
}

void UserCenterRootViewController::showRightBarButton(bool show) {
  // Hiding also removes the navigation item's right button, while showing only reveals the clear
  // bar.
  if (!show) {
    navigationItem()->setRightBarButtonItem(nullptr);
    if (rightBar_) rightBar_->setHidden(true);
  } else if (rightBar_) {
    rightBar_->setHidden(false);
  }
}

void UserCenterRootViewController::setRightBarHide() {
  if (rightBar_) rightBar_->setHidden(true);
}
