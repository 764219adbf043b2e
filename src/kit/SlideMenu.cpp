/*
 * Stacks a background, a menu container and a content container, and reveals a menu by moving and
 * shrinking the content. Direct calls start an animated move at once; a drag follows the finger
 * through panChanged, and panEnded then picks a show or hide method. These share moves_: each such
 * move takes a new number, and a completion holding an older number leaves the state alone. The
 * visible flags are set when a reveal ends but cleared as soon as a hide begins. The button and
 * background view exist only after viewDidLoad.
 */
#include "src/kit/SlideMenu.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Application.hpp"
#include "platform/ui/DeviceOrientation.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "src/kit/KitInteraction.hpp"

namespace {
constexpr unsigned kFlexible = ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight;
// The least a pan shrinks the content, whatever the scale value says.
constexpr double kMinimumPanScale = 0.836;
// The scale of a standard reveal.
constexpr double kRevealScale = 0.836;
// The background's zoom while the menu is closed; a reveal brings it down to 1.
constexpr double kBackgroundZoom = 1.7;
// Serves both as the width of the edge strips where a drag may start and as the content position
// below which a leftward release opens the right menu.
constexpr double kEdge = 20;
constexpr double kStatusBarAnimation = 0.3;
constexpr double kParallaxAnimation = 0.2;

bool isLandscape(ui::InterfaceOrientation o) {
  return o == ui::InterfaceOrientation::LandscapeLeft || o == ui::InterfaceOrientation::LandscapeRight;
}
}  // namespace

// Both containers are made here, not in viewDidLoad, because the status bar queries read the
// content container's frame without a null test.
SlideMenu::SlideMenu() {
  menuViewContainer_ = std::make_shared<ui::View>();
  contentViewContainer_ = std::make_shared<ui::View>();
}

std::shared_ptr<SlideMenu> SlideMenu::initWithContentViewController(ui::ViewControllerRef content,
                                                                    ui::ViewControllerRef leftMenu,
                                                                    ui::ViewControllerRef rightMenu) {
  auto menu = std::make_shared<SlideMenu>();
  menu->content_ = std::move(content);
  menu->left_ = std::move(leftMenu);
  menu->right_ = std::move(rightMenu);
  return menu;
}

// ---- geometry

double SlideMenu::offsetCenterX() const {
  return isLandscape(ui::Application::shared().statusBarOrientation()) ? contentViewInLandscapeOffsetCenterX
                                                                       : contentViewInPortraitOffsetCenterX;
}

// X: the content centre of a reveal less its fixed term.
double SlideMenu::revealX() const {
  // The cast is there because view() is called from a const method.
  auto& v = const_cast<SlideMenu*>(this)->view();
  const ui::Rect f = v->frame();
  // In landscape the frame's height is added instead of its width. In portrait a width of 320 and
  // an offset of 30 give 350.
  return offsetCenterX() +
         (isLandscape(ui::Application::shared().statusBarOrientation()) ? f.height() : f.width());
}

bool SlideMenu::contentDiffersFromBounds() const {
  auto& v = const_cast<SlideMenu*>(this)->view();
  // The frame includes the transform, so a container that is merely scaled also counts as moved.
  return contentViewContainer_->frame() != v->bounds();
}

void SlideMenu::setContentScale(double scale) {
  // Setting the transform replaces the shift a drag left in it; from then on the centre alone
  // carries the position. Without scaling it becomes the identity.
  contentViewContainer_->setTransform(scaleContentView ? ui::Transform::scale(scale, scale)
                                                       : ui::Transform::identity());
}

// ---- view set-up

