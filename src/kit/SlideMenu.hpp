#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/MotionEffect.hpp"

class SlideMenu;

// Reports of a side-menu container; every one is optional.
class SlideMenuDelegate {
 public:
  virtual ~SlideMenuDelegate() = default;
  virtual void didRecognizePanGesture(SlideMenu&, ui::PanGestureRecognizer&) {}
  virtual void willShowMenuViewController(SlideMenu&, const ui::ViewControllerRef&) {}
  virtual void didShowMenuViewController(SlideMenu&, const ui::ViewControllerRef&) {}
  virtual void willHideMenuViewController(SlideMenu&, const ui::ViewControllerRef&) {}
  virtual void didHideMenuViewController(SlideMenu&, const ui::ViewControllerRef&) {}
};

// A container of a content screen and up to two menu screens. Opening a menu shrinks the
// content and slides it towards the other edge; a pan from an edge drags it; the menu and
// the background zoom and fade in step. Two more states per side: an expanded menu (the
// content shrinks to a fifth and leaves the screen, the pan locked) and the return from it.
class SlideMenu : public ui::ViewController {
 public:
  SlideMenu();
  static std::shared_ptr<SlideMenu> initWithContentViewController(ui::ViewControllerRef content,
                                                                  ui::ViewControllerRef leftMenu,
                                                                  ui::ViewControllerRef rightMenu);

  void viewDidLoad() override;
  bool shouldAutorotate() const override;
  ui::StatusBarStyle preferredStatusBarStyle() const override;
  bool prefersStatusBarHidden() const override;
  ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return ui::InterfaceOrientation::Portrait;
  }
  unsigned supportedInterfaceOrientations() const override { return ui::OrientationMask::Portrait; }
  void willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration);
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch);

  void presentLeftMenuViewController();
  void presentRightMenuViewController();
  void hideMenuViewController();
  void hideleftViewController();
  void showleftViewController();
  void hideRightViewController();
  void showRightViewController();

  const ui::ViewControllerRef& contentViewController() const { return content_; }
  void setContentViewController(const ui::ViewControllerRef& controller);
  void setContentViewController(const ui::ViewControllerRef& controller, bool animated);
  const ui::ViewControllerRef& leftMenuViewController() const { return left_; }
  void setLeftMenuViewController(const ui::ViewControllerRef& controller);
  const ui::ViewControllerRef& rightMenuViewController() const { return right_; }
  void setRightMenuViewController(const ui::ViewControllerRef& controller);
  const ui::ImageRef& backgroundImage() const { return backgroundImage_; }
  void setBackgroundImage(ui::ImageRef image);

  std::shared_ptr<SlideMenuDelegate> delegate;
  double animationDuration = 0.35;
  bool panGestureEnabled = true;
  bool panGestureEnableds = false;  // the pan lock of an expanded menu
  bool panFromEdge = true;
  unsigned panMinimumOpenThreshold = 60;
  bool interactivePopGestureRecognizerEnabled = true;
  bool scaleContentView = true;
  bool scaleBackgroundImageView = true;
  bool scaleMenuView = true;
  bool contentViewShadowEnabled = false;
  ui::Color contentViewShadowColor = ui::Color::black();
  ui::Size contentViewShadowOffset{0, 0};
  double contentViewShadowOpacity = 0.4;
  double contentViewShadowRadius = 8;
  double contentViewScaleValue = 0.836;
  double contentViewInLandscapeOffsetCenterX = 30;
  double contentViewInPortraitOffsetCenterX = 30;
  double parallaxMenuMinimumRelativeValue = -15;
  double parallaxMenuMaximumRelativeValue = 15;
  double parallaxContentMinimumRelativeValue = -25;
  double parallaxContentMaximumRelativeValue = 25;
  ui::Transform menuViewControllerTransformation = ui::Transform::scale(1.5, 1.5);
  bool parallaxEnabled = true;
  bool bouncesHorizontally = true;
  ui::StatusBarStyle menuPreferredStatusBarStyle = ui::StatusBarStyle::Default;
  bool menuPrefersStatusBarHidden = false;
  bool parallaxEnabledsss = false;

  // State, for the host and the tests.
  bool isVisible() const { return visible_; }
  bool isLeftMenuVisible() const { return leftMenuVisible_; }
  bool isRightMenuVisible() const { return rightMenuVisible_; }
  const ui::ViewRef& menuViewContainer() const { return menuViewContainer_; }
  const ui::ViewRef& contentViewContainer() const { return contentViewContainer_; }
  const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }
  const std::shared_ptr<ui::Button>& contentButton() const { return contentButton_; }
  const std::shared_ptr<ui::PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  const std::vector<InterpolatingMotionEffect>& menuMotionEffects() const { return menuEffects_; }
  const std::vector<InterpolatingMotionEffect>& contentMotionEffects() const { return contentEffects_; }

  void panGestureRecognized(ui::PanGestureRecognizer& recognizer);

 private:
  void presentMenuViewContainer(const ui::ViewControllerRef& menu);
  void showLeftMenuViewController();
  void showRightMenuViewController();
  void hideViewController(const ui::ViewControllerRef& controller);
  void hideMenuViewControllerAnimated(bool animated);
  void addContentButton();
  void statusBarNeedsAppearanceUpdate();
  void updateContentViewShadow();
  void addMenuViewControllerMotionEffects();
  void addContentViewControllerMotionEffects();
  void installMenu(const ui::ViewControllerRef& menu);
  void replaceMenu(ui::ViewControllerRef& slot, const ui::ViewControllerRef& controller);
  // The expanded menus and the returns from them.
  void moveToSide(bool leftSide, double scale, double centerX);
  void settleSide(bool leftSide);
  void panChanged(ui::PanGestureRecognizer& recognizer, double t, double dy);
  void panEnded(ui::PanGestureRecognizer& recognizer);
  void snapClosed();
  void setContentScale(double scale);
  double offsetCenterX() const;
  double revealX() const;
  bool contentDiffersFromBounds() const;
  std::weak_ptr<SlideMenu> weakSelf() { return std::static_pointer_cast<SlideMenu>(shared_from_this()); }

  ui::ViewControllerRef content_, left_, right_;
  ui::ImageRef backgroundImage_;
  std::shared_ptr<ui::ImageView> backgroundImageView_;
  bool visible_ = false;
  bool leftMenuVisible_ = false;
  bool rightMenuVisible_ = false;
  ui::Point originalPoint_;
  std::shared_ptr<ui::Button> contentButton_;
  ui::ViewRef menuViewContainer_;
  ui::ViewRef contentViewContainer_;
  bool didNotifyDelegate_ = false;
  // Counts the reveals, moves and closes begun: the end of an animation acts only when no
  // later one began, so a close during a reveal keeps the container closed.
  unsigned moves_ = 0;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  std::vector<InterpolatingMotionEffect> menuEffects_, contentEffects_;
};
