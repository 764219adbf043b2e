#pragma once

#include <functional>
#include <memory>

#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/TapGestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

// The gestures that close an open drawer, combined as a mask.
namespace CloseDrawerGesture {
enum : unsigned {
  None = 0,
  TapCentre = 1u << 0,         // a tap anywhere on the centre screen below its navigation bar
  TapNavigationBar = 1u << 1,  // a tap on the centre's navigation bar
  PanCentre = 1u << 2,         // dragging the centre screen back over the drawer
};
}  // namespace CloseDrawerGesture

// A container of a centre screen and a left drawer. Opening the drawer slides the centre to
// the right by the drawer's width and shows the drawer screen beneath; while it is open the
// centre takes no touches of its own, and the close gestures of the mask close it. The drawer
// screen is in the view tree (and hears its appearance calls) only while it is open or moving.
class DrawerController : public ViewController {
 public:
  static constexpr double kDefaultMaximumLeftDrawerWidth = 280;
  static constexpr double kAnimationDuration = 0.3;

  static std::shared_ptr<DrawerController> make(ViewControllerRef centre, ViewControllerRef left);

  void viewDidLoad() override;

  const ViewControllerRef& centerViewController() const { return centre_; }
  const ViewControllerRef& leftDrawerViewController() const { return left_; }

  bool isLeftDrawerOpen() const { return open_; }
  // Both call the completion (with true once it arrived, false when a later move took over).
  void openLeftDrawer(bool animated, std::function<void(bool)> completion = {});
  void closeDrawer(bool animated, std::function<void(bool)> completion = {});
  void toggleLeftDrawer(bool animated) { open_ ? closeDrawer(animated) : openLeftDrawer(animated); }

  double maximumLeftDrawerWidth() const { return maximumLeftDrawerWidth_; }
  // An open drawer takes the new width at once, or moves there when animated; a width below
  // zero counts as zero.
  void setMaximumLeftDrawerWidth(double width, bool animated = false, std::function<void(bool)> completion = {});

  unsigned closeDrawerGestureModeMask() const { return closeMask_; }
  void setCloseDrawerGestureModeMask(unsigned mask) { closeMask_ = mask; }

  // The views, for the tests and the host.
  const ViewRef& centreContainer() const { return centreContainer_; }
  const ViewRef& drawerContainer() const { return drawerContainer_; }
  // Covers the centre while the drawer is open: it takes the close gestures.
  const ViewRef& centreCover() const { return cover_; }

  // The drawer among a screen's ancestors, or none.
  static std::shared_ptr<DrawerController> enclosing(const ViewController& screen);

 private:
  void placeCentre(double x, bool animated, std::function<void(bool)> completion);
  void showDrawerView();
  void hideDrawerView();
  void coverTapped(TapGestureRecognizer& tap);
  void coverPanned(PanGestureRecognizer& pan);
  std::weak_ptr<DrawerController> weakSelf() {
    return std::static_pointer_cast<DrawerController>(shared_from_this());
  }

  ViewControllerRef centre_, left_;
  ViewRef centreContainer_, drawerContainer_, cover_;
  double maximumLeftDrawerWidth_ = kDefaultMaximumLeftDrawerWidth;
  unsigned closeMask_ = CloseDrawerGesture::None;
  bool open_ = false;
  bool drawerShown_ = false;  // the drawer screen's view is in the tree
  double panStart_ = 0;
  // Counts the moves begun: the end of a move acts only when no later one began.
  unsigned moves_ = 0;
};

}  // namespace ui