void SlideMenu::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto& root = view();
  root->setAutoresizingMask(kFlexible);
  const ui::Rect bounds = root->bounds();

  backgroundImageView_ = std::make_shared<ui::ImageView>(bounds);
  backgroundImageView_->setImage(backgroundImage_);
  backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  backgroundImageView_->setAutoresizingMask(kFlexible);

  // Made without a size or parent; addContentButton places it when a menu opens.
  contentButton_ = std::make_shared<ui::Button>(ui::Rect{});
  auto weak = weakSelf();
  contentButton_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->hideMenuViewController();
  });

  // The order of adding is the stacking order: background, menus, content on top.
  root->addSubview(backgroundImageView_);
  root->addSubview(menuViewContainer_);
  root->addSubview(contentViewContainer_);

  menuViewContainer_->setFrame(bounds);
  menuViewContainer_->setAutoresizingMask(kFlexible);
  // Both menus fill the same container, so the hidden flags decide which one is seen.
  for (const auto& menu : {left_, right_}) {
    if (!menu) continue;
    addChildViewController(menu);
    menu->view()->setFrame(bounds);
    menu->view()->setAutoresizingMask(kFlexible);
    menuViewContainer_->addSubview(menu->view());
    menu->didMoveToParentViewController(this);
  }

  // The content starts exactly on the bounds, which is what contentDiffersFromBounds later takes
  // as closed.
  contentViewContainer_->setFrame(bounds);
  contentViewContainer_->setBackgroundColor(ui::Color::clear());
  contentViewContainer_->setOpaque(false);
  contentViewContainer_->setAutoresizingMask(kFlexible);
  if (content_) {
    addChildViewController(content_);
    content_->view()->setFrame(bounds);
    contentViewContainer_->addSubview(content_->view());
    content_->didMoveToParentViewController(this);
  }

  menuViewContainer_->setAlpha(0);
  if (scaleBackgroundImageView)
    backgroundImageView_->setTransform(ui::Transform::scale(kBackgroundZoom, kBackgroundZoom));
  addMenuViewControllerMotionEffects();

  // Read once at load: switching panGestureEnabled on later adds no recognizer, while switching it
  // off is still honoured in panGestureRecognized.
  if (panGestureEnabled) {
    pan_ = std::make_shared<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer& g) {
      if (auto self = weak.lock()) self->panGestureRecognized(static_cast<ui::PanGestureRecognizer&>(g));
    });
    // The closure is stored in the recognizer itself, so it holds a raw pointer; a shared one
    // would be a cycle.
    pan_->shouldReceiveTouch = [weak, raw = pan_.get()](const ui::Touch& touch) {
      auto self = weak.lock();
      return self && self->gestureRecognizerShouldReceiveTouch(*raw, touch);
    };
    root->addGestureRecognizer(pan_);
  }
  updateContentViewShadow();
}

// ---- presenting and hiding

void SlideMenu::presentLeftMenuViewController() {
  presentMenuViewContainer(left_);
  showLeftMenuViewController();
}

void SlideMenu::presentRightMenuViewController() {
  presentMenuViewContainer(right_);
  showRightMenuViewController();
}

void SlideMenu::hideMenuViewController() {
  hideMenuViewControllerAnimated(true);
}

// Puts the menu and background into their closed look, from which the show methods animate.
// Transforms go back to the identity before a frame is set, because a frame describes the
// transformed view, and the starting transform goes on last.
void SlideMenu::presentMenuViewContainer(const ui::ViewControllerRef& menu) {
  const ui::Rect bounds = view()->bounds();
  menuViewContainer_->setTransform(ui::Transform::identity());
  if (scaleBackgroundImageView) {
    backgroundImageView_->setTransform(ui::Transform::identity());
    backgroundImageView_->setFrame(bounds);
  }
  menuViewContainer_->setFrame(bounds);
  if (scaleMenuView) menuViewContainer_->setTransform(menuViewControllerTransformation);
  menuViewContainer_->setAlpha(0);
  if (scaleBackgroundImageView)
    backgroundImageView_->setTransform(ui::Transform::scale(kBackgroundZoom, kBackgroundZoom));
  if (delegate) delegate->willShowMenuViewController(*this, menu);
}

void SlideMenu::showLeftMenuViewController() {
  if (!left_) return;
  left_->view()->setHidden(false);
  if (right_) right_->view()->setHidden(true);
  view()->endEditing(true);
  // The button covers the content, so a tap on it closes the menu instead of reaching the screen
  // below.
  addContentButton();
  updateContentViewShadow();
  const double x = revealX();
  auto weak = weakSelf();
  // Taking a number makes the completions of earlier moves outdated.
  const unsigned move = ++moves_;
  ui::View::animate(
      animationDuration,
      [this, x] {
        setContentScale(kRevealScale);
        // With a revealX of 350 the content's centre ends at 420, so most of it lies beyond a 320
        // point wide view.
        contentViewContainer_->setCenter({x + 70, contentViewContainer_->center().y});
        menuViewContainer_->setAlpha(1);
        menuViewContainer_->setTransform(ui::Transform::identity());
        if (scaleBackgroundImageView) backgroundImageView_->setTransform(ui::Transform::identity());
      },
      [weak, move](bool) {
        auto self = weak.lock();
        // A close or another move begun meanwhile decides where the content is.
        if (!self || move != self->moves_) return;
        self->addContentViewControllerMotionEffects();
        // Tested before visible_ is set, so showing a menu that is already open reports nothing,
        // and during the call visible_ is still false.
        if (!self->visible_ && self->delegate) self->delegate->didShowMenuViewController(*self, self->left_);
        self->visible_ = true;
        self->leftMenuVisible_ = true;
      });
  statusBarNeedsAppearanceUpdate();
}

