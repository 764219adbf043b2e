#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PageControl.hpp"
#include "platform/ui/ScrollViewDelegate.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/kit/SelectNavView.hpp"
#include "src/kit/SelfNavView.hpp"

// A root of up to four page screens side by side in a paging strip, with a title strip in
// the navigation bar, a menu button on the left, a search button on the right, and a small
// page indicator that shows while the user swipes.
class MainNaviViewController : public ui::ViewController,
                               public SelectNavDelegate,
                               public ui::ScrollViewDelegate {
 public:
  static constexpr int kMenuButtonTag = 10001;
  static constexpr int kSearchButtonTag = 10000;
  static constexpr int kPages = 4;
  static constexpr double kIndicatorWait = 1.0;
  static constexpr double kIndicatorFade = 0.4;
  static constexpr const char* kAddHeaderNotification = "addHeader";

  // Before the view loads.
  void setContainControllers(std::vector<ui::ViewControllerRef> controllers) {
    pages_ = std::move(controllers);
  }
  const std::vector<ui::ViewControllerRef>& containControllers() const { return pages_; }
  // Shows the page: before the view loads it is the one shown when it does.
  void setSelectIndex(unsigned index);
  // The position of the selected screen among the pages; the page count when none is.
  unsigned selectIndex() const;
  const ui::ViewControllerRef& selectedViewController() const { return selected_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void didEndSelectNav(int index) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  void toggleView(ui::Control& button);
  void showPageView();
  void hiddenPageView(double delay);
  void hiddenPageViewAterDelay();

  const std::shared_ptr<SelectNavView>& selectNavView() const { return selectNav_; }
  std::shared_ptr<SelfNavView> navView() { return std::static_pointer_cast<SelfNavView>(view()); }
  const std::shared_ptr<ui::PageControl>& indexPageControl() const { return indexPageControl_; }

 private:
  std::shared_ptr<ui::Button> makeBarButton(int tag, const ui::Rect& frame, const char* image);
  // The selection step the paging strip's scrolling takes: the strip stays where it is.
  void selectPage(unsigned index);

  unsigned selectIndex_ = 0;
  ui::ViewControllerRef selected_;
  std::shared_ptr<SelectNavView> selectNav_;
  std::vector<ui::ViewControllerRef> pages_;
  std::shared_ptr<ui::PageControl> indexPageControl_;
  fnd::TimerRef hideTimer_;
  bool placingStrip_ = false;
};
