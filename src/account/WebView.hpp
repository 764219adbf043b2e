#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Button.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/WebView.hpp"

// The user-agreement page: the portal's agreement, loaded once when the view is made, on a
// black ground under the status bar, with a close button at the top right that runs
// backBTBlock.
class WebView : public ui::View {
 public:
  using ui::View::View;
  void setUp() override;
  void backButtonClick();

  const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
  const std::shared_ptr<ui::Button>& button() const { return button_; }

  std::function<void()> backBTBlock;

 private:
  std::shared_ptr<ui::WebView> webView_;
  std::shared_ptr<ui::Button> button_;
};
