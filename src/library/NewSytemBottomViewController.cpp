/*
 * Builds the white page and embeds the settings scene as a child controller, in the order
 * containment asks for: the child controller is added, its view placed, then the child is told of
 * its parent.
 */
#include "src/library/NewSytemBottomViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/library/NewSystemSettingViewController.hpp"

void NewSytemBottomViewController::viewDidLoad() {
  setCanAddBaseView(true);
  PersonCenterBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  settings_ = std::dynamic_pointer_cast<NewSystemSettingViewController>(ui::ClassRegistry::makeStoryboardController(
      NewSystemSettingViewController::kStoryboard, NewSystemSettingViewController::kClassName));
  // The cast also gives null for a controller of another class; the one built here makes sure
  // settings_ is set before its use below.
  if (!settings_) settings_ = ui::make<NewSystemSettingViewController>();
  addChildViewController(settings_);
  const ui::Rect bounds = view()->bounds();
  settings_->view()->setFrame({0, kChildTop, bounds.width(), bounds.height()});
  settings_->view()->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  view()->addSubview(settings_->view());
  settings_->didMoveToParentViewController(this);
}
