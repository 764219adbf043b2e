/*
 * Loads one address into a web view and shows a HUD while it loads. The address and the shouYe
 * flag are read in viewDidLoad, so both must be set before the view loads; a later setWebAddress
 * changes only the stored text.
 */
#include "src/live/JingCaiChildViewController.hpp"

#include "platform/ui/ClassRegistry.hpp"
#include "src/datacenter/ZEVOAlertView.hpp"

std::shared_ptr<JingCaiChildViewController> JingCaiChildViewController::jingcaiChildVc(const std::string& strUrl) {
  auto screen = std::dynamic_pointer_cast<JingCaiChildViewController>(
      ui::ClassRegistry::makeStoryboardController(kStoryboard, kClassName));
  // The cast gives null when the storyboard yields no controller or one of another class; a screen
  // made directly then takes its place.
  if (!screen) screen = ui::make<JingCaiChildViewController>();
  screen->setWebAddress(strUrl);
  return screen;
}

void JingCaiChildViewController::viewDidLoad() {
  setCanAddBaseView(true);
  if (shouYe_)
    ui::ViewController::viewDidLoad();
  else
    PersonCenterBaseViewController::viewDidLoad();
  webView_ = std::make_shared<ui::WebView>(view()->bounds());
  webView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  webView_->scrollEnabled = true;
  webView_->bounces = false;
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<JingCaiChildViewController>(weak.lock()); };
  // The handlers are set before loadRequest so that the first load already shows and hides the
  // HUD. They hold the screen weakly because it owns the web view that owns them.
  webView_->didStartLoad = [self] {
    if (auto screen = self()) screen->webViewDidStartLoad();
  };
  webView_->didFinishLoad = [self] {
    if (auto screen = self()) screen->webViewDidFinishLoad();
  };
  view()->addSubview(webView_);
  webView_->loadRequest(strUrl_);
}

void JingCaiChildViewController::viewWillAppear(bool animated) {
  if (!shouYe_) PersonCenterBaseViewController::viewWillAppear(animated);
}

void JingCaiChildViewController::webViewDidStartLoad() {
  ZEVOAlertView::showZVHudWithBody(kLoadingText, view());
}

void JingCaiChildViewController::webViewDidFinishLoad() {
  ZEVOAlertView::hideAllHudViewInview(view(), true);
}
