#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/View.hpp"

namespace ui {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class ViewController;
using ViewControllerRef = std::shared_ptr<ViewController>;

enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };

// Where a controller's view stands between leaving and entering the screen.
enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

// Manages one screen: its view, made on first use, and the calls around the view entering and
// leaving the screen. Controllers hold child controllers (navigation and tab containers) and
// present others modally over the whole window.
//
// Appearance order: a controller hears will-appear (or will-disappear) before the children
// whose views lie in its view, and did-appear (or did-disappear) before them too. In a
// transition between two screens the one that leaves hears each phase first: A will-disappear,
// B will-appear, A did-disappear, B did-appear. Without animation both phases run at once;
// with animation the did-phase runs on a later turn of the run loop.
//
// Made with std::make_shared or ui::make (which also calls setUp); held by shared_ptr.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Runs once after ui::make made the controller, when it can hand out shared_from_this.
  virtual void setUp() {}

  // The view: the first use runs loadView, then viewDidLoad.
  const ViewRef& view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // A loadView override hands its view over here.
  void setView(ViewRef view);
  // The default makes a plain view of the screen's size that follows its superview's size.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void didReceiveMemoryWarning() {}
  Appearance appearance() const { return appearance_; }

  // Title: setting it also sets the navigation item's title and the tab bar item's title.
  const std::string& title() const { return title_; }
  virtual void setTitle(const std::string& title);
  const std::shared_ptr<NavigationItem>& navigationItem();
  // Made on first use with the controller's title and no image.
  const std::shared_ptr<TabBarItem>& tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);
  // While it is on a navigation stack inside a tab bar controller, the tab bar is hidden.
  bool hidesBottomBarWhenPushed = false;
  bool automaticallyAdjustsScrollViewInsets = true;
  ModalTransitionStyle modalTransitionStyle = ModalTransitionStyle::CoverVertical;
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated);
  // The bar item that turns editing on and off: "编辑" while not editing, "完成" while
  // editing. Made on first use; it holds the controller weakly.
  const std::shared_ptr<BarButtonItem>& editButtonItem();

  // Children. addChildViewController tells the child willMoveToParentViewController(this);
  // the container calls didMoveToParentViewController(this) when the child is in place.
  // removeFromParentViewController tells the child didMoveToParentViewController(nullptr);
  // the container calls willMoveToParentViewController(nullptr) before.
  ViewControllerRef parentViewController() const { return parent_.lock(); }
  const std::vector<ViewControllerRef>& childViewControllers() const { return children_; }
  void addChildViewController(const ViewControllerRef& child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
  // The nearest navigation or tab bar controller among the ancestors.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // Appearance calls for containers: begin calls will-appear or will-disappear, end the
  // matching did-call; both reach the children whose views are inside this view.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

  // Modal screens. The presenter is the outermost ancestor of this controller; it presents
  // one screen at a time, and only while its view is in a window. The presented view covers
  // the window; once the transition is over the presenter's view leaves the window until the
  // dismissal. Dismissing from a presenter takes away what it presented and everything
  // presented above that; dismissing from a presented screen (or from a controller inside
  // it) asks its presenter. The completion runs after the did-calls; it is not called when
  // nothing is presented or dismissed.
  void presentViewController(const ViewControllerRef& controller, bool animated,
                             std::function<void()> completion = {});
  void dismissViewController(bool animated, std::function<void()> completion = {});
  // What this controller (or its outermost ancestor) presents, and who presents it.
  ViewControllerRef presentedViewController() const;
  ViewControllerRef presentingViewController() const;

  // Rotation and status bar: what the screen asks for. The window reads these of the screen
  // on top (see Window::topViewController).
  virtual unsigned supportedInterfaceOrientations() const { return OrientationMask::AllButUpsideDown; }
  virtual bool shouldAutorotate() const { return true; }
  virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
    return o == InterfaceOrientation::Portrait;
  }
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
  }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  virtual bool prefersStatusBarHidden() const { return false; }
  InterfaceOrientation interfaceOrientation() const { return Application::shared().statusBarOrientation(); }
  // When the window turns the interface (Window::attemptRotation), every controller in it
  // hears, parents before children: will-rotate; then, with the window's bounds already
  // turned, the size transition and will-animate-rotation; then did-rotate.
  virtual void willRotateToInterfaceOrientation(InterfaceOrientation /*to*/, double /*duration*/) {}
  virtual void viewWillTransitionToSize(Size /*size*/) {}
  virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation /*to*/, double /*duration*/) {}
  virtual void didRotateFromInterfaceOrientation(InterfaceOrientation /*from*/) {}
  // With controllerBasedStatusBarAppearance on, the application's status bar takes the style
  // and visibility that the top screen of this controller's window prefers; off (the
  // default), the application's own settings stand and this does nothing.
  void setNeedsStatusBarAppearanceUpdate();
  static bool controllerBasedStatusBarAppearance;

 protected:
  // The children that hear this controller's appearance calls: by default those whose views
  // lie inside this controller's view.
  virtual std::vector<ViewControllerRef> childrenForAppearance() const;
  // The outermost ancestor (this controller when it has no parent).
  ViewControllerRef root() const;
  // Containers finish a transition still waiting for its did-phase (before a new one).
  virtual void completePendingTransition() {}

 private:
  friend class Window;
  void finishPresentationTransition();
  std::vector<ViewControllerRef> presentedChain() const;

  ViewRef view_;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_;
  std::shared_ptr<TabBarItem> tabBarItem_;
  std::shared_ptr<BarButtonItem> editButtonItem_;
  std::weak_ptr<ViewController> parent_;
  std::vector<ViewControllerRef> children_;
  ViewControllerRef presented_;
  std::weak_ptr<ViewController> presenting_;
  std::function<void()> pendingPresentation_;  // the did-phase of an animated presentation
  std::uint64_t pendingSeq_ = 0;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
  bool editing_ = false;
  bool loadingView_ = false;
};

}  // namespace ui