void SlideMenu::showRightMenuViewController() {
  if (!right_) return;
  if (left_) left_->view()->setHidden(true);
  right_->view()->setHidden(false);
  view()->endEditing(true);
  addContentButton();
  updateContentViewShadow();
  // The centre goes left of the view: an offset of 30 gives -100. This side runs through
  // moveToSide, which pauses touches, unlike the left reveal.
  moveToSide(false, kRevealScale, -70 - offsetCenterX());
  statusBarNeedsAppearanceUpdate();
}

void SlideMenu::hideleftViewController() {
  // Despite its name, a true value blocks dragging: panGestureRecognized returns at once while it
  // is set.
  panGestureEnableds = true;
  // It is the content that moves: it goes further right, shrunk to 0.2 if scaling is on, and the
  // menu container stays opaque.
  moveToSide(true, 0.2, revealX() + 50);
}

void SlideMenu::showleftViewController() {
  if (!left_) return;
  // Lets drags through again.
  panGestureEnableds = false;
  left_->view()->setHidden(false);
  if (right_) right_->view()->setHidden(true);
  view()->endEditing(true);
  // A menu 320 wide and an offset of 30 put the centre at 410.
  moveToSide(true, 0.79, left_->view()->frame().width() - offsetCenterX() + 120);
}

void SlideMenu::hideRightViewController() {
  panGestureEnableds = true;
  // An offset of 30 puts the centre at -40, with the content at a fifth of its size if scaling is
  // on.
  moveToSide(false, 0.2, -10 - offsetCenterX());
}

void SlideMenu::showRightViewController() {
  if (!right_) return;
  panGestureEnableds = false;
  if (left_) left_->view()->setHidden(true);
  right_->view()->setHidden(false);
  view()->endEditing(true);
  moveToSide(false, kRevealScale, -70 - offsetCenterX());
}

// Moves the content to a side with touches paused; the side's flags follow at the end.
void SlideMenu::moveToSide(bool leftSide, double scale, double centerX) {
  // Paired with the end call in the completion; an early return between the two would leave
  // touches off.
  KitInteraction::beginIgnoringInteractionEvents();
  auto weak = weakSelf();
  const unsigned move = ++moves_;
  ui::View::animate(
      animationDuration,
      [this, scale, centerX] {
        setContentScale(scale);
        contentViewContainer_->setCenter({centerX, contentViewContainer_->center().y});
        menuViewContainer_->setAlpha(1);
        menuViewContainer_->setTransform(ui::Transform::identity());
        if (scaleBackgroundImageView) backgroundImageView_->setTransform(ui::Transform::identity());
      },
      [weak, leftSide, move](bool) {
        auto self = weak.lock();
        // False when the menu is gone or a newer move has begun; the flags then belong to that
        // move.
        const bool last = self && move == self->moves_;
        if (last) self->settleSide(leftSide);
        // Runs outside the `last` tests, since the pause must end even for an outdated move.
        KitInteraction::endIgnoringInteractionEvents();
        if (last) self->addContentViewControllerMotionEffects();
      });
}

void SlideMenu::settleSide(bool leftSide) {
  bool& sideVisible = leftSide ? leftMenuVisible_ : rightMenuVisible_;
  // The side's own flag is tested, so going from one open side to the other still reports the new
  // one.
  if (!sideVisible && delegate) delegate->didShowMenuViewController(*this, leftSide ? left_ : right_);
  // The flags follow where the content really ended up: a content exactly on the bounds counts as
  // closed.
  visible_ = contentDiffersFromBounds();
  sideVisible = visible_;
}

