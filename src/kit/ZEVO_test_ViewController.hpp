#pragma once

#include <memory>

#include "platform/ui/ViewController.hpp"
#include "src/kit/SlideMenu.hpp"
#include "src/kit/ZEVO_test_View.hpp"

// A development screen: the test view with its model, and a button that pushes a drawer
// container (a green centre with a red left drawer) onto the navigation stack.
class ZEVO_test_ViewController : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "ZEVO_test_ViewController";
  // The drawer's own gesture sets: 2 pan on the bar, 4 pan on the centre, 8 pan from the
  // centre's edge (opening); 16 pan on the drawer, 32 tap on the bar, 64 tap on the centre
  // (closing, with the three pans).
  static constexpr unsigned kOpenDrawerGestureModes = 14;
  static constexpr unsigned kCloseDrawerGestureModes = 126;
  static constexpr double kMaximumLeftDrawerWidth = 200;

  void viewDidLoad() override;
  // Pushes a new drawer container, animated; `sender` is not read.
  void tap(const std::shared_ptr<ui::View>& sender);

  // The drawer container for a centre and a left drawer, shown at most `maximumLeftWidth`
  // wide on a screen `width` points wide, taking the gesture sets above.
  static std::shared_ptr<SlideMenu> drawerContainer(ui::ViewControllerRef centre, ui::ViewControllerRef left,
                                                    double maximumLeftWidth, double width);

  std::shared_ptr<ZEVO_test_View> testView() const { return testView_.lock(); }

  std::shared_ptr<void> tbAdapter;  // nothing sets it

 private:
  std::weak_ptr<ZEVO_test_View> testView_;  // held by the view tree
};
