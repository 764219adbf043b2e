/*
 * Makes a web page controller for each tab at the start and swaps them in a container view under
 * the tab bar. The bar's block leads taps to switchToTab; pages_ keeps the hidden controllers
 * alive, and currentVc_ is the one in the container.
 */
#include "src/library/HelpCenterViewController.hpp"

#include "platform/ui/NavigationController.hpp"
#include "src/library/SettingAddresses.hpp"

void HelpCenterViewController::viewDidLoad() {
  UserCenterRootViewController::viewDidLoad();
  const std::string site = SettingAddresses::mobileWebSite();
  std::vector<std::string> titles;
  for (const auto& page : kPages) {
    pages_.push_back(JingCaiChildViewController::jingcaiChildVc(site + page.path));
    titles.emplace_back(page.title);
  }
  const ui::Rect bounds = view()->bounds();
  bottomView_ = std::make_shared<ui::View>(
      ui::Rect{0, kTabHeight, bounds.width(), bounds.height() - kTabHeight});
  bottomView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(bottomView_);
  // This must follow the filling of pages_ and the making of bottomView_: the switch takes its
  // page from the first and its size from the second.
  switchToTab(0);
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The screen owns the bar and the bar owns this block, so a strong pointer to the screen would
  // form a cycle.
  tabBar_ = ui::make<BPTabSegmentControl>(ui::Rect{0, 0, bounds.width(), kTabHeight}, titles, [weak](int index) {
    if (auto self = std::static_pointer_cast<HelpCenterViewController>(weak.lock())) self->switchToTab(index);
  });
  tabBar_->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  view()->addSubview(tabBar_);
}

void HelpCenterViewController::switchToTab(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  auto page = pages_[static_cast<std::size_t>(index)];
  // Without this return the shown page would be added again and then removed below as the old one.
  if (page == currentVc_) return;
  addChildViewController(page);
  page->view()->setFrame(bottomView_->bounds());
  page->view()->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  bottomView_->addSubview(page->view());
  page->didMoveToParentViewController(this);
  // The old page leaves in the order of view controller containment: it is told first, then its
  // view goes, then the parent link. On the first switch there is none.
  if (currentVc_) {
    currentVc_->willMoveToParentViewController(nullptr);
    currentVc_->view()->removeFromSuperview();
    currentVc_->removeFromParentViewController();
  }
  currentVc_ = page;
}

void HelpCenterViewController::leftBarAction() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