void SlideMenu::hideMenuViewControllerAnimated(bool animated) {
  // Left is the fallback, so a hide with no side flagged names the left menu to the delegate.
  const ui::ViewControllerRef menu = rightMenuVisible_ ? right_ : left_;
  if (delegate) delegate->willHideMenuViewController(*this, menu);
  // Cleared before the animation, so the menu counts as closed while the content is still
  // travelling back.
  visible_ = leftMenuVisible_ = rightMenuVisible_ = false;
  parallaxEnabledsss = false;
  if (contentButton_) contentButton_->removeFromSuperview();

  const auto changes = [this] {
    // The identity comes first, otherwise the frame would be set through the old scale.
    contentViewContainer_->setTransform(ui::Transform::identity());
    contentViewContainer_->setFrame(view()->bounds());
    if (scaleMenuView) menuViewContainer_->setTransform(menuViewControllerTransformation);
    menuViewContainer_->setAlpha(0);
    if (scaleBackgroundImageView && backgroundImageView_)
      backgroundImageView_->setTransform(ui::Transform::scale(kBackgroundZoom, kBackgroundZoom));
    if (parallaxEnabled) contentEffects_.clear();
  };
  auto weak = weakSelf();
  const unsigned move = ++moves_;
  const auto completion = [weak, menu, move] {
    auto self = weak.lock();
    // The delegate hears of the hide only if no later move has begun and nothing is open again.
    if (self && move == self->moves_ && !self->visible_ && self->delegate)
      self->delegate->didHideMenuViewController(*self, menu);
  };
  if (animated) {
    KitInteraction::beginIgnoringInteractionEvents();
    ui::View::animate(animationDuration, changes, [completion](bool) {
      // Touches come back whatever the number says, to match the begin call above.
      KitInteraction::endIgnoringInteractionEvents();
      completion();
    });
  } else {
    // Without animation there is no pause to undo, and the completion follows directly.
    changes();
    completion();
  }
  statusBarNeedsAppearanceUpdate();
}

void SlideMenu::addContentButton() {
  // Already placed: repeated reveals and drags leave the button as it is.
  if (contentButton_->superview()) return;
  // The mask is off while the frame is set, then lets the button follow the content's size.
  contentButton_->setAutoresizingMask(ui::Autoresize::None);
  contentButton_->setFrame(contentViewContainer_->bounds());
  contentButton_->setAutoresizingMask(kFlexible);
  contentViewContainer_->addSubview(contentButton_);
}

// ---- replacing screens

void SlideMenu::hideViewController(const ui::ViewControllerRef& controller) {
  if (!controller) return;
  controller->willMoveToParentViewController(nullptr);
  if (controller->isViewLoaded()) controller->view()->removeFromSuperview();
  controller->removeFromParentViewController();
}

void SlideMenu::setContentViewController(const ui::ViewControllerRef& controller) {
  // Before the view loads, keeping the pointer is enough, because viewDidLoad adds the screen.
  if (!content_ || !isViewLoaded()) {
    content_ = controller;
    return;
  }
  hideViewController(content_);
  content_ = controller;
  // A null controller leaves the content container without a screen.
  if (!controller) return;
  addChildViewController(controller);
  controller->view()->setFrame(view()->bounds());
  contentViewContainer_->addSubview(controller->view());
  controller->didMoveToParentViewController(this);
  updateContentViewShadow();
  if (visible_) addContentViewControllerMotionEffects();
}

void SlideMenu::setContentViewController(const ui::ViewControllerRef& controller, bool animated) {
  // Without a view or a new screen there is nothing to fade, so the plain setter does the work.
  if (!animated || !controller || !isViewLoaded()) {
    setContentViewController(controller);
    return;
  }
  addChildViewController(controller);
  // The new screen fades in on top while the old one stays beneath it, so no gap shows.
  controller->view()->setAlpha(0);
  controller->view()->setFrame(contentViewContainer_->bounds());
  contentViewContainer_->addSubview(controller->view());
  auto weak = weakSelf();
  ui::View::animate(
      animationDuration, [v = controller->view()] { v->setAlpha(1); },
      [weak, controller](bool) {
        auto self = weak.lock();
        if (!self) return;
        // Passing the current screen again must not remove it at the end of its own fade.
        if (self->content_ != controller) self->hideViewController(self->content_);
        controller->didMoveToParentViewController(self.get());
        // Until this point content_ is the old screen, which goes on answering the status bar and
        // rotation queries.
        self->content_ = controller;
        self->updateContentViewShadow();
        if (self->visible_) self->addContentViewControllerMotionEffects();
      });
}

