#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.hpp"
#include "platform/ui/PanGestureRecognizer.hpp"
#include "platform/ui/ViewController.hpp"

namespace ui {

// A stack of screens under a navigation bar; the top one is shown. Pushing and popping run
// the appearance calls of ViewController between the old top and the new one; screens in the
// middle of the stack hear nothing when several go at once. A pushed screen hears
// willMoveToParentViewController(this) before its view loads and didMoveToParentViewController
// (this) once it is in place; a popped one hears willMove...(nullptr) at once and didMove...
// (nullptr) when it has left. The bar shows the stack's navigation items; its back button
// pops, animated. A finger swiped in from the left edge pops too.
//
// An animated change of the top screen, while the stack is on screen, slides the screens for
// kTransitionDuration; the appearance calls end, and didShowViewController runs, when the
// slide has ended. Touches on the stack's view reach neither screen while it slides.
class NavigationController : public ViewController {
 public:
  static constexpr double kStatusBarHeight = 20;
  static constexpr double kEdgeWidth = 20;  // where the swipe back starts
  static constexpr double kTransitionDuration = 0.35;

  explicit NavigationController(ViewControllerRef rootViewController = nullptr);
  ~NavigationController() override;
  void setUp() override;

  const std::vector<ViewControllerRef>& viewControllers();
  void setViewControllers(std::vector<ViewControllerRef> controllers, bool animated = false);
  ViewControllerRef topViewController();
  // What is presented over the stack, else the top screen.
  ViewControllerRef visibleViewController();

  virtual void pushViewController(const ViewControllerRef& controller, bool animated);
  // The screen taken off, or null when only the root is left.
  virtual ViewControllerRef popViewController(bool animated);
  virtual std::vector<ViewControllerRef> popToViewController(const ViewControllerRef& controller,
                                                             bool animated);
  virtual std::vector<ViewControllerRef> popToRootViewController(bool animated);

  // A change of the top screen is under way (it ends on a later turn of the run loop).
  bool isTransitioning() const { return static_cast<bool>(pending_); }
  // How many navigation stacks of the process are changing their top screen now.
  static int runningTransitionCount();

  const std::shared_ptr<NavigationBar>& navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  const std::shared_ptr<PanGestureRecognizer>& interactivePopGestureRecognizer();

  // Around every change of the top screen: will before the appearance calls, did after.
  std::function<void(ViewController& shown, bool animated)> willShowViewController;
  std::function<void(ViewController& shown, bool animated)> didShowViewController;

  void loadView() override;
  // Places the bar and the top screen's view (the bar sits under the status bar; an opaque
  // bar pushes the screen down below it).
  void layoutContent();

 protected:
  std::vector<ViewControllerRef> childrenForAppearance() const override;
  void completePendingTransition() override;

 private:
  void adopt();
  void transition(const ViewControllerRef& from, const ViewControllerRef& to, bool animated,
                  std::vector<ViewControllerRef> leaving, std::vector<ViewControllerRef> arriving);
  void stackChanged(bool animated);

  std::vector<ViewControllerRef> stack_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<PanGestureRecognizer> popGesture_;
  std::function<void()> pending_;
  std::uint64_t pendingSeq_ = 0;
  bool barHidden_ = false;
};

}  // namespace ui
