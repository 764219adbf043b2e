/*
 * Slides a centre screen aside to uncover a drawer screen in a container beneath it. Opening and
 * closing set open_ first and then go through placeCentre, which numbers each move; when a move
 * arrives, it takes the drawer's view out only if it is still the latest and the drawer is meant
 * to be closed. The drawer's view and the cover enter and leave the tree together, marked by
 * drawerShown_, which therefore stays true during a closing move. The cover's tap and pan
 * recognisers lead back into the same open and close calls.
 */
#include "platform/ui/DrawerController.hpp"

#include <algorithm>

#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/NavigationController.hpp"

namespace ui {

namespace {
constexpr unsigned kFlexible = Autoresize::FlexibleWidth | Autoresize::FlexibleHeight;
}  // namespace

std::shared_ptr<DrawerController> DrawerController::make(ViewControllerRef centre, ViewControllerRef left) {
  auto drawer = std::make_shared<DrawerController>();
  drawer->centre_ = std::move(centre);
  drawer->left_ = std::move(left);
  return drawer;
}

// Starts at the parent, so a drawer passed as the screen does not find itself; with nested drawers
// the nearest one answers.
std::shared_ptr<DrawerController> DrawerController::enclosing(const ViewController& screen) {
  for (auto parent = screen.parentViewController(); parent; parent = parent->parentViewController()) {
    if (auto drawer = std::dynamic_pointer_cast<DrawerController>(parent)) return drawer;
  }
  return nullptr;
}

void DrawerController::viewDidLoad() {
  ViewController::viewDidLoad();
  const auto& root = view();
  root->setAutoresizingMask(kFlexible);
  root->setBackgroundColor(Color::black());
  const Rect bounds = root->bounds();

  drawerContainer_ = std::make_shared<View>(Rect{0, 0, maximumLeftDrawerWidth_, bounds.height()});
  drawerContainer_->setAutoresizingMask(Autoresize::FlexibleHeight);
  root->addSubview(drawerContainer_);
  // The drawer screen becomes a child here, but its view is put into the container only by
  // showDrawerView.
  if (left_) {
    addChildViewController(left_);
    left_->view()->setFrame(drawerContainer_->bounds());
    left_->view()->setAutoresizingMask(kFlexible);
    left_->didMoveToParentViewController(this);
  }

  centreContainer_ = std::make_shared<View>(bounds);
  centreContainer_->setAutoresizingMask(kFlexible);
  root->addSubview(centreContainer_);
  if (centre_) {
    addChildViewController(centre_);
    centre_->view()->setFrame(centreContainer_->bounds());
    centre_->view()->setAutoresizingMask(kFlexible);
    centreContainer_->addSubview(centre_->view());
    centre_->didMoveToParentViewController(this);
  }

  cover_ = std::make_shared<View>(centreContainer_->bounds());
  cover_->setAutoresizingMask(kFlexible);
  cover_->setBackgroundColor(Color::clear());
  // The recognisers get a weak pointer: the drawer owns the cover and the cover holds them, so a
  // strong one would keep the drawer alive for good.
  auto weak = weakSelf();
  cover_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& g) {
    if (auto self = weak.lock()) self->coverTapped(static_cast<TapGestureRecognizer&>(g));
  }));
  cover_->addGestureRecognizer(std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& g) {
    if (auto self = weak.lock()) self->coverPanned(static_cast<PanGestureRecognizer&>(g));
  }));
}

void DrawerController::showDrawerView() {
  if (drawerShown_ || !left_) return;
  drawerShown_ = true;
  // Appearance calls go to the drawer screen only while this controller is itself appearing or
  // appeared.
  const bool inWindow = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  left_->view()->setFrame(drawerContainer_->bounds());
  drawerContainer_->addSubview(left_->view());
  if (inWindow) left_->beginAppearanceTransition(true, false);
  centreContainer_->addSubview(cover_);
  if (inWindow) left_->endAppearanceTransition();
}

void DrawerController::hideDrawerView() {
  if (!drawerShown_ || !left_) return;
  drawerShown_ = false;
  const bool inWindow = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  // Begun before the view leaves the tree and ended after, so the screen hears both sides of the
  // change.
  if (inWindow) left_->beginAppearanceTransition(false, false);
  left_->view()->removeFromSuperview();
  cover_->removeFromSuperview();
  if (inWindow) left_->endAppearanceTransition();
}