void SlideMenu::installMenu(const ui::ViewControllerRef& menu) {
  addChildViewController(menu);
  menu->view()->setFrame(view()->bounds());
  menu->view()->setAutoresizingMask(kFlexible);
  menuViewContainer_->addSubview(menu->view());
  menu->didMoveToParentViewController(this);
  addMenuViewControllerMotionEffects();
  view()->bringSubviewToFront(contentViewContainer_.get());
}

void SlideMenu::setLeftMenuViewController(const ui::ViewControllerRef& controller) {
  replaceMenu(left_, controller);
}

void SlideMenu::setRightMenuViewController(const ui::ViewControllerRef& controller) {
  replaceMenu(right_, controller);
}

// `slot` refers to left_ or right_ itself, so assigning to it changes the member. Before the view
// loads only the pointer changes, and viewDidLoad installs the menu.
void SlideMenu::replaceMenu(ui::ViewControllerRef& slot, const ui::ViewControllerRef& controller) {
  if (!slot || !isViewLoaded()) {
    slot = controller;
    return;
  }
  // The old menu must leave before the slot is overwritten, as the slot is how it is reached.
  hideViewController(slot);
  slot = controller;
  if (controller) installMenu(controller);
}

void SlideMenu::setBackgroundImage(ui::ImageRef image) {
  // Kept as well as shown, so an image set before the view loads is picked up in viewDidLoad.
  backgroundImage_ = std::move(image);
  if (backgroundImageView_) backgroundImageView_->setImage(backgroundImage_);
}

// ---- pan

void SlideMenu::panGestureRecognized(ui::PanGestureRecognizer& recognizer) {
  // Comes before the delegate call, so a blocked drag is not reported. With panGestureEnabled off,
  // by contrast, the delegate hears the drag but nothing moves.
  if (panGestureEnableds) return;
  if (delegate) delegate->didRecognizePanGesture(*this, recognizer);
  if (!panGestureEnabled) return;
  const ui::Point point = recognizer.translationIn(view().get());

  switch (recognizer.state()) {
    case ui::GestureState::Began: {
      updateContentViewShadow();
      const ui::Point c = contentViewContainer_->center();
      const ui::Rect b = contentViewContainer_->bounds();
      // The origin without the scale, which frame() would include. A closed content 320 wide has
      // its centre at 160 and gives 0; a centre of 390 gives 230.
      originalPoint_ = {c.x - b.width() / 2, c.y - b.height() / 2};
      menuViewContainer_->setTransform(ui::Transform::identity());
      if (scaleBackgroundImageView) {
        backgroundImageView_->setTransform(ui::Transform::identity());
        backgroundImageView_->setFrame(view()->bounds());
      }
      menuViewContainer_->setFrame(view()->bounds());
      addContentButton();
      if (auto window = view()->window()) window->endEditing(true);
      // Allows panChanged to announce a menu again for this new drag.
      didNotifyDelegate_ = false;
      break;
    }
    case ui::GestureState::Changed:
      panChanged(recognizer, point.x, point.y);
      break;
    case ui::GestureState::Ended:
      panEnded(recognizer);
      break;
    default:
      break;
  }
}

