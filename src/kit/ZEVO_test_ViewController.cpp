#include "src/kit/ZEVO_test_ViewController.hpp"

#include <algorithm>
#include <iostream>

#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Screen.hpp"

namespace {

constexpr unsigned kPanGestures = 2 | 4 | 8 | 16;

std::shared_ptr<ui::ViewController> plainScreen(const ui::Color& color) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(color);
  return screen;
}

}  // namespace

void ZEVO_test_ViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto testView = ui::make<ZEVO_test_View>(view()->bounds());
  testView_ = testView;
  view()->addSubview(testView);
  auto model = std::make_shared<ZEVO_test_Model>();
  model->requestData();
  testView->setData(model);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  testView->showMDViewBlock = [weak] {
    if (auto self = std::static_pointer_cast<ZEVO_test_ViewController>(weak.lock())) self->tap(nullptr);
  };
}

void ZEVO_test_ViewController::tap(const std::shared_ptr<ui::View>& /*sender*/) {
  std::cerr << "-[ZEVO_test_ViewController tap:] " << kClassName << std::endl;
  auto nav = navigationController();
  const double width = nav ? nav->view()->bounds().width() : ui::Screen::bounds().width();
  auto drawer = drawerContainer(plainScreen(ui::Color::green()), plainScreen(ui::Color::red()),
                                kMaximumLeftDrawerWidth, width);
  if (!nav) return;
  // The stack's swipe back starts at the same left edge as the drawer's opening pan; the
  // drawer is the only screen pushed here, and its bar's back button still goes back.
  nav->interactivePopGestureRecognizer()->setEnabled(false);
  nav->pushViewController(drawer, true);
}

std::shared_ptr<SlideMenu> ZEVO_test_ViewController::drawerContainer(ui::ViewControllerRef centre,
                                                                     ui::ViewControllerRef left,
                                                                     double maximumLeftWidth, double width) {
  auto drawer = SlideMenu::initWithContentViewController(std::move(centre), std::move(left), nullptr);
  // The container drags by a pan from an edge only: any pan of either set turns its pan on.
  drawer->panGestureEnabled = ((kOpenDrawerGestureModes | kCloseDrawerGestureModes) & kPanGestures) != 0;
  drawer->panFromEdge = true;
  // An open container puts the content's centre at offset + width + 70, shrunk to its scale
  // value; the drawer shows left of the content's left edge. Move that edge in to the cap.
  const double scale = drawer->contentViewScaleValue;
  drawer->contentViewInPortraitOffsetCenterX =
      std::min(drawer->contentViewInPortraitOffsetCenterX, maximumLeftWidth - 70 - width * (1 - scale / 2));
  return drawer;
}