void DrawerController::placeCentre(double x, bool animated, std::function<void(bool)> completion) {
  const unsigned move = ++moves_;
  Rect frame = centreContainer_->frame();
  frame.origin.x = x;
  auto weak = weakSelf();
  auto arrived = [weak, move, completion = std::move(completion)](bool finished) {
    auto self = weak.lock();
    // A later move or a drag raises moves_ and makes this ending stale: if a close is move 4 and a
    // reopening is move 5, the end of 4 hides nothing and reports false.
    if (self && move == self->moves_ && !self->open_) self->hideDrawerView();
    if (completion) completion(finished && self && move == self->moves_);
  };
  if (!animated) {
    centreContainer_->setFrame(frame);
    arrived(true);
    return;
  }
  View::animate(kAnimationDuration, [&] { centreContainer_->setFrame(frame); }, std::move(arrived));
}

void DrawerController::openLeftDrawer(bool animated, std::function<void(bool)> completion) {
  view();
  if (!left_) {
    if (completion) completion(false);
    return;
  }
  open_ = true;
  showDrawerView();
  placeCentre(maximumLeftDrawerWidth_, animated, std::move(completion));
}

void DrawerController::closeDrawer(bool animated, std::function<void(bool)> completion) {
  view();
  // Must come before placeCentre: an unanimated move arrives within that call and hides the drawer
  // only if open_ is already false.
  open_ = false;
  placeCentre(0, animated && drawerShown_, std::move(completion));
}

void DrawerController::setMaximumLeftDrawerWidth(double width, bool animated, std::function<void(bool)> completion) {
  maximumLeftDrawerWidth_ = std::max(0.0, width);
  // Before loading, the width is only stored; viewDidLoad builds the container from it.
  if (!isViewLoaded()) {
    if (completion) completion(true);
    return;
  }
  Rect frame = drawerContainer_->frame();
  frame.size.width = maximumLeftDrawerWidth_;
  drawerContainer_->setFrame(frame);
  if (open_) {
    placeCentre(maximumLeftDrawerWidth_, animated, std::move(completion));
  } else if (completion) {
    completion(true);
  }
}

void DrawerController::coverTapped(TapGestureRecognizer& tap) {
  if (!open_) return;
  bool onBar = false;
  if (auto navigation = std::dynamic_pointer_cast<NavigationController>(centre_)) {
    const auto& bar = navigation->navigationBar();
    if (!navigation->isNavigationBarHidden() && bar && bar->superview()) {
      // The cover takes the tap in place of the bar, so the bar's area is converted to the cover's
      // coordinates.
      onBar = bar->convertRect(bar->bounds(), cover_.get()).contains(tap.locationIn(cover_.get()));
    }
  }
  const unsigned needed = onBar ? CloseDrawerGesture::TapNavigationBar : CloseDrawerGesture::TapCentre;
  if (closeMask_ & needed) closeDrawer(true);
}

void DrawerController::coverPanned(PanGestureRecognizer& pan) {
  // Tests drawerShown_ rather than open_, so a drag can also catch the centre during a closing
  // move.
  if (!(closeMask_ & CloseDrawerGesture::PanCentre) || !drawerShown_) return;
  const View* root = view().get();
  switch (pan.state()) {
    case GestureState::Began:
      ++moves_;  // a running move no longer acts when it ends
      panStart_ = centreContainer_->presentation().frame().x();
      break;
    case GestureState::Changed: {
      Rect frame = centreContainer_->frame();
      // panStart_ stays fixed during the drag and the translation is added to it: from 280 with a
      // width of 280, -100 gives 180 and 50 stays at 280.
      frame.origin.x = std::clamp(panStart_ + pan.translationIn(root).x, 0.0, maximumLeftDrawerWidth_);
      centreContainer_->setFrame(frame);
      break;
    }
    case GestureState::Ended: {
      // Closes once dragged past half way, or when let go while moving left.
      const double x = centreContainer_->frame().x();
      // With a width of 280, letting go at 139 closes; at 200 it closes only when moving left, and
      // at 140 at rest it opens.
      if (x < maximumLeftDrawerWidth_ / 2 || pan.velocityIn(root).x < 0)
        closeDrawer(true);
      else
        openLeftDrawer(true);
      break;
    }
    case GestureState::Cancelled:
      openLeftDrawer(true);
      break;
    default:
      break;
  }
}

}  // namespace ui