// Works from the whole translation since the drag began, not from the last event. The shift goes
// into the transform and the centre stays put, so repeated events do not add up.
void SlideMenu::panChanged(ui::PanGestureRecognizer& recognizer, double t, double dy) {
  const double width = view()->frame().width();
  double d;
  // d is how far the menu is open. From closed, 80 points of 320 give 0.25. From open with an
  // origin of 230, a drag of -115 gives 115 / 230 = 0.5. The test for 0 avoids a division by zero.
  if (visible_)
    d = originalPoint_.x != 0 ? (t + originalPoint_.x) / originalPoint_.x : 0;
  else
    d = t / width;
  // The sign is dropped so both directions open alike, and the cap limits the overshoot.
  d = std::min(std::fabs(d), 1.6);

  // With a contentViewScaleValue of 0.7, d 0.25 gives 0.925; d 1 gives 0.7, which the next line
  // raises to 0.836.
  double c = scaleContentView ? 1 - (1 - contentViewScaleValue) * d : 1;
  c = std::max(c, kMinimumPanScale);
  // The background falls from 1.7 to 1 as d goes from 0 to 1, and the menu scale below from 1.5 to
  // 1; d 0.25 gives 1.525 and 1.375.
  double b = kBackgroundZoom - 0.7 * d;
  double m = 1.5 - 0.5 * d;
  // Without bouncing, the scales stop at their open values even when d passes 1.
  if (!bouncesHorizontally) {
    c = std::max(c, contentViewScaleValue);
    b = std::max(b, 1.0);
    m = std::max(m, 1.0);
  }

  menuViewContainer_->setAlpha(d);
  if (scaleBackgroundImageView) backgroundImageView_->setTransform(ui::Transform::scale(b, b));
  if (scaleMenuView) menuViewContainer_->setTransform(ui::Transform::scale(m, m));
  // A zoom below 1 would uncover the edges behind the background.
  if (scaleBackgroundImageView && b < 1) backgroundImageView_->setTransform(ui::Transform::identity());

  if (!bouncesHorizontally && visible_) {
    const ui::Rect f = contentViewContainer_->frame();
    // Content already more than half its width to the right may only be dragged back; the next
    // line mirrors this for the left.
    if (f.x() > f.width() / 2) t = std::min(t, 0.0);
    if (f.x() < -f.width() / 2) t = std::max(t, 0.0);
  }
  const double limit = ui::Screen::bounds().height();
  t = std::clamp(t, -limit, limit);
  // Writes the clamped value back, so after an overlong drag the content reacts as soon as the
  // finger turns round.
  recognizer.setTranslation({t, dy}, view().get());

  if (!didNotifyDelegate_) {
    // Moving the content right uncovers the left menu and moving it left the right one; an open
    // menu is not announced again.
    if (delegate && t > 0 && !visible_) delegate->willShowMenuViewController(*this, left_);
    if (delegate && t < 0 && !visible_) delegate->willShowMenuViewController(*this, right_);
    didNotifyDelegate_ = true;
  }

  // c passes 1 only for a contentViewScaleValue above 1, and is then mirrored: 1.1 becomes 0.9.
  const double s = c > 1 ? 2 - c : c;
  contentViewContainer_->setTransform(ui::Transform::translation(t, 0).concat(ui::Transform::scale(s, s)));

  const double x = contentViewContainer_->frame().x();
  // The content's side picks the visible menu; at exactly 0 neither is hidden.
  if (left_) left_->view()->setHidden(x < 0);
  if (right_) right_->view()->setHidden(x > 0);

  // There is no menu on the side being uncovered, so the content is put back on every such event.
  if (!left_ && x > 0) {
    snapClosed();
    leftMenuVisible_ = false;
  } else if (!right_ && x < 0) {
    snapClosed();
    rightMenuVisible_ = false;
  }
  statusBarNeedsAppearanceUpdate();
}

// Closes at once without animating or telling the delegate; the caller clears its own side's flag.
void SlideMenu::snapClosed() {
  contentViewContainer_->setTransform(ui::Transform::identity());
  contentViewContainer_->setFrame(view()->bounds());
  visible_ = false;
}

void SlideMenu::panEnded(ui::PanGestureRecognizer& recognizer) {
  didNotifyDelegate_ = false;
  const double x = contentViewContainer_->frame().x();
  const double threshold = panMinimumOpenThreshold;
  // A content that has hardly moved goes back: with a threshold of 60, x 40 and x -40 both close.
  if (threshold > 0 && ((x < 0 && x > -threshold) || (x > 0 && x < threshold))) {
    hideMenuViewControllerAnimated(true);
  } else if (x == 0) {
    // The content is already in place, but the hide still takes the button away and clears the
    // flags.
    hideMenuViewControllerAnimated(false);
  } else if (recognizer.velocityIn(view().get()).x > 0) {
    // A rightward release closes from the right menu's side and opens the left menu otherwise.
    if (x < 0)
      hideMenuViewControllerAnimated(true);
    else
      showLeftMenuViewController();
  } else if (x < kEdge) {
    // Reached on a leftward or resting release: x -100 opens the right menu, and so does x 10,
    // which is below kEdge.
    showRightMenuViewController();
  } else {
    // Content at x 100 moving left is on its way back, so it closes.
    hideMenuViewControllerAnimated(true);
  }
}

