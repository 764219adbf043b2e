#pragma once

#include <memory>
#include <string>

#include "platform/ui/WebView.hpp"
#include "src/account/PersonCenterBaseViewController.hpp"
#include "src/shell/AirPortScreens.hpp"

// The in-app web page: one address in a web view that fills the screen, with the HUD
// "正在加载中" while a page loads. Embedded in the home page (shouYe) it skips the base
// screen's own set-up.
class JingCaiChildViewController : public PersonCenterBaseViewController, public AirPortWebScreen {
 public:
  static constexpr const char* kClassName = "JingCaiChildViewController";
  static constexpr const char* kStoryboard = "MyOrder";
  static constexpr const char* kLoadingText = "正在加载中";

  // The screen of the storyboard "MyOrder" with its address.
  static std::shared_ptr<JingCaiChildViewController> jingcaiChildVc(const std::string& strUrl);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void setWebAddress(const std::string& address) override { strUrl_ = address; }
  void setShouYe(bool shouYe) override { shouYe_ = shouYe; }
  const std::string& strUrl() const { return strUrl_; }
  bool shouYe() const { return shouYe_; }
  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }

 private:
  void webViewDidStartLoad();
  void webViewDidFinishLoad();

  std::shared_ptr<ui::WebView> webView_;
  std::string strUrl_;
  bool shouYe_ = false;
};
