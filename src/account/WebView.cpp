/*
 * Shows the agreement page in a web view with a close button over it. Setting up resolves the
 * address and starts the load at once; a tap on the button goes through backButtonClick() to the
 * owner's block, which decides how the page is closed.
 */
#include "src/account/WebView.hpp"

#include "platform/ui/Image.hpp"
#include "src/account/AgreementSettings.hpp"
#include "src/service/ZEVO_API_Log.hpp"

void WebView::setUp() {
  ui::View::setUp();
  setBackgroundColor(ui::Color::black());
  const ui::Rect b = bounds();
  webView_ = std::make_shared<ui::WebView>(ui::Rect{0, 20, b.size.width, b.size.height});
  webView_->setAutoresizingMask(ui::Autoresize::FlexibleWidth | ui::Autoresize::FlexibleHeight);
  addSubview(webView_);
  const std::string address = AgreementSettings::current().pageAddress();
  if (address.empty())
    ZEVO_API_Log::error("agreement", "the configured base is neither https nor this device: nothing loaded");
  else
    webView_->loadRequest(address);

  // On a 320-wide view the button spans 288 to 313; the flexible left margin keeps that 7-point
  // gap when the width changes.
  button_ = std::make_shared<ui::Button>(ui::Rect{b.size.width - 32, 25, 25, 25});
  button_->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);
  button_->setBackgroundColor(ui::Color::clear());
  button_->setBackgroundImage(ui::Image::named("clear_pressed@2x.png"));
  button_->setBackgroundImage(ui::Image::named("clear@2x.png"), ui::ControlState::Selected);
  // The view owns the button and the button owns this closure, so a strong pointer here would keep
  // the view alive forever.
  std::weak_ptr<ui::View> weak = weak_from_this();
  button_->addTarget(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->backButtonClick();
  });
  addSubview(button_);
}

void WebView::backButtonClick() {
  if (backBTBlock) backBTBlock();
}