bool SlideMenu::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                                    const ui::Touch& touch) {
  if (interactivePopGestureRecognizerEnabled) {
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(content_)) {
      // With two or more screens stacked, the navigation controller's own back swipe gets the
      // touch.
      if (nav->viewControllers().size() >= 2 && nav->interactivePopGestureRecognizer()->isEnabled())
        return false;
    }
  }
  if (panFromEdge && dynamic_cast<ui::PanGestureRecognizer*>(&recognizer) && !visible_) {
    auto host = recognizer.view();
    const ui::Point p = touch.locationIn(host.get());
    // In a view 320 wide, touches at x below 20 or above 300 may start the drag.
    return p.x < kEdge || p.x > view()->frame().width() - kEdge;
  }
  return false;
}

// ---- parallax, shadow, status bar, rotation

void SlideMenu::addMenuViewControllerMotionEffects() {
  if (!parallaxEnabled) return;
  // Assigning replaces the list, so installing menus again does not pile effects up.
  menuEffects_ = {{"center.x", true, parallaxMenuMinimumRelativeValue, parallaxMenuMaximumRelativeValue},
                  {"center.y", false, parallaxMenuMinimumRelativeValue, parallaxMenuMaximumRelativeValue}};
}

void SlideMenu::addContentViewControllerMotionEffects() {
  if (!parallaxEnabled) return;
  contentEffects_.clear();
  ui::View::animate(kParallaxAnimation, [this] {
    contentEffects_ = {
        {"center.x", true, parallaxContentMinimumRelativeValue, parallaxContentMaximumRelativeValue},
        {"center.y", false, parallaxContentMinimumRelativeValue, parallaxContentMaximumRelativeValue}};
  });
}

// The shadow path is a fixed outline that does not follow the container, so this must run again
// after its bounds change.
void SlideMenu::updateContentViewShadow() {
  if (!contentViewShadowEnabled) return;
  // The container's bounds are the shadow's outline.
  auto& layer = contentViewContainer_->layer();
  layer.shadowPath = ui::BezierPath::rect(contentViewContainer_->bounds());
  layer.shadowColor = contentViewShadowColor;
  layer.shadowOffset = contentViewShadowOffset;
  layer.shadowOpacity = contentViewShadowOpacity;
  layer.shadowRadius = contentViewShadowRadius;
}

void SlideMenu::statusBarNeedsAppearanceUpdate() {
  ui::View::animate(kStatusBarAnimation, [this] { setNeedsStatusBarAppearanceUpdate(); });
}

ui::StatusBarStyle SlideMenu::preferredStatusBarStyle() const {
  // Scaled content sits lower: a height of 568 at 0.836 starts about 47 points down, so the menu's
  // style applies. Unscaled content keeps y at 0 and its own style, even while a menu is open.
  if (contentViewContainer_->frame().y() > 10) return menuPreferredStatusBarStyle;
  return content_ ? content_->preferredStatusBarStyle() : ui::StatusBarStyle::Default;
}

bool SlideMenu::prefersStatusBarHidden() const {
  if (contentViewContainer_->frame().y() > 10) return menuPrefersStatusBarHidden;
  return content_ && content_->prefersStatusBarHidden();
}

bool SlideMenu::shouldAutorotate() const {
  return content_ ? content_->shouldAutorotate() : true;
}

void SlideMenu::willAnimateRotationToInterfaceOrientation(ui::InterfaceOrientation, double) {
  // A closed menu needs no work here, since the autoresizing masks fit the containers to the new
  // bounds.
  if (visible_) {
    const ui::Rect bounds = view()->bounds();
    menuViewContainer_->setBounds(bounds);
    // The old scale has to go before the frame is set, and the scale is then applied to the new
    // size.
    contentViewContainer_->setTransform(ui::Transform::identity());
    contentViewContainer_->setFrame(bounds);
    if (scaleContentView)
      contentViewContainer_->setTransform(ui::Transform::scale(contentViewScaleValue, contentViewScaleValue));
    const auto device = ui::DeviceOrientation::current();
    const bool landscape =
        device == ui::DeviceOrientation::LandscapeLeft || device == ui::DeviceOrientation::LandscapeRight;
    const double o = landscape ? contentViewInLandscapeOffsetCenterX : contentViewInPortraitOffsetCenterX;
    // With an offset of 30 and a width of 320, portrait gives 350 for the left menu and -30
    // otherwise.
    const double x =
        leftMenuVisible_ ? o + (landscape ? view()->frame().height() : view()->frame().width()) : -o;
    contentViewContainer_->setCenter({x, contentViewContainer_->center().y});
  }
  updateContentViewShadow();
}
